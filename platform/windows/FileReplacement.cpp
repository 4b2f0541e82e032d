// Durable replacement of files through temporaries beside them, on the Win32 API.
//
// Each new file is written to its temporary, flushed with FlushFileBuffers and moved over its
// destination with MoveFileExW(MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH), which
// returns only once the move is on the disk, so folders need no flush of their own. The host
// refuses to move over a read-only file: a destination we may replace loses the attribute just
// before the move (and gets it back if the move fails), and the new file carries it from the
// start when it is to be read-only.
#include "platform/Files.h"

#include "platform/ReplacementNames.h"
#include "platform/windows/WinFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

namespace platform {

using namespace windows;

namespace {

// A content held in a file may be rewritten in place only when it is this small.
constexpr std::size_t kMaxInPlaceBytes = 256u * 1024 * 1024;

// What the destination's name stands for, and the name itself.
struct Destination {
  bool exists = false;      // false for a missing destination and a link to nothing
  bool readOnly = false;    // what the name stands for is read-only
  bool ownReadOnly = false; // the entry itself (the link, or the file) has the attribute
  bool ownRegular = false;  // the entry itself is a plain file, no reparse point
};

// What the destination's name stands for decides: a link is judged by the file it points to,
// though it is the link that gets replaced.
int CheckDestination(const Replacement& r, const std::wstring& host, Destination& d) {
  // A device name (NUL, CON, a pipe) is no file to replace.
  if (host.starts_with(LR"(\\.\)")) return EINVAL;
  DWORD own = 0;
  if (const int error = OwnAttributes(host, own)) return error == ENOENT ? 0 : error;
  d.ownReadOnly = (own & FILE_ATTRIBUTE_READONLY) != 0;
  d.ownRegular =
      (own & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) ==
      0;
  DWORD target = 0;
  if (const int error = FollowedAttributes(host, target)) {
    // A link to nothing simply gets a new file in its place.
    if (error == ENOENT) return 0;
    return error;
  }
  d.exists = true;
  if ((target & FILE_ATTRIBUTE_DIRECTORY) != 0) return EISDIR;
  if ((target & FILE_ATTRIBUTE_DEVICE) != 0) return EINVAL;
  d.readOnly = (target & FILE_ATTRIBUTE_READONLY) != 0;
  if (d.readOnly && !r.options.replaceReadOnly) return EACCES;
  return 0;
}

int CopyFrom(HANDLE in, HANDLE out) {
  char buffer[64 * 1024];
  for (;;) {
    int error = 0;
    const std::int64_t n = ReadUpTo(in, buffer, sizeof buffer, error);
    if (n < 0) return error;
    if (n == 0) return 0;
    if (const int e = WriteAll(out, buffer, static_cast<std::size_t>(n))) return e;
    if (static_cast<std::size_t>(n) < sizeof buffer) return 0;
  }
}

// Writes the new content into the reserved temporary and flushes it.
int Fill(const std::string& tempPath, const std::wstring& temp, const Replacement& r,
         HANDLE source) {
  NoteCall(FileCall::Open, tempPath);
  UniqueHandle out(::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                 FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!out.Valid()) return LastErrno();
  int error = 0;
  if (const auto* bytes = std::get_if<std::string_view>(&r.content))
    error = WriteAll(out.Get(), bytes->data(), bytes->size());
  else
    error = CopyFrom(source, out.Get());
  if (error == 0) {
    NoteCall(FileCall::Flush, tempPath);
    if (!::FlushFileBuffers(out.Get())) error = LastErrno();
  }
  const int closeError = out.Close();
  return error != 0 ? error : closeError;
}

// The last resort where no temporary can be made: the destination itself, if it is a plain
// file (never through a link), takes the new bytes.
int RewriteInPlace(const Replacement& r, const std::wstring& host, const Destination& d,
                   HANDLE source, int tempError) {
  if (!d.ownRegular) return tempError;
  std::string fromFile;
  std::string_view bytes;
  if (const auto* inMemory = std::get_if<std::string_view>(&r.content)) {
    bytes = *inMemory;
  } else {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(source, &info)) return LastErrno();
    if (SizeOf(info) > kMaxInPlaceBytes) return tempError;
    fromFile.resize(static_cast<std::size_t>(SizeOf(info)));
    int error = 0;
    const std::int64_t n = ReadUpTo(source, fromFile.data(), fromFile.size(), error);
    if (n < 0) return error;
    fromFile.resize(static_cast<std::size_t>(n));
    bytes = fromFile;
  }
  if (const int error = WriteFileInPlace(r.destination, bytes)) return error;
  if (r.options.makeReadOnly) return SetReadOnly(host, true);
  return 0;
}

// Right after a file is made, a virus scanner or an indexer may hold it or its destination for
// a moment; the move is tried again a few times before the refusal counts.
bool MoveOver(const std::wstring& from, const std::wstring& to, DWORD& error) {
  constexpr int kTries = 5;
  for (int attempt = 0;; ++attempt) {
    if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return true;
    error = ::GetLastError();
    const bool transient = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
                           error == ERROR_ACCESS_DENIED;
    if (!transient || attempt + 1 == kTries) return false;
    ::Sleep(static_cast<DWORD>(10 << attempt));
  }
}

// A replacement written and flushed, waiting for its move; or, with no temporary, the
// destination already rewritten in place.
struct Prepared {
  std::wstring host;
  std::wstring tempHost; // empty: rewritten in place
  Destination d;
};

void DropTemporary(const Prepared& p) {
  if (p.tempHost.empty()) return;
  (void)SetReadOnly(p.tempHost, false);
  ::DeleteFileW(p.tempHost.c_str());
}

// Everything up to the move: checks, the temporary, its content on the disk.
int Prepare(const Replacement& r, Prepared& p) {
  if (const int error = WriteError(r.destination)) return error;

  UniqueHandle source;
  if (const auto* file = std::get_if<SourceFile>(&r.content)) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (const int error = OpenRegularForReading(file->path, source, info)) return error;
  }

