// Durable replacement of files through temporaries beside them, one or many at a time, on
// POSIX calls.
#include "platform/Files.h"

#include "platform/posix/PosixFiles.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

using namespace posix;

namespace {

// Long names are cut so that the number and extension still fit the host's name limit.
constexpr std::size_t kMaxNameBytes = 200;

// Temporaries flushed in one go at most: each holds a descriptor until its rename, and a run
// over thousands of destinations must not run out of them.
constexpr std::size_t kMaxOpenAtOnce = 64;

// Threads that flush or rename at once. Each of those calls mostly waits for the disk: a flush
// for its cache to empty, a rename over an old file for the old blocks to be freed (and, on a
// file system mounted with discard, trimmed). Waiting side by side, the disk takes them in a
// few rounds instead of one by one; more threads than this gain nothing.
constexpr std::size_t kDiskThreads = 16;

// A content held in a file may be rewritten in place only when it is this small.
constexpr std::size_t kMaxInPlaceBytes = 256u * 1024 * 1024;

std::string_view CutOnCharacter(std::string_view name) {
  if (name.size() <= kMaxNameBytes) return name;
  std::size_t cut = kMaxNameBytes;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
    --cut;
  return name.substr(0, cut);
}

// The temporary that replaces a file is named after it ("pldecal.wad.1A.tmp"), so a leftover
// from a killed run tells the player what it was, and the start-up clean-up can know it.
std::string ReplacementPrefix(std::string_view destinationName) {
  std::string prefix(CutOnCharacter(destinationName));
  prefix += '.';
  return prefix;
}

// A temporary written and waiting for the common flush and its rename.
struct Pending {
  std::size_t index = 0; // of its replacement
  std::string temp;
  UniqueFd fd;
  int error = 0;
};

// What the destination's name stands for decides: a link is judged by the file it points to,
// though it is the link that gets replaced. `exists` is false for a missing destination and a
// link to nothing, both of which simply get a new file; `mode` is then left alone.
int CheckDestination(const Replacement& r, bool& exists, mode_t& mode) {
  exists = false;
  struct stat st {};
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
  if (const int error = WriteFileInPlace(r.destination, bytes)) return error;
  if (r.options.makeReadOnly && ::chmod(r.destination.c_str(), mode & ~0222) != 0) return errno;
  return 0;
}

// Everything up to the flush: checks, the temporary and its content. 0 with the temporary in
// `pending` (or, with no descriptor there, the destination already rewritten in place), or the
// error, with nothing left behind.
int Prepare(const Replacement& r, std::size_t index, Pending& pending) {
  if (WriteRefused(r.destination)) return EACCES;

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

  const std::string folder = FolderOf(r.destination);
  const TempFile temp = ReserveTempFile(
      folder, ReplacementPrefix(std::string_view(r.destination).substr(folder.size())));
  if (temp.error != 0) {
    if (r.options.inPlaceWhenNoTemporary && exists)
      return RewriteInPlace(r, source.Get(), mode, temp.error);
    return temp.error;
  }

  int error = 0;
  UniqueFd out(OpenRetrying(temp.path.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW));
  if (!out.Valid()) error = errno;
  if (error == 0) error = Fill(out.Get(), r, source.Get());
  if (error == 0 && !exists) {
    // A new file gets what the umask gave the temporary.
    struct stat made {};
    if (::fstat(out.Get(), &made) != 0) error = errno;
    mode = made.st_mode & 07777;
  }
  if (r.options.makeReadOnly) mode &= ~static_cast<mode_t>(0222);
  // Replacing a file should not change who may read it.
  if (error == 0 && (exists || r.options.makeReadOnly) && ::fchmod(out.Get(), mode) != 0)
    error = errno;
  if (error != 0) {
    out.Reset();
    ::unlink(temp.path.c_str());
    return error;
  }
  pending = {.index = index, .temp = temp.path, .fd = std::move(out)};
  return 0;
}

// Threads that wait for the disk side by side. Each step of a run hands them its items and
// waits for the last one; the calling thread takes items too. Where no thread can be started,
// the calling thread does everything.
class CDiskWorkers {
public:
  // For steps of at most `most` items: no more threads than that are started.
  explicit CDiskWorkers(std::size_t most) {
    const std::size_t helpers = most == 0 ? 0 : std::min(most, kDiskThreads) - 1;
    for (std::size_t t = 0; t < helpers; ++t) {
      try {
        m_threads.emplace_back([this] { Serve(); });
      } catch (const std::system_error&) {
        break;
      }
    }
  }
  CDiskWorkers(const CDiskWorkers&) = delete;
  CDiskWorkers& operator=(const CDiskWorkers&) = delete;
  ~CDiskWorkers() {
    {
      const std::lock_guard<std::mutex> lock(m_mutex);
      m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads)
      thread.join();
  }

  // Runs work(i) for every i below `count`; returns when all of them have returned.
  void Run(std::size_t count, const std::function<void(std::size_t)>& work) {
    if (count == 0) return;
    {
      const std::lock_guard<std::mutex> lock(m_mutex);
      m_work = &work;
      m_count = count;
      m_next = 0;
      m_busy = m_threads.size();
      ++m_step;
    }
    m_wake.notify_all();
    Take();
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return m_busy == 0; });
    m_work = nullptr;
    // What went wrong on a helper (no memory left, say) reaches the caller, as it would have
    // without helpers.
    if (m_failure) std::rethrow_exception(std::exchange(m_failure, nullptr));
  }

