// The About box: the logo, the version and who made the program.
#pragma once

#include <QDialog>

class CAboutDlg : public QDialog {
  Q_OBJECT

public:
  explicit CAboutDlg(QWidget* parent);
};
