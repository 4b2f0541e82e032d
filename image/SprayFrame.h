// The part of a picture that becomes the spray, as the player moves and zooms it in a frame.
#pragma once

#include <QRectF>
#include <QSizeF>

#include "image/LegalSizes.h"

namespace image {

// The frame shows the spray; the picture lies under it, `Scale()` picture pixels to each spray
// pixel, its point `Centre()` in the frame's middle. Zooming runs from the whole picture fitting
// in the frame down to one picture pixel per spray pixel (or the fill of a picture smaller than
// the spray); the centre stays on the picture, so it cannot be pushed out of sight.
class SprayFrame {
public:
  // `picture`: the size of the picture as turned; the frame starts as the fit shows it.
  void Reset(QSizeF picture, SpraySize spray, bool fill);

  // Another spray size, keeping the centre and as near the scale as the new limits allow.
  void SetSpray(SpraySize spray);

  // The same part of the picture mirrored left to right.
  void Mirror() { m_centre.setX(m_picture.width() - m_centre.x()); }

  // The picture moves by this many spray pixels, as when dragged.
  void MoveBy(double dx, double dy);
  // In by `steps` (out when negative), keeping the picture point under the frame's point
  // `at` (in spray pixels from its top left) where it was.
  void Zoom(double steps, QPointF at);

  QPointF Centre() const { return m_centre; }
  double Scale() const { return m_scale; }
  double MinScale() const { return m_minScale; }
  double MaxScale() const { return m_maxScale; }
  // The part of the picture the frame shows, in its pixels; it may reach past the picture.
  QRectF Part() const;

private:
  void Clamp();

  QSizeF m_picture;
  SpraySize m_spray;
  QPointF m_centre;
  double m_scale = 1, m_minScale = 1, m_maxScale = 1;
};

} // namespace image
