// A program with an ordinary narrow main(), as zavex-convert has: writes the arguments that
// platform::ProgramArguments gives it after the first (a file name), one per line, to that
// file, and exits with 0.
#include "platform/Arguments.h"

#include <cstdio>
#include <string>
#include <vector>

#include <windows.h>

int main(int argc, char** argv) {
  const std::vector<std::string> arguments = platform::ProgramArguments(argc, argv);
  if (arguments.size() < 2) return 100;
  const std::string& name = arguments[1];
  const int n =
      ::MultiByteToWideChar(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), wide.data(), n);
  FILE* file = _wfopen(wide.c_str(), L"wb");
  if (file == nullptr) return 101;
  for (std::size_t i = 2; i < arguments.size(); ++i)
    std::fprintf(file, "%s\n", arguments[i].c_str());
  std::fclose(file);
  return 0;
}
