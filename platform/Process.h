// Starting an outside program without a shell or window and waiting for it to end.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace platform {

struct ProgramRun {
  bool started = false;  // false: the program could not be started at all
  int error = 0;         // the host's error number when not started (ENOENT, EACCES, ...)
  bool timedOut = false; // the time limit passed; the program was killed
  int exitStatus = -1;   // its exit code; -1 when it ended by a signal or was killed
  std::string errorLine; // the first line it wrote to standard error, without the line end
};

// Runs argv[0], a full path, with the arguments argv[1..]: no shell and no search of PATH, so
// spaces and quotes in the arguments reach the program unchanged. Standard input is /dev/null;
// standard output is shared with ours; standard error is passed on to ours while its first
// line is kept for the caller. Waits until the program ends or `timeLimit` has passed; on the
// limit the program and everything it started are killed and reaped.
ProgramRun RunProgramHidden(const std::vector<std::string>& argv,
                            std::chrono::milliseconds timeLimit);

// Called once at start-up. When our own standard error has gone (started through a pipe whose
// reader has ended), passing a tool's complaint on would otherwise kill the whole program, and
// its settings with it; writes to a broken pipe then merely fail. Programs we start get the
// default back.
void IgnoreBrokenPipes();

} // namespace platform
