// The Import Picture dialog: any picture made into a spray, shown as the game will draw it.
#include "app/ImportPictureDialog.h"

#include "app/OffTheGuiThread.h"
#include "image/SizeText.h"
#include "image/SprayBitmap.h"
#include "platform/AsciiCase.h"
#include "platform/Errors.h"
#include "platform/FreeFileName.h"
#include "platform/Paths.h"
#include "widgets/LinesModel.h"
#include "widgets/Prompts.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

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

QImage ImportPictureDialog::AsTheGameDraws(const image::SprayBitmap& spray, int scale,
                                           image::Wall wall) {
  QImage drawn(spray.width, spray.height, QImage::Format_ARGB32);
  const image::Rgb& last = spray.palette[image::kTransparentIndex];
  // As the game decides: a last palette entry of pure blue makes a colour spray whose index 255
  // is see-through; any other makes a one-colour spray, each pixel's index its opacity.
  const bool oneColour = last != image::kTransparentColour;
  for (int y = 0; y < spray.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(drawn.scanLine(y));
    const std::uint8_t* indexes =
        spray.indexes.data() + static_cast<std::ptrdiff_t>(y) * spray.width;
    for (int x = 0; x < spray.width; ++x) {
      const std::uint8_t i = indexes[x];
      const image::Rgb& c = spray.palette[i];
      line[x] = oneColour                       ? qRgba(last[0], last[1], last[2], i)
                : i == image::kTransparentIndex ? qRgba(0, 0, 0, 0)
                                                : qRgb(c[0], c[1], c[2]);
    }
  }

  QImage shown(spray.width * scale, spray.height * scale, QImage::Format_RGB32);
  QPainter painter(&shown);
  // The wall shows through the see-through parts: the checkerboard in squares of four spray
  // pixels, as in the main window's preview.
  const int square = 4 * scale;
  for (int y = 0; y < shown.height(); y += square)
    for (int x = 0; x < shown.width(); x += square)
      painter.fillRect(x, y, square, square, image::WallColour(wall, x, y, square));
  // Whole blocks of spray pixels: no smoothing.
  painter.drawImage(shown.rect(), drawn);
  return shown;
}

