// Reader of Valve's KeyValues text format.
#include "platform/KeyValues.h"

#include "platform/AsciiCase.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

enum class TokenKind { End, Text, Open, Close };

struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;
  std::size_t offset = 0;
};

class Reader {
public:
  explicit Reader(std::string_view text) : m_text(text) {}

  // The top-level entries, or false with the reason in Error() and ErrorOffset().
  bool ReadAll(std::vector<KeyValue>& entries) { return ReadEntries(entries, 0); }
  KeyValuesError Error() const { return m_error; }
  std::size_t ErrorOffset() const { return m_errorOffset; }

private:
  bool Refuse(KeyValuesError error, std::size_t offset) {
    m_error = error;
    m_errorOffset = offset;
    return false;
  }

  // Reads pairs into `entries` until the '}' that closes the block at `depth`, or for the
  // top level (depth 0) until the end of the text.
  bool ReadEntries(std::vector<KeyValue>& entries, int depth) {
    for (;;) {
      Token key;
      if (!Next(key)) return false;
      switch (key.kind) {
      case TokenKind::End: return depth == 0 || Refuse(KeyValuesError::UnclosedBlock, key.offset);
      case TokenKind::Close:
        return depth > 0 || Refuse(KeyValuesError::UnexpectedClose, key.offset);
      case TokenKind::Open: return Refuse(KeyValuesError::KeyExpected, key.offset);
      case TokenKind::Text: break;
      }
      if (++m_entryCount > kMaxKeyValuesEntries)
        return Refuse(KeyValuesError::TooManyEntries, key.offset);

      KeyValue entry;
      entry.key = std::move(key.text);
      Token value;
      if (!Next(value)) return false;
      switch (value.kind) {
      case TokenKind::Text: entry.value = std::move(value.text); break;
      case TokenKind::Open:
        if (depth + 1 > kMaxKeyValuesDepth) return Refuse(KeyValuesError::TooDeep, value.offset);
        entry.isBlock = true;
        if (!ReadEntries(entry.entries, depth + 1)) return false;
        break;
      case TokenKind::End:
      case TokenKind::Close: return Refuse(KeyValuesError::MissingValue, value.offset);
      }
      entries.push_back(std::move(entry));
    }
  }

  // Skips white space and comments, then reads one token.
  bool Next(Token& token) {
    SkipSpaceAndComments();
    token.offset = m_pos;
    if (m_pos == m_text.size()) return true;
    const char c = m_text[m_pos];
    if (c == '{' || c == '}') {
      ++m_pos;
      token.kind = c == '{' ? TokenKind::Open : TokenKind::Close;
      return true;
    }
    token.kind = TokenKind::Text;
    if (c == '"') return ReadQuoted(token);
    ReadUnquoted(token);
    return true;
  }

  void SkipSpaceAndComments() {
    while (m_pos < m_text.size()) {
      const char c = m_text[m_pos];
      if (IsSpace(c)) {
        ++m_pos;
      } else if (c == '/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '/') {
        const auto end = m_text.find('\n', m_pos);
        m_pos = end == std::string_view::npos ? m_text.size() : end + 1;
      } else {
        return;
      }
    }
  }

  bool ReadQuoted(Token& token) {
    ++m_pos; // the opening quote
    while (m_pos < m_text.size()) {
      const char c = m_text[m_pos++];
      if (c == '"') return true;
      if (c == '\\' && m_pos < m_text.size() && (m_text[m_pos] == '\\' || m_text[m_pos] == '"')) {
        token.text += m_text[m_pos++];
        continue;
      }
      token.text += c;
    }
    return Refuse(KeyValuesError::UnterminatedString, token.offset);
  }

  void ReadUnquoted(Token& token) {
    const std::size_t start = m_pos;
    while (m_pos < m_text.size()) {
      const char c = m_text[m_pos];
      if (IsSpace(c) || c == '"' || c == '{' || c == '}') break;
      ++m_pos;
    }
    token.text.assign(m_text.substr(start, m_pos - start));
  }

  std::string_view m_text;
  std::size_t m_pos = 0;
  std::size_t m_entryCount = 0;
  KeyValuesError m_error = KeyValuesError::None;
  std::size_t m_errorOffset = 0;
};

} // namespace

const KeyValue* FindKey(const std::vector<KeyValue>& entries, std::string_view name) {
  const auto found = std::find_if(entries.begin(), entries.end(), [&](const KeyValue& e) {
    return EqualsIgnoringAsciiCase(e.key, name);
  });
  return found == entries.end() ? nullptr : &*found;
}

const KeyValue* KeyValue::Find(std::string_view name) const {
  return FindKey(entries, name);
}

KeyValuesResult ParseKeyValues(std::string_view text) {
  KeyValuesResult result;
  if (text.size() > kMaxKeyValuesBytes) {
    result.error = KeyValuesError::TooLarge;
    return result;
  }
  if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
    result.error = KeyValuesError::NulByte;
    result.errorOffset = nul;
    return result;
  }
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  const std::size_t skipped = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  Reader reader(text.substr(skipped));
  if (!reader.ReadAll(result.entries)) {
    result.entries.clear();
    result.error = reader.Error();
    result.errorOffset = reader.ErrorOffset() + skipped;
  }
  return result;
}

} // namespace platform
