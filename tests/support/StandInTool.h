// Shell scripts that stand in for qlumpy in tests: one that writes a WAD naming the bitmap it
// was given and notes every run, and any other script a test needs.
#pragma once

#include "tests/support/SprayWad.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testsupport {

// The stand-in's WAD: a whole 64 x 64 spray that the game's own check takes, whose first
// pixels are the bitmap path the copying stand-in was given, padded with zeros, so that a test
// can tell which spray ended up where. Everything around those pixels is the same each time.
inline const std::string kStandInWadTemplate = SprayWadBytes("stand-in", 64, 64);
inline constexpr std::size_t kStandInPathBytes = 64 * 64; // the first mip level

// Where the first mip level starts in the template: the texture's offset, from the directory,
// plus the level's offset inside the texture.
inline std::size_t StandInPathAt() {
  const auto read32 = [](std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
      value = value << 8 | static_cast<unsigned char>(kStandInWadTemplate[at + i]);
    return static_cast<std::size_t>(value);
  };
  const std::size_t lump = read32(read32(8));
  return lump + read32(lump + 24);
}

// The WAD the copying stand-in writes for `bitmap`.
inline std::string StandInWad(const std::string& bitmap) {
  std::string wad = kStandInWadTemplate;
  std::string pixels = bitmap.substr(0, kStandInPathBytes);
  pixels.resize(kStandInPathBytes, '\0');
  wad.replace(StandInPathAt(), kStandInPathBytes, pixels);
  return wad;
}

// Whether `bytes` are a WAD the copying stand-in wrote, for whichever bitmap.
inline bool IsStandInWad(const std::string& bytes) {
  const std::size_t at = StandInPathAt();
  const std::size_t end = at + kStandInPathBytes;
  return bytes.size() == kStandInWadTemplate.size() &&
         bytes.compare(0, at, kStandInWadTemplate, 0, at) == 0 &&
         bytes.compare(end, std::string::npos, kStandInWadTemplate, end) == 0;
}

// Writes `body` as a shell script at `toolPath`.
inline void WriteShellTool(const std::string& toolPath, const std::string& body,
                           std::filesystem::perms perms = std::filesystem::perms(0755)) {
  std::ofstream(toolPath, std::ios::binary | std::ios::trunc) << "#!/bin/sh\n" + body;
  std::filesystem::permissions(toolPath, perms);
}

// A stand-in at `toolPath` that notes into the folder `records` its argument count (args), its
// own path (tools), its script's path (scriptPaths) and the script (scripts), then writes
// StandInWad(bitmap) to the $DEST of the script, unless the bitmap's name holds "broken", which
// it refuses with a complaint as the real tool does. `after` runs once the WAD is written.
inline void WriteCopyingTool(const std::string& toolPath, const std::string& records,
                             const std::string& after = {}) {
  const std::size_t at = StandInPathAt();
  std::ofstream(records + "/before.wad", std::ios::binary | std::ios::trunc)
      << kStandInWadTemplate.substr(0, at);
  std::ofstream(records + "/after.wad", std::ios::binary | std::ios::trunc)
      << kStandInWadTemplate.substr(at + kStandInPathBytes);
  WriteShellTool(toolPath,
                 "echo \"$#\" >> '" + records + "/args'\n" +                //
                     "printf '%s\\n' \"$0\" >> '" + records + "/tools'\n" + //
                     "printf '%s\\n' \"$1\" >> '" + records + "/scriptPaths'\n" +
                     "cat \"$1\" >> '" + records + "/scripts'\n" +
                     // Bytes, whatever the locale: a name need not be UTF-8.
                     "export LC_ALL=C\n"
                     "script=$(tr -d '\\r' < \"$1\")\n"
                     "dest=$(printf '%s\\n' \"$script\" | sed -n "
                     "'s/^\\$DEST    \"\\(.*\\)\"$/\\1/p')\n"
                     "bmp=$(printf '%s\\n' \"$script\" | sed -n "
                     "'s/^\\$loadbmp    \"\\(.*\\)\"$/\\1/p')\n"
                     "case \"$bmp\" in *broken*) echo 'qlumpy: cannot read the bitmap' >&2; "
                     "exit 1;; esac\n"
                     "{ cat '" +
                     records + "/before.wad'; { printf '%s' \"$bmp\"; head -c " +
                     std::to_string(kStandInPathBytes) + " /dev/zero; } | head -c " +
                     std::to_string(kStandInPathBytes) + "; cat '" + records +
                     "/after.wad'; } > \"$dest\"\n" + after);
}

// How many times a copying stand-in noting into `records` has run.
inline int StandInRuns(const std::string& records) {
  std::ifstream file(records + "/args", std::ios::binary);
  return static_cast<int>(
      std::count(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>(), '\n'));
}

} // namespace testsupport
