// The preview box: a spray picture at its real size, scrollable, or one line of text.
#pragma once

#include <QFrame>
#include <QImage>
#include <QRect>
#include <QScrollBar>

#include <cstdint>
#include <optional>
#include <string>

#include "image/ScrollFit.h"
#include "image/SprayWall.h"

// Everything the box shows is first drawn on an off-screen surface the size of the client area;
// painting only copies that surface. The picture is drawn into the surface when it is shown and
// on each scroll step. The box reads no file: it shows the picture it is given.
class CPreviewWidget : public QFrame {
  Q_OBJECT
public:
  // The codes of image::NewScrollOffset; Up/Top mean left for the horizontal bar.
  using ScrollCode = image::ScrollCode;

  CPreviewWidget(); // no parent and not shown yet: nothing exists until Create
  ~CPreviewWidget() override;

  // Makes the box a visible child of `parent` at `rect` (in the parent's client coordinates),
  // with a sunken edge, and its surface of the client size. False without a parent.
  virtual bool Create(QWidget* parent, const QRect& rect);

  // Back to blank: no bars, the full client area, the button colour.
  void Clear();
  // Clear, then `text` on one line at the top-left corner.
  void ShowText(const std::string& text);
  // Shows `image` (replacing the one held) with the scroll bars it needs. A null image shows
  // "Error loading file." instead and returns false. A picture moved in is kept without a copy.
  bool SetBitmap(QImage image);
  // Draws the image at the scroll offset into the surface and asks for a repaint.
  void DrawImage();

  std::int32_t GetImageWidth() const { return m_nImageWidth; }
  std::int32_t GetImageHeight() const { return m_nImageHeight; }

  // Each spray pixel is shown as a block of zoom x zoom pixels, 1 to kMaxZoom; the scroll bars
  // follow the zoomed size. The zoom stays when another picture is shown.
  static constexpr int kMaxZoom = 4;
  void SetZoom(int zoom);
  // What the see-through parts are shown on.
  void SetWall(image::Wall wall);
  image::Wall Wall() const { return m_wall; }
  int Zoom() const { return m_nZoom; }
  // The picture's size as shown, zoom included.
  std::int32_t ShownWidth() const { return m_nImageWidth * m_nZoom; }
  std::int32_t ShownHeight() const { return m_nImageHeight * m_nZoom; }

  void OnHScroll(ScrollCode code, int position);
  void OnVScroll(ScrollCode code, int position);

  // The drawable area within the client area, with its top-left corner at (0, 0).
  QRect DrawableRect() const { return m_rcClient; }
  int ScrollX() const { return m_nScrollX; }
  int ScrollY() const { return m_nScrollY; }
  QScrollBar* HorizontalBar() const { return const_cast<QScrollBar*>(&m_horzBar); }
  QScrollBar* VerticalBar() const { return const_cast<QScrollBar*>(&m_vertBar); }
  const QImage& Surface() const { return m_memSurface; }

signals:
  // Ctrl and the mouse wheel: +1 to zoom in, -1 to zoom out.
  void ZoomRequested(int step);

protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void FillSurface();
  void WriteText(const QString& text);
  void PlaceBars();
  void FitImage();
  QImage MakeSurface(QSize size) const;
  void OnBarAction(QScrollBar& bar, int action);

  QRect m_rcClient;      // the drawable area: the client area less the bars shown
  int m_cxScrollBar = 0; // thickness of either bar
  int m_nScrollX = 0;
  int m_nScrollY = 0;
  std::int32_t m_nImageWidth = 0;
  std::int32_t m_nImageHeight = 0;
  std::optional<QImage> m_image; // the one image held, kept while text is shown
  bool m_bImageShown = false;    // the image state: scrolling only means something here
  bool m_bTransparent = false;   // palette entry 255 shows the checkerboard through
  bool m_bDirectDraw = false;    // and every other entry is opaque: drawn without QPainter
  QImage m_checker;              // one tile of the checkerboard, made again when the zoom changes
  int m_checkerSquare = 0;       // the side of its squares
  image::Wall m_wall = image::Wall::Checkerboard; // what see-through parts are shown on
  int m_nZoom = 1;
  QString m_text;      // the line shown instead of a picture, drawn anew when the box grows
  QImage m_memSurface; // the off-screen surface, made once at Create
  // Children held by value: they are destroyed, and leave this widget, before QWidget's own
  // destructor would delete its children.
  QScrollBar m_horzBar{Qt::Horizontal, this};
  QScrollBar m_vertBar{Qt::Vertical, this};
};
