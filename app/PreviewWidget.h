// The preview box: a spray picture at its real size or zoomed, scrollable, or one line of text.
#pragma once

#include "image/SprayWall.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QList>
#include <QRect>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>

// A scroll area whose viewport shows the spray. What the viewport shows is first drawn on an
// off-screen surface the size of the area inside the frame; painting only copies its visible
// part. The picture is drawn into the surface when it is shown and on each scroll step, never
// while painting. The box reads no file: it shows the picture it is given.
class PreviewWidget : public QAbstractScrollArea {
  Q_OBJECT
public:
  explicit PreviewWidget(QWidget* parent = nullptr);
  ~PreviewWidget() override;

  // Back to blank: no bars, the button colour.
  void Clear();
  // Clear, then `text` on one line at the top-left corner.
  void ShowText(const std::string& text);
  // Shows `image` (replacing the one held) from its top-left corner, with the scroll bars it
  // needs. A null image shows "Error loading file." instead and returns false. A picture moved in
  // is kept without a copy.
  bool SetBitmap(QImage image);

  std::int32_t GetImageWidth() const { return m_imageWidth; }
  std::int32_t GetImageHeight() const { return m_imageHeight; }

  // Each spray pixel is shown as a block of zoom x zoom pixels, 1 to kMaxZoom; the scroll bars
  // follow the zoomed size. The zoom stays when another picture is shown.
  static constexpr int kMaxZoom = 4;
  void SetZoom(int zoom);
  // What the see-through parts are shown on.
  void SetWall(image::Wall wall);
  image::Wall Wall() const { return m_wall; }
  int Zoom() const { return m_zoom; }
  // The picture's size as shown, zoom included.
  std::int32_t ShownWidth() const { return m_imageWidth * m_zoom; }
  std::int32_t ShownHeight() const { return m_imageHeight * m_zoom; }

  // The colours a 256-colour spray is drawn with: the colours the game draws it in when the
  // picture carries them, else its palette with entry 255 see-through, as the game draws the
  // wall through it. Every way of showing a spray's colours goes here.
  static QList<QRgb> SprayColours(const QImage& spray);

  // The part of the surface the viewport shows (the area inside the frame less the bars),
  // with its top-left corner at (0, 0).
  QRect DrawableRect() const { return m_drawable; }
  int ScrollX() const;
  int ScrollY() const;
  const QImage& Surface() const { return m_memSurface; }

  // The lines the box may be given to show: it keeps the room to write each whole, in the
  // player's language and font, as it writes them on one line.
  void KeepRoomFor(const QStringList& texts);

  // Room for a typical spray at its real size (112 x 96 or 96 x 112) without bars, and for the
  // lines it shows instead of a picture.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

signals:
  // Ctrl and the mouse wheel: +1 to zoom in, -1 to zoom out.
  void ZoomRequested(int step);

protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

private:
  // The surface made anew when the area inside the frame changed size; true when it was.
  bool FollowSize();
  // The box's new room or screen: what it showed, drawn again to fit.
  void ShowAnew();
  void FillSurface();
  void WriteText(const QString& text);
  // The bars the shown picture needs in the area inside the frame, from its top-left corner.
  void FitImage();
  void SetBars(bool horizontal, bool vertical);
  void DrawImage();
  QImage MakeSurface(QSize size) const;

  QRect m_drawable; // the surface's part in view: the area inside the frame less the bars
  std::int32_t m_imageWidth = 0;
  std::int32_t m_imageHeight = 0;
  std::optional<QImage> m_image; // the one image held, kept while text is shown
  bool m_imageShown = false;     // the image state: scrolling only means something here
  bool m_transparent = false;    // palette entry 255 shows the checkerboard through
  bool m_directDraw = false;     // and every other entry is opaque: drawn without QPainter
  bool m_fitting = false;        // the bars are being set up: their moves draw nothing yet
  QImage m_checker;              // one tile of the checkerboard, made again when the zoom changes
  int m_checkerSquare = 0;       // the side of its squares
  image::Wall m_wall = image::Wall::Checkerboard; // what see-through parts are shown on
  int m_zoom = 1;
  QString m_text;        // the line shown instead of a picture, drawn anew when the box grows
  QStringList m_roomFor; // the lines the box keeps room for (KeepRoomFor)
  QImage m_memSurface;   // the off-screen surface, the size of the area inside the frame
};
