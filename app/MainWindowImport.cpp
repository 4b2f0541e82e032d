// The main window's picture import: the open dialog, dropped files and the Import Picture
// dialog, whose spray lands in the list selected, ready to apply.
#include "app/MainWindow.h"

#include "app/ImportPictureDialog.h"
#include "image/PictureDecoder.h"
#include "platform/Paths.h"
#include "widgets/LinesModel.h"
#include "widgets/Prompts.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImageReader>
#include <QListView>
#include <QMimeData>
#include <QUrl>

#include <algorithm>

using widgets::MsgIcon;

namespace {

// Every format the installed image plugins read, for the open dialog's filter.
std::string PictureFilter() {
  std::string patterns;
  for (const QByteArray& format : QImageReader::supportedImageFormats()) {
    if (!patterns.empty()) patterns += ' ';
    patterns += "*." + format.toLower().toStdString();
  }
  return "Pictures (" + patterns + ")";
}

std::vector<std::string> LocalFiles(const QMimeData* data) {
  std::vector<std::string> paths;
  if (data == nullptr || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
  return paths;
}

std::string FileNameOf(const std::string& path) {
  return path.substr(platform::GetFolderOfPath(path).size());
}

} // namespace

void MainWindow::OnImportPicture() {
  // A spray needs a folder to land in: the same picker as Set Spray Folder... first.
  if (!m_collection.HasFolder()) {
    OnChangeSprayFolder();
    if (!m_collection.HasFolder()) return;
  }
  const std::vector<std::string> paths = m_prompts.OpenFiles(
      this, {.title = "Import Picture", .filters = {PictureFilter(), "All files (*)"}});
  ImportPictures(paths);
}

void MainWindow::ImportPictures(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  if (!m_collection.HasFolder()) {
    OnChangeSprayFolder();
    if (!m_collection.HasFolder()) return;
  }
  std::string saved;
  for (const std::string& path : paths) {
    image::DecodedPicture decoded = image::DecodePicture(path);
    if (decoded.image.isNull()) {
      Message({.text = decoded.error, .caption = "Import Picture", .icon = MsgIcon::Exclamation});
      continue;
    }
    // The folder the spray list shows: the spray folder or the chosen subfolder.
    CImportPictureDlg dialog(m_prompts, std::move(decoded.image), FileNameOf(path),
                             m_collection.ListedFolder(), this);
    dialog.SetWall(m_preview.Wall());
    if (m_prompts.RunModal(dialog) == QDialog::Accepted) saved = dialog.SavedName();
    // The wall chosen in the dialog is the preview's too.
    OnWall(dialog.Wall());
  }
  if (saved.empty()) return;

  // The new spray in the list, selected: its preview and checks show, ready to apply.
  m_collection.ReadSprays();
  FillSprayList();
  const std::vector<std::string>& sprays = m_collection.Sprays();
  const auto found = std::find(sprays.begin(), sprays.end(), saved);
  if (found != sprays.end()) {
    const int row = static_cast<int>(found - sprays.begin());
    m_lstSprays->setCurrentIndex(m_sprayLines->index(row));
    m_lstSprays->scrollTo(m_sprayLines->index(row));
  }
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!LocalFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const std::vector<std::string> paths = LocalFiles(event->mimeData());
  if (paths.empty()) return;
  event->acceptProposedAction();
  ImportPictures(paths);
}