ImportPictureDialog::ImportPictureDialog(widgets::IPrompts& prompts, QImage picture,
                                         const std::string& pictureName, std::string folder,
                                         std::string subfolder, QWidget* parent)
    : QDialog(parent), m_prompts(prompts), m_converter(std::move(picture)),
      m_folder(std::move(folder)), m_subfolder(std::move(subfolder)) {
  setWindowTitle(tr("Import Picture"));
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
  m_doubleSize = new SprayFrameLabel(this);
  m_doubleSize->setObjectName(QStringLiteral("doubleSize"));
  for (QLabel* shown : {m_actualSize, static_cast<QLabel*>(m_doubleSize)}) {
    shown->setAlignment(Qt::AlignCenter);
    shown->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  }
  // Room for the proposed spray and a little more, so the dialog does not jump at every change
  // of size; a much larger choice grows it.
  const int roomWidth = std::max(chosen.width, 128) + 8;
  const int roomHeight = std::max(chosen.height, 96) + 8;
  m_actualSize->setMinimumSize(roomWidth, roomHeight);
  m_doubleSize->setMinimumSize(2 * roomWidth, 2 * roomHeight);

  m_sizeCombo = new QComboBox(this);
  m_sizeCombo->setObjectName(QStringLiteral("size"));
  m_sizeCombo->setMaxVisibleItems(12);
  m_sizeCombo->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  for (std::size_t i = 0; i < m_sizes.size(); ++i) {
    m_sizeCombo->addItem(
        QString::fromStdString(image::SizeText(m_sizes[i].width, m_sizes[i].height)));
    if (m_sizes[i] == chosen) m_sizeCombo->setCurrentIndex(static_cast<int>(i));
  }
  m_fitCombo = new QComboBox(this);
  m_fitCombo->setObjectName(QStringLiteral("fit"));
  m_fitCombo->addItem(tr("Whole picture"));
  m_fitCombo->addItem(tr("Fill"));
  // Once the picture is moved or zoomed in the larger preview.
  m_fitCombo->addItem(tr("Custom"));

  auto* turnRight = new QPushButton(tr("Turn right"), this);
  turnRight->setObjectName(QStringLiteral("turnRight"));
  turnRight->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
  turnRight->setToolTip(tr("Turn the picture a quarter right (Ctrl+R)"));
  auto* turnLeft = new QPushButton(tr("Turn left"), this);
  turnLeft->setObjectName(QStringLiteral("turnLeft"));
  turnLeft->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+R")));
  turnLeft->setToolTip(tr("Turn the picture a quarter left (Ctrl+Shift+R)"));
  auto* mirror = new QPushButton(tr("Mirror"), this);
  mirror->setObjectName(QStringLiteral("mirror"));
  mirror->setShortcut(QKeySequence(QStringLiteral("Ctrl+M")));
  mirror->setToolTip(tr("Mirror the picture left to right (Ctrl+M)"));
  for (QPushButton* button : {turnRight, turnLeft, mirror})
    button->setAutoDefault(false);
  auto* turns = new QHBoxLayout;
  turns->addWidget(turnRight);
  turns->addWidget(turnLeft);
  turns->addWidget(mirror);
  turns->addStretch(1);
  m_scalingCombo = new QComboBox(this);
  m_scalingCombo->setObjectName(QStringLiteral("scaling"));
  m_scalingCombo->addItem(tr("Smooth"));
  m_scalingCombo->addItem(tr("Sharp pixels"));
  m_scalingCombo->setCurrentIndex(first.scaling == image::Scaling::SharpPixels ? 1 : 0);
  m_ditherCheck = new QCheckBox(tr("&Dithering"), this);
  m_ditherCheck->setObjectName(QStringLiteral("dither"));
  m_ditherCheck->setChecked(first.dither);
  m_backgroundCheck = new QCheckBox(tr("Make the &background transparent"), this);
  m_backgroundCheck->setObjectName(QStringLiteral("transparentBackground"));
  // Only a picture whose four corners agree on a colour has a background to take away.
  m_backgroundCheck->setEnabled(m_converter.BackgroundColour().has_value());
  m_kindCombo = new QComboBox(this);
  m_kindCombo->setObjectName(QStringLiteral("kind"));
  m_kindCombo->addItem(tr("Colour"));
  m_kindCombo->addItem(tr("One colour"));
  m_kindCombo->setToolTip(
      tr("One colour: the game draws the spray in one colour, each pixel's opacity from the "
         "picture's (or from how dark it is)"));
  m_colourButton = new QPushButton(this);
  m_colourButton->setObjectName(QStringLiteral("colour"));
  m_colourButton->setAutoDefault(false);
  m_invertCheck = new QCheckBox(tr("In&vert"), this);
  m_invertCheck->setObjectName(QStringLiteral("invert"));
  m_invertCheck->setToolTip(tr("Light parts of the picture opaque, dark ones clear"));
  SetOneColour(image::DefaultOneColour(m_converter, first));
  auto* kind = new QHBoxLayout;
  kind->addWidget(m_kindCombo);
  kind->addWidget(m_colourButton);
  kind->addWidget(m_invertCheck);
  kind->addStretch(1);
  m_wallCombo = new QComboBox(this);
  m_wallCombo->setObjectName(QStringLiteral("wall"));
  m_wallCombo->addItem(tr("Checkerboard"));
  m_wallCombo->addItem(tr("Dark wall"));
  m_wallCombo->addItem(tr("Light wall"));
  m_wallCombo->setToolTip(tr("What the see-through parts are shown on"));

  m_toleranceSlider = new QSlider(Qt::Horizontal, this);
  m_toleranceSlider->setObjectName(QStringLiteral("tolerance"));
  m_toleranceSlider->setRange(0, image::kMaxTolerance);
  m_toleranceSlider->setValue(image::kDefaultTolerance);
  m_toleranceSlider->setToolTip(
      tr("How far from the corners' colour a pixel may be and still be background"));
  m_toleranceSlider->setEnabled(false);
  m_nameEdit = new QLineEdit(QString::fromStdString(SprayNameFor(pictureName)), this);
  m_nameEdit->setObjectName(QStringLiteral("name"));

  auto* choices = new QFormLayout;
  choices->addRow(tr("Si&ze:"), m_sizeCombo);
  choices->addRow(tr("&Fit:"), m_fitCombo);
  choices->addRow(QString(), turns);
  auto* kindLabel = new QLabel(tr("&Kind:"), this);
  kindLabel->setBuddy(m_kindCombo);
  choices->addRow(kindLabel, kind);
  choices->addRow(tr("S&caling:"), m_scalingCombo);
  choices->addRow(QString(), m_ditherCheck);
  choices->addRow(tr("Transparency:"), m_backgroundCheck);
  choices->addRow(tr("&Tolerance:"), m_toleranceSlider);
  choices->addRow(tr("Backgr&ound:"), m_wallCombo);
  choices->addRow(tr("&Name:"), m_nameEdit);

  auto* buttons = new QDialogButtonBox(this);
  m_saveButton = buttons->addButton(tr("&Save"), QDialogButtonBox::AcceptRole);
  m_saveButton->setObjectName(QStringLiteral("save"));
  m_saveButton->setDefault(true);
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
  connect(m_pending, &QTimer::timeout, this, &ImportPictureDialog::UpdatePreview);
  const auto later = [this] { m_pending->start(); };
  connect(m_sizeCombo, &QComboBox::currentIndexChanged, this, &ImportPictureDialog::OnSizeChosen);
  connect(m_fitCombo, &QComboBox::currentIndexChanged, this, &ImportPictureDialog::OnFitChosen);
  connect(m_doubleSize, &SprayFrameLabel::Moved, this, [this](double dx, double dy) {
    m_frame.MoveBy(dx, dy);
    FrameChanged();
  });
  connect(m_doubleSize, &SprayFrameLabel::Zoomed, this, [this](double steps, QPointF at) {
    m_frame.Zoom(steps, at);
    FrameChanged();
  });
  connect(turnRight, &QPushButton::clicked, this, [this] { OnTurn(90); });
  connect(turnLeft, &QPushButton::clicked, this, [this] { OnTurn(-90); });
  connect(mirror, &QPushButton::clicked, this, &ImportPictureDialog::OnMirror);
  connect(m_scalingCombo, &QComboBox::currentIndexChanged, this, later);
  connect(m_kindCombo, &QComboBox::currentIndexChanged, this, [this, later] {
    EnableKindControls();
    later();
  });
  connect(m_invertCheck, &QCheckBox::toggled, this, later);
  connect(m_wallCombo, &QComboBox::currentIndexChanged, this, later);
  connect(m_colourButton, &QPushButton::clicked, this, &ImportPictureDialog::OnChooseColour);
  connect(m_ditherCheck, &QCheckBox::toggled, this, later);
  connect(m_backgroundCheck, &QCheckBox::toggled, this, later);
  connect(m_backgroundCheck, &QCheckBox::toggled, m_toleranceSlider, &QWidget::setEnabled);
  connect(m_backgroundCheck, &QCheckBox::toggled, this, &ImportPictureDialog::EnableKindControls);
  connect(m_toleranceSlider, &QSlider::valueChanged, this, later);
  connect(m_saveButton, &QPushButton::clicked, this, &ImportPictureDialog::OnSave);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  EnableKindControls();
  OnFitChosen(m_fitCombo->currentIndex());
  UpdatePreview();
  // The first choice, as before the frame took keys: the arrows run through the sizes.
  m_sizeCombo->setFocus();
}

