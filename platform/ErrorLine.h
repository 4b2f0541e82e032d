// The first line a started program writes to its standard error, as RunProgramHidden keeps it
// for the caller. Both hosts' Process.cpp read the pipe their own way and hand each piece here.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// Whatever is still in the stderr pipe after the program ended is read up to this much; a
// grandchild that keeps writing must not keep the wait going.
inline constexpr std::size_t kMaxFinalStderrDrain = 256 * 1024;

class FirstErrorLine {
public:
  // How much of the first line is kept: enough for any sensible one-line complaint, bounded so
  // a tool that writes megabytes without a line break cannot grow our memory.
  static constexpr std::size_t kMaxBytes = 1024;

  // Takes the next piece of the stream, as it came from one read: a line may end in any piece.
  void Keep(const char* data, std::size_t size);

  // The line without its line end (LF or CR LF); what came after it is never kept.
  std::string Take();

private:
  std::string m_line;
  bool m_done = false;
};

} // namespace platform
