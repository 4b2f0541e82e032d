// Window tests of the preview box: scroll bar fitting, scrolling, zoom requests, pictures and
// text.
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QtTest>

#include <functional>
#include <memory>
#include <string>

#include "app/PreviewWidget.h"

namespace {

// The colour of the test pictures at (x, y): every pixel tells where it lies.
QRgb Colour(int x, int y) {
  return qRgb((x * 7) & 0xFF, (y * 5) & 0xFF, (x + y) & 0xFF);
}

QImage Picture(int width, int height) {
  QImage picture(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.setPixel(x, y, Colour(x, y));
  return picture;
}

QRgb Rgb(const QImage& image, int x, int y) {
  return image.pixel(x, y) | 0xFF000000u;
}

} // namespace

class PreviewTest : public QObject {
  Q_OBJECT

private slots:
  void init();
  void cleanup();

  void fitsScrollBarsToTheImage();
  void smallImageSitsTopLeftAndReplacesTheLastOne();
  void barsAndTheWheelMoveThePictureAndStopAtBothEnds();
  void ctrlAndTheWheelAskForAZoom();
  void textsReplaceThePicture();
  void showsPixelsAsStored();
  void paintingShowsTheSurface();
  // Also run at 200 % display scale (QT_SCALE_FACTOR=2) by its own test entry.
  void picturePixelsAreWholeBlocksAtAnyScale();

private:
  bool Show(int width, int height) { return m_preview->SetBitmap(Picture(width, height)); }
  QRgb ButtonColour() const { return m_preview->palette().color(QPalette::Button).rgb(); }
  // What a box of the same size that never held a picture shows with `text`.
  QImage FreshShowing(const std::string& text) const;

  std::unique_ptr<QWidget> m_parent;
  std::unique_ptr<PreviewWidget> m_preview;
  int m_clientWidth = 0;
  int m_clientHeight = 0;
  int m_bar = 0;
};

void PreviewTest::init() {
  m_parent = std::make_unique<QWidget>();
  m_parent->resize(400, 300);
  m_preview = std::make_unique<PreviewWidget>(m_parent.get());
  m_preview->setGeometry(10, 10, 150, 140);
  m_parent->show();
  QVERIFY(QTest::qWaitForWindowExposed(m_parent.get()));
  m_clientWidth = m_preview->contentsRect().width();
  m_clientHeight = m_preview->contentsRect().height();
  m_bar = m_preview->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                          m_preview->verticalScrollBar());
  QVERIFY(m_bar > 0);
  QCOMPARE(m_preview->verticalScrollBar()->sizeHint().width(), m_bar);
  QCOMPARE(m_preview->Surface().deviceIndependentSize().toSize(),
           QSize(m_clientWidth, m_clientHeight));
}

void PreviewTest::cleanup() {
  m_preview.reset(); // before its parent, which would otherwise delete it too
  m_parent.reset();
}

QImage PreviewTest::FreshShowing(const std::string& text) const {
  PreviewWidget fresh(m_parent.get());
  fresh.setGeometry(200, 10, 150, 140);
  fresh.ShowText(text);
  return fresh.Surface().copy();
}

