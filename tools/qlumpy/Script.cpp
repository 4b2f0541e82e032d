#include "tools/qlumpy/Script.h"

#include "platform/AsciiCase.h"

#include <cstddef>
#include <vector>

namespace qlumpy {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back()))
    s.remove_suffix(1);
  return s;
}

// Splits on runs of blanks; the caller has already trimmed the line.
std::vector<std::string_view> SplitOnBlanks(std::string_view s) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsBlank(s[i]))
      ++i;
    const std::size_t start = i;
    while (i < s.size() && !IsBlank(s[i]))
      ++i;
    if (i > start) tokens.push_back(s.substr(start, i - start));
  }
  return tokens;
}

// A lump name ends up in two fixed 16-byte fields and is typed on game consoles, so keep it
// to visible ASCII without the quote that delimits paths in the same script.
bool IsValidLumpNameChar(char c) {
  return c > ' ' && c < 0x7F && c != '"';
}

class Parser {
public:
  ScriptResult Run(std::string_view text) {
    std::size_t lineNumber = 0;
    while (!text.empty()) {
      ++lineNumber;
      const std::size_t end = text.find('\n');
      std::string_view line = text.substr(0, end);
      text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (!ParseLine(line)) return Fail("line " + std::to_string(lineNumber) + ": " + m_error);
    }
    if (!m_haveDest) return Fail("the script has no $DEST line");
    if (!m_haveMiptex) return Fail("the script has no miptex line");
    return ScriptResult{m_script, {}};
  }

private:
  static ScriptResult Fail(std::string message) { return ScriptResult{std::nullopt, message}; }

  bool Error(std::string message) {
    m_error = std::move(message);
    return false;
  }

  bool ParseLine(std::string_view rawLine) {
    // A lone CR can only come from a path that was split across lines; taking it as part of
    // a path would build a file name nobody asked for.
    if (rawLine.find('\r') != std::string_view::npos)
      return Error("carriage return inside the line");
    // The file system stops a name at a NUL, so a path holding one would name another file.
    if (rawLine.find('\0') != std::string_view::npos) return Error("NUL character inside the line");
    const std::string_view line = TrimBlanks(rawLine);
    if (line.empty() || line.starts_with("//")) return true;
    if (line.front() == '$') return ParseCommand(line);
    return ParseMiptex(line);
  }

  bool ParseCommand(std::string_view line) {
    std::size_t nameEnd = 0;
    while (nameEnd < line.size() && !IsBlank(line[nameEnd]) && line[nameEnd] != '"')
      ++nameEnd;
    const std::string_view command = line.substr(0, nameEnd);
    const bool isDest = platform::EqualsIgnoringAsciiCase(command, "$DEST");
    const bool isLoad = platform::EqualsIgnoringAsciiCase(command, "$loadbmp");
    if (!isDest && !isLoad) return Error("unknown command " + std::string(command));

    std::string path;
    if (!ParseQuotedPath(line.substr(nameEnd), command, path)) return false;
    if (isDest) {
      if (m_haveDest) return Error("a second $DEST line");
      m_haveDest = true;
      m_script.destination = std::move(path);
    } else {
      // One script builds one lump from one bitmap; a second bitmap could only be a mistake.
      if (m_haveMiptex) return Error("$loadbmp after the miptex line");
      if (m_haveBitmap) return Error("a second $loadbmp line");
      m_haveBitmap = true;
      m_script.bitmap = std::move(path);
    }
    return true;
  }

  // rest: everything after the command word; blanks, then "path", then nothing.
  bool ParseQuotedPath(std::string_view rest, std::string_view command, std::string& path) {
    const std::string name(command);
    if (rest.empty() || !IsBlank(rest.front()))
      return Error(name + " must be followed by blanks and a path in double quotes");
    rest = TrimBlanks(rest);
    if (rest.empty() || rest.front() != '"')
      return Error(name + " must be followed by blanks and a path in double quotes");
    rest.remove_prefix(1);
    const std::size_t close = rest.find('"');
    if (close == std::string_view::npos) return Error("missing closing quote after the path");
    if (close == 0) return Error(name + " has an empty path");
    if (close + 1 != rest.size()) return Error("unexpected text after the closing quote");
    path.assign(rest.substr(0, close));
    return true;
  }

  bool ParseMiptex(std::string_view line) {
    const std::vector<std::string_view> tokens = SplitOnBlanks(line);
    if (tokens.size() < 2 || !platform::EqualsIgnoringAsciiCase(tokens[1], "miptex"))
      return Error("expected a command or NAME miptex -1 -1 -1 -1");
    if (tokens.size() != 6) return Error("miptex needs exactly four numbers: -1 -1 -1 -1");
    for (std::size_t i = 2; i < tokens.size(); ++i) {
      // Only whole-image lumps are supported; cutting rectangles out of a sheet is not
      // something a spray ever needs.
      if (tokens[i] != "-1") return Error("miptex supports only -1 -1 -1 -1 (the whole image)");
    }
    const std::string_view name = tokens[0];
    if (name.size() > kMaxLumpNameLength)
      return Error("lump name " + std::string(name) + " is longer than 15 characters");
    for (char c : name)
      if (!IsValidLumpNameChar(c)) return Error("lump name contains an invalid character");
    if (m_haveMiptex) return Error("a second miptex line");
    if (!m_haveBitmap) return Error("miptex line before any $loadbmp");
    m_haveMiptex = true;
    m_script.lumpName.assign(name);
    return true;
  }

  Script m_script;
  bool m_haveDest = false;
  bool m_haveBitmap = false;
  bool m_haveMiptex = false;
  std::string m_error;
};

} // namespace

ScriptResult ParseScript(std::string_view text) {
  return Parser().Run(text);
}

} // namespace qlumpy
