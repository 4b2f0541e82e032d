// The preview box: a spray picture at its real size or zoomed, scrollable, or one line of text.
#include "app/PreviewWidget.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>

#include <cstdint>
#include <vector>

namespace {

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

// Whether every palette entry but the see-through one is opaque, as in every colour spray.
bool OpaqueButLast(const QImage& picture) {
  const QList<QRgb> table = picture.colorTable();
  return std::all_of(table.begin(), table.end() - 1, [](QRgb c) { return qAlpha(c) == 255; });
}

// A line of either bar moves the picture as far as a line of Qt's own scroll area does; a page
// is the part in view.
constexpr int kLineStep = 20;

// Room for a spray of the common sizes, 112 x 96 either way up, with a little to spare.
constexpr QSize kTypicalSpray(128, 120);

} // namespace

PreviewWidget::PreviewWidget(QWidget* parent) : QAbstractScrollArea(parent) {
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  // The preview is looked at, not typed into: Tab goes from the lists to the buttons.
  setFocusPolicy(Qt::NoFocus);
  // Painting covers the whole part in view from the surface; nothing needs erasing first.
  viewport()->setAutoFillBackground(false);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

PreviewWidget::~PreviewWidget() = default;

void PreviewWidget::KeepRoomFor(const QStringList& texts) {
  m_roomFor = texts;
  updateGeometry();
}

QSize PreviewWidget::sizeHint() const {
  const int frame = 2 * frameWidth();
  // Its own line for a picture it cannot show counts as well; the lines are written in the
  // application's font (WriteText).
  const QFontMetrics metrics(QApplication::font());
  int widest = metrics.horizontalAdvance(tr("Error loading file."));
  for (const QString& text : m_roomFor)
    widest = std::max(widest, metrics.horizontalAdvance(text));
  return QSize(std::max(kTypicalSpray.width(), widest), kTypicalSpray.height()) +
         QSize(frame, frame);
}

QList<QRgb> PreviewWidget::SprayColours(const QImage& spray) {
  // A spray's picture comes with the colours the game draws it in (image::GameDrawnColours:
  // entry 255 see-through, or one colour at the opacity of each index); a bare palette gets
  // the colour spray's see-through entry 255.
  QList<QRgb> colours = spray.colorTable();
  const bool bare =
      std::all_of(colours.begin(), colours.end(), [](QRgb c) { return qAlpha(c) == 255; });
  colours.resize(256, qRgb(0, 0, 0));
  if (bare) colours[255] = qRgba(0, 0, 0, 0);
  return colours;
}

int PreviewWidget::ScrollX() const {
  return horizontalScrollBar()->value();
}

int PreviewWidget::ScrollY() const {
  return verticalScrollBar()->value();
}

QImage PreviewWidget::MakeSurface(QSize size) const {
  const qreal scale = devicePixelRatioF();
  QImage surface(size * scale, QImage::Format_RGB32);
  surface.setDevicePixelRatio(scale);
  return surface;
}

bool PreviewWidget::FollowSize() {
  const QSize size = contentsRect().size();
  if (!m_memSurface.isNull() && m_memSurface.deviceIndependentSize().toSize() == size &&
      m_memSurface.devicePixelRatio() == devicePixelRatioF())
    return false;
  m_memSurface = MakeSurface(size.expandedTo(QSize(1, 1)));
  return true;
}

void PreviewWidget::FillSurface() {
  if (m_memSurface.isNull()) return;
  m_memSurface.fill(palette().color(QPalette::Button).rgb());
}

void PreviewWidget::WriteText(const QString& text) {
  m_text = text;
  if (!m_memSurface.isNull()) {
    QPainter painter(&m_memSurface);
    painter.setFont(QApplication::font());
    painter.setPen(palette().color(QPalette::WindowText));
    // One line from the top-left corner, running off the edge rather than wrapping.
    painter.drawText(QRectF(QPointF(0, 0), m_memSurface.deviceIndependentSize()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text);
  }
  viewport()->update();
}

void PreviewWidget::SetBars(bool horizontal, bool vertical) {
  // Setting a bar up moves it back to the start; the picture is drawn once, after the fitting.
  m_fitting = true;
  const auto setUp = [](QScrollBar* bar, bool needed, int shown, int inView) {
    bar->setRange(0, needed ? shown - inView : 0);
    bar->setPageStep(std::max(1, inView));
    bar->setSingleStep(kLineStep);
    bar->setValue(0);
  };
  setUp(horizontalScrollBar(), horizontal, ShownWidth(), m_drawable.width());
  setUp(verticalScrollBar(), vertical, ShownHeight(), m_drawable.height());
  // The bars are shown exactly when the fitting needs them: left to decide by itself, a bar
  // would come and go an event later, and a picture that fits only without both bars could
  // keep them.
  // Each change lays the area out again at once; most pictures need the bars the last one had.
  const Qt::ScrollBarPolicy horizontalPolicy =
      horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
  const Qt::ScrollBarPolicy verticalPolicy =
      vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
  if (horizontalScrollBarPolicy() != horizontalPolicy)
    setHorizontalScrollBarPolicy(horizontalPolicy);
  if (verticalScrollBarPolicy() != verticalPolicy) setVerticalScrollBarPolicy(verticalPolicy);
  m_fitting = false;
}

void PreviewWidget::Clear() {
  FollowSize();
  m_imageShown = false;
  m_text.clear();
  m_drawable = QRect(QPoint(0, 0), m_memSurface.deviceIndependentSize().toSize());
  SetBars(false, false);
  FillSurface();
  viewport()->update();
}

void PreviewWidget::ShowText(const std::string& text) {
  Clear();
  WriteText(QString::fromStdString(text));
}

bool PreviewWidget::SetBitmap(QImage image) {
  m_image.reset();
  if (image.isNull()) {
    Clear();
    WriteText(tr("Error loading file."));
    return false;
  }
  // Kept in the form each scroll step draws from, converted once at most. A 256-colour spray
  // is drawn from its palette as it is: only the part in view is ever turned into colours,
  // which for a large picture is a small part of it. Everything else is shown as stored, never
  // blended with the box.
  m_transparent = image.format() == QImage::Format_Indexed8 && image.colorCount() == 256;
  if (m_transparent) {
    // The caller's picture is ours alone when it was handed over: no copy of the pixels.
    image.setColorTable(SprayColours(image));
    m_directDraw = OpaqueButLast(image);
    m_image = std::move(image);
  } else {
    m_image = image.convertToFormat(QImage::Format_RGB32);
  }
  m_imageWidth = m_image->width();
  m_imageHeight = m_image->height();
  m_imageShown = true;
  m_text.clear();
  FollowSize();
  FitImage();
  return true;
}

void PreviewWidget::SetWall(image::Wall wall) {
  if (wall == m_wall) return;
  m_wall = wall;
  m_checkerSquare = 0; // the tile is made again in the new colours
  if (!m_imageShown) return;
  FillSurface();
  FitImage();
}

void PreviewWidget::SetZoom(int zoom) {
  zoom = std::clamp(zoom, 1, kMaxZoom);
  if (zoom == m_zoom) return;
  m_zoom = zoom;
  // The bars are fitted anew for the picture's new size, from its top-left corner.
  if (m_imageShown) FitImage();
}

void PreviewWidget::FitImage() {
  // The whole box in the button colour first: where the picture is smaller than the part in
  // view, the rest shows the box.
  FillSurface();
  const QSize client = m_memSurface.deviceIndependentSize().toSize();
  const int barHeight = horizontalScrollBar()->sizeHint().height();
  const int barWidth = verticalScrollBar()->sizeHint().width();
  // The width is decided first; the vertical bar can then take width the picture needed.
  bool horizontal = ShownWidth() > client.width();
  int width = client.width();
  int height = client.height() - (horizontal ? barHeight : 0);
  const bool vertical = ShownHeight() > height;
  if (vertical) {
    width -= barWidth;
    if (!horizontal && ShownWidth() > width) {
      horizontal = true;
      height -= barHeight;
    }
  }
  m_drawable = QRect(0, 0, std::max(0, width), std::max(0, height));
  SetBars(horizontal, vertical);
  DrawImage();
}

void PreviewWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // The viewport also changes size when a bar comes or goes; only a change of the box itself
  // means more or less room.
  if (FollowSize()) ShowAnew();
}

void PreviewWidget::showEvent(QShowEvent* event) {
  QAbstractScrollArea::showEvent(event);
  // The box may have been given its place and its screen while hidden.
  if (FollowSize()) ShowAnew();
}

void PreviewWidget::ShowAnew() {
  // What the box showed is drawn anew, a picture from its top-left corner with the bars its new
  // room needs.
  if (m_imageShown) {
    FitImage();
  } else {
    const QString text = m_text;
    Clear();
    if (!text.isEmpty()) WriteText(text);
  }
}

void PreviewWidget::wheelEvent(QWheelEvent* event) {
  // Ctrl and the wheel zoom, as in every picture viewer; the window decides what that means.
  if (event->modifiers() & Qt::ControlModifier) {
    const int steps = event->angleDelta().y();
    if (steps != 0) emit ZoomRequested(steps > 0 ? 1 : -1);
    event->accept();
    return;
  }
  QAbstractScrollArea::wheelEvent(event);
}

void PreviewWidget::scrollContentsBy(int, int) {
  // Every move of a bar, by the mouse, the wheel or the program, draws the picture at the bars'
  // new offsets; the surface is redrawn rather than scrolled, so no part is left stale.
  if (m_fitting || !m_imageShown) return;
  DrawImage();
}

void PreviewWidget::DrawImage() {
  // No fill first: where the image scrolls it covers the drawable area, and elsewhere the
  // button colour of the last fill is still there.
  if (m_image && !m_memSurface.isNull()) {
    const QRect target(-ScrollX(), -ScrollY(), ShownWidth(), ShownHeight());
    // The surface counts the display's pixels: at a whole display scale a spray pixel is a block
    // of zoom x scale of them, drawn directly; at any other scale the painter draws it.
    const qreal ratio = m_memSurface.devicePixelRatio();
    const int scale = static_cast<int>(ratio);
    if (m_transparent && m_directDraw && scale == ratio) {
      const auto onSurface = [scale](const QRect& r) {
        return QRect(r.topLeft() * scale, r.size() * scale);
      };
      DrawSprayOverBoard(m_memSurface, *m_image, onSurface(target), onSurface(m_drawable),
                         m_zoom * scale, BoardOf(m_wall));
    } else {
      QPainter painter(&m_memSurface);
      // Whole blocks of spray pixels at every zoom: no smoothing.
      painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
      if (m_transparent) {
        // The checkerboard moves with the picture.
        const int square = 4 * m_zoom;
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
        painter.fillRect(target.intersected(m_drawable), board);
        painter.drawImage(target, *m_image);
      } else {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(target, *m_image);
      }
    }
  }
  viewport()->update();
}

void PreviewWidget::paintEvent(QPaintEvent*) {
  // The frame is the scroll area's; the viewport shows the surface's part in view.
  if (m_memSurface.isNull()) return;
  QPainter painter(viewport());
  // The surface holds a screen pixel for each of the display's pixels, so text is sharp and each
  // spray pixel a whole block at any display scale.
  const qreal scale = m_memSurface.devicePixelRatio();
  painter.drawImage(QRectF(QPointF(0, 0), QSizeF(m_drawable.size())), m_memSurface,
                    QRectF(QPointF(0, 0), QSizeF(m_drawable.size()) * scale));
}
