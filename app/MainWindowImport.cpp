// The main window's picture import: the open dialog, dropped files and the Import Picture
// dialog, whose spray lands in the list selected, ready to apply.
#include "app/MainWindow.h"

#include "app/ImportPictureDialog.h"
#include "app/OffTheGuiThread.h"
#include "image/PictureConverter.h"
#include "image/PictureDecoder.h"
#include "platform/Errors.h"
#include "platform/Paths.h"
#include "widgets/LinesModel.h"
#include "widgets/Prompts.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QListView>
#include <QMimeData>
#include <QProgressBar>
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
  return MainWindow::tr("Pictures (%1)").arg(QString::fromStdString(patterns)).toStdString();
}

std::vector<std::string> LocalFiles(const QMimeData* data) {
  std::vector<std::string> paths;
  if (data == nullptr || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
  return paths;
}

// Pictures larger than this are decoded off the GUI thread.
constexpr qint64 kDecodeOnWorkerPixels = 20'000'000;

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
  const std::vector<std::string> paths =
      m_prompts.OpenFiles(this, {.title = tr("Import Picture").toStdString(),
                                 .filters = {PictureFilter(), tr("All files (*)").toStdString()}});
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
    if (platform::PathExists(path, true)) {
      // A folder: every picture in it, without a dialog for each.
      const std::vector<std::string> pictures = image::PicturesInFolder(path);
      if (pictures.empty())
        Message({.text = tr("Cannot convert \"%1\": the folder holds no pictures.")
                             .arg(QString::fromStdString(path))
                             .toStdString(),
                 .caption = tr("Import Picture").toStdString(),
                 .icon = MsgIcon::Exclamation});
      const std::string last = ImportFolderPictures(pictures);
      if (!last.empty()) saved = last;
      continue;
    }
    // A very large picture takes a moment even reduced: decoded on a worker.
    const QSize size = image::PictureSize(path);
    image::DecodedPicture decoded =
        static_cast<qint64>(size.width()) * size.height() > kDecodeOnWorkerPixels
            ? OffTheGuiThread([&path] { return image::DecodePicture(path); })
            : image::DecodePicture(path);
    if (decoded.image.isNull()) {
      Message({.text = decoded.error,
               .caption = tr("Import Picture").toStdString(),
               .icon = MsgIcon::Exclamation});
      continue;
    }
    const std::string name = ImportOnePicture(std::move(decoded.image), FileNameOf(path));
    if (!name.empty()) saved = name;
  }
  SelectImportedSpray(saved);
}

std::string MainWindow::ImportOnePicture(QImage picture, const std::string& pictureName) {
  // The folder the spray list shows: the spray folder or the chosen subfolder.
  ImportPictureDialog dialog(m_prompts, std::move(picture), pictureName,
                             m_collection.ListedFolder(), m_collection.Subfolder(), this);
  dialog.SetWall(m_preview.Wall());
  const bool accepted = m_prompts.RunModal(dialog) == QDialog::Accepted;
  // The wall chosen in the dialog is the preview's too.
  OnWall(dialog.Wall());
  return accepted ? dialog.SavedName() : std::string();
}

std::string MainWindow::ImportFolderPictures(const std::vector<std::string>& pictures) {
  // More than a few take a moment: the progress bar shows how far it is.
  const bool showProgress = pictures.size() > 3;
  if (showProgress) {
    m_progressBar->setRange(0, static_cast<int>(pictures.size()));
    m_progressBar->setValue(0);
  }
  const std::string folder = m_collection.ListedFolder();
  std::string saved, failures;
  for (const std::string& path : pictures) {
    const image::ConversionResult converted = image::ConvertPictureFile(path, {});
    if (converted.bitmap) {
      std::string stem = FileNameOf(path);
      if (const auto dot = stem.rfind('.'); dot != std::string::npos && dot != 0) stem.erase(dot);
      const image::SavedSpray written = image::SaveUnderFreeName(folder, stem, *converted.bitmap);
      if (!written.error)
        saved = written.path.substr(folder.size());
      else
        failures += tr("The spray for \"%1\" could not be saved as\n%2\n%3")
                        .arg(QString::fromStdString(path), QString::fromStdString(written.path),
                             QString::fromStdString(platform::ErrorText(written.error)))
                        .toStdString() +
                    "\n";
    } else {
      failures += converted.error + "\n";
    }
    if (showProgress) {
      m_progressBar->setValue(m_progressBar->value() + 1);
      m_progressBar->repaint();
    }
  }
  if (showProgress) m_progressBar->setValue(0);
  // What could not be imported is told once, after the run.
  if (!failures.empty()) {
    failures.pop_back();
    Message({.text = failures,
             .caption = tr("Import Picture").toStdString(),
             .icon = MsgIcon::Exclamation});
  }
  return saved;
}

void MainWindow::SelectImportedSpray(const std::string& saved) {
  if (saved.empty()) return;
  // The new spray in the list, selected: its preview and checks show, ready to apply.
  m_collection.ReadSprays();
  FillSprayList();
  const std::vector<std::string>& sprays = m_collection.Sprays();
  const auto found = std::find(sprays.begin(), sprays.end(), saved);
  if (found != sprays.end()) {
    const int row = static_cast<int>(found - sprays.begin());
    m_sprayList->setCurrentIndex(m_sprayLines->index(row));
    m_sprayList->scrollTo(m_sprayLines->index(row));
  }
}

void MainWindow::OnPastePicture() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  // Files first: a file browser's copy may carry an icon as image data too.
  std::vector<std::string> paths = LocalFiles(data);
  if (paths.empty() && data != nullptr && data->hasText()) {
    // A path or a file:// address copied as text, one to a line.
    for (const QString& line : data->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
      const QString text = line.trimmed();
      const QUrl url(text);
      const QString path = url.isLocalFile() ? url.toLocalFile() : text;
      if (!path.isEmpty() && QFileInfo(path).isAbsolute() && QFileInfo::exists(path))
        paths.push_back(path.toStdString());
    }
  }
  if (!paths.empty()) {
    ImportPictures(paths);
    return;
  }
  if (data == nullptr || !data->hasImage()) {
    Message({.text = tr("The clipboard holds no picture, and names no picture file.").toStdString(),
             .caption = tr("Paste Picture").toStdString(),
             .icon = MsgIcon::Exclamation});
    return;
  }
  QImage picture = qvariant_cast<QImage>(data->imageData());
  if (picture.isNull() || picture.width() > image::kMaxPictureSide ||
      picture.height() > image::kMaxPictureSide) {
    Message({.text = tr("The picture on the clipboard cannot be converted.").toStdString(),
             .caption = tr("Paste Picture").toStdString(),
             .icon = MsgIcon::Exclamation});
    return;
  }
  if (!m_collection.HasFolder()) {
    OnChangeSprayFolder();
    if (!m_collection.HasFolder()) return;
  }
  //: The file name, without its ending, offered for a spray made from a pasted picture.
  SelectImportedSpray(
      ImportOnePicture(std::move(picture), tr("Pasted picture").toStdString() + ".png"));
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
