#include "image/PictureDecoder.h"

#include "support/ScratchFolder.h"

#include <QBuffer>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include <sys/stat.h>

namespace {

using testsupport::ScratchFolder;

QByteArray Encode(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
  return bytes;
}

// The JPEG with an EXIF block saying how to turn it for display, as cameras write it. (Qt's
// own writer turns the pixels instead, which would test nothing.)
QByteArray WithExifOrientation(const QByteArray& jpeg, std::uint16_t orientation) {
  QByteArray exif("\xFF\xE1\x00\x22"
                  "Exif\x00\x00"
                  "MM\x00\x2A\x00\x00\x00\x08"        // big-endian TIFF header, IFD at 8
                  "\x00\x01"                          // one entry:
                  "\x01\x12\x00\x03\x00\x00\x00\x01", // orientation, SHORT, one value
                  4 + 6 + 8 + 2 + 8);
  exif.append(static_cast<char>(orientation >> 8));
  exif.append(static_cast<char>(orientation & 0xFF));
  exif.append(QByteArray("\x00\x00\x00\x00\x00\x00", 6)); // padding, no next IFD
  // After the start-of-image marker and the JFIF segment.
  const int jfifEnd =
      4 + ((static_cast<std::uint8_t>(jpeg[4]) << 8) | static_cast<std::uint8_t>(jpeg[5]));
  return jpeg.left(jfifEnd) + exif + jpeg.mid(jfifEnd);
}
std::string Save(const ScratchFolder& folder, const std::string& name, const QByteArray& bytes) {
  return folder.Write(name, bytes.toStdString());
}

// A two-frame GIF, 3 x 2 pixels: the first frame red, the second green.
const std::array<std::uint8_t, 91> kTwoFrameGif = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x03, 0x00, 0x02, 0x00, 0xf0, 0x00, 0x00, 0xff, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x21, 0xff, 0x0b, 0x4e, 0x45,
    0x54, 0x53, 0x43, 0x41, 0x50, 0x45, 0x32, 0x2e, 0x30, 0x03, 0x01, 0x00, 0x00, 0x00, 0x2c, 0x00,
    0x00, 0x00, 0x00, 0x03, 0x00, 0x02, 0x00, 0x00, 0x02, 0x02, 0x84, 0x5f, 0x00, 0x21, 0xf9, 0x04,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x02, 0x00, 0x80, 0x00,
    0xff, 0x00, 0x00, 0x00, 0x00, 0x02, 0x02, 0x84, 0x5f, 0x00, 0x3b};

std::uint32_t Crc32(const QByteArray& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char ch : bytes) {
    crc ^= static_cast<std::uint8_t>(ch);
    for (int k = 0; k < 8; ++k)
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void PutBig32(QByteArray& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.append(static_cast<char>((v >> shift) & 0xFF));
}

// A PNG that says it is width x height at 32 bits but holds almost no data: what a
// decompression bomb looks like to the reader before it starts inflating.
QByteArray PngHeaderClaiming(std::uint32_t width, std::uint32_t height) {
  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  const auto chunk = [&](const char* type, const QByteArray& data) {
    PutBig32(png, static_cast<std::uint32_t>(data.size()));
    const QByteArray typed = QByteArray(type) + data;
    png.append(typed);
    PutBig32(png, Crc32(typed));
  };
  QByteArray ihdr;
  PutBig32(ihdr, width);
  PutBig32(ihdr, height);
  ihdr.append("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, deflate, no filter, no interlace
  chunk("IHDR", ihdr);
  chunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8));
  chunk("IEND", {});
  return png;
}

TEST(DecodePicture, KeepsAlphaAndGivesPremultipliedPixels) {
  ScratchFolder folder;
  QImage picture(5, 3, QImage::Format_ARGB32);
  picture.fill(qRgba(200, 100, 50, 255));
  picture.setPixel(1, 2, qRgba(255, 0, 0, 128));
  picture.setPixel(4, 0, qRgba(0, 255, 0, 0));
  const image::DecodedPicture decoded =
      image::DecodePicture(Save(folder, "a.png", Encode(picture, "png")));
  ASSERT_TRUE(decoded.error.empty()) << decoded.error;
  EXPECT_EQ(decoded.image.format(), QImage::Format_ARGB32_Premultiplied);
  EXPECT_EQ(decoded.image.size(), QSize(5, 3));
  EXPECT_EQ(decoded.image.pixel(0, 0), qRgba(200, 100, 50, 255));
  EXPECT_EQ(qAlpha(decoded.image.pixel(1, 2)), 128);
  EXPECT_EQ(decoded.image.pixel(4, 0), 0u);
}

