// qlumpy: builds a one-texture WAD3 file from an 8-bit bitmap, as told by a small script.
//
//   qlumpy SCRIPT
//
// Exit status 0 only when the destination WAD was written whole; otherwise one line
// "qlumpy: <reason>" on standard error, status 1, and the destination left as it was.

#include "tools/qlumpy/Script.h"
#include "wad/SprayBitmap.h"
#include "wad/Wad.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A script is a handful of short lines; anything much larger is not one.
constexpr std::uintmax_t kMaxScriptBytes = 1u << 20;
// Comfortably above the largest bitmap the decoder reads (4096 x 4096 plus headers and RLE
// overhead), so reading never pulls in an arbitrary huge file.
constexpr std::uintmax_t kMaxBitmapBytes = 64u << 20;

struct Failure {
  std::string message;
};

fs::path PathFromUtf8(const std::string& text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}

// Quoted for messages; control characters are masked so an odd path cannot break the
// one-line error report.
std::string Display(const fs::path& path) {
  std::string shown = "\"";
  for (const char8_t c : path.u8string())
    shown.push_back(c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c));
  return shown + "\"";
}

#ifdef _WIN32
// The form of `path` the wide API takes at any length: absolute, with backslashes and \\?\ in
// front (\\?\UNC\ for a share). A mod folder can lie deeper than MAX_PATH (260 characters), which
// the plain form cannot reach. A device path, and one in the long form already, stay as they
// are; messages keep showing the path as it was given. (The tool links no host layer, whose
// own long form carries Qt in with it, so it keeps this one of its own.)
fs::path HostPath(const fs::path& path) {
  if (path.empty()) return path;
  std::error_code ec;
  // The long form is taken literally, so "." and ".." are resolved here, as the plain form
  // would have them resolved by the host.
  std::wstring text = fs::absolute(path, ec).lexically_normal().native();
  if (ec) return path;
  std::replace(text.begin(), text.end(), L'/', L'\\');
  if (text.starts_with(LR"(\\?\)") || text.starts_with(LR"(\\.\)")) return text;
  if (text.starts_with(LR"(\\)")) return LR"(\\?\UNC\)" + text.substr(2);
  return LR"(\\?\)" + text;
}
#else
// POSIX hosts take a path of any length as it is.
const fs::path& HostPath(const fs::path& path) {
  return path;
}
#endif

// The tool runs once per spray and compiles one in well under a millisecond, so what it does
// before and around that counts: files are read with C stdio (a C++ stream would set up the
// whole locale first), and the regular-file test is the one look at the file before it is
// opened.
std::vector<std::uint8_t> ReadWholeFile(const fs::path& path, std::uintmax_t limit,
                                        const std::string& what) {
  const fs::path host = HostPath(path);
  std::error_code ec;
  if (!fs::is_regular_file(fs::status(host, ec)))
    throw Failure{"cannot find the " + what + " " + Display(path)};
#ifdef _WIN32
  std::FILE* file = _wfopen(host.c_str(), L"rb");
#else
  std::FILE* file = std::fopen(host.c_str(), "rb");
#endif
  if (file == nullptr) throw Failure{"cannot read the " + what + " " + Display(path)};
  // Read straight into the result, which grows as the file turns out larger: a spray's
  // bitmap fits the first step.
  std::vector<std::uint8_t> bytes;
  std::size_t held = 0;
  bool failed = false;
  for (std::size_t step = 16 * 1024;; step *= 2) {
    bytes.resize(held + step);
    const std::size_t n = std::fread(bytes.data() + held, 1, step, file);
    held += n;
    if (held > limit) {
      std::fclose(file);
      throw Failure{"the " + what + " " + Display(path) + " is too large"};
    }
    if (n < step) {
      failed = std::ferror(file) != 0;
      break;
    }
  }
  bytes.resize(held);
  std::fclose(file);
  if (failed) throw Failure{"cannot read the " + what + " " + Display(path)};
  return bytes;
}

bool HasWadExtension(const fs::path& path) {
  std::string ext;
  for (const char8_t c : path.extension().u8string())
    ext.push_back(static_cast<char>(c >= u8'A' && c <= u8'Z' ? c - u8'A' + u8'a' : c));
  return ext == ".wad";
}

// True when both paths name the same file, whether or not the destination exists yet.
bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  const bool same = fs::equivalent(a, b, ec);
  // Where both exist their device and inode have answered; only a path to nothing is compared
  // by its spelling, resolved as far as it exists.
  if (!ec) return same;
  const fs::path ca = fs::weakly_canonical(a, ec);
  if (ec) return false;
  const fs::path cb = fs::weakly_canonical(b, ec);
  return !ec && ca == cb;
}

