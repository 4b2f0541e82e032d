// A client area laid out in dialog units at its smallest size, whose controls follow its size.
#include "widgets/AnchoredArea.h"

#include <QResizeEvent>

#include <algorithm>

namespace widgets {

void AnchoredArea::SetBaseSize(QSize size) {
  m_base = size;
  setMinimumSize(size);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void AnchoredArea::Place(QWidget* control, QRect base, Anchor anchor) {
  m_placed.push_back({control, base, anchor});
  Lay(control, base, anchor);
}

void AnchoredArea::Lay(QWidget* control, QRect base, Anchor anchor) const {
  const int dx = std::max(0, width() - m_base.width());
  const int dy = std::max(0, height() - m_base.height());
  control->setGeometry(base.x() + dx * anchor.x / 4, base.y() + dy * anchor.y / 4,
                       base.width() + dx * anchor.width / 4,
                       base.height() + dy * anchor.height / 4);
}

void AnchoredArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  for (const Placed& placed : m_placed)
    Lay(placed.control, placed.base, placed.anchor);
}

} // namespace widgets