void ImportPictureDialog::SetWall(image::Wall wall) {
  m_wallCombo->setCurrentIndex(static_cast<int>(wall));
}

image::Wall ImportPictureDialog::Wall() const {
  return static_cast<image::Wall>(std::max(0, m_wallCombo->currentIndex()));
}

void ImportPictureDialog::SetOneColour(image::Rgb colour) {
  m_oneColour = colour;
  const QColor shown(colour[0], colour[1], colour[2]);
  QPixmap swatch(16, 16);
  swatch.fill(shown);
  m_colourButton->setIcon(QIcon(swatch));
  m_colourButton->setText(shown.name(QColor::HexRgb));
  if (m_pending) m_pending->start();
}

void ImportPictureDialog::OnChooseColour() {
  QColorDialog picker(QColor(m_oneColour[0], m_oneColour[1], m_oneColour[2]), this);
  picker.setWindowTitle(tr("Spray Colour"));
  if (m_prompts.RunModal(picker) != QDialog::Accepted) return;
  const QColor chosen = picker.currentColor();
  SetOneColour({static_cast<std::uint8_t>(chosen.red()), static_cast<std::uint8_t>(chosen.green()),
                static_cast<std::uint8_t>(chosen.blue())});
}

void ImportPictureDialog::EnableKindControls() {
  const bool oneColour = m_kindCombo->currentIndex() == 1;
  m_colourButton->setEnabled(oneColour);
  // A picture with see-through parts takes its opacity from them; only one without them is
  // read by how dark (or how light) it is.
  m_invertCheck->setEnabled(oneColour && !m_converter.Traits().transparent &&
                            !(m_backgroundCheck->isEnabled() && m_backgroundCheck->isChecked()));
  // Dithering mixes colours: a one-colour spray has none to mix.
  m_ditherCheck->setEnabled(!oneColour);
}

