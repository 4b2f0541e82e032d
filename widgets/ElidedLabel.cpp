// A one-line label that shows a text too long for it with its middle left out.
#include "widgets/ElidedLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QVariant>

namespace widgets {

namespace {

// Where SetFittedText keeps what it fitted last: the text, the room, the font it started from
// and the font it chose.
constexpr const char* kFittedProperty = "zavexFittedText";

} // namespace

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
  const int room = label.contentsRect().width() - 2;
  // The same text in the same room and font fits as it did: the info line shows the same text
  // for every spray of one size, and measuring it takes longer than the rest of a selection.
  const QVariantList fitted = label.property(kFittedProperty).toList();
  if (fitted.size() == 4 && label.text() == text && fitted[0].toString() == text &&
      fitted[1].toInt() == room && fitted[2].value<QFont>() == normal &&
      label.font() == fitted[3].value<QFont>()) {
    label.setToolTip(label.font() == normal ? QString() : text);
    return;
  }
  QFont font = normal;
  // Down to six points: below that no text is readable, and the tooltip still has it whole.
  while (QFontMetrics(font).horizontalAdvance(text) > room && font.pointSizeF() > 6.0)
    font.setPointSizeF(font.pointSizeF() - 0.5);
  label.setFont(font);
  label.setText(text);
  label.setToolTip(font == normal ? QString() : text);
  label.setProperty(kFittedProperty, QVariantList{text, room, normal, label.font()});
}

} // namespace widgets
