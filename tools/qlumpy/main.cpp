// qlumpy: builds a one-texture WAD3 file from an 8-bit bitmap, as told by a small script.
//
//   qlumpy SCRIPT
//
// Exit status 0 only when the destination WAD was written whole; otherwise one line
// "qlumpy: <reason>" on standard error, status 1, and the destination left as it was.

#include "tools/qlumpy/Script.h"
#include "wad/SprayBitmap.h"
#include "wad/Wad.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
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

std::vector<std::uint8_t> ReadWholeFile(const fs::path& path, std::uintmax_t limit,
                                        const std::string& what) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec))
    throw Failure{"cannot find the " + what + " " + Display(path)};
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) throw Failure{"cannot read the " + what + " " + Display(path)};
  if (size > limit) throw Failure{"the " + what + " " + Display(path) + " is too large"};
  std::ifstream file(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (!file ||
      !file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    throw Failure{"cannot read the " + what + " " + Display(path)};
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
  if (fs::equivalent(a, b, ec) && !ec) return true;
  const fs::path ca = fs::weakly_canonical(a, ec);
  if (ec) return false;
  const fs::path cb = fs::weakly_canonical(b, ec);
  return !ec && ca == cb;
}

// Removes the temporary file unless it has been renamed into place.
class TemporaryFile {
public:
  explicit TemporaryFile(const fs::path& destination) {
    fs::path folder = destination.parent_path();
    if (folder.empty()) folder = ".";
    std::random_device random;
    for (int attempt = 0; attempt < 16 && !file_; ++attempt) {
      char suffix[32];
      std::snprintf(suffix, sizeof suffix, ".qlumpy-%08x.tmp", static_cast<unsigned>(random()));
      path_ = folder / destination.filename();
      path_ += suffix;
      // "x": create exclusively, so an existing file of that name is never overwritten.
#ifdef _WIN32
      file_ = _wfopen(path_.c_str(), L"wbx");
#else
      file_ = std::fopen(path_.c_str(), "wbx");
#endif
    }
    if (!file_)
      throw Failure{"cannot create a temporary file in " + Display(folder) + ": " +
                    std::generic_category().message(errno)};
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (file_) std::fclose(file_);
    if (!path_.empty()) {
      std::error_code ec;
      fs::remove(path_, ec);
    }
  }

  void Write(const std::vector<std::uint8_t>& bytes) {
    // The first error number is the reason the player needs ("No space left on device").
    int error = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) error = errno;
    if (std::fflush(file_) != 0 && error == 0) error = errno;
    if (std::fclose(file_) != 0 && error == 0) error = errno;
    file_ = nullptr;
    if (error != 0)
      throw Failure{"cannot write " + Display(path_) + ": " +
                    std::generic_category().message(error)};
  }

  // Replaces the destination in one step, so readers see the old WAD or the new one, never
  // a part of either.
  void RenameTo(const fs::path& destination) {
    std::error_code ec;
    fs::rename(path_, destination, ec);
    if (ec) throw Failure{"cannot replace " + Display(destination) + ": " + ec.message()};
    path_.clear();
  }

private:
  fs::path path_;
  std::FILE* file_ = nullptr;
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
  if (SameFile(bitmapPath, destination))
    throw Failure{"$loadbmp and $DEST name the same file " + Display(bitmapPath)};
  std::error_code ec;
  if (fs::is_directory(destination, ec))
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

} // namespace

int main(int argc, char** argv) {
  try {
    if (argc != 2) throw Failure{"usage: qlumpy SCRIPT"};
    Run(fs::path(argv[1]));
    return 0;
  } catch (const Failure& failure) {
    std::cerr << "qlumpy: " << failure.message << '\n';
  } catch (const std::exception& e) {
    std::cerr << "qlumpy: " << e.what() << '\n';
  }
  return 1;
}