private:
  void Take() {
    for (std::size_t i = m_next.fetch_add(1); i < m_count; i = m_next.fetch_add(1)) {
      try {
        (*m_work)(i);
      } catch (...) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_failure) m_failure = std::current_exception();
      }
    }
  }
  void Serve() {
    std::uint64_t served = 0;
    for (;;) {
      {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wake.wait(lock, [&] { return m_stopping || m_step != served; });
        if (m_stopping) return;
        served = m_step;
      }
      Take();
      const std::lock_guard<std::mutex> lock(m_mutex);
      if (--m_busy == 0) m_idle.notify_one();
    }
  }

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_idle;
  const std::function<void(std::size_t)>* m_work = nullptr;
  std::size_t m_count = 0;
  std::atomic<std::size_t> m_next{0};
  std::size_t m_busy = 0;   // helpers still on the current step
  std::uint64_t m_step = 0; // counts the steps handed out
  std::exception_ptr m_failure;
  bool m_stopping = false;
  std::vector<std::thread> m_threads;
};

// Flushes every pending temporary, side by side, and closes them.
void FlushTogether(CDiskWorkers& workers, std::vector<Pending>& pending) {
#ifdef __linux__
  // Every temporary's data is sent to the disk before the first flush waits for any: the
  // flushes then find it written or on its way, instead of each starting its own.
  for (const Pending& p : pending)
    ::sync_file_range(p.fd.Get(), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
  workers.Run(pending.size(), [&](std::size_t i) {
    Pending& p = pending[i];
    if (::fsync(p.fd.Get()) != 0) p.error = errno;
    const int closeError = p.fd.Close();
    if (p.error == 0) p.error = closeError;
  });
}

// Renames every flushed temporary over its destination, side by side. Temporaries bound for
// one entry, under one name or another that reaches the same folder, go in their given order,
// so the last one given is the one that stays, as if they had been renamed one by one.
void RenameTogether(CDiskWorkers& workers, std::span<const Replacement> replacements,
                    std::vector<Pending>& pending) {
  std::map<std::pair<std::string, std::string>, std::vector<std::size_t>> byEntry;
  for (std::size_t i = 0; i < pending.size(); ++i) {
    if (pending[i].error != 0) continue;
    const std::string& destination = replacements[pending[i].index].destination;
    const std::string folder = FolderOf(destination);
    std::string folderId = folder;
    struct stat st {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &st) == 0)
      folderId = std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
    byEntry[{folderId, destination.substr(folder.size())}].push_back(i);
  }
  std::vector<const std::vector<std::size_t>*> groups;
  groups.reserve(byEntry.size());
  for (const auto& [entry, members] : byEntry)
    groups.push_back(&members);
  workers.Run(groups.size(), [&](std::size_t g) {
    for (const std::size_t i : *groups[g]) {
      Pending& p = pending[i];
      if (::rename(p.temp.c_str(), replacements[p.index].destination.c_str()) != 0) p.error = errno;
    }
  });
}

void FlushFolder(const std::string& folder) {
  // Makes the renames themselves durable; a folder that cannot be flushed is no reason to fail.
  UniqueFd dir(OpenRetrying(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY));
  if (dir.Valid()) ::fsync(dir.Get());
}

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

std::vector<int> ReplaceFiles(std::span<const Replacement> replacements) {
  std::vector<int> results(replacements.size(), 0);
  std::set<std::string> touchedFolders;
  CDiskWorkers workers(std::min(replacements.size(), kMaxOpenAtOnce));
  // A destination rewritten in place where no temporary can be made has no temporary to keep
  // the order of two writes to it: such a batch is prepared one by one.
  const bool inPlace =
      std::any_of(replacements.begin(), replacements.end(),
                  [](const Replacement& r) { return r.options.inPlaceWhenNoTemporary; });
  for (std::size_t start = 0; start < replacements.size(); start += kMaxOpenAtOnce) {
    const std::size_t end = std::min(replacements.size(), start + kMaxOpenAtOnce);
    std::vector<Pending> prepared(end - start);
    const auto prepare = [&](std::size_t k) {
      results[start + k] = Prepare(replacements[start + k], start + k, prepared[k]);
    };
    if (inPlace) {
      for (std::size_t k = 0; k < prepared.size(); ++k)
        prepare(k);
    } else {
      workers.Run(prepared.size(), prepare);
    }
    std::vector<Pending> pending;
    pending.reserve(prepared.size());
    for (Pending& p : prepared)
      if (p.fd.Valid()) pending.push_back(std::move(p));

    FlushTogether(workers, pending);
    RenameTogether(workers, replacements, pending);
    for (Pending& p : pending) {
      const std::string& destination = replacements[p.index].destination;
      if (p.error != 0) {
        ::unlink(p.temp.c_str());
        results[p.index] = p.error;
        continue;
      }
      touchedFolders.insert(FolderOf(destination));
    }
  }
  const std::vector<std::string> folders(touchedFolders.begin(), touchedFolders.end());
  workers.Run(folders.size(), [&](std::size_t i) { FlushFolder(folders[i]); });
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
