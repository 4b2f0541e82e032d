// A stand-in for the player in window tests: records every prompt and answers from a script.
#pragma once

#include "widgets/Prompts.h"

#include <QDialog>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class ScriptedPrompts final : public widgets::IPrompts {
public:
  struct Shown {
    std::string text;
    std::string caption;
    widgets::MsgIcon icon;
    widgets::MsgButtons buttons;
    widgets::MsgAnswer defaultAnswer;
  };

  // Answers, taken in order. A message box without a scripted answer gets its default
  // button; a folder picker or save dialog without one is cancelled; a modal dialog without
  // a scripted handler is rejected.
  std::deque<widgets::MsgAnswer> answers;
  std::deque<std::optional<std::string>> folders;
  std::deque<std::optional<std::string>> saveFiles;
  std::deque<std::vector<std::string>> openFiles;
  std::deque<std::function<int(QDialog&)>> dialogs;

  // What the program showed.
  std::vector<Shown> messages;
  std::vector<std::string> folderTitles;
  std::vector<std::string> folderStarts; // where each picker opened; empty for its own choice
  std::vector<bool> folderShowsHidden;   // whether each picker listed hidden folders
  std::vector<widgets::SaveRequest> saveRequests;
  std::vector<widgets::OpenRequest> openRequests;
  std::vector<std::string> openedFolders;
  std::vector<std::string> dialogTitles;

  widgets::MsgAnswer MessageBox(QWidget*, const widgets::MessageRequest& request) override {
    messages.push_back(
        {request.text, request.caption, request.icon, request.buttons, request.defaultAnswer});
    if (onMessage) onMessage(messages.back());
    if (answers.empty()) return request.defaultAnswer;
    const auto answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::optional<std::string> PickFolder(const std::string& title,
                                        const std::string& startFolder = {},
                                        bool showHidden = false) override {
    folderTitles.push_back(title);
    folderStarts.push_back(startFolder);
    folderShowsHidden.push_back(showHidden);
    if (folders.empty()) return std::nullopt;
    auto folder = folders.front();
    folders.pop_front();
    return folder;
  }

  std::optional<std::string> SaveFile(QWidget*, const widgets::SaveRequest& request) override {
    saveRequests.push_back(request);
    if (saveFiles.empty()) return std::nullopt;
    auto file = saveFiles.front();
    saveFiles.pop_front();
    return file;
  }

  std::vector<std::string> OpenFiles(QWidget*, const widgets::OpenRequest& request) override {
    openRequests.push_back(request);
    if (openFiles.empty()) return {};
    auto files = openFiles.front();
    openFiles.pop_front();
    return files;
  }

  void OpenFolder(const std::string& path) override { openedFolders.push_back(path); }

  int RunModal(QDialog& dialog) override {
    dialogTitles.push_back(dialog.windowTitle().toStdString());
    if (dialogs.empty()) return QDialog::Rejected;
    auto handler = std::move(dialogs.front());
    dialogs.pop_front();
    return handler(dialog);
  }

  // Called as each message is shown, before it is answered (to look at the window then).
  std::function<void(const Shown&)> onMessage;

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Shown& shown : messages)
      texts.push_back(shown.text);
    return texts;
  }
};

} // namespace testsupport
