// A one-line label that shows a text too long for it with its middle left out.
#include "widgets/ElidedLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace widgets {

void ElidedLabel::SetFullText(const QString& text) {
  setText(text);
  UpdateToolTip();
}

void ElidedLabel::UpdateToolTip() {
  const QFontMetrics metrics(font());
  setToolTip(metrics.horizontalAdvance(text()) > contentsRect().width() ? text() : QString());
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  UpdateToolTip();
}

void ElidedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawFrame(&painter);
  const QRect area = contentsRect();
  const QString shown = QFontMetrics(font()).elidedText(text(), Qt::ElideMiddle, area.width());
  style()->drawItemText(&painter, area, static_cast<int>(alignment()), palette(), isEnabled(),
                        shown, foregroundRole());
}

void SetFittedText(QLabel& label, const QString& text) {
  const QFont normal = label.parentWidget() ? label.parentWidget()->font() : label.font();
  QFont font = normal;
  const int room = label.contentsRect().width() - 2;
  // Down to six points: below that no text is readable, and the tooltip still has it whole.
  while (QFontMetrics(font).horizontalAdvance(text) > room && font.pointSizeF() > 6.0)
    font.setPointSizeF(font.pointSizeF() - 0.5);
  label.setFont(font);
  label.setText(text);
  label.setToolTip(font == normal ? QString() : text);
}

} // namespace widgets