// SplitMix64: a well-mixed number from each step of `state`.
std::uint64_t NextNameNumber(std::uint64_t& state) {
  std::uint64_t z = state += 0x9E3779B97F4A7C15u;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

// Removes the temporary file unless it has been renamed into place.
class TemporaryFile {
public:
  explicit TemporaryFile(const fs::path& destination) {
    fs::path folder = destination.parent_path();
    if (folder.empty()) folder = ".";
    // The name need not be secret, only unlikely to be taken, since it is created exclusively
    // and another is tried when it is: the clock and where this process's stack lies (which
    // differs from run to run) are enough, without the system's random source.
    std::uint64_t seed =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        reinterpret_cast<std::uintptr_t>(&folder);
    for (int attempt = 0; attempt < 16 && !m_file; ++attempt) {
      char suffix[32];
      std::snprintf(suffix, sizeof suffix, ".qlumpy-%08x.tmp",
                    static_cast<unsigned>(NextNameNumber(seed)));
      m_shown = folder / destination.filename();
      m_shown += suffix;
      m_path = HostPath(m_shown);
      // "x": create exclusively, so an existing file of that name is never overwritten.
#ifdef _WIN32
      m_file = _wfopen(m_path.c_str(), L"wbx");
#else
      m_file = std::fopen(m_path.c_str(), "wbx");
#endif
    }
    if (!m_file)
      throw Failure{"cannot create a temporary file in " + Display(folder) + ": " +
                    std::generic_category().message(errno)};
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (m_file) std::fclose(m_file);
    if (!m_path.empty()) {
      std::error_code ec;
      fs::remove(m_path, ec);
    }
  }

  void Write(const std::vector<std::uint8_t>& bytes) {
    // The first error number is the reason the player needs ("No space left on device").
    int error = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size()) error = errno;
    if (std::fflush(m_file) != 0 && error == 0) error = errno;
    if (std::fclose(m_file) != 0 && error == 0) error = errno;
    m_file = nullptr;
    if (error != 0)
      throw Failure{"cannot write " + Display(m_shown) + ": " +
                    std::generic_category().message(error)};
  }

  // Replaces the destination in one step, so readers see the old WAD or the new one, never
  // a part of either.
  void RenameTo(const fs::path& destination) {
    std::error_code ec;
    fs::rename(m_path, HostPath(destination), ec);
    if (ec) throw Failure{"cannot replace " + Display(destination) + ": " + ec.message()};
    m_path.clear();
  }

private:
  fs::path m_shown; // as the messages name it
  fs::path m_path;  // as the host opens it
  std::FILE* m_file = nullptr;
};

void Run(const fs::path& scriptPath) {
  const std::vector<std::uint8_t> scriptBytes =
      ReadWholeFile(scriptPath, kMaxScriptBytes, "script file");
  const qlumpy::ScriptResult parsed = qlumpy::ParseScript(
      std::string_view(reinterpret_cast<const char*>(scriptBytes.data()), scriptBytes.size()));
  if (!parsed.script) throw Failure{Display(scriptPath) + ": " + parsed.error};
  const qlumpy::Script& script = *parsed.script;

  const fs::path destination = PathFromUtf8(script.destination);
  const fs::path bitmapPath = PathFromUtf8(script.bitmap);
  // Reading a WAD as the bitmap, or writing over the bitmap, is always a mix-up of the two
  // paths; refuse it before anything is touched.
  if (HasWadExtension(bitmapPath))
    // Zavex passes on this line to the player (Compile To Wad of a WAD spray), so it says
    // what is wrong in their terms, not the script's.
    throw Failure{Display(bitmapPath) + " is a WAD file already; only bitmaps can be compiled"};
  if (SameFile(HostPath(bitmapPath), HostPath(destination)))
    throw Failure{"$loadbmp and $DEST name the same file " + Display(bitmapPath)};
  std::error_code ec;
  if (fs::is_directory(HostPath(destination), ec))
    throw Failure{"$DEST names a folder " + Display(destination)};

  const std::vector<std::uint8_t> bitmapBytes =
      ReadWholeFile(bitmapPath, kMaxBitmapBytes, "bitmap");
  wad::Bitmap8Result loaded = wad::LoadBitmap8(bitmapBytes);
  if (!loaded.bitmap) throw Failure{Display(bitmapPath) + ": " + loaded.error};

  const std::vector<std::uint8_t> wad = wad::BuildMiptexWad(script.lumpName, *loaded.bitmap);
  TemporaryFile temporary(destination);
  temporary.Write(wad);
  temporary.RenameTo(destination);
}

// The one line on standard error, through C stdio: the tool has no C++ stream to set up.
void Complain(const std::string& message) {
  const std::string line = "qlumpy: " + message + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace

#ifdef _WIN32
// Windows gives the narrow argv in the system's code page, which loses every letter outside it
// (a Cyrillic folder on a Western system): there the tool takes its arguments in UTF-16.
int wmain(int argc, wchar_t** argv) {
#else
int main(int argc, char** argv) {
#endif
  try {
    if (argc != 2) throw Failure{"usage: qlumpy SCRIPT"};
    Run(fs::path(argv[1]));
    return 0;
  } catch (const Failure& failure) {
    Complain(failure.message);
  } catch (const std::exception& e) {
    Complain(e.what());
  }
  return 1;
}
