// Starting an outside program on POSIX: posix_spawn, a stderr pipe read with poll, waitpid.
#include "platform/Process.h"

#include "platform/ErrorLine.h"
#include "platform/ErrorNumbers.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

// How often the wait loop looks at the child between reads when the host cannot tell us the
// moment it ends (or the moment a stop is asked for); with a process descriptor and the stop's
// pipe the loop wakes at that moment instead.
constexpr std::chrono::milliseconds kPollSlice{10};
constexpr std::chrono::milliseconds kLongSlice{1000};

// Collects the first line of a byte stream and passes every byte on to our own stderr, so a
// player running from a terminal still sees everything the tool said.
class StderrReader {
public:
  explicit StderrReader(int fd) : m_fd(fd) {}
  StderrReader(const StderrReader&) = delete;
  StderrReader& operator=(const StderrReader&) = delete;
  ~StderrReader() { CloseFd(); }

  bool Open() const { return m_fd >= 0; }
  int Fd() const { return m_fd; }

  // Reads what is available now. Returns the number of bytes read; closes the pipe at its end
  // or on an error.
  std::size_t ReadAvailable() {
    if (m_fd < 0) return 0;
    char buffer[4096];
    const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) CloseFd();
      return 0;
    }
    if (n == 0) {
      CloseFd();
      return 0;
    }
    m_line.Keep(buffer, static_cast<std::size_t>(n));
    if (::write(STDERR_FILENO, buffer, static_cast<std::size_t>(n)) < 0) {
      // Our own stderr being gone is no reason to disturb the run.
    }
    return static_cast<std::size_t>(n);
  }

  void DrainRemaining() {
    std::size_t total = 0;
    while (m_fd >= 0 && total < kMaxFinalStderrDrain) {
      const std::size_t n = ReadAvailable();
      if (n == 0) break;
      total += n;
    }
  }

  std::string TakeLine() { return m_line.Take(); }

private:
  void CloseFd() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
  }

  int m_fd;
  FirstErrorLine m_line;
};

// Owns the spawn attributes and file actions for the lifetime of one start.
struct SpawnSetup {
  posix_spawnattr_t attr{};
  posix_spawn_file_actions_t actions{};
  bool attrReady = false;
  bool actionsReady = false;
  ~SpawnSetup() {
    if (actionsReady) posix_spawn_file_actions_destroy(&actions);
    if (attrReady) posix_spawnattr_destroy(&attr);
  }
};

int PrepareSpawn(SpawnSetup& setup, int stderrWriteEnd) {
  if (int e = posix_spawnattr_init(&setup.attr)) return e;
  setup.attrReady = true;
  // A process group of its own, so a time-out can kill whatever the tool started as well.
  // Signals start out as a fresh program expects them, whatever we block or ignore.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  if (int e = posix_spawnattr_setflags(&setup.attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK |
                                                        POSIX_SPAWN_SETSIGDEF)) {
    return e;
  }
  if (int e = posix_spawnattr_setpgroup(&setup.attr, 0)) return e;
  if (int e = posix_spawnattr_setsigmask(&setup.attr, &none)) return e;
  if (int e = posix_spawnattr_setsigdefault(&setup.attr, &all)) return e;

  if (int e = posix_spawn_file_actions_init(&setup.actions)) return e;
  setup.actionsReady = true;
  if (int e = posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY,
                                               0)) {
    return e;
  }
  if (int e = posix_spawn_file_actions_adddup2(&setup.actions, stderrWriteEnd, STDERR_FILENO)) {
    return e;
  }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  // Descriptors the window toolkit opened without close-on-exec stay out of the tool.
  if (int e = posix_spawn_file_actions_addclosefrom_np(&setup.actions, STDERR_FILENO + 1)) {
    return e;
  }
#endif
  return 0;
}

// A descriptor that becomes readable when the process ends (Linux 5.3 and later). Without it
// the wait could only look again after each slice, and every compile would take up to a slice
// longer than the tool itself: the tool's stderr closes just before it can be reaped.
class ProcessFd {
public:
  explicit ProcessFd(pid_t pid) {
#ifdef SYS_pidfd_open
    m_fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
#endif
  }
  ProcessFd(const ProcessFd&) = delete;
  ProcessFd& operator=(const ProcessFd&) = delete;
  ~ProcessFd() {
    if (m_fd >= 0) ::close(m_fd);
  }
  int Fd() const {
    return m_fd;
  }

private:
  int m_fd = -1;
};