TEST(DecodePicture, TurnsAPictureAsItsExifOrientationSays) {
  ScratchFolder folder;
  QImage picture(32, 16, QImage::Format_RGB32);
  picture.fill(Qt::white);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x)
      picture.setPixel(x, y, qRgb(0, 0, 0)); // the left end black
  const std::string path =
      Save(folder, "turned.jpg", WithExifOrientation(Encode(picture, "jpeg"), 6));
  const image::DecodedPicture decoded = image::DecodePicture(path);
  ASSERT_TRUE(decoded.error.empty()) << decoded.error;
  ASSERT_EQ(decoded.image.size(), QSize(16, 32));
  // Turned a quarter clockwise, the black end is now at the top.
  EXPECT_LT(qGray(decoded.image.pixel(8, 2)), 40);
  EXPECT_GT(qGray(decoded.image.pixel(8, 29)), 215);
}

TEST(DecodePicture, TakesTheFirstFrameAndFindsTheFormatFromTheBytes) {
  ScratchFolder folder;
  // Named as a JPEG, but the bytes say GIF.
  const std::string path = folder.Write(
      "moving.jpg", std::string(reinterpret_cast<const char*>(kTwoFrameGif.data()), 91));
  const image::DecodedPicture decoded = image::DecodePicture(path);
  ASSERT_TRUE(decoded.error.empty()) << decoded.error;
  EXPECT_EQ(decoded.image.size(), QSize(3, 2));
  EXPECT_EQ(decoded.image.pixel(1, 1), qRgb(255, 0, 0));
}

TEST(DecodePicture, RefusesBadInputWithOneLineNamingTheFile) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder / "folder.png");
  ASSERT_EQ(::mkfifo((folder / "pipe.png").c_str(), 0600), 0);
  folder.Write("empty.png", "");
  folder.Write("text.png", "this is no picture\n");
  Save(folder, "wide.png", Encode(QImage(20001, 1, QImage::Format_Mono), "png"));
  Save(folder, "bomb.png", PngHeaderClaiming(16000, 16000));
  // Created and removed: what a file that vanishes after being chosen leaves behind.
  std::filesystem::remove(folder.Write("gone.png", "x"));

  struct Case {
    const char* name;
    const char* reason;
  };
  const Case cases[] = {
      {"gone.png", "the file does not exist (was it moved or deleted?)"},
      {"folder.png", "it is a folder, not a picture"},
      {"pipe.png", "it is not a regular file"},
      {"empty.png", "the file is empty"},
      {"text.png", "it is not a picture in a format that can be read"},
      {"wide.png", "the picture is 20001 wide x 1 high; at most 20000 on a side can be converted"},
      // Read row by row, a huge PNG needs no memory for its size: this one is found empty.
      {"bomb.png", "the picture is damaged or incomplete (Not enough image data)"},
  };
  for (const Case& c : cases) {
    const std::string path = folder / c.name;
    const image::DecodedPicture decoded = image::DecodePicture(path);
    EXPECT_TRUE(decoded.image.isNull()) << c.name;
    EXPECT_EQ(decoded.error, "Cannot convert \"" + path + "\": " + c.reason + ".");
  }
}

// A picture with detail everywhere, so that every format needs most of its bytes for it.
QImage Noisy(int width, int height) {
  QImage picture(width, height, QImage::Format_RGB32);
  std::uint32_t state = 12345;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      state = state * 1664525u + 1013904223u;
      picture.setPixel(x, y, qRgb(x * 4, y * 4, static_cast<int>(state >> 24)));
    }
  return picture;
}

// `jpeg` with `thumbnail` in an APP1 segment after its start marker, as cameras store one.
QByteArray WithThumbnail(const QByteArray& jpeg, const QByteArray& thumbnail) {
  const int length = static_cast<int>(thumbnail.size()) + 2 + 6;
  QByteArray segment("\xFF\xE1", 2);
  segment.append(static_cast<char>(length >> 8));
  segment.append(static_cast<char>(length & 0xFF));
  segment.append(QByteArray("Exif\0\0", 6));
  segment.append(thumbnail);
  return jpeg.left(2) + segment + jpeg.mid(2);
}

