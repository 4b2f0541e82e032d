// A one-line label that shows a text too long for it with its middle left out, and the whole
// text as its tooltip.
#pragma once

#include <QLabel>

namespace widgets {

class ElidedLabel final : public QLabel {
public:
  explicit ElidedLabel(QWidget* parent = nullptr) : QLabel(parent) {}

  // The label's text stays whole (text() gives it back unchanged); only the drawing leaves out
  // the middle, where a path's least telling part is.
  void SetFullText(const QString& text);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void UpdateToolTip();
};

// Sets `text` on a one-line label, with a smaller font where the label's own is too wide for
// it, so that every character stays readable; the whole text is also its tooltip when it had to
// shrink.
void SetFittedText(QLabel& label, const QString& text);

} // namespace widgets
