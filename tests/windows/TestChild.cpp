// A small program for the tests of RunProgramHidden, in three modes:
//   args FILE ARG...        writes each ARG as UTF-8, one per line, to FILE, and exits with 0
//   exit CODE LINE...       writes the LINEs to standard error and exits with CODE
//   hang MARK [GRANDMARK]   creates MARK and keeps it open, unshared, then never ends; with
//                           GRANDMARK it first starts itself as "hang GRANDMARK"
// The open, unshared mark tells the test whether the process is still alive: only once it has
// ended can the mark be opened again.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

std::string Utf8(const wchar_t* wide) {
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(n > 0 ? n - 1 : 0), '\0');
  if (n > 1) ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), n, nullptr, nullptr);
  return text;
}

[[noreturn]] void Hang(const wchar_t* self, const wchar_t* mark, const wchar_t* grandMark) {
  if (grandMark != nullptr) {
    std::wstring line = L"\"" + std::wstring(self) + L"\" hang \"" + grandMark + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (::CreateProcessW(self, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                         &process)) {
      ::CloseHandle(process.hThread);
      ::CloseHandle(process.hProcess);
    }
  }
  // Kept open on purpose until the process is killed.
  (void)::CreateFileW(mark, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  for (;;)
    ::Sleep(1000);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return 100;
  const std::wstring mode = argv[1];
  if (mode == L"args") {
    FILE* file = _wfopen(argv[2], L"wb");
    if (file == nullptr) return 101;
    for (int i = 3; i < argc; ++i)
      std::fprintf(file, "%s\n", Utf8(argv[i]).c_str());
    std::fclose(file);
    return 0;
  }
  if (mode == L"exit") {
    for (int i = 3; i < argc; ++i)
      std::fprintf(stderr, "%s\n", Utf8(argv[i]).c_str());
    return static_cast<int>(std::wcstol(argv[2], nullptr, 10));
  }
  if (mode == L"hang") Hang(argv[0], argv[2], argc > 3 ? argv[3] : nullptr);
  return 102;
}
