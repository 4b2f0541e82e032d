// The preview box: a spray picture at its real size, scrollable, or one line of text.
#include "app/PreviewWidget.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include <cstdint>


namespace {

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

CPreviewWidget::CPreviewWidget() {
  m_horzBar.hide();
  m_vertBar.hide();
  // Qt would step the bars by its own amounts; the offsets here move by our line and page steps,
  // so each action is turned into a scroll code and the bar is then set to the offset we chose.
  connect(&m_horzBar, &QAbstractSlider::actionTriggered, this,
          [this](int action) { OnBarAction(m_horzBar, action); });
  connect(&m_vertBar, &QAbstractSlider::actionTriggered, this,
          [this](int action) { OnBarAction(m_vertBar, action); });
}

CPreviewWidget::~CPreviewWidget() = default;

bool CPreviewWidget::Create(QWidget* parent, const QRect& rect) {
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

void CPreviewWidget::FillSurface() {
  if (m_memSurface.isNull()) return;
  QPainter painter(&m_memSurface);
  painter.fillRect(m_rcClient, palette().color(QPalette::Button));
}

void CPreviewWidget::WriteText(const QString& text) {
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

void CPreviewWidget::Clear() {
  m_nScrollX = m_nScrollY = 0;
  m_bImageShown = false;
  SetUpBar(m_horzBar, {});
  SetUpBar(m_vertBar, {});
  m_rcClient = QRect(QPoint(0, 0), contentsRect().size());
  FillSurface();
  update();
}

void CPreviewWidget::ShowText(const std::string& text) {
  Clear();
  WriteText(QString::fromStdString(text));
}

bool CPreviewWidget::SetBitmap(const QImage& image) {
  Clear();
  m_image.reset();
  if (image.isNull()) {
    WriteText(QStringLiteral("Error loading file."));
    return false;
  }
  // Held in the surface's own format: each scroll step then is a plain copy, and pixels are
  // shown as stored rather than blended with the box by an alpha channel.
  m_image = image.convertToFormat(QImage::Format_RGB32);
  m_nImageWidth = m_image->width();
  m_nImageHeight = m_image->height();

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

void CPreviewWidget::PlaceBars() {
  const QPoint origin = contentsRect().topLeft();
  m_horzBar.setGeometry(origin.x(), origin.y() + m_rcClient.height(), m_rcClient.width(),
                        m_cxScrollBar);
  m_vertBar.setGeometry(origin.x() + m_rcClient.width(), origin.y(), m_cxScrollBar,
                        m_rcClient.height());
}

void CPreviewWidget::DrawImage() {
  // No fill first: where the image scrolls it covers the drawable area, and elsewhere the
  // button colour of the last Clear is still there.
  if (m_image && !m_memSurface.isNull()) {
    QPainter painter(&m_memSurface);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(-m_nScrollX, -m_nScrollY), *m_image);
  }
  update();
}

void CPreviewWidget::OnHScroll(ScrollCode code, int position) {
  if (!m_bImageShown) return;
  m_nScrollX =
      image::NewScrollOffset(code, m_nScrollX, position, m_nImageWidth, m_rcClient.width());
  m_horzBar.setValue(m_nScrollX);
  DrawImage();
}

void CPreviewWidget::OnVScroll(ScrollCode code, int position) {
  if (!m_bImageShown) return;
  m_nScrollY =
      image::NewScrollOffset(code, m_nScrollY, position, m_nImageHeight, m_rcClient.height());
  m_vertBar.setValue(m_nScrollY);
  DrawImage();
}

void CPreviewWidget::OnBarAction(QScrollBar& bar, int action) {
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

void CPreviewWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawFrame(&painter); // the sunken edge around the client area
  if (!m_memSurface.isNull()) painter.drawImage(contentsRect().topLeft(), m_memSurface, m_rcClient);
}
