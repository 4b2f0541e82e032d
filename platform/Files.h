// File operations on the host: reading regular files, safe replacement, in-place writes,
// temporary names, delete, permissions and path tests.
#pragma once

// Implemented on POSIX calls in posix/Files.cpp and posix/FileReplacement.cpp, and on the
// Win32 API in windows/Files.cpp and windows/FileReplacement.cpp (cmake/HostLayer.cmake picks
// one): there "no write permission" is the read-only attribute, a replacement is MoveFileExW
// with MOVEFILE_REPLACE_EXISTING and MOVEFILE_WRITE_THROUGH (after clearing the attribute of a
// read-only destination when that is asked for), a flush is FlushFileBuffers, folders need no
// flush of their own, a reparse point is refused where a symbolic link is here, and the host's
// errors arrive as the portable conditions that mean the same (platform/Errors.h).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

// <windows.h> makes DeleteFile a macro; this layer's own function keeps its name wherever this
// header comes after it.
#if defined(_WIN32) && defined(DeleteFile)
#undef DeleteFile
#endif

namespace platform {

// The core holds paths as UTF-8 strings; this is the one place they become host paths.
std::filesystem::path ToFsPath(const std::string& utf8);

// Errors: every function here that reports one gives a std::error_code, clear on success, to be
// compared with std::errc (platform/Errors.h). A path that must be a regular file and is not gets
// is_a_directory for a folder and invalid_argument for anything else (a named pipe, a device, a
// socket); such an entry is never opened for writing and never read, so a pipe without a writer
// cannot block the program.

// --- reading ------------------------------------------------------------------------------

struct ReadResult {
  std::string bytes;       // what was read; empty on failure
  std::error_code error{}; // clear on success
  bool writable = false;   // the file's mode gives us write permission and the host would let us
                           // open it for writing (the rule that replacements follow)
};

// The whole content of a regular file (a link to one is followed), at most `maxBytes` bytes:
// a larger file is refused with file_too_large, also one that grows past the limit while it is
// read.
ReadResult ReadRegularFile(const std::string& path, std::uintmax_t maxBytes);

// The first `n` bytes of a regular file (all of it when it is shorter), for header checks.
ReadResult ReadFileStart(const std::string& path, std::size_t n);

// The first `n` bytes of a small regular file, as ReadFileStart reads them but with no answer
// about write permission (`writable` stays false), one open that tells a regular file from
// anything else without blocking (only a link is looked at before it is opened) and one read
// where the file's size allows: for lists that read a file from each of thousands of folders
// (every mod's liblist.gam).
ReadResult ReadSmallFileStart(const std::string& path, std::size_t n);

// A whole small regular file, refused with file_too_large when the open file is larger than
// `maxBytes`, opened as ReadSmallFileStart opens it and read as far as the size it has when opened,
// with the answer about write permission: for the spray of every row the mod list shows.
ReadResult ReadSmallRegularFile(const std::string& path, std::uintmax_t maxBytes);

// --- temporary names ----------------------------------------------------------------------

struct TempFile {
  std::string path;        // folder + name; empty when nothing was reserved
  std::error_code error{}; // clear on success
};

// Reserves "<prefix><HEX>.tmp" in `folder` (which ends with the separator): the file is created
// empty and exclusively, so a name that is already taken, by an earlier run's leftover or by
// someone else, is never reused or truncated; another number is tried instead. HEX is 1 to 8
// upper-case hexadecimal digits without leading zeros.
TempFile ReserveTempFile(const std::string& folder, std::string_view prefix);

// Whether `name` (a bare file name) has exactly the form ReserveTempFile gives a name with
// `prefix`: the prefix as it is, 1 to 8 upper-case hexadecimal digits without a leading zero,
// and ".tmp", letter case counting throughout. A player's "Scrapbook.TMP" never has it.
bool IsReservedTempName(std::string_view name, std::string_view prefix);

// The same, trying `firstNumber` first and counting up from there (0 is never used).
// ReserveTempFile picks a first number that changes from call to call; this form lets a caller
// make the names collide on purpose.
TempFile ReserveTempFileFrom(const std::string& folder, std::string_view prefix,
                             std::uint32_t firstNumber);

// Whether `name` (a bare file name) is a temporary that a replacement of a file named
// `destinationName` makes beside it: "<destinationName>.<HEX>.tmp", with the destination name
// cut to 200 bytes on a UTF-8 character boundary when it is longer (so that the name fits the
// host's limit). A killed run can leave one behind; nothing else has exactly that form.
bool IsReplacementTempName(std::string_view name, std::string_view destinationName);

// --- replacing files ----------------------------------------------------------------------

struct ReplaceOptions {
  // Replace a destination that gives us no write permission, too: the player asked for the
  // replacement, and the rename needs only a writable folder. Without it such a destination is
  // kept as it is (permission_denied).
  bool replaceReadOnly = false;
  // The new file has no write permission for anyone once it is in place, so that a program
  // that rewrites the file on its own (the game) leaves it alone.
  bool makeReadOnly = false;
  // Where no temporary can be made beside an existing regular destination (a write-protected
  // folder with a writable file in it), rewrite the destination in place instead: space for the
  // new length is reserved first, then the bytes are written over the old ones, the file is cut
  // to length and flushed. A failure before the write leaves the old bytes; one during it can
  // leave a mix. Only for small files that would otherwise be lost, such as the settings.
  bool inPlaceWhenNoTemporary = false;
};

// A source file whose bytes become a destination's new content.
struct SourceFile {
  std::string path;
};

struct Replacement {
  std::string destination;
  // The new content: bytes in memory (they must stay valid for the call) or a source file,
  // which must be a regular file (a link to one is followed).
  std::variant<std::string_view, SourceFile> content{};
  ReplaceOptions options{};
};

// How a batch of replacements is run: which of them belong together, and when to stop.
struct ReplaceRun {
  // The replacements in groups of consecutive ones, by their sizes in order (they add up to the
  // number of replacements): a group is renamed into place only when every one of its
  // temporaries was written and flushed, so its destinations end all old or all new. Empty:
  // each replacement is a group of its own.
  std::span<const std::size_t> groupSizes{};
  // Asked before each group is written and before it is renamed; once it returns true, the
  // groups not yet renamed are left as they were (operation_canceled). The groups being renamed at
  // that moment finish. It is asked from several threads at once.
  std::function<bool()> cancelled{};
  // Called with a group's index (counting the groups in order; a size of 0 makes none) once
  // every one of its members is renamed into place, as soon as it is (a progress bar follows
  // it, the caller may tidy up beside the new files), from the thread that renamed the group:
  // several threads may call it at once. A group left as it was, or only partly renamed, is
  // not reported.
  std::function<void(std::size_t group)> groupRenamed{};
};

// Replaces each destination with its new content, durably, and returns per destination, in
// order, a clear error (replaced) or why not. Each new file is created once as a temporary
// "<destination name>.<HEX>.tmp" beside its destination, with its final permissions; the
// temporaries of many groups are written first and flushed together, then each complete group
// is renamed over its destinations, and the renames are flushed once at the end. Where the host
// reports a failed write to syncfs and the file system's own sync commits everything (Linux
// 5.8 on, ext2/3/4, XFS, Btrfs, F2FS, tmpfs), both flushes are one syncfs of each file system;
// elsewhere, and where a syncfs fails, each temporary is flushed (concurrently, so the file
// system can commit them in one go) and each folder that got a new file. Once a write
// fails for lack of space (a full disk or quota), the groups go one at a time, and the ones that
// failed that way are tried once more alone: each renamed group frees the space of the files it
// replaced, so as many groups as fit get in.
//
// Per destination:
// - a failure at any point (a missing folder gives
//   no_such_file_or_directory, a full disk, a read error, a source
//   that is not a regular file, a refusal by the test hook) leaves that destination as it was,
//   never truncated, removes its temporary, and does not stop the other groups; the other
//   members of its group are left as they were too (operation_canceled);
// - a destination that is a symbolic link is never written through: the link itself is
//   replaced by the new file, and the file it pointed to stays as it was. What the name stands
//   for decides the rules below, so a link to a read-only file counts as read-only;
// - an existing destination that is not a regular file (a folder, a pipe, a device) is kept
//   (is_a_directory, invalid_argument);
// - an existing destination without write permission for us is kept (permission_denied) unless
//   `replaceReadOnly` is set;
// - the new file keeps the permissions of the file it replaces (new files get the usual ones
//   of the umask), less every write bit with `makeReadOnly`.
std::vector<std::error_code> ReplaceFiles(std::span<const Replacement> replacements,
                                          const ReplaceRun& run = {});

// One replacement with a source file: clear, or why it failed.
std::error_code CopyFileReplacing(const std::string& from, const std::string& to,
                                  ReplaceOptions options = {});

// One replacement with content held in memory: clear, or why it failed.
std::error_code WriteFileReplacing(const std::string& path, std::string_view bytes,
                                   ReplaceOptions options = {});

// --- writing in place, permissions, deleting ----------------------------------------------

// Whether a write in place waits until the bytes are on the disk.
enum class InPlaceFlush {
  Yes, // the settings: what was written must outlive a crash
  No,  // a scratch file read at once and removed (the qlumpy script): a crash ends its use
};

// Rewrites an existing regular file with `bytes` and flushes it (unless told not to), keeping
// the file itself (its inode, its permissions). Never creates a file (no_such_file_or_directory),
// never writes through a symbolic link (too_many_symbolic_link_levels), and a file without write
// permission for us is kept (permission_denied).
// Space for a longer content is reserved before any old byte is overwritten, so a full disk
// leaves the old bytes. For files the program has just reserved (the qlumpy script) and for the
// settings' last resort.
std::error_code WriteFileInPlace(const std::string& path, std::string_view bytes,
                                 InPlaceFlush flush = InPlaceFlush::Yes);

// Gives a regular file back the owner's write permission, and group's and others' as far as
// the umask allows: what undoes ReplaceOptions::makeReadOnly. A symbolic link is not followed
// (too_many_symbolic_link_levels); anything else that is not a regular file is refused
// (is_a_directory, invalid_argument).
std::error_code MakeWritable(const std::string& path);

// Removes a file, or a symbolic link itself: clear, or no_such_file_or_directory when it was not
// there (the caller decides whether that matters), is_a_directory for a folder, which is never
// removed, or another reason.
std::error_code DeleteFile(const std::string& path);

// DeleteFile where a failure does not matter (our own temporaries).
void DeleteFileQuietly(const std::string& path);

// Clear if `path` names an existing entry (file or folder), else why not
// (no_such_file_or_directory for a path that does not exist).
std::error_code TestPath(const std::string& path);

} // namespace platform
