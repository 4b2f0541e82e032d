// Collections at several sizes for the benchmarks, and the floors of listing them.
#include "bench/Collections.h"

#include "bench/BenchSupport.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <array>

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace bench {

namespace {

bool HasSuffixNoCase(const char* name, const char* suffix) {
  const std::size_t n = std::strlen(name), s = std::strlen(suffix);
  return n >= s && ::strcasecmp(name + n - s, suffix) == 0;
}

} // namespace

void WriteSprayFolder(const std::string& folder, int scale, std::uint32_t seed) {
  // Players' collections mix the letter case of extensions too.
  const struct {
    const char* extension;
    int perScale;
  } kinds[] = {{"bmp", 4500}, {"BMP", 500}, {"wad", 4500},
               {"WAD", 500},  {"txt", 600}, {"jpg", 400}};
  std::uint32_t kindSeed = seed * 16;
  for (const auto& kind : kinds)
    WriteNamedFiles(folder, kind.perScale * scale, kind.extension, ++kindSeed);
  for (const char* subfolder : {"Clan", "Misc", "Old", "Funny", "2004"})
    fs::create_directories(fs::path(folder) / subfolder);
}

void WriteScaledHalfLife(const std::string& folder, int scale) {
  WriteHalfLifeFolder(folder, kHalfLifeModsPerScale * scale, kOtherFoldersPerScale * scale);
}

std::string Count(long long n) {
  std::string digits = std::to_string(n);
  for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

std::size_t ScanAndSortSprays(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return 0;
  while (const dirent* entry = ::readdir(dir)) {
    if (entry->d_type == DT_REG &&
        (HasSuffixNoCase(entry->d_name, ".bmp") || HasSuffixNoCase(entry->d_name, ".wad")))
      names.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  // The sort compares each name's first eight letters, lower-cased and packed into one number,
  // kept beside the name: almost every comparison ends there, and only names alike in all
  // eight are compared whole. A plain sort of the strings would reach into each name's memory
  // at every step, which the program's own sort does not do either.
  struct Record {
    std::uint64_t head;
    const std::string* name;
  };
  std::vector<Record> records;
  records.reserve(names.size());
  for (const std::string& name : names) {
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < 8; ++i) {
      const auto c = static_cast<unsigned char>(i < name.size() ? name[i] : 0);
      head = head << 8 | static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    records.push_back({head, &name});
  }
  std::stable_sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
    if (a.head != b.head) return a.head < b.head;
    return ::strcasecmp(a.name->c_str(), b.name->c_str()) < 0;
  });
  benchmark::DoNotOptimize(records.data());
  return records.size();
}

void ReadSmallFileBare(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  std::array<char, 16 * 1024> buffer{};
  benchmark::DoNotOptimize(::read(fd, buffer.data(), buffer.size()));
  ::close(fd);
}

int ScanMods(const std::string& halfLifeFolder) {
  int mods = 0;
  DIR* dir = ::opendir(halfLifeFolder.c_str());
  if (dir == nullptr) return 0;
  while (const dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    const std::string clientFolder = halfLifeFolder + "/" + entry->d_name + "/cl_dlls";
    struct stat st {};
    if (::stat(clientFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
    ++mods;
    // The mod's game name: one small read of its liblist.gam, when it has one.
    ReadSmallFileBare(halfLifeFolder + "/" + entry->d_name + "/liblist.gam");
  }
  ::closedir(dir);
  return mods;
}

} // namespace bench
