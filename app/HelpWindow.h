// The program's own help window, which shows the help file from the program folder.
#pragma once

#include <QWidget>

#include <string>

class HelpBrowser;

class HelpWindow : public QWidget {
  Q_OBJECT

public:
  // A window of its own beside `owner`, the main window, which runs modal for the whole
  // program: only a window that belongs to it still takes the player's input.
  explicit HelpWindow(QWidget* owner);

  // Shows the help file at its contents (its top). A missing or unreadable file is reported
  // here, in the help window, naming the file.
  void ShowContents(const std::string& helpFile);

  bool HasDocument() const { return m_hasDocument; }
  QString Text() const;

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  HelpBrowser* m_browser;
  bool m_hasDocument = false;
};
