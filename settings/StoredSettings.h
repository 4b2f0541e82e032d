// The settings a run starts from and leaves behind: the two folders and the retail mods, read
// from and written to Zavex.ini.
#pragma once

#include "mods/ModTypes.h"

#include <cstddef>
#include <string>
#include <vector>

namespace settings {

struct StoredSettings {
  std::string sprayFolder;
  std::string halfLifeFolder;
  std::vector<mods::RetailMod> retailMods;
  // What the preview shows see-through parts on ("checkerboard", "dark", "light"); a key older
  // versions do not read, and pass over.
  std::string previewBackground{};

  friend bool operator==(const StoredSettings&, const StoredSettings&) = default;
};

// What the player must be told after a load, in the order it is to be told.
enum class LoadNotice {
  FirstRun,           // no settings file that can be read and written
  OutOfMemory,        // the retail mods could not be held: the run ends
  DamagedCount,       // the retail mod count is no count: started without the retail mods
  SprayFolderGone,    // the stored spray folder no longer exists and was forgotten
  HalfLifeFolderGone, // the same for the Half-Life folder
};

// Where the count is damaged, and what became of the damaged file.
struct DamagedLine {
  std::size_t line = 0; // counted from 1
  std::string text;     // the whole line as the file has it
  std::string copy;     // where the damaged file was copied; empty when no copy could be made
  int copyError = 0;    // why not
};

struct LoadResult {
  StoredSettings settings;
  std::vector<LoadNotice> notices;
  DamagedLine damaged; // for LoadNotice::DamagedCount
  // The file holds retail mods this run could not read: writing it at exit would lose them.
  bool keepFile = false;
};

// Reads the settings file at `path`. Folders that no longer exist are forgotten, with a notice.
LoadResult Load(const std::string& path);

// Writes the seven lines of the settings file afresh, whatever a hand-edited file held. Returns 0
// or the host's error number; a failed write leaves the old file as it was.
int Save(const std::string& path, const StoredSettings& settings);

// The settings file's name in the program folder.
inline constexpr const char* kSettingsFileName = "Zavex.ini";

} // namespace settings
