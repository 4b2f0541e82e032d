// The preview box: a spray picture at its real size, scrollable, or one line of text.
#include "app/PreviewWidget.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QResizeEvent>
#include <QWheelEvent>

#include <algorithm>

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
  // The bar's own context menu ("Scroll here") and anything else that sets a bar's value
  // without an action: the picture follows every value the bar takes.
  connect(&m_horzBar, &QAbstractSlider::valueChanged, this, [this](int value) {
    if (value != m_nScrollX) OnHScroll(ScrollCode::ThumbPosition, value);
  });
  connect(&m_vertBar, &QAbstractSlider::valueChanged, this, [this](int value) {
    if (value != m_nScrollY) OnVScroll(ScrollCode::ThumbPosition, value);
  });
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
    m_memSurface = MakeSurface(m_rcClient.size());
    if (m_memSurface.isNull()) return false;
  }
  m_nScrollX = m_nScrollY = 0;
  FillSurface();
  show();
  return true;
}

QImage CPreviewWidget::MakeSurface(QSize size) const {
  const qreal scale = devicePixelRatioF();
  QImage surface(size * scale, QImage::Format_RGB32);
  surface.setDevicePixelRatio(scale);
  return surface;
}

void CPreviewWidget::FillSurface() {
  if (m_memSurface.isNull()) return;
  QPainter painter(&m_memSurface);
  painter.fillRect(m_rcClient, palette().color(QPalette::Button));
}

void CPreviewWidget::WriteText(const QString& text) {
  m_text = text;
  if (!m_memSurface.isNull()) {
    QPainter painter(&m_memSurface);
    painter.setFont(QApplication::font());
    painter.setPen(palette().color(QPalette::WindowText));
    // One line from the top-left corner, running off the edge rather than wrapping.
    painter.drawText(QRectF(QPointF(0, 0), m_memSurface.deviceIndependentSize()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text);
  }
  update();
}

void CPreviewWidget::Clear() {
  m_nScrollX = m_nScrollY = 0;
  m_bImageShown = false;
  m_text.clear();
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
  // Converted once, to the form each scroll step draws from. A spray's palette entry 255 is
  // the colour the game draws the wall through: it becomes see-through here, over a
  // checkerboard. Everything else is shown as stored, never blended with the box.
  m_bTransparent = image.format() == QImage::Format_Indexed8 && image.colorCount() == 256;
  if (m_bTransparent) {
    QImage indexed = image;
    indexed.setColor(255, qRgba(0, 0, 0, 0));
    m_image = indexed.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  } else {
    m_image = image.convertToFormat(QImage::Format_RGB32);
  }
  m_nImageWidth = m_image->width();
  m_nImageHeight = m_image->height();
  m_bImageShown = true;
  FitImage();
  return true;
}

void CPreviewWidget::SetZoom(int zoom) {
  zoom = std::clamp(zoom, 1, kMaxZoom);
  if (zoom == m_nZoom) return;
  m_nZoom = zoom;
  if (!m_bImageShown) return;
  // The bars are fitted anew for the picture's new size, from its top-left corner.
  m_nScrollX = m_nScrollY = 0;
  SetUpBar(m_horzBar, {});
  SetUpBar(m_vertBar, {});
  m_rcClient = QRect(QPoint(0, 0), contentsRect().size());
  FillSurface();
  FitImage();
}

void CPreviewWidget::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  const QSize size = contentsRect().size();
  if (m_memSurface.isNull() || m_memSurface.deviceIndependentSize().toSize() == size || size.isEmpty()) return;
  // A larger window gives the box more room: the surface follows, and what it showed is drawn
  // anew, a picture from its top-left corner with the bars its new room needs.
  m_memSurface = MakeSurface(size);
  const bool imageShown = m_bImageShown;
  const QString text = m_text;
  Clear();
  if (imageShown) {
    m_bImageShown = true;
    FitImage();
  } else if (!text.isEmpty()) {
    WriteText(text);
  }
}

void CPreviewWidget::wheelEvent(QWheelEvent* event) {
  // Ctrl and the wheel zoom, as in every picture viewer; the window decides what that means.
  if (event->modifiers() & Qt::ControlModifier) {
    const int steps = event->angleDelta().y();
    if (steps != 0) emit ZoomRequested(steps > 0 ? 1 : -1);
    event->accept();
    return;
  }
  QFrame::wheelEvent(event);
}

void CPreviewWidget::FitImage() {
  const image::ScrollFit fit = image::FitScrollBars(m_rcClient.width(), m_rcClient.height(),
                                                    m_cxScrollBar, ShownWidth(), ShownHeight());
  m_rcClient.setSize(QSize(fit.drawableWidth, fit.drawableHeight));
  SetUpBar(m_horzBar, fit.horizontal);
  SetUpBar(m_vertBar, fit.vertical);
  PlaceBars();
  DrawImage();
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
    // Whole blocks of spray pixels at every zoom: no smoothing.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect target(-m_nScrollX, -m_nScrollY, ShownWidth(), ShownHeight());
    if (m_bTransparent) {
      // The checkerboard moves with the picture, one square per four spray pixels.
      const int square = 4 * m_nZoom;
      QPixmap tile(2 * square, 2 * square);
      tile.fill(QColor(0xF4, 0xF4, 0xF4));
      QPainter tilePainter(&tile);
      tilePainter.fillRect(square, 0, square, square, QColor(0xD8, 0xD8, 0xD8));
      tilePainter.fillRect(0, square, square, square, QColor(0xD8, 0xD8, 0xD8));
      tilePainter.end();
      QBrush board(tile);
      board.setTransform(QTransform::fromTranslate(target.x(), target.y()));
      painter.fillRect(target.intersected(m_rcClient), board);
      painter.drawImage(target, *m_image);
    } else {
      painter.setCompositionMode(QPainter::CompositionMode_Source);
      painter.drawImage(target, *m_image);
    }
  }
  update();
}

void CPreviewWidget::OnHScroll(ScrollCode code, int position) {
  if (!m_bImageShown) return;
  m_nScrollX = image::NewScrollOffset(code, m_nScrollX, position, ShownWidth(), m_rcClient.width());
  m_horzBar.setValue(m_nScrollX);
  DrawImage();
}

void CPreviewWidget::OnVScroll(ScrollCode code, int position) {
  if (!m_bImageShown) return;
  m_nScrollY =
      image::NewScrollOffset(code, m_nScrollY, position, ShownHeight(), m_rcClient.height());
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
  if (m_memSurface.isNull()) return;
  // The surface holds a screen pixel for each of the display's pixels, so text is sharp and each
  // spray pixel a whole block at any display scale.
  const qreal scale = m_memSurface.devicePixelRatio();
  painter.drawImage(QRectF(contentsRect().topLeft(), m_rcClient.size()), m_memSurface,
                    QRectF(QPointF(m_rcClient.topLeft()) * scale, QSizeF(m_rcClient.size()) * scale));
}
