#include "image/ImagePreview.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QPainter>
#include <QStyle>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <system_error>

#include "image/BitmapHeader.h"

namespace {

// A 16384 x 16384 picture at 8 bits is 256 MiB; no spray comes near that.
constexpr std::uintmax_t kMaxBitmapFileBytes = std::uintmax_t{256} << 20;

std::filesystem::path PathFromUtf8(const std::string& utf8Path) {
  return std::filesystem::path(std::u8string(utf8Path.begin(), utf8Path.end()));
}

// Qt's decoder refuses the 52 and 56-byte info headers, which are the 40-byte header followed
// by the colour masks. Cut them down to 40 bytes, keeping the three colour masks where a
// bit-fields bitmap has them after a 40-byte header, and move the pixel offset to match.
void NarrowMaskHeader(QByteArray& bytes) {
  constexpr int kFileHeader = 14;
  constexpr int kInfoHeader = 40;
  constexpr int kRgbMasks = 12;
  constexpr std::uint32_t kBitFields = 3;
  constexpr std::uint32_t kAlphaBitFields = 6;
  if (bytes.size() < kFileHeader + kInfoHeader) return;
  auto get32 = [&bytes](int at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
      value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
  };
  auto put32 = [&bytes](int at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
      bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  const std::uint32_t headerSize = get32(kFileHeader);
  if (headerSize != 52 && headerSize != 56) return;
  const std::uint32_t compression = get32(kFileHeader + 16);
  const bool masks = compression == kBitFields || compression == kAlphaBitFields;
  const int keep = kInfoHeader + (masks ? kRgbMasks : 0);
  const int cut = static_cast<int>(headerSize) - keep;
  put32(kFileHeader, kInfoHeader);
  if (compression == kAlphaBitFields) put32(kFileHeader + 16, kBitFields);
  put32(10, get32(10) - static_cast<std::uint32_t>(cut));
  bytes.remove(kFileHeader + keep, cut);
}

// A bar as Qt wants it: its maximum is the largest offset (the page lies beyond it), which is
// what a range over the whole image with a page of the visible extent amounts to.
void SetUpBar(QScrollBar& bar, const image::ScrollBarFit& fit) {
  if (!fit.needed) {
    bar.setRange(0, 0);
    bar.hide();
    return;
  }
  bar.setRange(fit.rangeMin, fit.rangeMax - fit.page + 1);
  bar.setPageStep(fit.page);
  bar.setSingleStep(image::kScrollLine);
  bar.setValue(0);
  bar.show();
}

} // namespace

CImagePreview::CImagePreview() {
  m_horzBar.hide();
  m_vertBar.hide();
  // Qt would step the bars by its own amounts; the offsets here move by our line and page steps,
  // so each action is turned into a scroll code and the bar is then set to the offset we chose.
  connect(&m_horzBar, &QAbstractSlider::actionTriggered, this,
          [this](int action) { OnBarAction(m_horzBar, action); });
  connect(&m_vertBar, &QAbstractSlider::actionTriggered, this,
          [this](int action) { OnBarAction(m_vertBar, action); });
}

CImagePreview::~CImagePreview() = default;

bool CImagePreview::Create(QWidget* parent, const QRect& rect) {
  if (parent == nullptr) return false;
  // One thickness for both bars, as the horizontal bar's room is taken with the same number.
  m_cxScrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &m_vertBar);
  setParent(parent);
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setGeometry(rect);
  m_rcClient = QRect(QPoint(0, 0), contentsRect().size());
  // The surface keeps the client size it is made with; the box is never resized.
  if (m_memSurface.isNull()) {
    m_memSurface = QImage(m_rcClient.size(), QImage::Format_RGB32);
    if (m_memSurface.isNull()) return false;
  }
  m_nScrollX = m_nScrollY = 0;
  FillSurface();
  show();
  return true;
}

void CImagePreview::FillSurface() {
  if (m_memSurface.isNull()) return;
  QPainter painter(&m_memSurface);
  painter.fillRect(m_rcClient, palette().color(QPalette::Button));
}

void CImagePreview::WriteText(const QString& text) {
  if (!m_memSurface.isNull()) {
    QPainter painter(&m_memSurface);
    painter.setFont(QApplication::font());
    painter.setPen(palette().color(QPalette::WindowText));
    // One line from the top-left corner, running off the edge rather than wrapping.
    painter.drawText(m_memSurface.rect(),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text);
  }
  update();
}

void CImagePreview::Clear() {
  m_nScrollX = m_nScrollY = 0;
  m_bImageShown = false;
  SetUpBar(m_horzBar, {});
  SetUpBar(m_vertBar, {});
  m_rcClient = QRect(QPoint(0, 0), contentsRect().size());
  FillSurface();
  update();
}

void CImagePreview::ShowText(const std::string& text) {
  Clear();
  WriteText(QString::fromStdString(text));
}

