// Handle helpers shared by the Windows implementations of the file layer.
#pragma once

// Only the platform layer's own Windows sources include this.

#include "platform/ErrorNumbers.h"
#include "platform/HookedCalls.h"
#include "platform/TestHooks.h"
#include "platform/windows/WinText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::windows {

// Writes every byte. 0 or the error number.
int WriteAll(HANDLE file, const char* data, std::size_t size);

// Reads up to `size` bytes, fewer only at the end of the file. The count read, or -1 with the
// error number in `error`.
std::int64_t ReadUpTo(HANDLE file, char* data, std::size_t size, int& error);

// Opens a regular file for reading, links followed, sharing it with every other opener: a
// folder is EISDIR, anything else that is no file on a disk (a pipe, a device) EINVAL, and
// nothing is read from those. 0 or the error number; on success `info` describes the file.
int OpenRegularForReading(const std::string& path, UniqueHandle& file,
                          BY_HANDLE_FILE_INFORMATION& info);

// The size that `info` gives.
std::uint64_t SizeOf(const BY_HANDLE_FILE_INFORMATION& info);

// The error the test hook makes writing to `path` fail with, or 0 (see SetWriteErrorForTests).
inline int WriteError(const std::string& path) {
  return hooks::WriteErrorFor(path);
}

// Tells the tests' observer of a host call (SetFileCallObserverForTests); nearly free when no
// test is watching. The wide path is given in UTF-8, as the caller named it.
inline void NoteCall(FileCall call, const std::string& path) {
  hooks::NoteCall(call, path.c_str());
}

// The folder part of `path` up to and including its last '\' or '/'; empty when there is none.
std::string FolderOf(std::string_view path);

// Sets or clears FILE_ATTRIBUTE_READONLY on the entry itself. 0 or the error number.
int SetReadOnly(const std::wstring& path, bool readOnly);

} // namespace platform::windows
