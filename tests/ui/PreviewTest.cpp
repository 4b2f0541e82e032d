// Window tests of the preview box: scroll bar fitting, scrolling, failures and text.
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <string>

#include <sys/stat.h>

#include "image/ImagePreview.h"
#include "tests/support/BmpWriter.h"

using testsupport::Bmp;
using testsupport::BmpSpec;
using ScrollCode = CImagePreview::ScrollCode;

namespace {

// The colour the bitmap writer stores at (x, y).
QRgb ExpectedColour(const BmpSpec& bmp, int x, int y) {
  const std::uint32_t value = testsupport::PixelAt(bmp, x, y);
  if (bmp.bits > 8) return qRgb((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
  const auto colour = testsupport::DefaultPalette(bmp.bits).at(value);
  return qRgb(colour[0], colour[1], colour[2]);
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
  void scrollsByLineAndPageAndClampsAtBothEnds();
  void barActionsUseOurOwnSteps();
  void failedLoadsShowTheirReason();
  void reportsTheStoredBitDepth();
  void textAfterLargeImageRemovesTheBars();
  void paintingShowsTheSurface();

private:
  // Writes a bitmap into the temporary folder and loads it into the preview.
  bool Load(const BmpSpec& bmp, const QString& name = QStringLiteral("spray.bmp"));
  std::string PathOf(const QString& name) const { return dir_->filePath(name).toStdString(); }
  QRgb ButtonColour() const { return preview_->palette().color(QPalette::Button).rgb(); }

  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<QWidget> parent_;
  std::unique_ptr<CImagePreview> preview_;
  int clientW_ = 0;
  int clientH_ = 0;
  int bar_ = 0;
};

void PreviewTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
  parent_ = std::make_unique<QWidget>();
  parent_->resize(400, 300);
  preview_ = std::make_unique<CImagePreview>();
  QVERIFY(preview_->Create(parent_.get(), QRect(10, 10, 150, 140)));
  parent_->show();
  QCOMPARE(preview_->parentWidget(), parent_.get());
  QCOMPARE(preview_->geometry(), QRect(10, 10, 150, 140));
  clientW_ = preview_->contentsRect().width();
  clientH_ = preview_->contentsRect().height();
  bar_ =
      preview_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, preview_->VerticalBar());
  QVERIFY(bar_ > 0);
  QCOMPARE(preview_->Surface().size(), QSize(clientW_, clientH_));
}

void PreviewTest::cleanup() {
  preview_.reset(); // before its parent, which would otherwise delete it too
  parent_.reset();
  dir_.reset();
}

bool PreviewTest::Load(const BmpSpec& bmp, const QString& name) {
  testsupport::WriteBmp(PathOf(name), bmp);
  return preview_->LoadFile(PathOf(name));
}

void PreviewTest::fitsScrollBarsToTheImage() {
  const int cw = clientW_, ch = clientH_, t = bar_;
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
  const QPoint origin = preview_->contentsRect().topLeft();
  for (const Case& c : cases) {
    const BmpSpec bmp = Bmp(c.imageW, c.imageH, 24);
    QVERIFY2(Load(bmp), c.what);
    QCOMPARE(preview_->DrawableRect(), QRect(0, 0, c.drawW, c.drawH));
    QScrollBar* h = preview_->HorizontalBar();
    QScrollBar* v = preview_->VerticalBar();
    QVERIFY2(h->isVisible() == c.horizontal, c.what);
    QVERIFY2(v->isVisible() == c.vertical, c.what);
    if (c.horizontal) {
      QCOMPARE(h->minimum(), 0);
      QCOMPARE(h->maximum(), c.imageW - c.drawW); // the largest offset
      QCOMPARE(h->pageStep(), c.drawW);
      QCOMPARE(h->value(), 0);
      QCOMPARE(h->geometry(), QRect(origin.x(), origin.y() + c.drawH, c.drawW, t));
    }
    if (c.vertical) {
      QCOMPARE(v->minimum(), 0);
      QCOMPARE(v->maximum(), c.imageH - c.drawH);
      QCOMPARE(v->pageStep(), c.drawH);
      QCOMPARE(v->geometry(), QRect(origin.x() + c.drawW, origin.y(), t, c.drawH));
    }
    // The image is drawn from its top-left corner out to the far corner of the drawable area.
    const QImage& surface = preview_->Surface();
    QCOMPARE(Rgb(surface, 0, 0), ExpectedColour(bmp, 0, 0));
    const int x = std::min(c.imageW, c.drawW) - 1, y = std::min(c.imageH, c.drawH) - 1;
    QCOMPARE(Rgb(surface, x, y), ExpectedColour(bmp, x, y));
  }
}

void PreviewTest::smallImageSitsTopLeftAndReplacesTheLastOne() {
  QVERIFY(Load(Bmp(400, 300, 24), QStringLiteral("big.bmp")));
  const BmpSpec small = Bmp(40, 30, 8);
  QVERIFY(Load(small, QStringLiteral("small.bmp")));
  QVERIFY(!preview_->HorizontalBar()->isVisible());
  QVERIFY(!preview_->VerticalBar()->isVisible());
  QCOMPARE(preview_->GetImageWidth(), 40);
  QCOMPARE(preview_->GetImageHeight(), 30);
  const QImage& surface = preview_->Surface();
  QCOMPARE(Rgb(surface, 39, 29), ExpectedColour(small, 39, 29));
  // Nothing of the big image is left around the small one.
  QCOMPARE(Rgb(surface, 40, 0), ButtonColour());
  QCOMPARE(Rgb(surface, 0, 30), ButtonColour());
  QCOMPARE(Rgb(surface, clientW_ - 1, clientH_ - 1), ButtonColour());
}

void PreviewTest::scrollsByLineAndPageAndClampsAtBothEnds() {
  const BmpSpec bmp = Bmp(400, 300, 24);
  QVERIFY(Load(bmp));
  const QRect area = preview_->DrawableRect();
  const int maxX = 400 - area.width();
  const int maxY = 300 - area.height();

  struct Step {
    ScrollCode code;
    int position;
    int expected;
  };
  const Step steps[] = {
      {ScrollCode::LineUp, 0, 0},      {ScrollCode::LineDown, 0, 1},
      {ScrollCode::PageDown, 0, 21},   {ScrollCode::PageUp, 0, 1},
      {ScrollCode::PageUp, 0, 0},      {ScrollCode::ThumbTrack, 100, 100},
      {ScrollCode::EndScroll, 0, 100}, {ScrollCode::ThumbPosition, 5000, maxX},
      {ScrollCode::LineDown, 0, maxX}, {ScrollCode::Top, 0, 0},
      {ScrollCode::Bottom, 0, maxX},   {ScrollCode::PageDown, 0, maxX},
  };
  for (const Step& s : steps) {
    preview_->OnHScroll(s.code, s.position);
    QCOMPARE(preview_->ScrollX(), s.expected);
    QCOMPARE(preview_->HorizontalBar()->value(), s.expected);
  }
  QCOMPARE(preview_->ScrollY(), 0);
  // At the far right the image's right edge meets the drawable area's right edge.
  QCOMPARE(Rgb(preview_->Surface(), area.width() - 1, 0), ExpectedColour(bmp, 399, 0));

  preview_->OnVScroll(ScrollCode::PageDown, 0);
  preview_->OnVScroll(ScrollCode::LineDown, 0);
  QCOMPARE(preview_->ScrollY(), 21);
  QCOMPARE(preview_->VerticalBar()->value(), 21);
  QCOMPARE(Rgb(preview_->Surface(), 0, 0), ExpectedColour(bmp, maxX, 21));
  preview_->OnVScroll(ScrollCode::Bottom, 0);
  QCOMPARE(preview_->ScrollY(), maxY);
  QCOMPARE(Rgb(preview_->Surface(), area.width() - 1, area.height() - 1),
           ExpectedColour(bmp, 399, 299));
  preview_->OnVScroll(ScrollCode::ThumbTrack, -40);
  QCOMPARE(preview_->ScrollY(), 0);
}

void PreviewTest::barActionsUseOurOwnSteps() {
  QVERIFY(Load(Bmp(400, 300, 24)));
  QScrollBar* h = preview_->HorizontalBar();
  QScrollBar* v = preview_->VerticalBar();
  // Qt's own steps differ from ours, so a passing test shows the bar follows our offsets.
  h->setSingleStep(7);
  QVERIFY(h->pageStep() != 20);
  const int maxX = h->maximum();

  h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  QCOMPARE(preview_->ScrollX(), 1);
  QCOMPARE(h->value(), 1);
  h->triggerAction(QAbstractSlider::SliderPageStepAdd);
  QCOMPARE(preview_->ScrollX(), 21);
  QCOMPARE(h->value(), 21);
  h->triggerAction(QAbstractSlider::SliderSingleStepSub);
  QCOMPARE(preview_->ScrollX(), 20);
  h->triggerAction(QAbstractSlider::SliderPageStepSub);
  h->triggerAction(QAbstractSlider::SliderPageStepSub);
  QCOMPARE(preview_->ScrollX(), 0);
  QCOMPARE(h->value(), 0);
  h->triggerAction(QAbstractSlider::SliderToMaximum);
  QCOMPARE(preview_->ScrollX(), maxX);
  h->triggerAction(QAbstractSlider::SliderToMinimum);
  QCOMPARE(preview_->ScrollX(), 0);
  // Dragging the thumb moves the slider position, which arrives as thumb tracking.
  h->setSliderPosition(57);
  QCOMPARE(preview_->ScrollX(), 57);
  QCOMPARE(h->value(), 57);

  v->triggerAction(QAbstractSlider::SliderPageStepAdd);
  QCOMPARE(preview_->ScrollY(), 20);
  QCOMPARE(v->value(), 20);
  QCOMPARE(preview_->ScrollX(), 57);
}

void PreviewTest::failedLoadsShowTheirReason() {
  // Reference pictures of the three texts and of the blank box.
  preview_->ShowText("File not found.");
  const QImage notFound = preview_->Surface().copy();
  preview_->ShowText("Error loading file.");
  const QImage cannotLoad = preview_->Surface().copy();
  preview_->Clear();
  const QImage blank = preview_->Surface().copy();
  QVERIFY(notFound != blank);
  QVERIFY(notFound != cannotLoad);

  struct Case {
    const char* what;
    std::string path;
    const QImage* shows;
  };
  testsupport::WriteBytes(PathOf("notes.bmp"), {'n', 'o', 't', ' ', 'a', ' ', 'b', 'm', 'p'});
  // A header size the decoder takes (OS/2 2.x) but the header reader refuses.
  auto odd = testsupport::MakeBmp(Bmp(16, 16, 8));
  odd[14] = 64;
  testsupport::WriteBytes(PathOf("odd.bmp"), odd);
  // A pipe named like a bitmap: opening it would wait for a writer that never comes.
  QCOMPARE(::mkfifo(PathOf("pipe.bmp").c_str(), 0600), 0);
  const Case cases[] = {
      {"missing file", PathOf("gone.bmp"), &notFound},
      {"text file named .bmp", PathOf("notes.bmp"), &cannotLoad},
      {"header the reader refuses", PathOf("odd.bmp"), &cannotLoad},
      {"pipe named .bmp", PathOf("pipe.bmp"), &cannotLoad},
      {"folder named .bmp", PathOf("."), &cannotLoad},
  };
  for (const Case& c : cases) {
    QVERIFY2(Load(Bmp(400, 300, 24), QStringLiteral("big.bmp")), c.what);
    QVERIFY2(!preview_->LoadFile(c.path), c.what);
    QVERIFY2(preview_->Surface() == *c.shows, c.what);
    QVERIFY2(!preview_->HorizontalBar()->isVisible(), c.what);
    QVERIFY2(!preview_->VerticalBar()->isVisible(), c.what);
    QCOMPARE(preview_->DrawableRect(), QRect(0, 0, clientW_, clientH_));
    // Scrolling has nothing to move while text is shown.
    preview_->OnHScroll(ScrollCode::PageDown, 0);
    QCOMPARE(preview_->ScrollX(), 0);
    QVERIFY2(preview_->Surface() == *c.shows, c.what);
  }
}

void PreviewTest::reportsTheStoredBitDepth() {
  struct Case {
    const char* what;
    BmpSpec bmp;
  };
  const Case cases[] = {
      {"1 bit", Bmp(16, 16, 1)},
      {"4 bits", Bmp(64, 64, 4)},
      {"8 bits RLE", Bmp(32, 16, 8, 40, false, true)},
      {"8 bits top-down", Bmp(20, 12, 8, 40, true)},
      {"8 bits core header", Bmp(16, 16, 8, 12)},
      {"8 bits 52-byte header", Bmp(16, 16, 8, 52)},
      {"24 bits 56-byte header", Bmp(24, 16, 24, 56, true)},
      {"8 bits version 5 header", Bmp(16, 32, 8, 124)},
      {"24 bits", Bmp(10, 10, 24)},
      {"32 bits", Bmp(12, 10, 32, 108)},
  };
  for (const Case& c : cases) {
    QVERIFY2(Load(c.bmp), c.what);
    QCOMPARE(preview_->GetBitsPerPixel(), c.bmp.bits);
    QCOMPARE(preview_->GetImageWidth(), c.bmp.width);
    QCOMPARE(preview_->GetImageHeight(), c.bmp.height);
    const int x = c.bmp.width - 1, y = c.bmp.height - 1;
    QVERIFY2(Rgb(preview_->Surface(), x, y) == ExpectedColour(c.bmp, x, y), c.what);
  }
  // 32 bits with colour masks in a 56-byte header: red, green and blue, then alpha.
  const BmpSpec masked = Bmp(16, 8, 32, 56);
  auto bytes = testsupport::MakeBmp(masked);
  auto put32 = [&bytes](std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
      bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  };
  put32(30, 3); // bit-fields
  put32(54, 0x00FF0000);
  put32(58, 0x0000FF00);
  put32(62, 0x000000FF);
  testsupport::WriteBytes(PathOf("masked.bmp"), bytes);
  QVERIFY(preview_->LoadFile(PathOf("masked.bmp")));
  QCOMPARE(preview_->GetBitsPerPixel(), std::uint16_t{32});
  QCOMPARE(Rgb(preview_->Surface(), 15, 7), ExpectedColour(masked, 15, 7));

  // A failed load leaves the facts of the last bitmap loaded.
  QVERIFY(!preview_->LoadFile(PathOf("gone.bmp")));
  QCOMPARE(preview_->GetBitsPerPixel(), std::uint16_t{32});
  QCOMPARE(preview_->GetImageWidth(), 16);
}

void PreviewTest::textAfterLargeImageRemovesTheBars() {
  CImagePreview fresh;
  QVERIFY(fresh.Create(parent_.get(), QRect(200, 10, 150, 140)));
  fresh.ShowText("WAD");

  QVERIFY(Load(Bmp(400, 300, 24)));
  preview_->OnHScroll(ScrollCode::PageDown, 0);
  preview_->OnVScroll(ScrollCode::PageDown, 0);
  QVERIFY(preview_->HorizontalBar()->isVisible());
  preview_->ShowText("WAD");
  QVERIFY(!preview_->HorizontalBar()->isVisible());
  QVERIFY(!preview_->VerticalBar()->isVisible());
  QCOMPARE(preview_->HorizontalBar()->maximum(), 0);
  QCOMPARE(preview_->DrawableRect(), QRect(0, 0, clientW_, clientH_));
  QCOMPARE(preview_->ScrollX(), 0);
  QCOMPARE(preview_->ScrollY(), 0);
  // "WAD" on the blank box, exactly as a box that never held an image shows it.
  QVERIFY(preview_->Surface() == fresh.Surface());
  QCOMPARE(Rgb(preview_->Surface(), clientW_ - 1, clientH_ - 1), ButtonColour());
}

void PreviewTest::paintingShowsTheSurface() {
  QVERIFY(Load(Bmp(400, 300, 24)));
  preview_->OnHScroll(ScrollCode::PageDown, 0);
  const QRect area = preview_->DrawableRect();
  const QImage shown =
      preview_->grab(QRect(preview_->contentsRect().topLeft(), area.size())).toImage();
  QCOMPARE(shown.convertToFormat(QImage::Format_RGB32),
           preview_->Surface().copy(area).convertToFormat(QImage::Format_RGB32));
}

QTEST_MAIN(PreviewTest)
#include "PreviewTest.moc"
