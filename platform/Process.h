// Starting an outside program without a shell or window and waiting for it to end.
#pragma once

#include <chrono>
#include <stop_token>
#include <string>
#include <system_error>
#include <vector>

namespace platform {

struct ProgramRun {
  bool started = false;    // false: the program could not be started at all
  std::error_code error{}; // why it was not started (no_such_file_or_directory, ...)
  bool timedOut = false;   // the time limit passed; the program was killed
  bool stopped = false;    // a stop was asked for: the program was killed, or never started
  int exitStatus = -1;     // its exit code; -1 when it ended by a signal or was killed
  std::string errorLine;   // the first line it wrote to standard error, without the line end
};

// Runs argv[0], a full path, with the arguments argv[1..]: no shell and no search of PATH, so
// spaces and quotes in the arguments reach the program unchanged. Standard input is /dev/null;
// standard output is shared with ours; standard error is passed on to ours while its first
// line is kept for the caller. Waits until the program ends or `timeLimit` has passed; on the
// limit the program and everything it started are killed and reaped. A stop asked for through
// `stop`, from any thread, does the same at once and sets `stopped`; asked for before the call,
// nothing is started.
ProgramRun RunProgramHidden(const std::vector<std::string>& argv,
                            std::chrono::milliseconds timeLimit, std::stop_token stop = {});

// Called once at start-up. When our own standard error has gone (started through a pipe whose
// reader has ended), passing a tool's complaint on would otherwise kill the whole program, and
// its settings with it; writes to a broken pipe then merely fail. Programs we start get the
// default back.
void IgnoreBrokenPipes();

} // namespace platform