void PreviewTest::fitsScrollBarsToTheImage() {
  const int cw = m_clientWidth, ch = m_clientHeight, t = m_bar;
  struct Case {
    const char* what;
    int imageW, imageH;
    bool horizontal, vertical;
    int drawW, drawH;
  };
  const Case cases[] = {
      {"smaller both ways", cw - 10, ch - 10, false, false, cw, ch},
      {"wider, low enough for the horizontal bar", cw + 50, ch - t, true, false, cw, ch - t},
      {"wider, fits the full height but not less a bar", cw + 50, ch - t + 1, true, true, cw - t,
       ch - t},
      {"taller, narrow enough for the vertical bar", cw - t, ch + 50, false, true, cw - t, ch},
      {"taller, fits the full width but not less a bar", cw - t + 1, ch + 50, true, true, cw - t,
       ch - t},
  };
  for (const Case& c : cases) {
    QVERIFY2(Show(c.imageW, c.imageH), c.what);
    QCOMPARE(m_preview->DrawableRect(), QRect(0, 0, c.drawW, c.drawH));
    // The scroll area laid its viewport and bars out as the fitting decided.
    QCOMPARE(m_preview->viewport()->size(), QSize(c.drawW, c.drawH));
    QScrollBar* h = m_preview->horizontalScrollBar();
    QScrollBar* v = m_preview->verticalScrollBar();
    QVERIFY2(h->isVisible() == c.horizontal, c.what);
    QVERIFY2(v->isVisible() == c.vertical, c.what);
    QCOMPARE(h->maximum(), c.horizontal ? c.imageW - c.drawW : 0); // the largest offset
    QCOMPARE(v->maximum(), c.vertical ? c.imageH - c.drawH : 0);
    QCOMPARE(h->pageStep(), c.drawW);
    QCOMPARE(v->pageStep(), c.drawH);
    QCOMPARE(h->value(), 0);
    QCOMPARE(v->value(), 0);
    // The image is drawn from its top-left corner out to the far corner of the drawable area.
    const QImage& surface = m_preview->Surface();
    QCOMPARE(Rgb(surface, 0, 0), Colour(0, 0));
    const int x = std::min(c.imageW, c.drawW) - 1, y = std::min(c.imageH, c.drawH) - 1;
    QCOMPARE(Rgb(surface, x, y), Colour(x, y));
  }
  // A picture that fits only without both bars is shown without them, even after one that
  // needed both.
  QVERIFY(Show(cw, ch));
  QVERIFY(!m_preview->horizontalScrollBar()->isVisible());
  QVERIFY(!m_preview->verticalScrollBar()->isVisible());
  QCOMPARE(m_preview->viewport()->size(), QSize(cw, ch));
}

void PreviewTest::smallImageSitsTopLeftAndReplacesTheLastOne() {
  QVERIFY(Show(400, 300));
  QVERIFY(Show(40, 30));
  QVERIFY(!m_preview->horizontalScrollBar()->isVisible());
  QVERIFY(!m_preview->verticalScrollBar()->isVisible());
  QCOMPARE(m_preview->GetImageWidth(), 40);
  QCOMPARE(m_preview->GetImageHeight(), 30);
  const QImage& surface = m_preview->Surface();
  QCOMPARE(Rgb(surface, 39, 29), Colour(39, 29));
  // Nothing of the big image is left around the small one.
  QCOMPARE(Rgb(surface, 40, 0), ButtonColour());
  QCOMPARE(Rgb(surface, 0, 30), ButtonColour());
  QCOMPARE(Rgb(surface, m_clientWidth - 1, m_clientHeight - 1), ButtonColour());
}

