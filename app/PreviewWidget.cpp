// The preview box: a spray picture at its real size, scrollable, or one line of text.
#include "app/PreviewWidget.h"

#include <QApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>

#include <cstdint>
#include <vector>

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

// The wall behind a spray's see-through pixels: the checkerboard has one square per four spray
// pixels; a dark or a light wall is one colour (both of its "squares" alike).
struct Board {
  QRgb light, dark;
};
Board BoardOf(image::Wall wall) {
  return {image::WallColour(wall, 0, 0, 1).rgb(), image::WallColour(wall, 1, 0, 1).rgb()};
}

// Draws a 256-colour spray whose palette is opaque but for entry 255 at `target` (zoomed by
// `zoom`) into the RGB32 `surface`: entry 255 shows the checkerboard within `client` and leaves
// the surface as it was outside it, every other entry its colour. The same pixels that
// QPainter draws for the picture over the board's brush, written directly: QPainter would turn
// the part in view into colours on helper threads and wait for them, which costs more than
// the drawing itself.
void DrawSprayOverBoard(QImage& surface, const QImage& picture, const QRect& target,
                        const QRect& client, int zoom, Board wall) {
  const QRect drawn = target.intersected(surface.rect());
  if (drawn.isEmpty()) return;
  const QList<QRgb> table = picture.colorTable(); // 256 entries, as the caller made sure
  const QRgb* colours = table.constData();
  // What each column of the drawn area shows: which picture column, and which board square
  // in either kind of row. Worked out once, so the loop over the pixels only looks things up.
  const int left = drawn.left();
  const int width = drawn.width();
  const int square = 4 * zoom;
  std::vector<int> sourceColumn(static_cast<std::size_t>(width));
  std::vector<QRgb> board[2] = {std::vector<QRgb>(sourceColumn.size()),
                                std::vector<QRgb>(sourceColumn.size())};
  for (int i = 0; i < width; ++i) {
    const int px = left + i - target.x();
    sourceColumn[static_cast<std::size_t>(i)] = px / zoom;
    const bool darkColumn = px % (2 * square) >= square;
    board[0][static_cast<std::size_t>(i)] = darkColumn ? wall.dark : wall.light;
    board[1][static_cast<std::size_t>(i)] = darkColumn ? wall.light : wall.dark;
  }
  // The board shows only within the client area; beyond it the surface keeps what it has.
  const int firstInClient = std::clamp(client.left() - left, 0, width);
  const int endInClient = std::clamp(client.right() + 1 - left, firstInClient, width);
  const auto drawRows = [&](auto indexAt) {
    for (int y = drawn.top(); y <= drawn.bottom(); ++y) {
      const int py = y - target.y();
      const uchar* source = picture.constScanLine(py / zoom);
      QRgb* line = reinterpret_cast<QRgb*>(surface.scanLine(y)) + left;
      const bool rowInClient = y >= client.top() && y <= client.bottom();
      const int boardFrom = rowInClient ? firstInClient : width;
      const int boardTo = rowInClient ? endInClient : width;
      const QRgb* boardRow = board[py % (2 * square) >= square ? 1 : 0].data();
      const auto opaqueOnly = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
          const uchar index = indexAt(source, i);
          if (index != 255) line[i] = colours[index];
        }
      };
      opaqueOnly(0, boardFrom);
      for (int i = boardFrom; i < boardTo; ++i) {
        const uchar index = indexAt(source, i);
        line[i] = index != 255 ? colours[index] : boardRow[i];
      }
      opaqueOnly(boardTo, width);
    }
  };
  if (zoom == 1) {
    const int offset = left - target.x();
    drawRows([offset](const uchar* source, int i) { return source[offset + i]; });
  } else {
    const int* columns = sourceColumn.data();
    drawRows([columns](const uchar* source, int i) { return source[columns[i]]; });
  }
}

