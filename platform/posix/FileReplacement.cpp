// Durable replacement of files through temporaries beside them, one or many at a time, on
// POSIX calls.
#include "platform/Files.h"

#include "platform/ReplacementNames.h"
#include "platform/posix/PosixFiles.h"
#include "platform/posix/Workers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __linux__
#include <linux/magic.h>
#include <sys/utsname.h>
#include <sys/vfs.h>
#endif

namespace platform {

using namespace posix;

namespace {

// Temporaries written and flushed in one go: each holds a descriptor until it is flushed, so a
// run over thousands of destinations takes a quarter of what the process may open, within
// these bounds. Fewer at once means more flushes of the whole file system.
constexpr std::size_t kFewestOpenAtOnce = 16;
constexpr std::size_t kMostOpenAtOnce = 4096;

std::size_t MaxOpenAtOnce() {
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return kFewestOpenAtOnce;
  if (limit.rlim_cur == RLIM_INFINITY) return kMostOpenAtOnce;
  return std::clamp(static_cast<std::size_t>(limit.rlim_cur / 4), kFewestOpenAtOnce,
                    kMostOpenAtOnce);
}

std::atomic<bool> g_fileSystemFlushAllowed{true};

#ifdef __linux__
// The kernel tells syncfs of a write that failed on the file system only since Linux 5.8;
// before, it returned 0 all the same, and only a flush of the file itself could tell.
bool SyncfsReportsWriteErrors() {
  static const bool reports = [] {
    struct utsname host {};
    if (::uname(&host) != 0) return false;
    unsigned major = 0, minor = 0;
    if (std::sscanf(host.release, "%u.%u", &major, &minor) != 2) return false;
    return major > 5 || (major == 5 && minor >= 8);
  }();
  return reports;
}
#endif

// Whether one syncfs of the file system `fd` lies on leaves every file written there as
// durable as an fsync of each would, and fails where one of those fsyncs would have. That holds
// for the local file systems whose own sync commits everything they hold, with a cache flush of
// the disk: ext2/3/4, XFS, Btrfs, F2FS (and tmpfs, where nothing outlives the machine anyway).
// On others the game's folders may well lie on (ntfs-3g and other FUSE file systems, network
// shares, FAT), syncfs can return with the data still on its way to the disk.
bool FlushesWhole([[maybe_unused]] int fd) {
#ifdef __linux__
  if (!SyncfsReportsWriteErrors()) return false;
  struct statfs fs {};
  if (::fstatfs(fd, &fs) != 0) return false;
  switch (static_cast<std::uint32_t>(fs.f_type)) {
  case EXT4_SUPER_MAGIC:
  case XFS_SUPER_MAGIC:
  case BTRFS_SUPER_MAGIC:
  case F2FS_SUPER_MAGIC:
  case TMPFS_MAGIC: return true;
  default: return false;
  }
#else
  return false;
#endif
}

bool FlushFileSystem([[maybe_unused]] int fd, [[maybe_unused]] const std::string& path) {
#ifdef __linux__
  NoteCall(FileCall::FlushFileSystem, path);
  return ::syncfs(fd) == 0;
#else
  return false;
#endif
}

// Threads that flush or rename at once. Each of those calls mostly waits for the disk: a flush
// for its cache to empty, a rename over an old file for the old blocks to be freed (and, on a
// file system mounted with discard, trimmed). Waiting side by side, the disk takes them in a
// few rounds instead of one by one; more threads than this gain nothing.
constexpr std::size_t kDiskThreads = 16;

// A content held in a file may be rewritten in place only when it is this small.
constexpr std::size_t kMaxInPlaceBytes = 256u * 1024 * 1024;

// A temporary written and waiting for the common flush and its rename.
struct Pending {
  std::size_t index = 0; // of its replacement
  std::string temp;
  UniqueFd fd;
  int error = 0;
  bool flushed = false; // by a flush of its whole file system
};

// The process's umask, read once per batch and only when a replacement needs it (reading it
// costs an open of its own).
class ScopedUmask {
public:
  mode_t Get() {
    std::call_once(m_once, [this] { m_mask = CurrentUmask(); });
    return m_mask;
  }

private:
  std::once_flag m_once;
  mode_t m_mask = 022;
};

// What the destination's name stands for decides: a link is judged by the file it points to,
// though it is the link that gets replaced. `exists` is false for a missing destination and a
// link to nothing, both of which simply get a new file; `mode` is then left alone.
int CheckDestination(const Replacement& r, bool& exists, mode_t& mode) {
  exists = false;
  struct stat st {};
  NoteCall(FileCall::Stat, r.destination);
  if (::stat(r.destination.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
  exists = true;
  if (!S_ISREG(st.st_mode)) return NotRegularError(st.st_mode);
  // We look at the bits ourselves: renaming over a file needs only a writable folder, and
  // root may write anyway.
  if (!r.options.replaceReadOnly && !ModeLetsUsWrite(st)) return EACCES;
  mode = st.st_mode & 07777;
  return 0;
}

int CopyFrom(int in, int out) {
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return 0;
    if (const int error = WriteAll(out, buffer, static_cast<std::size_t>(n))) return error;
  }
}

int Fill(int out, const Replacement& r, int source) {
  if (const auto* bytes = std::get_if<std::string_view>(&r.content))
    return WriteAll(out, bytes->data(), bytes->size());
  return CopyFrom(source, out);
}

// The last resort where no temporary can be made: the destination itself, if it is a plain
// file (never through a link), takes the new bytes.
int RewriteInPlace(const Replacement& r, int source, mode_t mode, int tempError) {
  struct stat own {};
  if (::lstat(r.destination.c_str(), &own) != 0 || !S_ISREG(own.st_mode)) return tempError;
  std::string fromFile;
  std::string_view bytes;
  if (const auto* inMemory = std::get_if<std::string_view>(&r.content)) {
    bytes = *inMemory;
  } else {
    struct stat st {};
    if (::fstat(source, &st) != 0) return errno;
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxInPlaceBytes) return tempError;
    fromFile.resize(static_cast<std::size_t>(st.st_size));
    const ssize_t n = ReadUpTo(source, fromFile.data(), fromFile.size());
    if (n < 0) return errno;
    fromFile.resize(static_cast<std::size_t>(n));
    bytes = fromFile;
  }
  if (const int error = NumberFromError(WriteFileInPlace(r.destination, bytes))) return error;
  if (r.options.makeReadOnly && ::chmod(r.destination.c_str(), mode & ~0222) != 0) return errno;
  return 0;
}

// Everything up to the flush: checks, the temporary and its content. 0 with the temporary in
// `pending` (or, with no descriptor there, the destination already rewritten in place), or the
// error, with nothing left behind.
int Prepare(const Replacement& r, std::size_t index, Pending& pending, ScopedUmask& umask) {
  if (const int error = WriteError(r.destination)) return error;

  // Non-blocking and regular files only, so a pipe or device named as the source fails at
  // once instead of hanging the window or becoming an empty file.
  UniqueFd source;
  if (const auto* file = std::get_if<SourceFile>(&r.content)) {
    struct stat st {};
    if (const int error = OpenRegularForReading(file->path, source, st)) return error;
  }

  bool exists = false;
  mode_t mode = 0;
  if (const int error = CheckDestination(r, exists, mode)) return error;
  // Replacing a file should not change who may read it; a new file gets what the umask gives.
  const mode_t mask = umask.Get();
  if (!exists) mode = 0666 & ~mask;
  if (r.options.makeReadOnly) mode &= ~static_cast<mode_t>(0222);

  // The temporary is created with its final permissions, so that only a umask that would take
  // some of them away costs a change of mode afterwards.
  const std::string folder = FolderOf(r.destination);
  std::string temp;
  UniqueFd out;
  if (const int error = CreateTempFile(
          folder, ReplacementPrefix(std::string_view(r.destination).substr(folder.size())),
          NextTempNumber(), mode, temp, out)) {
    if (r.options.inPlaceWhenNoTemporary && exists)
      return RewriteInPlace(r, source.Get(), mode, error);
    return error;
  }

  int error = Fill(out.Get(), r, source.Get());
  if (error == 0 && (mode & ~mask) != mode) {
    NoteCall(FileCall::Chmod, temp);
    if (::fchmod(out.Get(), mode) != 0) error = errno;
  }
  if (error != 0) {
    out.Reset();
    ::unlink(temp.c_str());
    return error;
  }
  pending = {.index = index, .temp = std::move(temp), .fd = std::move(out)};
  return 0;
}

// Flushes each of these temporaries, side by side, and closes them.
void FlushEach(Workers& workers, std::span<Pending* const> each) {
#ifdef __linux__
  // Every temporary's data is sent to the disk before the first flush waits for any: the
  // flushes then find it written or on its way, instead of each starting its own.
  for (const Pending* p : each)
    ::sync_file_range(p->fd.Get(), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
  workers.Run(each.size(), [&](std::size_t i) {
    Pending& p = *each[i];
    NoteCall(FileCall::Flush, p.temp);
    if (::fsync(p.fd.Get()) != 0) p.error = errno;
    const int closeError = p.fd.Close();
    if (p.error == 0) p.error = closeError;
  });
}

// The disk threads a run hands its work to, kept from the first run of many files on: starting
// and ending a dozen threads costs about as much as writing a few dozen small files.
KeptWorkers& DiskThreads() {
  static KeptWorkers* const kept = new KeptWorkers(kDiskThreads);
  return *kept;
}

bool LackOfSpace(int error) {
  return error == ENOSPC || error == EDQUOT;
}

// One batch of replacements: the groups it holds, and the folders it may touch.
class BatchRun {
public:
  BatchRun(std::span<const Replacement> replacements, const ReplaceRun& run,
           std::vector<int>& results)
      : m_replacements(replacements), m_run(run), m_results(results) {
    if (run.groupSizes.empty()) {
      for (std::size_t i = 0; i < replacements.size(); ++i)
        m_groups.push_back({i, i + 1});
    } else {
      std::size_t begin = 0;
      for (const std::size_t size : run.groupSizes) {
        const std::size_t end = std::min(replacements.size(), begin + size);
        if (end > begin) m_groups.push_back({begin, end});
        begin = end;
      }
      // Replacements the sizes leave out are groups of their own.
      for (; begin < replacements.size(); ++begin)
        m_groups.push_back({begin, begin + 1});
    }
    // A destination rewritten in place where no temporary can be made has no temporary to
    // keep the order of two writes to it: such a batch is prepared one by one.
    m_inPlace = std::any_of(replacements.begin(), replacements.end(),
                            [](const Replacement& r) { return r.options.inPlaceWhenNoTemporary; });
  }

  void Run() {
    const std::size_t maxOpen = MaxOpenAtOnce();
    // A run of one file makes do with its own thread.
    KeptWorkers::Lease lease(DiskThreads(), m_replacements.size() > 1);
    Workers& workers = lease.Get();
    bool oneAtATime = false;
    std::deque<std::size_t> waiting(m_groups.size());
    for (std::size_t g = 0; g < m_groups.size(); ++g)
      waiting[g] = g;
    std::set<std::size_t> retried;
    while (!waiting.empty()) {
      if (Cancelled()) {
        for (const std::size_t g : waiting)
          GiveUp(g, {});
        break;
      }
      // As many whole groups as keep the open temporaries within bounds; one alone once the
      // disk has run out of space.
      std::vector<std::size_t> batch;
      std::size_t members = 0;
      while (!waiting.empty()) {
        const Group& next = m_groups[waiting.front()];
        const std::size_t size = next.end - next.begin;
        if (!batch.empty() && (oneAtATime || members + size > maxOpen)) break;
        batch.push_back(waiting.front());
        waiting.pop_front();
        members += size;
      }
      const std::vector<std::size_t> outOfSpace = RunBatch(workers, batch);
      if (outOfSpace.empty()) continue;
      // Space ran out while many files were being written side by side: from here on, one
      // group at a time, and the groups that ran out get one more try alone.
      oneAtATime = true;
      for (auto g = outOfSpace.rbegin(); g != outOfSpace.rend(); ++g) {
        if (!retried.insert(*g).second) {
          GiveUp(*g, {});
          continue;
        }
        for (std::size_t i = m_groups[*g].begin; i < m_groups[*g].end; ++i)
          m_results[i] = 0;
        waiting.push_front(*g);
      }
    }
    FlushTouchedFolders(workers);
  }

private:
  struct Group {
    std::size_t begin = 0; // the replacements [begin, end)
    std::size_t end = 0;
  };

  // What a destination's folder is: the same folder whatever name reached it, and the file
  // system it lies on. Looked at once per run.
  struct Folder {
    std::string id;              // "device:inode", or the folder's name where it cannot be seen
    std::optional<dev_t> device; // unknown where it cannot be seen
  };

  // A file system the destinations lie on, with a descriptor for syncfs where one flush of it
  // does for all of its files. The descriptor is opened before any temporary of this run is
  // written there: syncfs reports the write errors since it was opened or last flushed.
  struct FileSystem {
    UniqueFd fd; // only where `whole`
    std::string path;
    bool whole = false;
  };

  static std::string PathOf(const std::string& folder) { return folder.empty() ? "." : folder; }

  const Folder& FolderFacts(const std::string& folder) {
    auto known = m_folders.find(folder);
    if (known != m_folders.end()) return known->second;
    Folder facts{.id = folder, .device = std::nullopt};
    struct stat st {};
    const std::string path = PathOf(folder);
    NoteCall(FileCall::Stat, path);
    if (::stat(path.c_str(), &st) == 0) {
      facts.id = std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
      facts.device = st.st_dev;
      if (!m_fileSystems.count(st.st_dev)) {
        FileSystem fs{.fd = UniqueFd(), .path = path, .whole = false};
        if (g_fileSystemFlushAllowed.load()) {
          fs.fd = UniqueFd(OpenRetrying(path.c_str(), O_RDONLY | O_DIRECTORY));
          fs.whole = fs.fd.Valid() && FlushesWhole(fs.fd.Get());
          if (!fs.whole) fs.fd.Reset();
        }
        m_fileSystems.emplace(st.st_dev, std::move(fs));
      }
    }
    return m_folders.emplace(folder, std::move(facts)).first->second;
  }

  // The file system of a folder where it can be flushed whole, else null.
  FileSystem* WholeFileSystemOf(const std::string& folder) {
    const Folder& facts = FolderFacts(folder);
    if (!facts.device) return nullptr;
    FileSystem& fs = m_fileSystems.at(*facts.device);
    return fs.whole ? &fs : nullptr;
  }

  // One syncfs per file system for the temporaries on it; those on a file system that cannot
  // be flushed whole, or whose flush failed, are left to their own fsync, which also tells
  // which of them did not reach the disk.
  void FlushFileSystems(std::vector<Pending>& pending) {
    std::map<FileSystem*, std::vector<Pending*>> onFileSystem;
    for (Pending& p : pending)
      if (FileSystem* fs = WholeFileSystemOf(FolderOf(m_replacements[p.index].destination)))
        onFileSystem[fs].push_back(&p);
    for (auto& [fs, members] : onFileSystem) {
      if (!FlushFileSystem(fs->fd.Get(), fs->path)) continue;
      for (Pending* p : members)
        p->flushed = true;
    }
  }

  // Makes the renames themselves durable: one syncfs per file system where it does, else an
  // fsync of each folder. A folder that cannot be flushed is no reason to fail.
  void FlushTouchedFolders(Workers& workers) {
    std::map<FileSystem*, bool> flushed; // whether its syncfs went well
    std::vector<std::string> folders;
    for (const std::string& folder : m_touchedFolders) {
      if (FileSystem* fs = WholeFileSystemOf(folder)) {
        const auto [known, first] = flushed.try_emplace(fs, false);
        if (first) known->second = FlushFileSystem(fs->fd.Get(), fs->path);
        if (known->second) continue;
      }
      folders.push_back(folder);
    }
    workers.Run(folders.size(), [&](std::size_t i) { FlushFolder(folders[i]); });
  }

  static void FlushFolder(const std::string& folder) {
    const std::string path = PathOf(folder);
    UniqueFd dir(OpenRetrying(path.c_str(), O_RDONLY | O_DIRECTORY));
    if (!dir.Valid()) return;
    NoteCall(FileCall::Flush, path);
    ::fsync(dir.Get());
  }

  bool Cancelled() const { return m_run.cancelled && m_run.cancelled(); }

  // Removes the temporaries of a group that is not renamed.
  static void DropTemporaries(std::span<Pending*> temporaries) {
    for (Pending* p : temporaries)
      if (p != nullptr) ::unlink(p->temp.c_str());
  }

  // Leaves group `g` as it was: its temporaries go, and a member with no error of its own
  // reports ECANCELED.
  void GiveUp(std::size_t g, std::span<Pending*> temporaries) {
    DropTemporaries(temporaries);
    for (std::size_t i = m_groups[g].begin; i < m_groups[g].end; ++i)
      if (m_results[i] == 0) m_results[i] = ECANCELED;
  }

  // The same entry of a folder, whatever name reached it: its folder's identity and its name.
  std::pair<std::string, std::string> EntryOf(const std::string& destination) {
    const std::string folder = FolderOf(destination);
    return {FolderFacts(folder).id, destination.substr(folder.size())};
  }

  // Writes, flushes and renames the groups of one batch; returns the groups that failed for
  // lack of space, their temporaries gone but their results still to be settled.
  std::vector<std::size_t> RunBatch(Workers& workers, std::span<const std::size_t> groups) {
    std::vector<std::size_t> indexes;
    for (const std::size_t g : groups)
      for (std::size_t i = m_groups[g].begin; i < m_groups[g].end; ++i)
        indexes.push_back(i);
    // Each file system's descriptor is opened before the first temporary is written there.
    for (const std::size_t i : indexes)
      FolderFacts(FolderOf(m_replacements[i].destination));
    std::vector<Pending> prepared(indexes.size());
    const auto prepare = [&](std::size_t k) {
      // A cancel while the batch is written leaves the rest unwritten; their groups stay as
      // they were.
      m_results[indexes[k]] =
          Cancelled() ? ECANCELED
                      : Prepare(m_replacements[indexes[k]], indexes[k], prepared[k], m_umask);
    };
    if (m_inPlace) {
      for (std::size_t k = 0; k < prepared.size(); ++k)
        prepare(k);
    } else {
      workers.Run(prepared.size(), prepare);
    }
    std::vector<Pending> pending;
    pending.reserve(prepared.size());
    for (Pending& p : prepared)
      if (p.fd.Valid()) pending.push_back(std::move(p));
    FlushFileSystems(pending);
    std::vector<Pending*> unflushed;
    for (Pending& p : pending)
      if (!p.flushed) unflushed.push_back(&p);
    FlushEach(workers, unflushed);

    std::vector<Pending*> byIndex(indexes.size(), nullptr);
    std::map<std::size_t, std::size_t> slot; // replacement index -> position in byIndex
    for (std::size_t k = 0; k < indexes.size(); ++k)
      slot[indexes[k]] = k;
    for (Pending& p : pending) {
      if (p.error != 0) m_results[p.index] = p.error;
      byIndex[slot[p.index]] = &p;
    }

    // Only a group whose every temporary is complete goes in; the others are left as they
    // were. Groups that reach the same entry are renamed by one thread in their given order, so
    // the last one given is the one that stays.
    std::vector<std::size_t> outOfSpace;
    std::vector<std::vector<std::size_t>> units;
    std::map<std::pair<std::string, std::string>, std::size_t> unitOf;
    for (const std::size_t g : groups) {
      const std::span<Pending*> members(byIndex.data() + slot[m_groups[g].begin],
                                        m_groups[g].end - m_groups[g].begin);
      bool complete = true;
      bool spaceRanOut = false;
      for (std::size_t i = m_groups[g].begin; i < m_groups[g].end; ++i) {
        if (m_results[i] == 0) continue;
        complete = false;
        spaceRanOut = spaceRanOut || LackOfSpace(m_results[i]);
      }
      if (!complete) {
        // A group that ran out of space may be tried again alone; the caller decides.
        if (spaceRanOut) {
          outOfSpace.push_back(g);
          DropTemporaries(members);
        } else {
          GiveUp(g, members);
        }
        continue;
      }
      std::optional<std::size_t> unit;
      std::vector<std::pair<std::string, std::string>> entries;
      for (std::size_t i = m_groups[g].begin; i < m_groups[g].end; ++i) {
        entries.push_back(EntryOf(m_replacements[i].destination));
        if (const auto found = unitOf.find(entries.back()); found != unitOf.end() && !unit)
          unit = found->second;
      }
      if (!unit) {
        unit = units.size();
        units.emplace_back();
      }
      units[*unit].push_back(g);
      for (auto& entry : entries)
        unitOf[std::move(entry)] = *unit;
    }

    workers.Run(units.size(), [&](std::size_t u) {
      for (const std::size_t g : units[u]) {
        const std::span<Pending*> members(byIndex.data() + slot[m_groups[g].begin],
                                          m_groups[g].end - m_groups[g].begin);
        if (Cancelled()) {
          GiveUp(g, members);
          continue;
        }
        // A temporary flushed with its whole file system is still open, and what its close
        // reports keeps its group out as well.
        bool closed = true;
        for (Pending* p : members) {
          if (p == nullptr) continue;
          if (const int error = p->fd.Close(); error != 0 && closed) {
            m_results[p->index] = error;
            closed = false;
          }
        }
        if (!closed) {
          GiveUp(g, members);
          continue;
        }
        for (Pending* p : members) {
          if (p == nullptr) continue; // rewritten in place already
          const std::string& destination = m_replacements[p->index].destination;
          NoteCall(FileCall::Rename, destination);
          if (::rename(p->temp.c_str(), destination.c_str()) != 0) {
            m_results[p->index] = errno;
            ::unlink(p->temp.c_str());
          }
        }
        bool allIn = true;
        for (std::size_t i = m_groups[g].begin; i < m_groups[g].end; ++i)
          allIn = allIn && m_results[i] == 0;
        if (allIn && m_run.groupRenamed) m_run.groupRenamed(g);
      }
    });
    for (const std::size_t g : groups)
      for (std::size_t i = m_groups[g].begin; i < m_groups[g].end; ++i)
        if (m_results[i] == 0) m_touchedFolders.insert(FolderOf(m_replacements[i].destination));
    return outOfSpace;
  }

  std::span<const Replacement> m_replacements;
  const ReplaceRun& m_run;
  std::vector<int>& m_results;
  std::vector<Group> m_groups;
  bool m_inPlace = false;
  ScopedUmask m_umask;
  std::map<std::string, Folder> m_folders;
  std::map<dev_t, FileSystem> m_fileSystems;
  std::set<std::string> m_touchedFolders;
};

} // namespace

bool IsReplacementTempName(std::string_view name, std::string_view destinationName) {
  const std::string prefix = ReplacementPrefix(destinationName);
  constexpr std::string_view kSuffix = ".tmp";
  if (name.size() <= prefix.size() + kSuffix.size() || !name.starts_with(prefix) ||
      !name.ends_with(kSuffix))
    return false;
  const std::string_view hex =
      name.substr(prefix.size(), name.size() - prefix.size() - kSuffix.size());
  // Exactly what ReserveTempFile writes: 1 to 8 upper-case digits, never a leading zero.
  if (hex.size() > 8 || hex.front() == '0') return false;
  return std::all_of(hex.begin(), hex.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

void SetFileSystemFlushForTests(bool allowed) {
  g_fileSystemFlushAllowed.store(allowed);
}

std::vector<std::error_code> ReplaceFiles(std::span<const Replacement> replacements,
                                          const ReplaceRun& run) {
  std::vector<int> numbers(replacements.size(), 0);
  BatchRun(replacements, run, numbers).Run();
  std::vector<std::error_code> results;
  results.reserve(numbers.size());
  for (const int number : numbers)
    results.push_back(ErrorFromNumber(number));
  return results;
}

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
