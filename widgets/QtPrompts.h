// The desktop's own message boxes, folder picker, save dialog and file browser, through Qt.
#pragma once

#include "widgets/Prompts.h"

#include <QUrl>

#include <string>

namespace widgets {

// The file URL of a local file or folder, for the desktop to open. A name that is no UTF-8
// text (possible only on hosts whose file names are bytes) is percent-encoded byte for byte,
// so the file browser gets that very folder; Qt's file names are Unicode text and would turn
// it into another name.
QUrl LocalFileUrl(const std::string& path);

class QtPrompts final : public IPrompts {
public:
  MsgAnswer MessageBox(QWidget* owner, const MessageRequest& request) override;
  std::optional<std::string> PickFolder(const std::string& title,
                                        const std::string& startFolder = {},
                                        bool showHidden = false) override;
  std::optional<std::string> SaveFile(QWidget* owner, const SaveRequest& request) override;
  std::vector<std::string> OpenFiles(QWidget* owner, const OpenRequest& request) override;
  void OpenFolder(const std::string& path) override;
  int RunModal(QDialog& dialog) override;
};

} // namespace widgets
