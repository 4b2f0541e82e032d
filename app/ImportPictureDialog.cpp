// The Import Picture dialog: any picture made into a spray, shown as the game will draw it.
#include "app/ImportPictureDialog.h"

#include "image/SprayBitmap.h"
#include "platform/AsciiCase.h"
#include "platform/Errors.h"
#include "platform/FreeFileName.h"
#include "platform/Paths.h"
#include "widgets/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>

using widgets::MsgAnswer;
using widgets::MsgButtons;
using widgets::MsgIcon;

namespace {

// "cat.png" becomes "cat.bmp"; a name without an extension just gains one.
std::string SprayNameFor(const std::string& pictureName) {
  const auto dot = pictureName.rfind('.');
  const std::string stem =
      dot == std::string::npos || dot == 0 ? pictureName : pictureName.substr(0, dot);
  return stem + ".bmp";
}

bool EndsWithBmp(const std::string& name) {
  return platform::EndsWithIgnoringAsciiCase(name, ".bmp");
}

} // namespace

QImage CImportPictureDlg::AsTheGameDraws(const image::SprayBitmap& spray, int scale) {
  QImage indexed(spray.width, spray.height, QImage::Format_Indexed8);
  QList<QRgb> colours;
  for (const image::Rgb& rgb : spray.palette)
    colours.push_back(qRgb(rgb[0], rgb[1], rgb[2]));
  colours[image::kTransparentIndex] = qRgba(0, 0, 0, 0);
  indexed.setColorTable(colours);
  for (int y = 0; y < spray.height; ++y)
    std::copy_n(spray.indexes.begin() + static_cast<std::ptrdiff_t>(y) * spray.width, spray.width,
                indexed.scanLine(y));

  QImage shown(spray.width * scale, spray.height * scale, QImage::Format_RGB32);
  QPainter painter(&shown);
  // The wall shows through the transparent colour: a light checkerboard, one square per four
  // spray pixels, as in the main window's preview.
  const int square = 4 * scale;
  for (int y = 0; y < shown.height(); y += square)
    for (int x = 0; x < shown.width(); x += square)
      painter.fillRect(x, y, square, square,
                       ((x / square + y / square) % 2) ? QColor(0xD8, 0xD8, 0xD8)
                                                       : QColor(0xF4, 0xF4, 0xF4));
  // Whole blocks of spray pixels: no smoothing.
  painter.drawImage(shown.rect(), indexed.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  return shown;
}

CImportPictureDlg::CImportPictureDlg(widgets::IPrompts& prompts, QImage picture,
                                     const std::string& pictureName, std::string folder,
                                     QWidget* parent)
    : QDialog(parent), m_prompts(prompts), m_converter(std::move(picture)),
      m_folder(std::move(folder)) {
  setWindowTitle(QStringLiteral("Import Picture"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setModal(true);

  const image::SprayOptions first = image::FirstChoices(m_converter);
  m_sizes = image::LegalSizes(m_converter.Width(), m_converter.Height());
  const image::SpraySize chosen = first.size;
  // A picture already of a spray's size is offered at that size first.
  if (const auto own = std::find(m_sizes.begin(), m_sizes.end(), chosen);
      own != m_sizes.end() && own != m_sizes.begin())
    std::rotate(m_sizes.begin(), own, own + 1);

  // The spray at its real size and at twice its size, side by side.
  m_actualSize = new QLabel(this);
  m_actualSize->setObjectName(QStringLiteral("actualSize"));
  m_doubleSize = new QLabel(this);
  m_doubleSize->setObjectName(QStringLiteral("doubleSize"));
  for (QLabel* shown : {m_actualSize, m_doubleSize}) {
    shown->setAlignment(Qt::AlignCenter);
    shown->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  }
  // Room for the proposed spray and a little more, so the dialog does not jump at every change
  // of size; a much larger choice grows it.
  const int roomWidth = std::max(chosen.width, 128) + 8;
  const int roomHeight = std::max(chosen.height, 96) + 8;
  m_actualSize->setMinimumSize(roomWidth, roomHeight);
  m_doubleSize->setMinimumSize(2 * roomWidth, 2 * roomHeight);

  m_cboSize = new QComboBox(this);
  m_cboSize->setObjectName(QStringLiteral("size"));
  m_cboSize->setMaxVisibleItems(12);
  m_cboSize->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  for (std::size_t i = 0; i < m_sizes.size(); ++i) {
    m_cboSize->addItem(QStringLiteral("%1 x %2").arg(m_sizes[i].width).arg(m_sizes[i].height));
    if (m_sizes[i] == chosen) m_cboSize->setCurrentIndex(static_cast<int>(i));
  }
  m_cboFit = new QComboBox(this);
  m_cboFit->setObjectName(QStringLiteral("fit"));
  m_cboFit->addItem(QStringLiteral("Whole picture"));
  m_cboFit->addItem(QStringLiteral("Fill"));
  m_cboScaling = new QComboBox(this);
  m_cboScaling->setObjectName(QStringLiteral("scaling"));
  m_cboScaling->addItem(QStringLiteral("Smooth"));
  m_cboScaling->addItem(QStringLiteral("Sharp pixels"));
  m_cboScaling->setCurrentIndex(first.scaling == image::Scaling::SharpPixels ? 1 : 0);
  m_chkDither = new QCheckBox(QStringLiteral("&Dithering"), this);
  m_chkDither->setObjectName(QStringLiteral("dither"));
  m_chkDither->setChecked(first.dither);
  m_chkBackground = new QCheckBox(QStringLiteral("Make the &background transparent"), this);
  m_chkBackground->setObjectName(QStringLiteral("transparentBackground"));
  // Only a picture whose four corners agree on a colour has a background to take away.
  m_chkBackground->setEnabled(m_converter.BackgroundColour().has_value());
  m_sldTolerance = new QSlider(Qt::Horizontal, this);
  m_sldTolerance->setObjectName(QStringLiteral("tolerance"));
  m_sldTolerance->setRange(0, image::kMaxTolerance);
  m_sldTolerance->setValue(image::kDefaultTolerance);
  m_sldTolerance->setToolTip(
      QStringLiteral("How far from the corners' colour a pixel may be and still be background"));
  m_sldTolerance->setEnabled(false);
  m_edtName = new QLineEdit(QString::fromStdString(SprayNameFor(pictureName)), this);
  m_edtName->setObjectName(QStringLiteral("name"));

  auto* choices = new QFormLayout;
  choices->addRow(QStringLiteral("Si&ze:"), m_cboSize);
  choices->addRow(QStringLiteral("&Fit:"), m_cboFit);
  choices->addRow(QStringLiteral("S&caling:"), m_cboScaling);
  choices->addRow(QString(), m_chkDither);
  choices->addRow(QStringLiteral("Transparency:"), m_chkBackground);
  choices->addRow(QStringLiteral("&Tolerance:"), m_sldTolerance);
  choices->addRow(QStringLiteral("&Name:"), m_edtName);

  auto* buttons = new QDialogButtonBox(this);
  m_btnSave = buttons->addButton(QStringLiteral("&Save"), QDialogButtonBox::AcceptRole);
  m_btnSave->setObjectName(QStringLiteral("save"));
  m_btnSave->setDefault(true);
  QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
  cancel->setObjectName(QStringLiteral("cancel"));

  auto* pictures = new QHBoxLayout;
  pictures->addWidget(m_actualSize);
  pictures->addWidget(m_doubleSize, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(pictures);
  layout->addLayout(choices);
  layout->addWidget(buttons);

  // Changes come in bursts (a held key runs through the sizes); the spray is made again once
  // they settle, within the same frame.
  m_pending = new QTimer(this);
  m_pending->setSingleShot(true);
  m_pending->setInterval(0);
  connect(m_pending, &QTimer::timeout, this, &CImportPictureDlg::UpdatePreview);
  const auto later = [this] { m_pending->start(); };
  connect(m_cboSize, &QComboBox::currentIndexChanged, this, later);
  connect(m_cboFit, &QComboBox::currentIndexChanged, this, later);
  connect(m_cboScaling, &QComboBox::currentIndexChanged, this, later);
  connect(m_chkDither, &QCheckBox::toggled, this, later);
  connect(m_chkBackground, &QCheckBox::toggled, this, later);
  connect(m_chkBackground, &QCheckBox::toggled, m_sldTolerance, &QWidget::setEnabled);
  connect(m_sldTolerance, &QSlider::valueChanged, this, later);
  connect(m_btnSave, &QPushButton::clicked, this, &CImportPictureDlg::OnSave);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  UpdatePreview();
}

CImportPictureDlg::~CImportPictureDlg() = default;

image::SprayOptions CImportPictureDlg::Options() const {
  image::SprayOptions options;
  const int index = m_cboSize->currentIndex();
  if (index >= 0) options.size = m_sizes[static_cast<std::size_t>(index)];
  options.fit = m_cboFit->currentIndex() == 1 ? image::Fit::Fill : image::Fit::WholePicture;
  options.scaling =
      m_cboScaling->currentIndex() == 1 ? image::Scaling::SharpPixels : image::Scaling::Smooth;
  options.dither = m_chkDither->isChecked();
  options.transparentBackground = m_chkBackground->isEnabled() && m_chkBackground->isChecked();
  options.tolerance = m_sldTolerance->value();
  return options;
}

void CImportPictureDlg::UpdatePreview() {
  image::SprayOptions options = Options();
  options.effort = image::Effort::Preview;
  const std::optional<image::SprayBitmap> spray = m_converter.Convert(options);
  if (!spray) {
    m_actualSize->setText(QStringLiteral("Cannot show this size."));
    m_doubleSize->clear();
    return;
  }
  m_actualSize->setPixmap(QPixmap::fromImage(AsTheGameDraws(*spray, 1)));
  m_doubleSize->setPixmap(QPixmap::fromImage(AsTheGameDraws(*spray, 2)));
}

void CImportPictureDlg::OnSave() {
  std::string name = m_edtName->text().trimmed().toStdString();
  const bool hasFolder = name.find('/') != std::string::npos ||
                         name.find('\0') != std::string::npos ||
                         name.find(platform::kPathSeparator) != std::string::npos;
  if (name.empty() || hasFolder) {
    m_prompts.MessageBox(this, {.text = "Please give the spray a file name without a folder.",
                                .caption = "Import Picture",
                                .icon = MsgIcon::Exclamation});
    m_edtName->setFocus();
    return;
  }
  if (!EndsWithBmp(name)) name += ".bmp";

  // The player's own files are never replaced: a name already taken gets a free one instead,
  // if the player agrees.
  std::string path = m_folder + name;
  const std::string free = platform::FreeFileName(m_folder, name);
  if (free != path) {
    if (free.empty()) {
      m_prompts.MessageBox(this, {.text = "There is no free name for \"" + name +
                                          "\" in the spray folder. Please choose another name.",
                                  .caption = "Import Picture",
                                  .icon = MsgIcon::Exclamation});
      return;
    }
    const std::string freeName = free.substr(m_folder.size());
    const MsgAnswer answer = m_prompts.MessageBox(
        this, {.text = "\"" + name + "\" is already in the spray folder.\nSave the spray as \"" +
                       freeName + "\" instead?",
               .caption = "Import Picture",
               .icon = MsgIcon::Question,
               .buttons = MsgButtons::YesNo,
               .defaultAnswer = MsgAnswer::Yes});
    if (answer != MsgAnswer::Yes) {
      m_edtName->setFocus();
      return;
    }
    path = free;
    name = freeName;
  }

  const std::optional<image::SprayBitmap> spray = m_converter.Convert(Options());
  const int error = spray ? image::WriteSprayBitmap(path, *spray, image::Existing::Keep) : ENOMEM;
  if (error != 0) {
    m_prompts.MessageBox(this, {.text = "The spray could not be saved as\n" + path + "\n" +
                                        platform::ErrorText(error),
                                .caption = "Import Picture",
                                .icon = MsgIcon::Stop});
    return;
  }
  m_savedName = name;
  accept();
}
