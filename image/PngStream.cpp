/*
 * Decodes a PNG through libpng one row at a time, adding each row into block sums, so only one
 * full-width row, one line of sums and the reduced image are held. StreamPngReduced owns the
 * libpng structs, the state and the error text, and ReadRows works on them. A fault ends in
 * OnError, which stores the message and jumps back into ReadRows; its false result makes
 * StreamPngReduced drop the partial image.
 */
#include "image/PngStream.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace image {

namespace {

void ReadFromDevice(png_structp png, png_bytep data, png_size_t length) {
  auto* device = static_cast<QIODevice*>(png_get_io_ptr(png));
  if (device->read(reinterpret_cast<char*>(data), static_cast<qint64>(length)) !=
      static_cast<qint64>(length))
    png_error(png, kStopsBeforeItsEnd);
}

// libpng reports a fault by jumping back to setjmp; its message is kept for the player.
struct ErrorText {
  char text[200] = {};
};

// Must not return, since libpng cannot go on after an error. A message over 199 characters is cut.
void OnError(png_structp png, png_const_charp message) {
  auto* error = static_cast<ErrorText*>(png_get_error_ptr(png));
  std::snprintf(error->text, sizeof error->text, "%s", message);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

} // namespace

namespace {

struct State {
  QIODevice* device = nullptr;
  int factor = 1;
  StreamedPng result;
  std::vector<png_byte> row;
  // Four running totals per output pixel: alpha, then premultiplied red, green and blue.
  std::vector<std::uint32_t> sums;
};

// The rows, averaged as they come. libpng jumps back here on any fault; nothing this frame
// changes after the jump point is used after a jump, and the state lives in the caller's.
bool ReadRows(png_structp png, png_infop info, State& state) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, state.device, ReadFromDevice);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  // Counts as success with a null image: the flag, not an error, tells the caller to rewind and
  // read the picture whole.
  if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
    state.result.interlaced = true;
    return true;
  }
  // Every kind of PNG as 8-bit RGBA.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  // Must precede png_get_rowbytes, which then gives the length of the converted rows, four bytes
  // per pixel.
  png_read_update_info(png, info);

  const std::uint32_t factor = static_cast<std::uint32_t>(state.factor);
  const int outW = static_cast<int>((width + factor - 1) / factor);
  const int outH = static_cast<int>((height + factor - 1) / factor);
  state.result.image = QImage(outW, outH, QImage::Format_ARGB32_Premultiplied);
  if (state.result.image.isNull()) png_error(png, kNotEnoughMemory);
  state.row.resize(png_get_rowbytes(png, info));
  state.sums.assign(static_cast<std::size_t>(outW) * 4, 0);
  for (png_uint_32 y = 0; y < height; ++y) {
    png_read_row(png, state.row.data(), nullptr);
    // Premultiplied, so a see-through pixel's colour does not bleed into its block.
    for (png_uint_32 x = 0; x < width; ++x) {
      const png_byte* p = &state.row[static_cast<std::size_t>(x) * 4];
      const std::uint32_t a = p[3];
      std::uint32_t* s = &state.sums[static_cast<std::size_t>(x / factor) * 4];
      s[0] += a;
      s[1] += (p[0] * a + 127) / 255;
      s[2] += (p[1] * a + 127) / 255;
      s[3] += (p[2] * a + 127) / 255;
    }
    // A block row is written after its last row or the picture's. With height 10 and factor 4 that
    // is after y = 3, 7 and 9, the last holding 9 % 4 + 1 = 2 rows.
    if ((y + 1) % factor != 0 && y + 1 != height) continue;
    const std::uint32_t rows = y % factor + 1;
    auto* out =
        reinterpret_cast<std::uint32_t*>(state.result.image.scanLine(static_cast<int>(y / factor)));
    for (int o = 0; o < outW; ++o) {
      const std::uint32_t columns =
          std::min<std::uint32_t>(factor, width - static_cast<std::uint32_t>(o) * factor);
      const std::uint32_t n = rows * columns;
      std::uint32_t* s = &state.sums[static_cast<std::size_t>(o) * 4];
      // Adding n / 2 rounds to nearest.
      const std::uint32_t a = (s[0] + n / 2) / n;
      const auto channel = [&](int c) { return std::min(a, (s[c] + n / 2) / n); };
      out[o] = a << 24 | channel(1) << 16 | channel(2) << 8 | channel(3);
      s[0] = s[1] = s[2] = s[3] = 0;
    }
  }
  // Reads on to the end chunk, so a file cut off after its last row still fails.
  png_read_end(png, nullptr);
  return true;
}

} // namespace

StreamedPng StreamPngReduced(QIODevice& device, int factor) {
  ErrorText error;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  State state;
  state.device = &device;
  state.factor = std::max(1, factor);
  const bool read = info != nullptr && ReadRows(png, info, state);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!read) {
    state.result.image = QImage();
    // No message is left when libpng's structs could not be created.
    state.result.error = error.text[0] ? error.text : kNotEnoughMemory;
  }
  return std::move(state.result);
}

} // namespace image
