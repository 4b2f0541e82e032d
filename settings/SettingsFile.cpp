// Reads and writes the program's key=value settings file.
#include "settings/SettingsFile.h"

#include "platform/AsciiCase.h"
#include "platform/Files.h"

void CSettingsFile::CutLine(const std::string& line, std::string& key, std::string& value) {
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

void CSettingsFile::Parse(const std::string& text) {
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
    m_astrKeys.push_back(std::move(key));
    m_astrValues.push_back(std::move(value));
    start = end + 1;
  }
}

bool CSettingsFile::Load(const std::string& path) {
  m_strFileName = path;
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

std::ptrdiff_t CSettingsFile::Find(const std::string& key) const {
  for (std::size_t i = 0; i < m_astrKeys.size(); ++i)
    if (platform::EqualsIgnoringAsciiCase(m_astrKeys[i], key))
      return static_cast<std::ptrdiff_t>(i);
  return -1;
}

bool CSettingsFile::GetValue(const std::string& key, std::string& value) const {
  const auto i = Find(key);
  if (i < 0) return false;
  value = m_astrValues[static_cast<std::size_t>(i)];
  return true;
}

bool CSettingsFile::SetValue(const std::string& key, const std::string& value, bool add) {
  const auto i = Find(key);
  if (i >= 0) {
    m_astrValues[static_cast<std::size_t>(i)] = value;
    return true;
  }
  if (!add) return false;
  m_astrKeys.push_back(key);
  m_astrValues.push_back(value);
  return true;
}

std::string CSettingsFile::Text() const {
  std::string text;
  for (std::size_t i = 0; i < m_astrKeys.size(); ++i) {
    text += m_astrKeys[i];
    if (m_astrKeys[i].empty() || m_astrKeys[i][0] != '/') {
      text += '=';
      text += m_astrValues[i];
    }
    text += "\r\n";
  }
  return text;
}

std::error_code CSettingsFile::Save() {
  // Losing every change of a run is worse than the small risk of an in-place rewrite.
  return platform::WriteFileReplacing(m_strFileName, Text(), {.inPlaceWhenNoTemporary = true});
}
