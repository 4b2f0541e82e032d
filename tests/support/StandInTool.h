// Shell scripts that stand in for qlumpy in tests: one that writes a WAD naming the bitmap it
// was given and notes every run, and any other script a test needs.
#pragma once

#include "tests/support/SprayWad.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testsupport {

// What every stand-in WAD begins with: a whole spray WAD, which the program's full WAD check
// takes. The copying stand-in appends the bitmap path it was given, so a test can tell which
// spray ended up where.
inline const std::string kStandInWadHeader = SprayWadBytes("stand-in");

// Writes `body` as a shell script at `toolPath`.
inline void WriteShellTool(const std::string& toolPath, const std::string& body,
                           std::filesystem::perms perms = std::filesystem::perms(0755)) {
  std::ofstream(toolPath, std::ios::binary | std::ios::trunc) << "#!/bin/sh\n" + body;
  std::filesystem::permissions(toolPath, perms);
}

// A stand-in at `toolPath` that notes into the folder `records` its argument count (args), its
// own path (tools), its script's path (scriptPaths) and the script (scripts), then writes
// kStandInWadHeader and the bitmap's path to the $DEST of the script, unless the bitmap's name
// holds "broken", which it refuses with a complaint as the real tool does. `after` runs once the
// WAD is written.
inline void WriteCopyingTool(const std::string& toolPath, const std::string& records,
                             const std::string& after = {}) {
  std::ofstream(records + "/header.wad", std::ios::binary | std::ios::trunc) << kStandInWadHeader;
  WriteShellTool(toolPath,
                 "echo \"$#\" >> '" + records + "/args'\n" +                //
                     "printf '%s\\n' \"$0\" >> '" + records + "/tools'\n" + //
                     "printf '%s\\n' \"$1\" >> '" + records + "/scriptPaths'\n" +
                     "cat \"$1\" >> '" + records + "/scripts'\n" +
                     "script=$(tr -d '\\r' < \"$1\")\n"
                     "dest=$(printf '%s\\n' \"$script\" | sed -n "
                     "'s/^\\$DEST    \"\\(.*\\)\"$/\\1/p')\n"
                     "bmp=$(printf '%s\\n' \"$script\" | sed -n "
                     "'s/^\\$loadbmp    \"\\(.*\\)\"$/\\1/p')\n"
                     "case \"$bmp\" in *broken*) echo 'qlumpy: cannot read the bitmap' >&2; "
                     "exit 1;; esac\n"
                     "{ cat '" +
                     records + "/header.wad'; printf '%s' \"$bmp\"; } > \"$dest\"\n" + after);
}

// How many times a copying stand-in noting into `records` has run.
inline int StandInRuns(const std::string& records) {
  std::ifstream file(records + "/args", std::ios::binary);
  return static_cast<int>(
      std::count(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>(), '\n'));
}

} // namespace testsupport
