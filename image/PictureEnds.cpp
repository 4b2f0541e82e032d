#include "image/PictureEnds.h"

#include <algorithm>
#include <cstdint>

namespace image {

namespace {

// Sequential bytes from a device, a piece at a time.
class ByteStream {
public:
  explicit ByteStream(QIODevice& device) : m_device(device) {}

  bool Next(int& byte) {
    if (m_at == m_buffer.size() && !Refill(kChunk)) return false;
    byte = static_cast<std::uint8_t>(m_buffer[m_at++]);
    return true;
  }

  bool Skip(qint64 n) {
    while (n > 0) {
      if (m_at == m_buffer.size() && !Refill(std::min(n, kChunk))) return false;
      const qint64 here = std::min<qint64>(n, m_buffer.size() - m_at);
      m_at += static_cast<qsizetype>(here);
      n -= here;
    }
    return true;
  }

  qint64 Consumed() const { return m_before + m_at; }

  // The rest of the stream, counted without keeping it.
  qint64 CountRest() {
    qint64 n = m_buffer.size() - m_at;
    m_at = m_buffer.size();
    while (Refill(kChunk)) {
      n += m_buffer.size();
      m_at = m_buffer.size();
    }
    return n;
  }

private:
  static constexpr qint64 kChunk = 64 * 1024;

  bool Refill(qint64 n) {
    m_before += m_buffer.size();
    m_buffer = m_device.read(n);
    m_at = 0;
    return !m_buffer.isEmpty();
  }

  QIODevice& m_device;
  QByteArray m_buffer;
  qsizetype m_at = 0;
  qint64 m_before = 0;
};

// libjpeg takes a cut-off file as a warning only. Each segment is skipped by its length and the
// entropy-coded data after a start-of-scan is run through to the next real marker, so an
// embedded thumbnail's own end marker, inside a segment that is skipped whole, is never taken
// for the picture's.
bool JpegReachesItsEnd(ByteStream& in) {
  int byte = 0;
  if (!in.Next(byte) || byte != 0xFF || !in.Next(byte) || byte != 0xD8) return false;
  const auto marker = [&](int& m) {
    do {
      if (!in.Next(m)) return false;
    } while (m == 0xFF); // fill bytes
    return true;
  };
  int pending = -1; // a marker the scan data ended at
  for (;;) {
    int m = pending;
    pending = -1;
    if (m < 0) {
      if (!in.Next(byte) || byte != 0xFF || !marker(m)) return false;
    }
    if (m == 0xD9) return true;                          // end of image
    if (m == 0x01 || (m >= 0xD0 && m <= 0xD7)) continue; // markers without a length
    int hi = 0, lo = 0;
    if (!in.Next(hi) || !in.Next(lo)) return false;
    const int length = hi << 8 | lo;
    if (length < 2 || !in.Skip(length - 2)) return false;
    if (m != 0xDA) continue;
    // 0xFF 0x00 is a stuffed byte and 0xFF 0xD0-0xD7 a restart; any other marker ends the scan.
    for (;;) {
      if (!in.Next(byte)) return false;
      if (byte != 0xFF) continue;
      if (!marker(byte)) return false;
      if (byte == 0x00 || (byte >= 0xD0 && byte <= 0xD7)) continue;
      pending = byte;
      break;
    }
  }
}

bool SkipGifSubBlocks(ByteStream& in) {
  for (int size = 0;;) {
    if (!in.Next(size)) return false;
    if (size == 0) return true;
    if (!in.Skip(size)) return false;
  }
}

// Qt's GIF reader shows as much of a frame as arrived. The first frame is whole once its image
// data's blocks reach their terminator.
bool GifReachesItsEnd(ByteStream& in) {
  int flags = 0;
  if (!in.Skip(10) || !in.Next(flags) || !in.Skip(2)) return false;
  if ((flags & 0x80) && !in.Skip(3 * (2 << (flags & 7)))) return false;
  for (int block = 0;;) {
    if (!in.Next(block)) return false;
    if (block == 0x21) { // an extension: its label, then sub-blocks
      if (!in.Skip(1) || !SkipGifSubBlocks(in)) return false;
    } else if (block == 0x2C) { // the first frame
      if (!in.Skip(8) || !in.Next(flags)) return false;
      if ((flags & 0x80) && !in.Skip(3 * (2 << (flags & 7)))) return false;
      return in.Skip(1) && SkipGifSubBlocks(in); // the LZW code size, then the data
    } else {
      return false; // the trailer before any frame, or junk
    }
  }
}

std::uint32_t Little(const QByteArray& bytes, int at, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i)
    v = v << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return v;
}

// Qt's BMP reader leaves the rows a short file lacks black. Uncompressed rows have a known
// size; a compressed bitmap's reader notices its own end.
bool BmpReachesItsEnd(ByteStream& in, QIODevice& device) {
  const QByteArray head = device.read(34);
  if (head.size() < 34) return false;
  const std::uint32_t infoSize = Little(head, 14, 4);
  if (infoSize < 40) return true; // the old OS/2 header: left to the reader
  const std::uint32_t compression = Little(head, 30, 4);
  if (compression != 0 && compression != 3 && compression != 6) return true;
  const qint64 offset = Little(head, 10, 4);
  const qint64 width = static_cast<std::int32_t>(Little(head, 18, 4));
  const qint64 height = static_cast<std::int32_t>(Little(head, 22, 4));
  const qint64 bits = Little(head, 28, 2);
  const qint64 stride = (std::max<qint64>(width, 0) * bits + 31) / 32 * 4;
  const qint64 needed = offset + stride * (height < 0 ? -height : height);
  return 34 + in.CountRest() >= needed;
}

} // namespace

bool PictureReachesItsEnd(QIODevice& device, const QByteArray& format) {
  ByteStream in(device);
  if (format == "jpeg") return JpegReachesItsEnd(in);
  if (format == "gif") return GifReachesItsEnd(in);
  if (format == "bmp") return BmpReachesItsEnd(in, device);
  return true;
}

} // namespace image
