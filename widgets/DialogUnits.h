// Converts dialog-unit layouts to pixels from the dialog's actual font.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

namespace widgets {

// A horizontal dialog unit is a quarter of the font's average character width, a vertical one
// an eighth of its height, so layouts keep their proportions with any font and screen.
class CDialogUnits {
public:
  explicit CDialogUnits(const QFont& font);

  QRect ToPixels(int x, int y, int width, int height) const;
  QSize ToPixels(int width, int height) const;
  int BaseWidth() const { return m_nBaseWidth; }
  int BaseHeight() const { return m_nBaseHeight; }

private:
  int m_nBaseWidth;
  int m_nBaseHeight;
};

} // namespace widgets
