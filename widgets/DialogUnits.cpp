// Converts dialog-unit layouts to pixels from the dialog's actual font.
#include "widgets/DialogUnits.h"

#include <QFontMetrics>

#include <algorithm>

namespace widgets {

namespace {

// Windows measures the average width over the 52 Latin letters, rounded to the nearest pixel.
int AverageCharWidth(const QFontMetrics& metrics) {
  static const QString letters =
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  return (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
}

int MulDiv(int value, int numerator, int denominator) {
  // Rounded like the original conversion, so a layout does not drift by a pixel per control.
  return static_cast<int>((static_cast<long long>(value) * numerator + denominator / 2) /
                          denominator);
}

} // namespace

CDialogUnits::CDialogUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  m_nBaseWidth = std::max(1, AverageCharWidth(metrics));
  m_nBaseHeight = std::max(1, metrics.height());
}

QRect CDialogUnits::ToPixels(int x, int y, int width, int height) const {
  const int left = MulDiv(x, m_nBaseWidth, 4);
  const int top = MulDiv(y, m_nBaseHeight, 8);
  const int right = MulDiv(x + width, m_nBaseWidth, 4);
  const int bottom = MulDiv(y + height, m_nBaseHeight, 8);
  return QRect(left, top, right - left, bottom - top);
}

QSize CDialogUnits::ToPixels(int width, int height) const {
  return QSize(MulDiv(width, m_nBaseWidth, 4), MulDiv(height, m_nBaseHeight, 8));
}

} // namespace widgets