TEST(DecodePicture, RefusesEveryFormatCutOffPartWay) {
  ScratchFolder folder;
  const QImage picture = Noisy(64, 64);
  struct Case {
    const char* name;
    QByteArray whole;
    qsizetype cutAt; // 0: two fifths in; below 0: that many bytes before the end
  };
  const Case cases[] = {
      {"cut.png", Encode(picture, "png"), 0},
      {"cut.jpg", Encode(picture, "jpeg"), 0},
      {"cut.webp", Encode(picture, "webp"), 0},
      {"cut.bmp", Encode(picture, "bmp"), 0},
      {"cut.tif", Encode(picture, "tiff"), 0},
      // Qt writes no GIF: the two-frame one, cut inside its first frame's data.
      {"cut.gif", QByteArray(reinterpret_cast<const char*>(kTwoFrameGif.data()), 91), 59},
      // A camera's thumbnail, a whole JPEG with its own end marker, inside the header: the
      // picture is still cut off near its end.
      {"cut-with-thumbnail.jpg",
       WithThumbnail(Encode(picture, "jpeg"), Encode(Noisy(16, 16), "jpeg")), -60},
  };
  for (const Case& c : cases) {
    // Whole, each decodes; cut, each is refused in one line that names it.
    const std::string whole = Save(folder, std::string("whole-") + c.name, c.whole);
    EXPECT_TRUE(image::DecodePicture(whole).error.empty()) << c.name;
    const QByteArray cut = c.whole.left(c.cutAt > 0   ? c.cutAt
                                        : c.cutAt < 0 ? c.whole.size() + c.cutAt
                                                      : c.whole.size() * 2 / 5);
    const std::string path = Save(folder, c.name, cut);
    const image::DecodedPicture decoded = image::DecodePicture(path);
    EXPECT_TRUE(decoded.image.isNull()) << c.name;
    EXPECT_EQ(decoded.error.rfind(
                  "Cannot convert \"" + path + "\": the picture is damaged or incomplete (", 0),
              0u)
        << decoded.error;
    EXPECT_EQ(decoded.error.find('\n'), std::string::npos) << c.name;
  }
}

TEST(DecodePicture, LargePicturesAreDecodedReducedToWhatTheSprayNeeds) {
  ScratchFolder folder;
  // Smooth waves with a see-through band, so a reduced decode can be held to the full one.
  const auto wavy = [](int w, int h) {
    QImage picture(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        picture.setPixel(x, y,
                         qRgba(static_cast<int>(127 + 120 * std::sin(x / 90.0)),
                               static_cast<int>(127 + 120 * std::cos(y / 70.0)), 80,
                               y > h / 2 && y < h / 2 + 100 ? 0 : 255));
    return picture;
  };
  struct Case {
    const char* name;
    const char* format;
    QSize size;
    image::DecodeTarget target;
    int reduction;
  };
  const Case cases[] = {
      // 2400 / 8 is fewer than 3 pixels across each of 112 spray pixels; 2400 / 4 is not.
      {"photo.jpg", "jpeg", {2400, 1800}, {.spray = {112, 80}}, 4},
      {"photo.jpg", "jpeg", {2400, 1800}, {.spray = {112, 80}, .reduce = false}, 1},
      {"flat.png", "png", {3200, 2400}, {.spray = {112, 80}}, 8},
      {"small.png", "png", {800, 600}, {.spray = {112, 80}}, 1},
  };
  for (const Case& c : cases) {
    const QImage picture = wavy(c.size.width(), c.size.height());
    const std::string path = Save(folder, c.name, Encode(picture, c.format));
    const image::DecodedPicture decoded = image::DecodePicture(path, c.target);
    ASSERT_TRUE(decoded.error.empty()) << decoded.error;
    EXPECT_EQ(decoded.reduction, c.reduction) << c.name;
    ASSERT_EQ(decoded.image.size(), c.size / c.reduction) << c.name;
    // Each reduced pixel is near the picture's block it stands for.
    const image::DecodedPicture full = image::DecodePicture(path, {.reduce = false});
    int worst = 0;
    for (int y = 1; y < decoded.image.height() - 1; y += 7)
      for (int x = 1; x < decoded.image.width() - 1; x += 7) {
        const int r = c.reduction;
        const QRgb block = full.image.copy(x * r, y * r, r, r)
                               .scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .pixel(0, 0);
        const QRgb got = decoded.image.pixel(x, y);
        for (const int d :
             {qRed(got) - qRed(block), qGreen(got) - qGreen(block), qAlpha(got) - qAlpha(block)})
          worst = std::max(worst, std::abs(d));
      }
    EXPECT_LE(worst, 12) << c.name;
  }
}

} // namespace
