// Finds the captions a window shows cut off: every visible label, button and check box whose
// text needs more room than the control has. It reads the texts the controls hold, so it works
// for any language and any font.
#pragma once

#include "widgets/ElidedLabel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QWidget>

#include <string>
#include <vector>

namespace testsupport {

// The text as drawn when its ampersands mark access keys: "&&" shows one, "&x" shows x.
inline QString WithoutAccessKeys(const QString& text) {
  QString shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

// The widest line of `text` in `metrics`.
inline int TextWidth(const QFontMetrics& metrics, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split('\n'))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

// How much wider and higher than it is `label` must be to show its text whole; 0, 0 when it fits.
inline QSize LabelShortfall(const QLabel& label) {
  const QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(),
                                                   -label.margin());
  const QFontMetrics metrics = label.fontMetrics();
  // A wrapped text may take any width; it is cut when its lines need more height.
  if (label.wordWrap())
    return {0, std::max(0, label.heightForWidth(label.width()) - label.height())};
  QSize needed;
  const bool rich = label.textFormat() == Qt::RichText ||
                    (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
  if (rich) {
    QTextDocument document;
    document.setDefaultFont(label.font());
    document.setDocumentMargin(0);
    document.setHtml(label.text());
    needed = document.size().toSize();
  } else {
    const QString shown = label.buddy() ? WithoutAccessKeys(label.text()) : label.text();
    needed = QSize(TextWidth(metrics, shown),
                   metrics.height() * static_cast<int>(shown.count('\n') + 1));
  }
  return {std::max(0, needed.width() - room.width()), std::max(0, needed.height() - room.height())};
}

// The same for a button: its text's width, its icon's and the room the style keeps around them.
inline QSize ButtonShortfall(const QAbstractButton& button) {
  const QFontMetrics metrics = button.fontMetrics();
  const QStyle& style = *button.style();
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  const QString shown = WithoutAccessKeys(button.text());
  int width = TextWidth(metrics, shown);
  int height = metrics.height();
  if (!button.icon().isNull()) {
    width += button.iconSize().width() + 4;
    height = std::max(height, button.iconSize().height());
  }
  if (qobject_cast<const QCheckBox*>(&button) || qobject_cast<const QRadioButton*>(&button)) {
    const bool radio = qobject_cast<const QRadioButton*>(&button) != nullptr;
    const int indicator = style.pixelMetric(
        radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, &option, &button);
    width += indicator + style.pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing
                                                 : QStyle::PM_CheckBoxLabelSpacing,
                                           &option, &button);
  } else {
    const int margin = style.pixelMetric(QStyle::PM_ButtonMargin, &option, &button) +
                       2 * style.pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &button);
    width += margin;
    height += margin;
  }
  return {std::max(0, width - button.width()), std::max(0, height - button.height())};
}

// Each visible caption of `window` that is cut, as "name (class): text, n px too narrow/low".
// A label that leaves out the middle of a long path on purpose, with the whole path as its
// tooltip, is no cut caption.
inline std::vector<std::string> CutTexts(const QWidget& window) {
  std::vector<std::string> cut;
  const auto report = [&](const QWidget& control, const QString& text, QSize shortfall) {
    if (shortfall.isNull()) return;
    cut.push_back(
        QStringLiteral("%1 (%2): \"%3\", %4 px too narrow, %5 px too low")
            .arg(control.objectName(), QString::fromUtf8(control.metaObject()->className()), text)
            .arg(shortfall.width())
            .arg(shortfall.height())
            .toStdString());
  };
  for (const QWidget* control : window.findChildren<QWidget*>()) {
    if (!control->isVisibleTo(&window)) continue;
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
      if (label->text().isEmpty() || dynamic_cast<const widgets::ElidedLabel*>(label)) continue;
      report(*label, label->text(), LabelShortfall(*label));
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
      if (button->text().isEmpty()) continue;
      report(*button, button->text(), ButtonShortfall(*button));
    }
  }
  return cut;
}

} // namespace testsupport