QSizeF ImportPictureDialog::TurnedSize() const {
  return m_rotation % 180 == 0 ? QSizeF(m_converter.Width(), m_converter.Height())
                               : QSizeF(m_converter.Height(), m_converter.Width());
}

void ImportPictureDialog::OnFitChosen(int index) {
  // Whole picture and Fill start the frame anew; Custom keeps it where it is.
  if (index != 2) m_frame.Reset(TurnedSize(), Options().size, index == 1);
  m_pending->start();
}

void ImportPictureDialog::OnSizeChosen() {
  if (m_fitCombo->currentIndex() == 2)
    m_frame.SetSpray(Options().size);
  else
    m_frame.Reset(TurnedSize(), Options().size, m_fitCombo->currentIndex() == 1);
  m_pending->start();
}

void ImportPictureDialog::FrameChanged() {
  if (m_fitCombo->currentIndex() != 2) {
    const QSignalBlocker quiet(m_fitCombo);
    m_fitCombo->setCurrentIndex(2);
  }
  m_pending->start();
}

void ImportPictureDialog::OnTurn(int degrees) {
  // The turn is of the picture as shown: mirrored, a turn to the right is one to the left of
  // the picture before its mirror.
  m_rotation = ((m_rotation + (m_mirror ? -degrees : degrees)) % 360 + 360) % 360;
  // A chosen part does not survive the turn: the whole picture is shown again.
  if (m_fitCombo->currentIndex() == 2) {
    const QSignalBlocker quiet(m_fitCombo);
    m_fitCombo->setCurrentIndex(0);
  }
  // The spray turns with the picture: a wide one becomes as high.
  const image::SpraySize size = Options().size;
  const auto turned =
      std::find(m_sizes.begin(), m_sizes.end(), image::SpraySize{size.height, size.width});
  if (turned != m_sizes.end()) {
    const QSignalBlocker quiet(m_sizeCombo);
    m_sizeCombo->setCurrentIndex(static_cast<int>(turned - m_sizes.begin()));
  }
  OnFitChosen(m_fitCombo->currentIndex());
}