// Wakes the wait when a stop is asked for from another thread: the stop's callback writes a
// byte into a pipe that the wait polls beside the program's own descriptors. Made only where a
// stop can be asked for at all; without its pipe the wait looks at the stop after each slice.
class StopWake {
public:
  explicit StopWake(const std::stop_token& stop) {
    if (!stop.stop_possible()) return;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    m_read = fds[0];
    m_write = fds[1];
    m_callback.emplace(stop, Notify{m_write});
  }
  StopWake(const StopWake&) = delete;
  StopWake& operator=(const StopWake&) = delete;
  ~StopWake() {
    // The callback's end waits for a call of it running on another thread, so the pipe it
    // writes to is closed only after.
    m_callback.reset();
    if (m_read >= 0) ::close(m_read);
    if (m_write >= 0) ::close(m_write);
  }
  int Fd() const { return m_read; }

private:
  struct Notify {
    int fd;
    void operator()() const noexcept {
      const char byte = 1;
      if (::write(fd, &byte, 1) < 0) {
        // A full pipe has a byte in it already; the wait wakes either way.
      }
    }
  };
  int m_read = -1;
  int m_write = -1;
  std::optional<std::stop_callback<Notify>> m_callback;
};

int ExitStatusOf(int waitStatus) {
  return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
}

// Waits for `pid` without a time limit; used only after it was killed.
int ReapBlocking(pid_t pid, int& waitStatus) {
  for (;;) {
    if (::waitpid(pid, &waitStatus, 0) == pid) return 0;
    if (errno != EINTR) return errno;
  }
}

// Ends the program and whatever it started, and reaps it: on the time limit or a stop.
void KillAndReap(pid_t pid, ProgramRun& run) {
  ::kill(-pid, SIGKILL);
  ::kill(pid, SIGKILL); // in case the group was already left by the program itself
  int waitStatus = 0;
  if (const int e = ReapBlocking(pid, waitStatus)) run.error = ErrorFromNumber(e);
  run.exitStatus = -1;
}

} // namespace

ProgramRun RunProgramHidden(const std::vector<std::string>& argv,
                            std::chrono::milliseconds timeLimit, std::stop_token stop) {
  ProgramRun run;
  if (argv.empty() || argv[0].empty()) {
    run.error = ErrorFromNumber(ENOENT);
    return run;
  }
  if (stop.stop_requested()) {
    run.stopped = true;
    return run;
  }

  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    run.error = ErrorFromNumber(errno);
    return run;
  }
  StderrReader reader(fds[0]);
  int writeEnd = fds[1];

  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const auto& a : argv)
    args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  pid_t pid = -1;
  int spawnError;
  {
    SpawnSetup setup;
    spawnError = PrepareSpawn(setup, writeEnd);
    if (spawnError == 0) {
      spawnError = posix_spawn(&pid, args[0], &setup.actions, &setup.attr, args.data(), environ);
    }
  }
  // Our copy of the write end must go, or the pipe never reports its end.
  ::close(writeEnd);
  if (spawnError != 0) {
    run.error = ErrorFromNumber(spawnError);
    return run;
  }
  run.started = true;
  ::fcntl(reader.Fd(), F_SETFL, ::fcntl(reader.Fd(), F_GETFL) | O_NONBLOCK);

  const ProcessFd processFd(pid);
  const StopWake stopWake(stop);
  const auto start = std::chrono::steady_clock::now();
  int waitStatus = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid, &waitStatus, WNOHANG);
    if (done == pid) {
      run.exitStatus = ExitStatusOf(waitStatus);
      break;
    }
    if (done < 0 && errno != EINTR) {
      // Someone else reaped it; it has ended, but how is unknown.
      run.error = ErrorFromNumber(errno);
      break;
    }
    if (stop.stop_requested()) {
      KillAndReap(pid, run);
      run.stopped = true;
      break;
    }
    // Compared in whole milliseconds, so a limit of milliseconds::max() means "no limit"
    // without overflowing a finer clock.
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    if (elapsed >= timeLimit) {
      KillAndReap(pid, run);
      run.timedOut = true;
      break;
    }
    // Woken at once by the program's end and by a stop, the wait may sleep long.
    const bool wokenAtOnce = processFd.Fd() >= 0 && (!stop.stop_possible() || stopWake.Fd() >= 0);
    const auto slice = wokenAtOnce ? kLongSlice : kPollSlice;
    const auto wait = std::min<std::chrono::milliseconds>(slice, timeLimit - elapsed);
    pollfd pfds[3];
    nfds_t count = 0;
    if (reader.Open()) pfds[count++] = {.fd = reader.Fd(), .events = POLLIN, .revents = 0};
    if (processFd.Fd() >= 0) pfds[count++] = {.fd = processFd.Fd(), .events = POLLIN, .revents = 0};
    if (stopWake.Fd() >= 0) pfds[count++] = {.fd = stopWake.Fd(), .events = POLLIN, .revents = 0};
    const int ready = ::poll(count ? pfds : nullptr, count, static_cast<int>(wait.count()));
    if (ready > 0 && reader.Open() && pfds[0].revents != 0) reader.ReadAvailable();
  }
  reader.DrainRemaining();
  run.errorLine = reader.TakeLine();
  return run;
}

void IgnoreBrokenPipes() {
  ::signal(SIGPIPE, SIG_IGN);
}

} // namespace platform
