// The desktop's own message boxes, folder picker, save dialog and file browser, through Qt.
#include "widgets/QtPrompts.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>
#include <QUrl>

namespace widgets {

namespace {

QMessageBox::Icon ToQt(MsgIcon icon) {
  switch (icon) {
  case MsgIcon::Stop: return QMessageBox::Critical;
  case MsgIcon::Exclamation: return QMessageBox::Warning;
  case MsgIcon::Information: return QMessageBox::Information;
  case MsgIcon::Question: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButton ToQt(MsgAnswer answer) {
  switch (answer) {
  case MsgAnswer::Ok: return QMessageBox::Ok;
  case MsgAnswer::Yes: return QMessageBox::Yes;
  case MsgAnswer::No: return QMessageBox::No;
  }
  return QMessageBox::Ok;
}

} // namespace

MsgAnswer QtPrompts::MessageBox(QWidget* owner, const MessageRequest& request) {
  QMessageBox box(ToQt(request.icon), QString::fromStdString(request.caption),
                  QString::fromStdString(request.text),
                  request.buttons == MsgButtons::YesNo ? QMessageBox::Yes | QMessageBox::No
                                                       : QMessageBox::Ok,
                  owner);
  // The texts are plain: a path with '<' or '&' must show as it is.
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(ToQt(request.defaultAnswer));
  switch (box.exec()) {
  case QMessageBox::Yes: return MsgAnswer::Yes;
  case QMessageBox::No: return MsgAnswer::No;
  default: return request.buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
  }
}

std::optional<std::string> QtPrompts::PickFolder(const std::string& title,
                                                 const std::string& startFolder, bool showHidden) {
  // No owner, and modal for the whole program: a command of the main window run while the
  // picker waits would change the very state whose command asked for a folder. The title may
  // span lines; Qt's dialog shows it as its caption, so the lines are joined.
  QString caption = QString::fromStdString(title);
  caption.replace('\n', ' ');
  QString folder;
  if (showHidden) {
    QFileDialog dialog(nullptr, caption, QString::fromStdString(startFolder));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    dialog.setFilter(dialog.filter() | QDir::Hidden);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      folder = dialog.selectedFiles().front();
  } else {
    folder = QFileDialog::getExistingDirectory(
        nullptr, caption, QString::fromStdString(startFolder), QFileDialog::ShowDirsOnly);
  }
  if (folder.isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(folder).toStdString();
}

std::optional<std::string> QtPrompts::SaveFile(QWidget* owner, const SaveRequest& request) {
  QFileDialog dialog(owner, QString::fromStdString(request.title));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(QString::fromStdString(request.filterName));
  dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
  dialog.selectFile(QString::fromStdString(request.proposedName));
  // QFileDialog asks before replacing an existing file unless told otherwise.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(dialog.selectedFiles().front()).toStdString();
}

std::vector<std::string> QtPrompts::OpenFiles(QWidget* owner, const OpenRequest& request) {
  QStringList filters;
  for (const std::string& filter : request.filters)
    filters << QString::fromStdString(filter);
  // Players keep their pictures in their pictures folder, or at least in their home; the
  // folder Zavex was started from means nothing to them.
  QString start = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  if (start.isEmpty() || !QDir(start).exists()) start = QDir::homePath();
  const QStringList chosen = QFileDialog::getOpenFileNames(
      owner, QString::fromStdString(request.title), start, filters.join(QStringLiteral(";;")));
  std::vector<std::string> paths;
  for (const QString& path : chosen)
    paths.push_back(QDir::toNativeSeparators(path).toStdString());
  return paths;
}

QUrl LocalFileUrl(const std::string& path) {
  const QByteArray bytes = QByteArray::fromStdString(path);
  const QString text = QString::fromUtf8(bytes);
  if (text.toUtf8() == bytes) return QUrl::fromLocalFile(text);
  return QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/"), QUrl::StrictMode);
}

void QtPrompts::OpenFolder(const std::string& path) {
  QDesktopServices::openUrl(LocalFileUrl(path));
}

int QtPrompts::RunModal(QDialog& dialog) {
  return dialog.exec();
}

IPrompts& DesktopPrompts() {
  static QtPrompts prompts;
  return prompts;
}

} // namespace widgets
