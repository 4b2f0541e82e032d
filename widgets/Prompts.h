// The questions and notices the program puts to the player, behind one interface so window
// tests can answer them from a script.
#pragma once

#include <optional>
#include <string>
#include <vector>

class QDialog;
class QWidget;

namespace widgets {

enum class MsgIcon { Stop, Exclamation, Information, Question };
enum class MsgButtons { Ok, YesNo };
enum class MsgAnswer { Ok, Yes, No };

struct MessageRequest {
  std::string text;
  std::string caption;
  MsgIcon icon = MsgIcon::Information;
  MsgButtons buttons = MsgButtons::Ok;
  MsgAnswer defaultAnswer = MsgAnswer::Ok;
};

struct SaveRequest {
  std::string title;
  std::string filterName;       // "Wad File (*.wad)"
  std::string proposedName;     // file name only
  std::string defaultExtension; // appended to a name typed without one, without the dot
};

struct OpenRequest {
  std::string title;
  std::vector<std::string>
      filters; // "Pictures (*.png *.jpg)", "All files (*)"; the first is chosen
};

class IPrompts {
public:
  virtual ~IPrompts() = default;

  // A message box owned by `owner`; returns the button pressed.
  virtual MsgAnswer MessageBox(QWidget* owner, const MessageRequest& request) = 0;

  // The folder picker, shown without an owner and modal for the whole program, opening in
  // `startFolder` when one is given. With `showHidden` it lists hidden folders too (Steam keeps
  // its games under ~/.steam and ~/.local), in Qt's own dialog: the desktop's picker cannot be
  // told to show them. Returns the chosen folder's file-system path, or nothing when cancelled.
  virtual std::optional<std::string> PickFolder(const std::string& title,
                                                const std::string& startFolder = {},
                                                bool showHidden = false) = 0;

  // The save dialog: asks before an existing file is replaced. Returns the full path chosen.
  virtual std::optional<std::string> SaveFile(QWidget* owner, const SaveRequest& request) = 0;

  // The open dialog for one or more existing files. Returns the full paths chosen; none when
  // cancelled.
  virtual std::vector<std::string> OpenFiles(QWidget* owner, const OpenRequest& request) = 0;

  // Shows a folder in the desktop's file browser; a failure is not reported.
  virtual void OpenFolder(const std::string& path) = 0;

  // Runs a dialog modally and returns its result code (QDialog::Accepted or Rejected).
  virtual int RunModal(QDialog& dialog) = 0;
};

// The prompts of the real desktop.
IPrompts& DesktopPrompts();

} // namespace widgets
