// The About box: the logo, the version and who made the program.
#pragma once

#include <QDialog>

class AboutDialog : public QDialog {
  Q_OBJECT

public:
  explicit AboutDialog(QWidget* parent);
};