bool CImagePreview::LoadFile(const std::string& utf8Path) {
  std::error_code error;
  const std::filesystem::path path = PathFromUtf8(utf8Path);
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) {
    Clear();
    WriteText(QStringLiteral("File not found."));
    return false;
  }
  // Only a plain file of a size a picture can have is read: opening a pipe named like a
  // bitmap would wait for a writer for ever, and reading a disk image whole would take the
  // memory of the machine.
  const std::uintmax_t size = std::filesystem::is_regular_file(status)
                                  ? std::filesystem::file_size(path, error)
                                  : std::uintmax_t{0};
  if (!std::filesystem::is_regular_file(status) || error || size > kMaxBitmapFileBytes)
    return SetBitmap(std::nullopt, 0);

  // The file is read once: the header facts and the pixels both come from these bytes. It is
  // opened by its own bytes, which need not be UTF-8 and so could not pass through a QString.
  std::ifstream file(path, std::ios::binary);
  QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
  if (!file.read(bytes.data(), bytes.size())) return SetBitmap(std::nullopt, 0);

  // Qt widens 1-bit and 4-bit pixels when it decodes, so the stored depth comes from the
  // header; the pixels come from Qt. Both must accept the file, and agree on its size.
  std::optional<QImage> loaded;
  const auto facts = image::ReadBitmapHeader(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                    static_cast<std::size_t>(bytes.size())));
  if (facts) {
    NarrowMaskHeader(bytes);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    QImage pixels = reader.read();
    if (!pixels.isNull() && pixels.width() == facts->width && pixels.height() == facts->height)
      loaded = std::move(pixels);
  }
  return SetBitmap(std::move(loaded), facts ? facts->bitsPerPixel : 0);
}

bool CImagePreview::SetBitmap(std::optional<QImage> image, std::uint16_t bitsPerPixel) {
  Clear();
  m_image.reset();
  if (!image || image->isNull()) {
    WriteText(QStringLiteral("Error loading file."));
    return false;
  }
  // Held in the surface's own format: each scroll step then is a plain copy, and pixels are
  // shown as stored rather than blended with the box by an alpha channel.
  m_image = image->convertToFormat(QImage::Format_RGB32);
  m_nImageWidth = m_image->width();
  m_nImageHeight = m_image->height();
  m_nBitsPixel = bitsPerPixel;

  const image::ScrollFit fit = image::FitScrollBars(m_rcClient.width(), m_rcClient.height(),
                                                    m_cxScrollBar, m_nImageWidth, m_nImageHeight);
  m_rcClient.setSize(QSize(fit.drawableWidth, fit.drawableHeight));
  SetUpBar(m_horzBar, fit.horizontal);
  SetUpBar(m_vertBar, fit.vertical);
  PlaceBars();
  m_bImageShown = true;
  DrawImage();
  return true;
}

void CImagePreview::PlaceBars() {
  const QPoint origin = contentsRect().topLeft();
  m_horzBar.setGeometry(origin.x(), origin.y() + m_rcClient.height(), m_rcClient.width(),
                        m_cxScrollBar);
  m_vertBar.setGeometry(origin.x() + m_rcClient.width(), origin.y(), m_cxScrollBar,
                        m_rcClient.height());
}

void CImagePreview::DrawImage() {
  // No fill first: where the image scrolls it covers the drawable area, and elsewhere the
  // button colour of the last Clear is still there.
  if (m_image && !m_memSurface.isNull()) {
    QPainter painter(&m_memSurface);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(-m_nScrollX, -m_nScrollY), *m_image);
  }
  update();
}

void CImagePreview::OnHScroll(ScrollCode code, int position) {
  if (!m_bImageShown) return;
  m_nScrollX =
      image::NewScrollOffset(code, m_nScrollX, position, m_nImageWidth, m_rcClient.width());
  m_horzBar.setValue(m_nScrollX);
  DrawImage();
}

void CImagePreview::OnVScroll(ScrollCode code, int position) {
  if (!m_bImageShown) return;
  m_nScrollY =
      image::NewScrollOffset(code, m_nScrollY, position, m_nImageHeight, m_rcClient.height());
  m_vertBar.setValue(m_nScrollY);
  DrawImage();
}

void CImagePreview::OnBarAction(QScrollBar& bar, int action) {
  ScrollCode code = ScrollCode::EndScroll;
  switch (action) {
  case QAbstractSlider::SliderSingleStepAdd: code = ScrollCode::LineDown; break;
  case QAbstractSlider::SliderSingleStepSub: code = ScrollCode::LineUp; break;
  case QAbstractSlider::SliderPageStepAdd: code = ScrollCode::PageDown; break;
  case QAbstractSlider::SliderPageStepSub: code = ScrollCode::PageUp; break;
  case QAbstractSlider::SliderToMinimum: code = ScrollCode::Top; break;
  case QAbstractSlider::SliderToMaximum: code = ScrollCode::Bottom; break;
  case QAbstractSlider::SliderMove: code = ScrollCode::ThumbTrack; break;
  default: return;
  }
  // Qt has already moved the slider position by its own step. The handlers work from our own
  // offset instead and set the bar's value to the result, which also puts the slider there, so
  // Qt settles on that value once this slot returns. For a drag the moved position is the thumb.
  const int position = bar.sliderPosition();
  if (&bar == &m_horzBar)
    OnHScroll(code, position);
  else
    OnVScroll(code, position);
}

void CImagePreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawFrame(&painter); // the sunken edge around the client area
  if (!m_memSurface.isNull()) painter.drawImage(contentsRect().topLeft(), m_memSurface, m_rcClient);
}
