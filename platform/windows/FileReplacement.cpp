// Durable replacement of files through temporaries beside them, on the Win32 API.
//
// Each new file is written to its temporary, flushed with FlushFileBuffers and moved over its
// destination with MoveFileExW(MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH), which
// returns only once the move is on the disk, so folders need no flush of their own. The host
// refuses to move over a read-only file: a destination we may replace loses the attribute just
// before the move (and gets it back if the move fails), and the new file carries it from the
// start when it is to be read-only.
#include "platform/Files.h"

#include "platform/ErrorNumbers.h"
#include "platform/Paths.h"
#include "platform/ReplacementNames.h"
#include "platform/windows/WinFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>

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
int Fill(const std::wstring& temp, const Replacement& r, HANDLE source) {
  UniqueHandle out(::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                 FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!out.Valid()) return LastErrno();
  int error = 0;
  if (const auto* bytes = std::get_if<std::string_view>(&r.content))
    error = WriteAll(out.Get(), bytes->data(), bytes->size());
  else
    error = CopyFrom(source, out.Get());
  if (error == 0 && !::FlushFileBuffers(out.Get())) error = LastErrno();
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
  if (const int error = NumberFromError(WriteFileInPlace(r.destination, bytes))) return error;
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

// The host refuses a move over a file that another program has open with "access denied",
// also when that program shares the file. Whether that is what happened is asked with an
// exclusive open, which any other opener refuses, so that the player reads "busy" for a file
// in use and "permission denied" only for a file the folder's rights protect.
int MoveError(DWORD error, const std::wstring& destination) {
  if (error != ERROR_ACCESS_DENIED) return ErrnoFromWin32(error);
  const UniqueHandle alone(::CreateFileW(destination.c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                                         FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS,
                                         nullptr));
  if (!alone.Valid() && ::GetLastError() == ERROR_SHARING_VIOLATION) return EBUSY;
  return EACCES;
}

// A new file written and flushed beside its destination, waiting for its group to go in.
struct Pending {
  std::string temp; // empty: nothing to move (the destination was rewritten in place)
  std::wstring tempHost;
  std::wstring host; // the destination's
  bool ownReadOnly = false;
};

void Drop(Pending& p) {
  if (p.temp.empty()) return;
  (void)SetReadOnly(p.tempHost, false);
  ::DeleteFileW(p.tempHost.c_str());
  p.temp.clear();
}

// Everything up to the move: checks, the temporary, its content, its attribute. 0 with the
// temporary in `p` (or, with none there, the destination already rewritten in place), or the
// error, with nothing left behind.
int Prepare(const Replacement& r, Pending& p) {
  if (const int error = WriteError(r.destination)) return error;

  UniqueHandle source;
  if (const auto* file = std::get_if<SourceFile>(&r.content)) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (const int error = OpenRegularForReading(file->path, source, info)) return error;
  }

  p.host = HostPath(r.destination);
  Destination d;
  NoteCall(FileCall::Stat, r.destination);
  if (const int error = CheckDestination(r, p.host, d)) return error;
  p.ownReadOnly = d.ownReadOnly;

  const std::string folder = FolderOf(r.destination);
  const TempFile temp = ReserveTempFile(
      folder, ReplacementPrefix(std::string_view(r.destination).substr(folder.size())));
  if (temp.error) {
    if (r.options.inPlaceWhenNoTemporary && d.exists)
      return RewriteInPlace(r, p.host, d, source.Get(), NumberFromError(temp.error));
    return NumberFromError(temp.error);
  }
  p.temp = temp.path;
  p.tempHost = HostPath(temp.path);
  NoteCall(FileCall::Open, p.temp);
  if (const int error = Fill(p.tempHost, r, source.Get())) {
    Drop(p);
    return error;
  }
  // Replacing a file should not make it writable when it was not.
  if (r.options.makeReadOnly || d.readOnly) {
    NoteCall(FileCall::Chmod, p.temp);
    if (const int error = SetReadOnly(p.tempHost, true)) {
      Drop(p);
      return error;
    }
  }
  return 0;
}

// Moves a prepared temporary over its destination. 0 or the error, the temporary gone then.
int Commit(Pending& p, const std::string& destination) {
  if (p.temp.empty()) return 0;
  if (p.ownReadOnly) {
    NoteCall(FileCall::Chmod, destination);
    if (const int error = SetReadOnly(p.host, false)) {
      Drop(p);
      return error;
    }
  }
  NoteCall(FileCall::Rename, destination);
  DWORD moveError = 0;
  if (!MoveOver(p.tempHost, p.host, moveError)) {
    const int error = MoveError(moveError, p.host);
    if (p.ownReadOnly) (void)SetReadOnly(p.host, true);
    Drop(p);
    return error;
  }
  p.temp.clear();
  return 0;
}