void ImportPictureDialog::OnMirror() {
  m_mirror = !m_mirror;
  // Mirrored, the chosen part is the same part seen in the mirror.
  m_frame.Mirror();
  m_pending->start();
}

SprayFrameLabel::SprayFrameLabel(QWidget* parent) : QLabel(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::OpenHandCursor);
  setToolTip(tr("Drag to move the picture, the wheel or + and - to zoom it, the arrow keys to "
                "move it by one spray pixel"));
}

QPointF SprayFrameLabel::SprayPoint(QPointF at) const {
  const QSize shown = pixmap().size();
  const QPointF origin((width() - shown.width()) / 2.0, (height() - shown.height()) / 2.0);
  return (at - origin) / m_pixelSize;
}

void SprayFrameLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QLabel::mousePressEvent(event);
  setFocus(Qt::MouseFocusReason);
  m_dragging = true;
  m_last = event->position();
  setCursor(Qt::ClosedHandCursor);
}

void SprayFrameLabel::mouseMoveEvent(QMouseEvent* event) {
  if (!m_dragging) return QLabel::mouseMoveEvent(event);
  const QPointF delta = (event->position() - m_last) / m_pixelSize;
  m_last = event->position();
  if (!delta.isNull()) emit Moved(delta.x(), delta.y());
}

void SprayFrameLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !m_dragging) return QLabel::mouseReleaseEvent(event);
  m_dragging = false;
  setCursor(Qt::OpenHandCursor);
}

void SprayFrameLabel::wheelEvent(QWheelEvent* event) {
  const double steps = event->angleDelta().y() / 120.0;
  if (steps == 0) return QLabel::wheelEvent(event);
  emit Zoomed(steps, SprayPoint(event->position()));
  event->accept();
}

void SprayFrameLabel::keyPressEvent(QKeyEvent* event) {
  const QPointF middle = SprayPoint(QPointF(width() / 2.0, height() / 2.0));
  switch (event->key()) {
  case Qt::Key_Left: emit Moved(-1, 0); break;
  case Qt::Key_Right: emit Moved(1, 0); break;
  case Qt::Key_Up: emit Moved(0, -1); break;
  case Qt::Key_Down: emit Moved(0, 1); break;
  case Qt::Key_Plus:
  case Qt::Key_Equal: emit Zoomed(1, middle); break;
  case Qt::Key_Minus: emit Zoomed(-1, middle); break;
  default: return QLabel::keyPressEvent(event);
  }
  event->accept();
}

ImportPictureDialog::~ImportPictureDialog() = default;

image::SprayOptions ImportPictureDialog::Options() const {
  image::SprayOptions options;
  const int index = m_sizeCombo->currentIndex();
  if (index >= 0) options.size = m_sizes[static_cast<std::size_t>(index)];
  const int fit = m_fitCombo->currentIndex();
  options.fit = fit == 1   ? image::Fit::Fill
                : fit == 2 ? image::Fit::Custom
                           : image::Fit::WholePicture;
  if (fit == 2) options.crop = m_frame.Part();
  options.rotation = m_rotation;
  options.mirror = m_mirror;
  options.scaling =
      m_scalingCombo->currentIndex() == 1 ? image::Scaling::SharpPixels : image::Scaling::Smooth;
  options.dither = m_ditherCheck->isChecked();
  options.transparentBackground = m_backgroundCheck->isEnabled() && m_backgroundCheck->isChecked();
  options.tolerance = m_toleranceSlider->value();
  options.kind =
      m_kindCombo->currentIndex() == 1 ? image::SprayKind::OneColour : image::SprayKind::Colour;
  options.colour = m_oneColour;
  options.invert = m_invertCheck->isEnabled() && m_invertCheck->isChecked();
  return options;
}

