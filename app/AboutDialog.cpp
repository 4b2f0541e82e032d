// The About box: the logo, the version and who made the program.
#include "app/AboutDialog.h"

#include "res/Artwork.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("About ZAVEX"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);

  auto text = [](QWidget* parent, const QString& content) {
    auto* label = new QLabel(content, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
  };

  auto* logo = new QLabel(this);
  logo->setObjectName(QStringLiteral("logo"));
  logo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  logo->setAlignment(Qt::AlignCenter);
  logo->setPixmap(res::LogoPicture());

  QLabel* version = text(this, tr("Version %1").arg(QStringLiteral(ZAVEX_VERSION)));
  version->setObjectName(QStringLiteral("version"));
  QLabel* purpose = text(this, tr("Browse, check and install your Half-Life sprays."));

  auto* frame = new QGroupBox(this);
  auto* credits = new QVBoxLayout(frame);
  credits->addWidget(text(frame, tr("Written by the Zavex developers")));
  credits->addWidget(text(frame, tr("for players who collect sprays")));
  credits->addSpacing(credits->spacing());
  credits->addWidget(
      text(frame, tr("Questions, comments and fault reports: the project's issue tracker")));
  credits->addWidget(text(frame, tr("The program's page: see START.txt beside the program")));

  // libimagequant, which reduces imported pictures to a spray's colours, is GPL-3.0-or-later,
  // and so is Zavex.
  auto* terms = new QLabel(tr("Free software under the GNU General Public License, version 3 or "
                              "later, with libimagequant. No warranty: see LICENSE beside the "
                              "program."),
                           this);
  terms->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  terms->setWordWrap(true);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("ok"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  // The terms beside the OK button, taking the width the lines above leave them.
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(terms, 1);
  bottom->addWidget(buttons, 0, Qt::AlignBottom);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(logo, 0, Qt::AlignHCenter);
  layout->addWidget(version);
  layout->addWidget(purpose);
  layout->addWidget(frame);
  layout->addLayout(bottom);
  // As large as its texts, and no larger: nothing in it would use more room.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}