bool LackOfSpace(int error) {
  return error == ENOSPC;
}

struct Group {
  std::size_t begin = 0; // the replacements [begin, end)
  std::size_t end = 0;
};

std::vector<Group> GroupsOf(std::size_t count, std::span<const std::size_t> sizes) {
  std::vector<Group> groups;
  std::size_t begin = 0;
  for (const std::size_t size : sizes) {
    const std::size_t end = std::min(count, begin + size);
    if (end > begin) groups.push_back({begin, end});
    begin = end;
  }
  // Replacements the sizes leave out are groups of their own.
  for (; begin < count; ++begin)
    groups.push_back({begin, begin + 1});
  return groups;
}

} // namespace

bool IsReplacementTempName(std::string_view name, std::string_view destinationName) {
  return IsReservedTempName(name, ReplacementPrefix(destinationName));
}

namespace {

std::vector<int> ReplaceNumbered(std::span<const Replacement> replacements, const ReplaceRun& run) {
  // Group after group, in the order given, so that of two replacements of one file the last
  // one stays. Each move is on the disk when it returns; there is no folder flush to share.
  std::vector<int> results(replacements.size(), 0);
  const std::vector<Group> groups = GroupsOf(replacements.size(), run.groupSizes);
  const auto cancelled = [&] { return run.cancelled && run.cancelled(); };
  const auto giveUp = [&](const Group& g) {
    for (std::size_t i = g.begin; i < g.end; ++i)
      if (results[i] == 0) results[i] = ECANCELED;
  };
  // Returns whether the group failed for lack of space, its results then still to be settled.
  const auto runGroup = [&](std::size_t index) {
    const Group& g = groups[index];
    std::vector<Pending> pending(g.end - g.begin);
    bool complete = true;
    bool spaceRanOut = false;
    for (std::size_t i = g.begin; i < g.end && complete; ++i) {
      results[i] = Prepare(replacements[i], pending[i - g.begin]);
      complete = results[i] == 0;
      spaceRanOut = LackOfSpace(results[i]);
    }
    // Only a group whose every temporary is complete goes in; the others are left as they were.
    if (!complete || cancelled()) {
      for (Pending& p : pending)
        Drop(p);
      if (spaceRanOut) return true;
      giveUp(g);
      return false;
    }
    bool allIn = true;
    for (std::size_t i = g.begin; i < g.end; ++i) {
      results[i] = Commit(pending[i - g.begin], replacements[i].destination);
      allIn = allIn && results[i] == 0;
    }
    if (allIn && run.groupRenamed) run.groupRenamed(index);
    return false;
  };

  // A group that ran out of space gets one more try once every other group is in: each one
  // that went in freed the space of the files it replaced. It is not tried again where a later
  // group has replaced one of its files since, which would undo the later one.
  std::vector<std::size_t> outOfSpace;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (cancelled()) {
      for (std::size_t rest = g; rest < groups.size(); ++rest)
        giveUp(groups[rest]);
      break;
    }
    if (runGroup(g)) outOfSpace.push_back(g);
  }
  for (const std::size_t g : outOfSpace) {
    const auto replacedLater = [&] {
      for (std::size_t i = groups[g].begin; i < groups[g].end; ++i)
        for (std::size_t j = groups[g].end; j < replacements.size(); ++j)
          if (results[j] == 0 &&
              SamePathText(replacements[i].destination, replacements[j].destination))
            return true;
      return false;
    };
    if (cancelled() || replacedLater()) {
      giveUp(groups[g]);
      continue;
    }
    for (std::size_t i = groups[g].begin; i < groups[g].end; ++i)
      results[i] = 0;
    if (runGroup(g)) giveUp(groups[g]);
  }
  return results;
}

} // namespace

std::vector<std::error_code> ReplaceFiles(std::span<const Replacement> replacements,
                                          const ReplaceRun& run) {
  const std::vector<int> numbers = ReplaceNumbered(replacements, run);
  std::vector<std::error_code> results;
  results.reserve(numbers.size());
  for (const int number : numbers)
    results.push_back(ErrorFromNumber(number));
  return results;
}

// Every file here is written through to the disk on its own (MOVEFILE_WRITE_THROUGH and
// FlushFileBuffers): there is no flush of a whole volume to turn off.
void SetFileSystemFlushForTests(bool) {}

std::error_code CopyFileReplacing(const std::string& from, const std::string& to,
                                  ReplaceOptions options) {
  const Replacement one{.destination = to, .content = SourceFile{from}, .options = options};
  return ReplaceFiles(std::span(&one, 1)).front();
}

std::error_code WriteFileReplacing(const std::string& path, std::string_view bytes,
                                   ReplaceOptions options) {
  const Replacement one{.destination = path, .content = bytes, .options = options};
  return ReplaceFiles(std::span(&one, 1)).front();
}

} // namespace platform