  p.host = HostPath(r.destination);
  if (const int error = CheckDestination(r, p.host, p.d)) return error;

  const std::string folder = FolderOf(r.destination);
  const TempFile temp = ReserveTempFile(
      folder, ReplacementPrefix(std::string_view(r.destination).substr(folder.size())));
  if (temp.error != 0) {
    if (r.options.inPlaceWhenNoTemporary && p.d.exists)
      return RewriteInPlace(r, p.host, p.d, source.Get(), temp.error);
    return temp.error;
  }
  p.tempHost = HostPath(temp.path);
  const auto dropTemp = [&](int error) {
    DropTemporary(p);
    p.tempHost.clear();
    return error;
  };
  if (const int error = Fill(temp.path, p.tempHost, r, source.Get())) return dropTemp(error);
  // Replacing a file should not make it writable when it was not.
  if (r.options.makeReadOnly || p.d.readOnly) {
    if (const int error = SetReadOnly(p.tempHost, true)) return dropTemp(error);
  }
  return 0;
}

// Moves a prepared temporary over its destination.
int Commit(const Replacement& r, const Prepared& p) {
  if (p.tempHost.empty()) return 0;
  if (p.d.ownReadOnly) {
    if (const int error = SetReadOnly(p.host, false)) {
      DropTemporary(p);
      return error;
    }
  }
  NoteCall(FileCall::Rename, r.destination);
  DWORD moveError = 0;
  if (!MoveOver(p.tempHost, p.host, moveError)) {
    if (p.d.ownReadOnly) (void)SetReadOnly(p.host, true);
    DropTemporary(p);
    return ErrnoFromWin32(moveError);
  }
  return 0;
}

} // namespace

bool IsReplacementTempName(std::string_view name, std::string_view destinationName) {
  return IsReplacementTempNameFor(name, destinationName);
}

std::vector<int> ReplaceFiles(std::span<const Replacement> replacements, const ReplaceRun& run) {
  // One group after the other, in the order given, so that of two replacements of one file the
  // last one stays, and only one group's temporaries take room on the disk at a time: on a disk
  // that fills up, each group that fits still gets in. Each move is on the disk when it
  // returns; there is no folder flush to share.
  std::vector<int> results(replacements.size(), 0);
  std::size_t begin = 0;
  std::size_t group = 0;
  bool cancelled = false;
  while (begin < replacements.size()) {
    const std::size_t size = group < run.groupSizes.size() ? run.groupSizes[group] : 1;
    const std::size_t end = std::min(replacements.size(), begin + std::max<std::size_t>(size, 1));
    ++group;
    cancelled = cancelled || (run.cancelled && run.cancelled());
    std::vector<Prepared> prepared(end - begin);
    bool complete = !cancelled;
    for (std::size_t i = begin; complete && i < end; ++i) {
      results[i] = Prepare(replacements[i], prepared[i - begin]);
      complete = results[i] == 0;
    }
    if (complete && run.cancelled && run.cancelled()) {
      cancelled = true;
      complete = false;
    }
    for (std::size_t i = begin; i < end; ++i) {
      if (complete) {
        results[i] = Commit(replacements[i], prepared[i - begin]);
        continue;
      }
      // The group is left as it was: what was written for it goes, and a member with no error
      // of its own reports ECANCELED.
      DropTemporary(prepared[i - begin]);
      if (results[i] == 0) results[i] = ECANCELED;
    }
    begin = end;
  }
  return results;
}

int CopyFileReplacing(const std::string& from, const std::string& to, ReplaceOptions options) {
  const Replacement one{.destination = to, .content = SourceFile{from}, .options = options};
  return ReplaceFiles(std::span(&one, 1)).front();
}

int WriteFileReplacing(const std::string& path, std::string_view bytes, ReplaceOptions options) {
  const Replacement one{.destination = path, .content = bytes, .options = options};
  return ReplaceFiles(std::span(&one, 1)).front();
}

} // namespace platform
