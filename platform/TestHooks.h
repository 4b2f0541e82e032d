// The hooks the tests have into the program: everything else they reach through the windows
// and the models' public faces.
#pragma once

#include <functional>
#include <string>
#include <system_error>

namespace platform {

// Tests run as root, for whom no permission bit refuses a write. While `refuse` is set, every
// function here that writes, creates, removes or changes the permissions of a file first asks
// it about that path and fails with permission_denied, touching nothing, when it returns true. It
// is asked about destinations, each temporary name before it is created (so a test can make a
// folder take no temporaries), files rewritten in place, removed or made writable. An empty
// function turns it off.
void SetRefuseWriteForTests(std::function<bool(const std::string& path)> refuse);

// The same hook with the error chosen by the test: a clear one lets the write go on, anything
// else is the error it fails with (no_space_on_device for a disk that is full at that moment). It
// takes the place of the refusing hook, and an empty function turns both off.
void SetWriteErrorForTests(std::function<std::error_code(const std::string& path)> error);

// The host calls a replacement makes, as a test counts them.
enum class FileCall {
  Open,            // an open or create of the path
  Stat,            // a stat, lstat or fstat of it (for an open file: the path it was opened by)
  Chmod,           // a chmod or fchmod of it
  Flush,           // an fsync of it (a folder too)
  Rename,          // a rename to it (the path is the destination)
  FlushFileSystem, // a syncfs of the whole file system the path (a folder) lies on
};

// While set, `observe` is told of every such call that replacing files makes, and of the opens
// and stats of files read, on whatever thread makes it (one call at a time). An empty function
// turns it off.
void SetFileCallObserverForTests(
    std::function<void(FileCall call, const std::string& path)> observe);

// While false, replacements flush each file and each folder on its own, as they do wherever the
// file system cannot be flushed whole (hosts without syncfs, FUSE, network file systems). True
// is the default.
void SetFileSystemFlushForTests(bool allowed);

} // namespace platform
