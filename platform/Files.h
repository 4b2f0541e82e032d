// File operations on the host: temporary names, safe replacement of a file, delete, path tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The core holds paths as UTF-8 strings; this is the one place they become host paths.
std::filesystem::path ToFsPath(const std::string& utf8);

struct TempFile {
  std::string path; // folder + name; empty when nothing was reserved
  int error = 0;    // 0 on success, else the host's error number
};

// Reserves "<prefix><HEX>.tmp" in `folder` (which ends with the separator): the file is created
// empty and exclusively, so a name that is already taken, by an earlier run's leftover or by
// someone else, is never reused or truncated; another number is tried instead. HEX is 1 to 8
// upper-case hexadecimal digits.
TempFile ReserveTempFile(const std::string& folder, std::string_view prefix);

// The same, trying `firstNumber` first and counting up from there (0 is never used).
// ReserveTempFile picks a first number that changes from call to call; this form lets a caller
// make the names collide on purpose.
TempFile ReserveTempFileFrom(const std::string& folder, std::string_view prefix,
                             std::uint32_t firstNumber);

// Copies `from` over `to`. 0 or the host's error number. The bytes go to a new temporary file in
// the destination's folder, are flushed to disk and only then renamed over `to`: a failure at
// any point (a full disk, a read error, a kill) leaves `to` as it was, never truncated, and the
// temporary is removed on every failure we get to see. An existing `to` keeps its permissions;
// one without the owner's write permission is not replaced (EACCES). A missing destination
// folder gives ENOENT.
int CopyFileReplacing(const std::string& from, const std::string& to);

// The same replacement for content held in memory.
int WriteFileReplacing(const std::string& path, std::string_view bytes);

// Removes a file; a failure is ignored. Never removes a folder.
void DeleteFileQuietly(const std::string& path);

// 0 if `path` names an existing entry (file or folder), else the host's error number
// (ENOENT for a path that does not exist).
int TestPath(const std::string& path);

// Whether `path` is a regular file of at least 12 bytes (a WAD header) starting with "WAD3".
bool IsNonEmptyWad3File(const std::string& path);

// Tests run as root, for whom no permission bit refuses a write. While `refuse` is set, every
// CopyFileReplacing and WriteFileReplacing whose destination it returns true for fails with
// EACCES before touching anything. An empty function turns it off.
void SetRefuseWriteForTests(std::function<bool(const std::string& destination)> refuse);

} // namespace platform