void ImportPictureDialog::UpdatePreview() {
  // The converter serves one thread at a time: the saved spray's conversion comes first.
  if (m_busy) return;
  image::SprayOptions options = Options();
  options.effort = image::Effort::Preview;
  const std::optional<image::SprayBitmap> spray = m_converter.Convert(options);
  if (!spray) {
    m_actualSize->setText(tr("Cannot show this size."));
    m_doubleSize->clear();
    return;
  }
  m_actualSize->setPixmap(QPixmap::fromImage(AsTheGameDraws(*spray, 1, Wall())));
  m_doubleSize->setPixmap(QPixmap::fromImage(AsTheGameDraws(*spray, 2, Wall())));
}

void ImportPictureDialog::OnSave() {
  std::string name = m_nameEdit->text().trimmed().toStdString();
  const bool hasFolder = name.find('/') != std::string::npos ||
                         name.find('\0') != std::string::npos ||
                         name.find(platform::kPathSeparator) != std::string::npos;
  if (name.empty() || hasFolder) {
    m_prompts.MessageBox(
        this, {.text = tr("Please give the spray a file name without a folder.").toStdString(),
               .caption = tr("Import Picture").toStdString(),
               .icon = MsgIcon::Exclamation});
    m_nameEdit->setFocus();
    return;
  }
  if (!EndsWithBmp(name)) name += ".bmp";

  // The player's own files are never replaced: a name already taken gets a free one instead,
  // if the player agrees.
  std::string path = m_folder + name;
  const std::string free = platform::FreeFileName(m_folder, name);
  if (free != path) {
    // The folder the spray goes into, by name: a subfolder is not the spray folder.
    const QString subfolder = widgets::ShownName(m_subfolder);
    const QString shownName = QString::fromStdString(name);
    if (free.empty()) {
      const QString text =
          m_subfolder.empty()
              ? tr("There is no free name for \"%1\" in the spray folder. Please choose another "
                   "name.")
                    .arg(shownName)
              : tr("There is no free name for \"%1\" in the subfolder \"%2\". Please choose "
                   "another name.")
                    .arg(shownName, subfolder);
      m_prompts.MessageBox(this, {.text = text.toStdString(),
                                  .caption = tr("Import Picture").toStdString(),
                                  .icon = MsgIcon::Exclamation});
      return;
    }
    const std::string freeName = free.substr(m_folder.size());
    const QString question =
        m_subfolder.empty()
            ? tr("\"%1\" is already in the spray folder.\nSave the spray as \"%2\" instead?")
                  .arg(shownName, QString::fromStdString(freeName))
            : tr("\"%1\" is already in the subfolder \"%2\".\nSave the spray as \"%3\" "
                 "instead?")
                  .arg(shownName, subfolder, QString::fromStdString(freeName));
    const MsgAnswer answer =
        m_prompts.MessageBox(this, {.text = question.toStdString(),
                                    .caption = tr("Import Picture").toStdString(),
                                    .icon = MsgIcon::Question,
                                    .buttons = MsgButtons::YesNo,
                                    .defaultAnswer = MsgAnswer::Yes});
    if (answer != MsgAnswer::Yes) {
      m_nameEdit->setFocus();
      return;
    }
    path = free;
    name = freeName;
  }

  // The best effort takes a moment on a large spray: on a worker, the dialog still drawn.
  m_pending->stop();
  m_busy = true;
  const image::SprayOptions options = Options();
  const std::optional<image::SprayBitmap> spray =
      OffTheGuiThread([this, &options] { return m_converter.Convert(options); });
  m_busy = false;
  const std::error_code error = spray ? image::WriteSprayBitmap(path, *spray, image::Existing::Keep)
                                      : std::make_error_code(std::errc::not_enough_memory);
  if (error) {
    m_prompts.MessageBox(this, {.text = tr("The spray could not be saved as\n%1\n%2")
                                            .arg(QString::fromStdString(path),
                                                 QString::fromStdString(platform::ErrorText(error)))
                                            .toStdString(),
                                .caption = tr("Import Picture").toStdString(),
                                .icon = MsgIcon::Stop});
    return;
  }
  m_savedName = name;
  accept();
}
