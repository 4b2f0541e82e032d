// Reads and writes the program's key=value settings file, keeping every line in file order.
#pragma once

#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

// File format: one entry per line. A line whose first character is '/' is a comment, kept
// whole as its key. Any other line is cut into a key (up to the first space or '='; empty when
// the line starts with a space), a separator (every space and '=' that follows) and a value
// (the rest, with every double quote removed). Lines end with LF, optionally after a CR; the
// writer ends every line with CR LF.
class SettingsFile {
public:
  // Larger files are not settings this program wrote: 100,000 retail mods with long paths fit
  // many times over.
  static constexpr std::uintmax_t kMaxBytes = 256u * 1024 * 1024;

  SettingsFile() = default;
  ~SettingsFile() = default;

  // Remembers `path` for a later Save, then reads the file. False when it does not exist or
  // cannot be opened for both reading and writing; nothing is read then. Write permission is
  // judged by the file's mode for every user, root too, so a file the player made read-only
  // counts as absent here just as Save keeps it. Only a regular file (or a link to one) is
  // read: a named pipe or a device counts as absent and is never waited on, as does a file
  // larger than kMaxBytes.
  bool Load(const std::string& path);
  // Why the last Load gave false: the host's error, permission_denied for a file we may not
  // write, file_too_large for one larger than kMaxBytes. Clear after a Load that read the file.
  std::error_code LoadError() const { return m_loadError; }

  // Remembers `path` for a later Save without reading anything, for a file written afresh.
  void SetFileName(const std::string& path) { m_fileName = path; }

  // Copies the value of the first entry whose key equals `key` ignoring letter case.
  bool GetValue(const std::string& key, std::string& value) const;

  // Replaces the value of the first matching entry (its key stays as the file had it), or
  // appends a new entry when none matches and `add` is true.
  bool SetValue(const std::string& key, const std::string& value, bool add);

  // Writes every entry to the remembered path: a clear error, or the host's error of the failure.
  // The new file is written beside the old one, flushed and renamed over it, so a failure
  // never leaves the settings truncated. Where no file can be made beside it (a
  // write-protected folder holding a writable file), the file is rewritten in place instead:
  // it is small, so that is one write and a flush, and the room for a longer text is taken
  // before the old one is overwritten. A read-only file (no write permission in its mode, also
  // for root), a folder, a pipe or a device at the path is left as it is and gives an error
  // (permission_denied, is_a_directory, invalid_argument). A symbolic link at the path is
  // replaced by the file itself; what it pointed to is never written.
  std::error_code Save();

  // The whole file as Save would write it.
  std::string Text() const;

  // Parses one line (without its line end) into a key and a value.
  static void CutLine(const std::string& line, std::string& key, std::string& value);

  std::size_t EntryCount() const { return m_keys.size(); }
  const std::string& KeyAt(std::size_t i) const { return m_keys.at(i); }
  const std::string& ValueAt(std::size_t i) const { return m_values.at(i); }

  // Reads entries from text already in memory (the same rules as Load).
  void Parse(const std::string& text);

private:
  std::ptrdiff_t Find(const std::string& key) const;

  std::vector<std::string> m_keys;
  std::vector<std::string> m_values;
  std::string m_fileName;
  std::error_code m_loadError;
};
