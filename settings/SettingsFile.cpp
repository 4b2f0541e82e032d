// Reads and writes the program's key=value settings file.
#include "settings/SettingsFile.h"

#include "platform/AsciiCase.h"
#include "platform/Files.h"

void SettingsFile::CutLine(const std::string& line, std::string& key, std::string& value) {
  key.clear();
  value.clear();
  std::size_t j = 0;
  if (!line.empty() && line[0] != ' ') {
    while (j < line.size() && line[j] != ' ' && line[j] != '=') {
      key += line[j];
      // A quote ends the key right after itself; the rest goes through the separator and
      // value steps. No key the program writes holds one.
      if (line[j++] == '"') break;
    }
  }
  while (j < line.size() && (line[j] == ' ' || line[j] == '='))
    ++j;
  for (; j < line.size(); ++j)
    if (line[j] != '"') value += line[j];
}

void SettingsFile::Parse(const std::string& text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const bool last = end == std::string::npos;
    if (last) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!last && !line.empty() && line.back() == '\r') line.pop_back();
    std::string key, value;
    if (!line.empty() && line[0] == '/') {
      key = std::move(line);
    } else {
      CutLine(line, key, value);
    }
    m_keys.push_back(std::move(key));
    m_values.push_back(std::move(value));
    start = end + 1;
  }
}

bool SettingsFile::Load(const std::string& path) {
  m_fileName = path;
  // A file we may not write counts as absent, like a missing one: the program could not keep
  // what it read there.
  const platform::ReadResult file = platform::ReadRegularFile(path, kMaxBytes);
  m_loadError = file.error      ? file.error
                : file.writable ? std::error_code()
                                : std::make_error_code(std::errc::permission_denied);
  if (m_loadError) return false;
  Parse(file.bytes);
  return true;
}

std::ptrdiff_t SettingsFile::Find(const std::string& key) const {
  for (std::size_t i = 0; i < m_keys.size(); ++i)
    if (platform::EqualsIgnoringAsciiCase(m_keys[i], key)) return static_cast<std::ptrdiff_t>(i);
  return -1;
}

bool SettingsFile::GetValue(const std::string& key, std::string& value) const {
  const auto i = Find(key);
  if (i < 0) return false;
  value = m_values[static_cast<std::size_t>(i)];
  return true;
}

bool SettingsFile::SetValue(const std::string& key, const std::string& value, bool add) {
  const auto i = Find(key);
  if (i >= 0) {
    m_values[static_cast<std::size_t>(i)] = value;
    return true;
  }
  if (!add) return false;
  m_keys.push_back(key);
  m_values.push_back(value);
  return true;
}

std::string SettingsFile::Text() const {
  std::string text;
  for (std::size_t i = 0; i < m_keys.size(); ++i) {
    text += m_keys[i];
    if (m_keys[i].empty() || m_keys[i][0] != '/') {
      text += '=';
      text += m_values[i];
    }
    text += "\r\n";
  }
  return text;
}

std::error_code SettingsFile::Save() {
  // Losing every change of a run is worse than the small risk of an in-place rewrite.
  return platform::WriteFileReplacing(m_fileName, Text(), {.inPlaceWhenNoTemporary = true});
}
