// The program's own help window, which shows the help file from the program folder.
#pragma once

#include <QWidget>

#include <string>

class QTextBrowser;

class CHelpWindow : public QWidget {
  Q_OBJECT

public:
  CHelpWindow();

  // Shows the help file at its contents (its top). A missing or unreadable file is reported
  // here, in the help window, naming the file.
  void ShowContents(const std::string& helpFile);

  bool HasDocument() const { return m_bHasDocument; }
  QString Text() const;

private:
  QTextBrowser* m_pBrowser;
  bool m_bHasDocument = false;
};
