// Starting an outside program on the Win32 API: CreateProcessW inside a job object, so that a
// time-out or a stop ends the tool and everything it started; its standard error read from a
// pipe.
#include "platform/Process.h"

#include "platform/ErrorLine.h"
#include "platform/ErrorNumbers.h"

#include "platform/windows/WinText.h"

#include <algorithm>
#include <cerrno>
#include <optional>

namespace platform {

using namespace windows;

namespace {

// How often the wait looks into the stderr pipe while the program runs. The end of the
// program itself wakes the wait at once.
constexpr DWORD kPipeSliceMs = 10;

// One argument as the C runtime's command-line parser (CommandLineToArgvW's rules) reads it
// back: quoted when it holds a space, a tab or a quote or is empty; backslashes doubled only
// before a quote.
void AppendQuoted(std::wstring& line, const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += arg;
    return;
  }
  line += L'"';
  std::size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"')
      line.append(backslashes * 2 + 1, L'\\');
    else
      line.append(backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

// Collects the first line of the tool's stderr and passes every byte on to our own, so that a
// player running from a console still sees everything the tool said.
class StderrReader {
public:
  explicit StderrReader(HANDLE pipe) : m_pipe(pipe) {}

  bool Open() const { return m_pipe.Valid(); }

  // Reads what the pipe holds now, without waiting. The number of bytes read.
  std::size_t ReadAvailable() {
    if (!m_pipe.Valid()) return 0;
    DWORD available = 0;
    if (!::PeekNamedPipe(m_pipe.Get(), nullptr, 0, nullptr, &available, nullptr)) {
      m_pipe.Reset(); // the write end is closed: everything has been read
      return 0;
    }
    if (available == 0) return 0;
    char buffer[4096];
    DWORD n = 0;
    if (!::ReadFile(m_pipe.Get(), buffer, std::min<DWORD>(available, sizeof buffer), &n, nullptr)) {
      m_pipe.Reset();
      return 0;
    }
    m_line.Keep(buffer, n);
    const HANDLE ours = ::GetStdHandle(STD_ERROR_HANDLE);
    DWORD written = 0;
    if (ours != nullptr && ours != INVALID_HANDLE_VALUE) {
      // Our own stderr being gone is no reason to disturb the run.
      (void)::WriteFile(ours, buffer, n, &written, nullptr);
    }
    return n;
  }

  void DrainRemaining() {
    std::size_t total = 0;
    while (m_pipe.Valid() && total < kMaxFinalStderrDrain) {
      const std::size_t n = ReadAvailable();
      if (n == 0) break;
      total += n;
    }
  }

  std::string TakeLine() { return m_line.Take(); }

private:
  UniqueHandle m_pipe;
  FirstErrorLine m_line;
};

// An inheritable handle for the child's standard handle: a copy of ours, or of NUL when we
// have none (a program started without a console).
UniqueHandle InheritableCopy(HANDLE ours) {
  HANDLE copy = nullptr;
  if (ours != nullptr && ours != INVALID_HANDLE_VALUE &&
      ::DuplicateHandle(::GetCurrentProcess(), ours, ::GetCurrentProcess(), &copy, 0, TRUE,
                        DUPLICATE_SAME_ACCESS))
    return UniqueHandle(copy);
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return UniqueHandle(::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0,
                                    nullptr));
}

// Only the three standard handles reach the tool, not whatever else of ours is inheritable.
class HandleList {
public:
  explicit HandleList(std::initializer_list<HANDLE> handles) : m_handles(handles) {
    SIZE_T size = 0;
    ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    m_storage.resize(size);
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(m_storage.data());
    if (size == 0 || !::InitializeProcThreadAttributeList(list, 1, 0, &size)) return;
    m_list = list;
    if (!::UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, m_handles.data(),
                                     m_handles.size() * sizeof(HANDLE), nullptr, nullptr)) {
      ::DeleteProcThreadAttributeList(list);
      m_list = nullptr;
    }
  }
  HandleList(const HandleList&) = delete;
  HandleList& operator=(const HandleList&) = delete;
  ~HandleList() {
    if (m_list != nullptr) ::DeleteProcThreadAttributeList(m_list);
  }
  LPPROC_THREAD_ATTRIBUTE_LIST Get() const { return m_list; }

private:
  std::vector<HANDLE> m_handles;
  std::vector<unsigned char> m_storage;
  LPPROC_THREAD_ATTRIBUTE_LIST m_list = nullptr;
};

// Wakes the wait when a stop is asked for from another thread: the stop's callback sets an
// event that the wait waits on beside the program. Made only where a stop can be asked for at
// all; without its event the wait looks at the stop after each slice.
class StopWake {
public:
  explicit StopWake(const std::stop_token& stop) {
    if (!stop.stop_possible()) return;
    m_event = UniqueHandle(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (m_event.Valid()) m_callback.emplace(stop, Notify{m_event.Get()});
  }
  StopWake(const StopWake&) = delete;
  StopWake& operator=(const StopWake&) = delete;
  ~StopWake() {
    // The callback's end waits for a call of it running on another thread, so the event it
    // sets is closed only after.
    m_callback.reset();
  }
  HANDLE Event() const { return m_event.Valid() ? m_event.Get() : nullptr; }

private:
  struct Notify {
    HANDLE event;
    void operator()() const noexcept { ::SetEvent(event); }
  };
  UniqueHandle m_event{nullptr};
  std::optional<std::stop_callback<Notify>> m_callback;
};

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
  // The program is named by its full path and never looked up elsewhere: CreateProcessW would
  // otherwise try the current folder and PATH, and add ".exe" to a name without it.
  std::wstring program = Widen(argv[0]);
  for (wchar_t& c : program)
    if (c == L'/') c = L'\\';
  {
    DWORD attributes = 0;
    if (const int error = FollowedAttributes(HostPath(argv[0]), attributes)) {
      run.error = ErrorFromNumber(error);
      return run;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      run.error = ErrorFromNumber(EACCES);
      return run;
    }
  }
  std::wstring commandLine;
  AppendQuoted(commandLine, program);
  for (std::size_t i = 1; i < argv.size(); ++i) {
    commandLine += L' ';
    AppendQuoted(commandLine, Widen(argv[i]));
  }

  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!::CreatePipe(&readEnd, &writeEnd, &inherit, 64 * 1024)) {
    run.error = ErrorFromNumber(LastErrno());
    return run;
  }
  // Our end stays ours; the child gets only the write end.
  ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  StderrReader reader(readEnd);
  UniqueHandle childStderr(writeEnd);
  const UniqueHandle childStdin = [&] {
    return UniqueHandle(::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      &inherit, OPEN_EXISTING, 0, nullptr));
  }();
  const UniqueHandle childStdout = InheritableCopy(::GetStdHandle(STD_OUTPUT_HANDLE));

  // The job ends with its last handle, ours: whatever happens to us, the tool and its children
  // do not outlive the run.
  UniqueHandle job(::CreateJobObjectW(nullptr, nullptr));
  if (job.Valid()) {
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    ::SetInformationJobObject(job.Get(), JobObjectExtendedLimitInformation, &limits, sizeof limits);
  }

  const HandleList handles{childStdin.Get(), childStdout.Get(), childStderr.Get()};
  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  startup.StartupInfo.hStdInput = childStdin.Get();
  startup.StartupInfo.hStdOutput = childStdout.Get();
  startup.StartupInfo.hStdError = childStderr.Get();
  startup.lpAttributeList = handles.Get();
  DWORD flags = CREATE_NO_WINDOW | CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT;
  if (handles.Get() != nullptr) flags |= EXTENDED_STARTUPINFO_PRESENT;
  PROCESS_INFORMATION process{};
  const BOOL started = ::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                        flags, nullptr, nullptr, &startup.StartupInfo, &process);
  // Our copy of the write end must go, or the pipe never reports its end.
  childStderr.Reset();
  if (!started) {
    run.error = ErrorFromNumber(LastErrno());
    return run;
  }
  run.started = true;
  const UniqueHandle processHandle(process.hProcess);
  const UniqueHandle threadHandle(process.hThread);
  // Put in the job before it runs a single instruction, so that nothing it starts escapes.
  const bool inJob = job.Valid() && ::AssignProcessToJobObject(job.Get(), processHandle.Get());
  ::ResumeThread(threadHandle.Get());

  // Ends the tool and whatever it started, and waits until it has: on the limit or a stop.
  const auto end = [&] {
    if (inJob) ::TerminateJobObject(job.Get(), 1);
    ::TerminateProcess(processHandle.Get(), 1);
    ::WaitForSingleObject(processHandle.Get(), INFINITE);
    run.exitStatus = -1;
  };
  const StopWake stopWake(stop);
  const HANDLE waited[] = {processHandle.Get(), stopWake.Event()};
  const DWORD waitedCount = stopWake.Event() != nullptr ? 2 : 1;
  // Without the stop's event only a slice at a time, so that a stop is seen soon.
  const bool wokenAtOnce = !stop.stop_possible() || waitedCount == 2;
  const ULONGLONG start = ::GetTickCount64();
  // A limit already past (zero or less) ends the program at once, as on POSIX.
  const auto limitMs =
      static_cast<ULONGLONG>(std::max<std::chrono::milliseconds::rep>(timeLimit.count(), 0));
  for (;;) {
    if (stop.stop_requested()) {
      end();
      run.stopped = true;
      break;
    }
    const ULONGLONG elapsed = ::GetTickCount64() - start;
    if (elapsed >= limitMs) {
      end();
      run.timedOut = true;
      break;
    }
    const DWORD slice = reader.Open() || !wokenAtOnce ? kPipeSliceMs : 1000;
    const DWORD wait = static_cast<DWORD>(std::min<ULONGLONG>(slice, limitMs - elapsed));
    const DWORD woke = ::WaitForMultipleObjects(waitedCount, waited, FALSE, wait);
    reader.ReadAvailable();
    if (woke == WAIT_OBJECT_0) {
      DWORD code = 0;
      if (::GetExitCodeProcess(processHandle.Get(), &code))
        run.exitStatus = static_cast<int>(code);
      else
        run.error = ErrorFromNumber(LastErrno());
      break;
    }
    if (woke == WAIT_FAILED) {
      run.error = ErrorFromNumber(LastErrno());
      break;
    }
  }
  reader.DrainRemaining();
  run.errorLine = reader.TakeLine();
  return run;
}

void IgnoreBrokenPipes() {
  // Windows has no signal for a write to a closed pipe: the write merely fails.
}

} // namespace platform
