/*
 * Tracks which part of a picture lies in the frame, as a centre in picture pixels and a scale.
 * Reset sets the scale limits that zooming and resizing then clamp to, so it must run first.
 */
#include "image/SprayFrame.h"

#include <algorithm>
#include <cmath>

namespace image {

namespace {

// Each step of the wheel (or + and -) zooms by this much.
constexpr double kZoomStep = 1.25;

} // namespace

void SprayFrame::Reset(QSizeF picture, SpraySize spray, bool fill) {
  m_picture = picture;
  m_spray = spray;
  m_centre = {picture.width() / 2, picture.height() / 2};
  if (spray.width <= 0 || spray.height <= 0 || picture.isEmpty()) {
    m_scale = m_minScale = m_maxScale = 1;
    return;
  }
  // A 400 x 100 picture in a 100 x 50 spray has ratios 4 and 2: 4 shows it whole, 2 fills the
  // frame.
  const double whole = std::max(picture.width() / spray.width, picture.height() / spray.height);
  const double cover = std::min(picture.width() / spray.width, picture.height() / spray.height);
  m_maxScale = whole;
  m_minScale = std::min({1.0, cover, whole});
  m_scale = fill ? cover : whole;
}

void SprayFrame::SetSpray(SpraySize spray) {
  // Saved first because Reset overwrites both.
  const QPointF centre = m_centre;
  const double scale = m_scale;
  Reset(m_picture, spray, false);
  m_centre = centre;
  m_scale = std::clamp(scale, m_minScale, m_maxScale);
}

void SprayFrame::MoveBy(double dx, double dy) {
  // Subtracted, as dragging the picture right brings its left side to the middle.
  m_centre -= QPointF(dx * m_scale, dy * m_scale);
  Clamp();
}

void SprayFrame::Zoom(double steps, QPointF at) {
  // Clamped before the centre is worked out, so zooming at a limit does not shift the picture.
  const double scale = std::clamp(m_scale / std::pow(kZoomStep, steps), m_minScale, m_maxScale);
  // The picture point under `at` stays there.
  const QPointF fromMiddle(at.x() - m_spray.width / 2.0, at.y() - m_spray.height / 2.0);
  const QPointF under = m_centre + fromMiddle * m_scale;
  m_scale = scale;
  m_centre = under - fromMiddle * m_scale;
  Clamp();
}

QRectF SprayFrame::Part() const {
  const double w = m_spray.width * m_scale, h = m_spray.height * m_scale;
  return {m_centre.x() - w / 2, m_centre.y() - h / 2, w, h};
}

void SprayFrame::Clamp() {
  m_centre.setX(std::clamp(m_centre.x(), 0.0, m_picture.width()));
  m_centre.setY(std::clamp(m_centre.y(), 0.0, m_picture.height()));
}

} // namespace image