void PreviewTest::barsAndTheWheelMoveThePictureAndStopAtBothEnds() {
  QVERIFY(Show(400, 300));
  const QRect area = m_preview->DrawableRect();
  const int maxX = 400 - area.width();
  const int maxY = 300 - area.height();
  QScrollBar* h = m_preview->horizontalScrollBar();
  QScrollBar* v = m_preview->verticalScrollBar();
  const int line = h->singleStep();
  QVERIFY(line > 1);

  // Each move of a bar, by its buttons, its track, its thumb or its context menu, draws the
  // picture from the bar's new offset.
  struct Step {
    const char* what;
    QScrollBar* bar;
    std::function<void(QScrollBar&)> move;
    int expected;
  };
  const auto action = [](QAbstractSlider::SliderAction a) {
    return [a](QScrollBar& bar) { bar.triggerAction(a); };
  };
  const auto value = [](int to) { return [to](QScrollBar& bar) { bar.setValue(to); }; };
  const Step steps[] = {
      {"a line left at the left edge", h, action(QAbstractSlider::SliderSingleStepSub), 0},
      {"a line right", h, action(QAbstractSlider::SliderSingleStepAdd), line},
      {"a page right", h, action(QAbstractSlider::SliderPageStepAdd), line + area.width()},
      {"a page left", h, action(QAbstractSlider::SliderPageStepSub), line},
      {"the thumb dragged", h, [](QScrollBar& bar) { bar.setSliderPosition(57); }, 57},
      {"scroll here, past the end", h, value(5000), maxX},
      {"a line right at the right edge", h, action(QAbstractSlider::SliderSingleStepAdd), maxX},
      {"the left edge", h, action(QAbstractSlider::SliderToMinimum), 0},
      {"the right edge", h, action(QAbstractSlider::SliderToMaximum), maxX},
      {"a page down", v, action(QAbstractSlider::SliderPageStepAdd), area.height()},
      {"the bottom edge", v, action(QAbstractSlider::SliderToMaximum), maxY},
      {"scroll here, before the start", v, value(-40), 0},
  };
  for (const Step& s : steps) {
    s.move(*s.bar);
    QVERIFY2(s.bar->value() == s.expected, s.what);
    const int x = m_preview->ScrollX(), y = m_preview->ScrollY();
    QCOMPARE(x, h->value());
    QCOMPARE(y, v->value());
    QVERIFY2(Rgb(m_preview->Surface(), 0, 0) == Colour(x, y), s.what);
    QVERIFY2(Rgb(m_preview->Surface(), area.width() - 1, area.height() - 1) ==
                 Colour(x + area.width() - 1, y + area.height() - 1),
             s.what);
  }

  // The wheel scrolls down, and back up at the top it stays there.
  QWheelEvent down(QPointF(5, 5), m_preview->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(),
                   QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(m_preview->viewport(), &down);
  QVERIFY(m_preview->ScrollY() > 0);
  QCOMPARE(Rgb(m_preview->Surface(), 0, 0), Colour(maxX, m_preview->ScrollY()));
}

void PreviewTest::ctrlAndTheWheelAskForAZoom() {
  QVERIFY(Show(400, 300));
  QSignalSpy asked(m_preview.get(), &PreviewWidget::ZoomRequested);
  for (const int delta : {120, -120}) {
    QWheelEvent wheel(QPointF(5, 5), m_preview->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(),
                      QPoint(0, delta), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase,
                      false);
    QCoreApplication::sendEvent(m_preview->viewport(), &wheel);
  }
  QCOMPARE(asked.size(), 2);
  QCOMPARE(asked[0][0].toInt(), 1);
  QCOMPARE(asked[1][0].toInt(), -1);
  // Zooming is the window's to decide; the wheel with Ctrl does not scroll.
  QCOMPARE(m_preview->ScrollY(), 0);
  QCOMPARE(m_preview->Zoom(), 1);
}

void PreviewTest::textsReplaceThePicture() {
  // What a box that never held a picture shows: the texts on the blank box, or the blank box.
  const QImage wad = FreshShowing("WAD");
  const QImage notFound = FreshShowing("File not found.");
  const QImage cannotLoad = FreshShowing("Error loading file.");
  const QImage blank = FreshShowing("");
  QVERIFY(notFound != blank);
  QVERIFY(notFound != cannotLoad);
  QVERIFY(wad != notFound);
  QCOMPARE(Rgb(wad, m_clientWidth - 1, m_clientHeight - 1), ButtonColour());

  struct Case {
    const char* what;
    std::function<bool(PreviewWidget&)> show; // false when the picture was refused
    const QImage* shows;
  };
  const Case cases[] = {
      {"WAD",
       [](PreviewWidget& box) {
         box.ShowText("WAD");
         return true;
       },
       &wad},
      {"a text",
       [](PreviewWidget& box) {
         box.ShowText("File not found.");
         return true;
       },
       &notFound},
      {"a picture that is null", [](PreviewWidget& box) { return !box.SetBitmap(QImage()); },
       &cannotLoad},
      {"nothing",
       [](PreviewWidget& box) {
         box.Clear();
         return true;
       },
       &blank},
  };
  for (const Case& c : cases) {
    QVERIFY2(Show(400, 300), c.what);
    QScrollBar* h = m_preview->horizontalScrollBar();
    QScrollBar* v = m_preview->verticalScrollBar();
    h->triggerAction(QAbstractSlider::SliderPageStepAdd);
    v->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QVERIFY2(h->isVisible(), c.what);
    QVERIFY2(c.show(*m_preview), c.what);
    QVERIFY2(m_preview->Surface() == *c.shows, c.what);
    QVERIFY2(!h->isVisible(), c.what);
    QVERIFY2(!v->isVisible(), c.what);
    QCOMPARE(h->maximum(), 0);
    QCOMPARE(m_preview->DrawableRect(), QRect(0, 0, m_clientWidth, m_clientHeight));
    QCOMPARE(m_preview->viewport()->size(), QSize(m_clientWidth, m_clientHeight));
    QCOMPARE(m_preview->ScrollX(), 0);
    QCOMPARE(m_preview->ScrollY(), 0);
    // Scrolling has nothing to move while text is shown.
    h->triggerAction(QAbstractSlider::SliderPageStepAdd);
    v->triggerAction(QAbstractSlider::SliderToMaximum);
    QCOMPARE(m_preview->ScrollX(), 0);
    QCOMPARE(m_preview->ScrollY(), 0);
    QVERIFY2(m_preview->Surface() == *c.shows, c.what);
    // The size of the picture shown last stays until another one is shown.
    QCOMPARE(m_preview->GetImageWidth(), 400);
    QCOMPARE(m_preview->GetImageHeight(), 300);
  }
}

void PreviewTest::showsPixelsAsStored() {
  // The decoder gives palette pictures for bitmaps of up to 8 bits, and a 32-bit bitmap's
  // fourth byte, which a spray does not use for transparency, may arrive as a clear alpha.
  QImage indexed(4, 2, QImage::Format_Indexed8);
  indexed.setColorTable({qRgb(200, 10, 30), qRgb(5, 250, 60)});
  indexed.fill(0);
  indexed.setPixel(3, 1, 1);
  QImage mono(4, 2, QImage::Format_Mono);
  mono.setColorTable({qRgb(200, 10, 30), qRgb(5, 250, 60)});
  mono.fill(0);
  mono.setPixel(3, 1, 1);
  QImage clear(4, 2, QImage::Format_ARGB32);
  clear.fill(qRgba(200, 10, 30, 0));
  clear.setPixel(3, 1, qRgba(5, 250, 60, 0));
  for (const QImage* picture : {&indexed, &mono, &clear}) {
    QVERIFY(m_preview->SetBitmap(*picture));
    QCOMPARE(m_preview->GetImageWidth(), 4);
    QCOMPARE(m_preview->GetImageHeight(), 2);
    QCOMPARE(Rgb(m_preview->Surface(), 0, 0), qRgb(200, 10, 30));
    QCOMPARE(Rgb(m_preview->Surface(), 3, 1), qRgb(5, 250, 60));
    QCOMPARE(Rgb(m_preview->Surface(), 4, 1), ButtonColour());
  }
}

void PreviewTest::picturePixelsAreWholeBlocksAtAnyScale() {
  const qreal scale = m_preview->devicePixelRatioF();
  const int factor = static_cast<int>(scale);
  if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
    QCOMPARE(scale, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
  QCOMPARE(m_preview->Surface().devicePixelRatio(), scale);
  QImage picture(8, 4, QImage::Format_RGB32);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x)
      picture.setPixel(x, y, qRgb(x * 30, y * 60, 200));
  // The same picture as a spray with a full palette, drawn from its palette.
  QImage spray = picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
  QList<QRgb> palette = spray.colorTable();
  while (palette.size() < 256)
    palette.push_back(qRgb(1, 2, 3));
  spray.setColorTable(palette);
  for (const QImage& shown : {picture, spray}) {
    for (const int zoom : {1, 3}) {
      m_preview->SetZoom(zoom);
      QVERIFY(m_preview->SetBitmap(shown));
      const QImage& surface = m_preview->Surface();
      const int block = factor * zoom;
      // Every screen pixel of a spray pixel's block has its colour: no smoothing at the edges.
      for (int y = 0; y < 4 * block; ++y)
        for (int x = 0; x < 8 * block; ++x)
          QCOMPARE(surface.pixel(x, y), picture.pixel(x / block, y / block));
    }
  }
  m_preview->SetZoom(1);
}

void PreviewTest::paintingShowsTheSurface() {
  QVERIFY(Show(400, 300));
  m_preview->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
  const QRect area = m_preview->DrawableRect();
  const QImage shown = m_preview->viewport()->grab(area).toImage();
  QCOMPARE(shown.convertToFormat(QImage::Format_RGB32),
           m_preview->Surface().copy(area).convertToFormat(QImage::Format_RGB32));
}

QTEST_MAIN(PreviewTest)
#include "PreviewTest.moc"
