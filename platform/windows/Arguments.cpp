// The program's arguments on Windows, from the UTF-16 command line.
#include "platform/Arguments.h"

#include "platform/windows/WinText.h"

#include <shellapi.h>

namespace platform {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  // CommandLineToArgvW splits the line by the C runtime's own rules, so the count and the
  // cuts are those of argv; only the letters come out whole.
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr || count != argc) {
    if (wide != nullptr) ::LocalFree(wide);
    return std::vector<std::string>(argv, argv + argc);
  }
  std::vector<std::string> arguments;
  arguments.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    arguments.push_back(windows::Narrow(wide[i]));
  ::LocalFree(wide);
  return arguments;
}

} // namespace platform
