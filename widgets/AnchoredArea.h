// A client area laid out in dialog units at its smallest size, whose controls grow and move by
// fixed shares of the room the window gains beyond that size.
#pragma once

#include <QRect>
#include <QWidget>

#include <vector>

namespace widgets {

// The shares, in quarters of the gained width or height, by which a control moves (x, y) and
// grows (width, height).
struct Anchor {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

class AnchoredArea final : public QWidget {
public:
  explicit AnchoredArea(QWidget* parent = nullptr) : QWidget(parent) {}

  // The area's smallest size: the size the layout was drawn for.
  void SetBaseSize(QSize size);
  // Places `control` at `base` (at the smallest size) and lets it follow `anchor`.
  void Place(QWidget* control, QRect base, Anchor anchor);

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void Lay(QWidget* control, QRect base, Anchor anchor) const;

  struct Placed {
    QWidget* control;
    QRect base;
    Anchor anchor;
  };
  QSize m_base;
  std::vector<Placed> m_placed;
};

} // namespace widgets