// Whether every palette entry but the see-through one is opaque, as in every spray the program
// decodes.
bool OpaqueButLast(const QImage& picture) {
  const QList<QRgb> table = picture.colorTable();
  return std::all_of(table.begin(), table.end() - 1, [](QRgb c) { return qAlpha(c) == 255; });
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
  // The surface is made once here, and anew only when the box is resized.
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
  const QColor button = palette().color(QPalette::Button);
  // The whole surface in an opaque colour, as nearly always, needs no painter.
  if (m_rcClient == m_memSurface.rect() && button.alpha() == 255) {
    m_memSurface.fill(button);
    return;
  }
  QPainter painter(&m_memSurface);
  painter.fillRect(m_rcClient, button);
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

bool CPreviewWidget::SetBitmap(QImage image) {
  Clear();
  m_image.reset();
  if (image.isNull()) {
    WriteText(QStringLiteral("Error loading file."));
    return false;
  }
  // Kept in the form each scroll step draws from, converted once at most. A spray's palette
  // entry 255 is the colour the game draws the wall through: it becomes see-through here, over
  // a checkerboard. Such a picture is drawn from its palette as it is: only the part in view is
  // ever turned into colours, which for a large picture is a small part of it. Everything else
  // is shown as stored, never blended with the box.
  m_bTransparent = image.format() == QImage::Format_Indexed8 && image.colorCount() == 256;
  if (m_bTransparent) {
    // The caller's picture is ours alone when it was handed over: no copy of the pixels.
    image.setColor(255, qRgba(0, 0, 0, 0));
    m_bDirectDraw = OpaqueButLast(image);
    m_image = std::move(image);
  } else {
    m_image = image.convertToFormat(QImage::Format_RGB32);
  }
  m_nImageWidth = m_image->width();
  m_nImageHeight = m_image->height();
  m_bImageShown = true;
  FitImage();
  return true;
}

void CPreviewWidget::SetWall(image::Wall wall) {
  if (wall == m_wall) return;
  m_wall = wall;
  m_checkerSquare = 0; // the tile is made again in the new colours
  if (!m_bImageShown) return;
  FillSurface();
  FitImage();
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
  if (m_memSurface.isNull() || m_memSurface.deviceIndependentSize().toSize() == size ||
      size.isEmpty())
    return;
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
    const QRect target(-m_nScrollX, -m_nScrollY, ShownWidth(), ShownHeight());
    // The surface counts the display's pixels: at a whole display scale a spray pixel is a block
    // of zoom x scale of them, drawn directly; at any other scale the painter draws it.
    const qreal ratio = m_memSurface.devicePixelRatio();
    const int scale = static_cast<int>(ratio);
    if (m_bTransparent && m_bDirectDraw && scale == ratio) {
      const auto onSurface = [scale](const QRect& r) {
        return QRect(r.topLeft() * scale, r.size() * scale);
      };
      DrawSprayOverBoard(m_memSurface, *m_image, onSurface(target), onSurface(m_rcClient),
                         m_nZoom * scale, BoardOf(m_wall));
    } else {
      QPainter painter(&m_memSurface);
      // Whole blocks of spray pixels at every zoom: no smoothing.
      painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
      if (m_bTransparent) {
        // The checkerboard moves with the picture.
        const int square = 4 * m_nZoom;
        if (m_checkerSquare != square) {
          m_checker = QImage(2 * square, 2 * square, QImage::Format_RGB32);
          const Board colours = BoardOf(m_wall);
          m_checker.fill(colours.light);
          QPainter tilePainter(&m_checker);
          tilePainter.fillRect(square, 0, square, square, QColor(colours.dark));
          tilePainter.fillRect(0, square, square, square, QColor(colours.dark));
          tilePainter.end();
          m_checkerSquare = square;
        }
        QBrush board(m_checker);
        board.setTransform(QTransform::fromTranslate(target.x(), target.y()));
        painter.fillRect(target.intersected(m_rcClient), board);
        painter.drawImage(target, *m_image);
      } else {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(target, *m_image);
      }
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
  painter.drawImage(
      QRectF(contentsRect().topLeft(), m_rcClient.size()), m_memSurface,
      QRectF(QPointF(m_rcClient.topLeft()) * scale, QSizeF(m_rcClient.size()) * scale));
}
