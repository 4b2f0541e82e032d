// The main window's spray collection: the folder line, the subfolder box, the spray list, and
// the checks of the selected spray.
#include "app/MainWindow.h"

#include "image/SprayColours.h"
#include "image/SuggestedSize.h"
#include "widgets/ElidedLabel.h"
#include "widgets/LinesModel.h"
#include "widgets/Prompts.h"

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QSignalBlocker>

using widgets::MsgIcon;

void MainWindow::ShowSprayFolder() {
  m_folderLine->SetFullText(m_collection.HasFolder() ? QString::fromStdString(m_collection.Folder())
                                                     : tr("<Please set your spray folder>"));
}

void MainWindow::FillSubfolderBox() {
  // The collection reads the spray folder once for the box and the spray list that follows.
  m_collection.Reload();
  ShowSubfolders();
}

void MainWindow::ShowSubfolders() {
  const QSignalBlocker blocker(m_subfolderCombo);
  m_subfolderCombo->clear();
  for (const collection::FolderChoice& choice : m_collection.Choices()) {
    m_subfolderCombo->addItem(choice.favorites ? QString::fromStdString(collection::FavoritesText())
                                               : widgets::ShownName(choice.name));
  }
  if (const auto chosen = m_collection.Chosen())
    m_subfolderCombo->setCurrentIndex(static_cast<int>(*chosen));
}

void MainWindow::FillSprayList() {
  const std::vector<std::string>& sprays = m_collection.Sprays();
  // A reset takes the selection away without a notification: nothing is selected after a
  // refill, so Apply to Selected goes off.
  m_sprayLines->Reset(sprays.size(),
                      [&sprays](std::size_t row) { return widgets::ShownName(sprays[row]); });
  // A reset keeps the list's scroll position: a new folder is shown from its first spray.
  m_sprayList->scrollToTop();
  UpdateCommandStates();
}

void MainWindow::OnSelchangeSubfolder() {
  const int index = m_subfolderCombo->currentIndex();
  if (index < 0) return;
  m_collection.Choose(static_cast<std::size_t>(index));
  FillSprayList();
  ClearSprayView();
  m_spray.valid = false;
  UpdateCommandStates();
}

void MainWindow::ClearSprayView() {
  m_preview.Clear();
  widgets::SetFittedText(*m_infoLine, QString());
  // The icons go with the info line and the picture they belong to.
  HideStatusIcons();
}

void MainWindow::OnRefresh() {
  ShowSprayFolder();
  ClearSprayView();
  FillSubfolderBox();
  FillSprayList();
  // A rescan of the mods: the assignments made so far are dropped with the old table.
  BuildModList();
}

void MainWindow::OnOpen() {
  if (!m_collection.HasFolder()) {
    Message({.text = tr("Please set your spray folder.").toStdString(),
             .caption = tr("No Spray Folder Set").toStdString(),
             .icon = MsgIcon::Information});
    return;
  }
  // The spray folder itself, whichever subfolder is chosen: the player browses from the top.
  m_prompts.OpenFolder(m_collection.Folder());
}

void MainWindow::OnChangeSprayFolder() {
  // The picker opens where the sprays are now, or at home: the folder Zavex was started from
  // is seldom where a player keeps pictures.
  const std::optional<std::string> picked = m_prompts.PickFolder(
      tr("Select your spray folder.\nSee the ZAVEX documentation for help.").toStdString(),
      m_collection.HasFolder() ? m_collection.Folder() : HomeFolder());
  // Cancelled, or an item with no file-system path: nothing changes.
  if (!picked || picked->empty()) return;

  m_collection.SetFolder(*picked);
  ShowSprayFolder();
  ClearSprayView();
  FillSubfolderBox();
  FillSprayList();
  // The mod list stays as it is: an assignment holds the spray's full path, which a new spray
  // folder does not change.
  UpdateCommandStates();
}

namespace {

// The facts of the spray, or for a WAD the game would not load, why.
QString InfoLineText(const image::SprayPicture& picture) {
  if (!picture.gameRefusal.empty())
    return MainWindow::tr("Not a spray the game loads: %1")
        .arg(QString::fromStdString(picture.gameRefusal));
  return QString::fromStdString(picture.check.infoLine);
}

} // namespace

