// The game name a mod folder gives itself in its liblist.gam.
#include "mods/LibList.h"

#include "platform/AsciiCase.h"
#include "platform/Files.h"
#include "platform/Paths.h"

#include <cstdint>

namespace mods {

namespace {

bool IsBlank(char c) {
  // The engine's tokenizer takes every control byte and the space as white space.
  return static_cast<unsigned char>(c) <= ' ' && c != '\n' && c != '\r';
}

// One line's tokens: a key, then its value.
class LineReader {
public:
  explicit LineReader(std::string_view line) : m_line(line) {}

  // The next token, or nothing at a comment or the line's end.
  bool Next(std::string_view& token) {
    while (m_at < m_line.size() && IsBlank(m_line[m_at]))
      ++m_at;
    if (m_at >= m_line.size() || m_line.substr(m_at, 2) == "//") return false;
    if (m_line[m_at] == '"') {
      const std::size_t start = ++m_at;
      const std::size_t end = m_line.find('"', start);
      const std::size_t stop = end == std::string_view::npos ? m_line.size() : end;
      token = m_line.substr(start, stop - start);
      m_at = end == std::string_view::npos ? stop : end + 1;
      return true;
    }
    const std::size_t start = m_at;
    while (m_at < m_line.size() && !IsBlank(m_line[m_at]) && m_line[m_at] != '"')
      ++m_at;
    token = m_line.substr(start, m_at - start);
    return true;
  }

private:
  std::string_view m_line;
  std::size_t m_at = 0;
};

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      code = lead & 0x07u;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0u) != 0x80u) return false;
      code = (code << 6) | (next & 0x3Fu);
    }
    // Overlong forms, UTF-16 surrogates and code points past U+10FFFF are no UTF-8.
    const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
      return false;
    i += length;
  }
  return true;
}

} // namespace

std::string LibListGame(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  std::string game;
  std::size_t start = 0;
  while (start < text.size()) {
    // A plain loop: find_first_of looks each byte up in its set with a call of its own, which
    // was most of the time spent on a file.
    std::size_t stop = start;
    while (stop < text.size() && text[stop] != '\n' && text[stop] != '\r')
      ++stop;
    LineReader line(text.substr(start, stop - start));
    std::string_view key;
    std::string_view value;
    if (line.Next(key) && platform::EqualsIgnoringAsciiCase(key, "game")) {
      // A game key with nothing after it names no game.
      game = line.Next(value) ? std::string(value) : std::string();
    }
    start = stop + 1;
  }
  return game;
}

std::string ReadLibListGame(const std::string& modFolder) {
  // Only a regular file is read: a pipe under the name never blocks the list.
  const platform::ReadResult read =
      platform::ReadSmallFileStart(platform::JoinPath(modFolder, "liblist.gam"), kMaxLibListBytes);
  if (read.error) return {};
  return LibListGame(read.bytes);
}

std::string GameNameAsUtf8(std::string_view name) {
  if (IsValidUtf8(name)) return std::string(name);
  std::string text;
  text.reserve(name.size() * 2);
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      text += c;
    } else {
      text += static_cast<char>(0xC0 | (byte >> 6));
      text += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return text;
}

} // namespace mods
