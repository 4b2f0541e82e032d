// The About box: the logo, the version and who made the program.
#include "app/AboutDlg.h"

#include "res/Artwork.h"
#include "widgets/DialogUnits.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("About ZAVEX"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  const widgets::CDialogUnits units(font());
  setFixedSize(units.ToPixels(297, 133));

  auto text = [&](const QString& content, Qt::Alignment align, int x, int y, int cx, int cy) {
    auto* label = new QLabel(content, this);
    label->setAlignment(align);
    label->setGeometry(units.ToPixels(x, y, cx, cy));
    return label;
  };

  auto* logo = new QLabel(this);
  logo->setObjectName(QStringLiteral("logo"));
  logo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  logo->setAlignment(Qt::AlignCenter);
  logo->setPixmap(res::LogoPicture());
  logo->setGeometry(units.ToPixels(109, 4, 79, 28));

  text(QStringLiteral("Version %1").arg(QStringLiteral(ZAVEX_VERSION)), Qt::AlignCenter, 10, 32,
       275, 8)
      ->setObjectName(QStringLiteral("version"));
  text(QStringLiteral("Browse, check and install your Half-Life sprays."), Qt::AlignCenter, 5, 44,
       280, 8);

  auto* frame = new QGroupBox(this);
  frame->setGeometry(units.ToPixels(5, 52, 285, 48));
  frame->lower();
  text(QStringLiteral("Written by the Zavex developers"), Qt::AlignCenter, 10, 60, 275, 8);
  text(QStringLiteral("for players who collect sprays"), Qt::AlignCenter, 10, 68, 275, 8);
  text(QStringLiteral("Questions, comments and fault reports: the project's issue tracker"),
       Qt::AlignCenter, 10, 80, 275, 8);
  text(QStringLiteral("The program's page: see START.txt beside the program"), Qt::AlignCenter, 10,
       88, 275, 8);

  // libimagequant, which reduces imported pictures to a spray's colours, is GPL-3.0-or-later,
  // and so is Zavex.
  QLabel* terms = text(QStringLiteral("Free software under the GNU General Public License, "
                                      "version 3 or later, with libimagequant. No warranty: "
                                      "see LICENSE beside the program."),
                       Qt::AlignLeft | Qt::AlignTop, 10, 104, 210, 24);
  terms->setWordWrap(true);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("ok"));
  ok->setDefault(true);
  ok->setGeometry(units.ToPixels(235, 112, 50, 14));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