void MainWindow::OnSelchangeSprayList() {
  const QModelIndexList selected = m_sprayList->selectionModel()->selectedRows();
  // Ctrl+click can take the selection off the line the player chose: then no spray is chosen
  // any more, and neither Apply to Selected nor the File menu may act on the one before.
  if (selected.isEmpty()) {
    m_spray.valid = false;
    m_preview.Clear();
    widgets::SetFittedText(*m_infoLine, QString());
    ForgetExaminedBitmap();
    UpdateCommandStates();
    return;
  }

  const auto row = static_cast<std::size_t>(selected.front().row());
  m_spray.name = m_collection.Sprays().at(row);
  m_spray.path = m_collection.SprayPath(row);

  image::SprayPicture picture = image::ExamineSpray(m_spray.path, m_spray.name);
  switch (picture.kind) {
  case image::SprayPicture::Kind::Wad:
    // A WAD's first texture, shown and checked as a bitmap is; it is assignable when the game
    // loads it, whatever its size (the icons tell the player what the rules say), and has no
    // size to suggest. The preview takes the picture over; the checks need only its facts.
    m_preview.SetBitmap(std::move(picture.picture));
    CheckSprayBitmap(picture);
    m_spray.valid = picture.Valid();
    m_spray.sizeValid = true;
    break;
  case image::SprayPicture::Kind::Bitmap:
    m_preview.SetBitmap(std::move(picture.picture));
    m_spray.valid = CheckSprayBitmap(picture);
    break;
  case image::SprayPicture::Kind::TooLarge:
    // The header's facts and marks, the icons of the rules it breaks, and Suggest Size; no
    // picture.
    m_preview.ShowText(tr("Too large to preview").toStdString());
    m_spray.valid = CheckSprayBitmap(picture);
    break;
  case image::SprayPicture::Kind::NotFound:
  case image::SprayPicture::Kind::BadFormat:
    m_preview.ShowText((picture.kind == image::SprayPicture::Kind::NotFound
                            ? tr("File not found.")
                            : tr("Error loading file."))
                           .toStdString());
    // A WAD the game refuses says why, even where nothing of it can be shown.
    widgets::SetFittedText(*m_infoLine, picture.gameRefusal.empty() ? tr("Bad Image Format")
                                                                    : InfoLineText(picture));
    m_spray.valid = false;
    ForgetExaminedBitmap();
    break;
  }
  UpdateCommandStates();
}

void MainWindow::ForgetExaminedBitmap() {
  // Red icons beside a WAD spray or an unreadable file would blame it for the rules the bitmap
  // before it broke, and Suggest Size would answer for a picture no longer shown.
  HideStatusIcons();
  m_spray.sizeValid = true;
  m_spray.facts = {};
}

bool MainWindow::CheckSprayBitmap(const image::SprayPicture& picture) {
  m_spray.facts = picture.facts;
  // Suggest Size reads this; the bit depth has no say in it.
  m_spray.sizeValid = picture.check.sizeValid;
  const std::vector<image::SprayRule> broken = picture.check.BrokenRules();
  for (const image::SprayRule rule : broken) {
    QLabel* icon = rule == image::SprayRule::Height  ? m_heightIcon
                   : rule == image::SprayRule::Width ? m_widthIcon
                   : rule == image::SprayRule::Area  ? m_areaIcon
                                                     : m_bitsIcon;
    icon->setToolTip(QString::fromStdString(image::RuleTooltip(
        rule, picture.facts.width, picture.facts.height, picture.facts.bitsPerPixel)));
  }
  if (picture.looksLikeColourPicture) m_paletteIcon->setToolTip(image::ColourPictureWarning());
  // "1080* x 1920 x 24-bits*" is wider than the line: every digit must stay readable.
  widgets::SetFittedText(*m_infoLine, InfoLineText(picture));
  // After the line's new text: an icon shown lays the window out at once, around the line as
  // it now is.
  ShowStatusIcons(broken, picture.looksLikeColourPicture);
  // A one-colour spray is drawn in the colour of entry 255, each index its opacity; a bitmap
  // whose palette is a colour picture's was surely not meant so, and the mark says what to do.
  if (picture.oneColour) {
    const QString oneColour = image::OneColourTooltip();
    const QString whole = m_infoLine->toolTip();
    m_infoLine->setToolTip(whole.isEmpty() ? oneColour : whole + '\n' + oneColour);
  }
  // The game draws palette entry 255 of a colour spray as see-through; the preview shows it as
  // a checkerboard. Only a picture with a full palette that was read has such pixels to count.
  if (picture.fullPalette && !picture.oneColour) {
    const int pixels = static_cast<int>(picture.transparentPixels);
    const QString seeThrough = pixels == 1 ? tr("%n pixel is transparent", nullptr, pixels)
                                           : tr("%n pixels are transparent", nullptr, pixels);
    const QString whole = m_infoLine->toolTip();
    m_infoLine->setToolTip(whole.isEmpty() ? seeThrough : whole + '\n' + seeThrough);
  }
  return picture.check.sprayValid;
}

void MainWindow::OnSuggestSize() {
  // The command is only offered for a bitmap that was loaded and broke a size rule, so the
  // facts read here are that bitmap's.
  const image::SuggestedSize size = image::SuggestSize(m_spray.facts.width, m_spray.facts.height);
  Message({.text = image::SuggestSizeMessage(size.height, size.width, m_spray.facts.bitsPerPixel),
           .caption = tr("Suggested Size").toStdString(),
           .icon = MsgIcon::Information});
}
