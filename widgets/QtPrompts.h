// The desktop's own message boxes, folder picker, save dialog and file browser, through Qt.
#pragma once

#include "widgets/Prompts.h"

namespace widgets {

class CQtPrompts final : public IPrompts {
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
