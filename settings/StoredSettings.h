// The settings a run starts from and leaves behind: the two folders and the retail mods, read
// from and written to Zavex.ini.
#pragma once

#include "mods/ModTypes.h"

#include <cstddef>
#include <string>
#include <system_error>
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
  Damaged,            // the file is damaged (see Damage): kept as a copy, then read without it
  FirstRun,           // no settings file that can be read and written
  OutOfMemory,        // the retail mods could not be held: the run ends
  SprayFolderGone,    // the stored spray folder no longer exists and was forgotten
  HalfLifeFolderGone, // the same for the Half-Life folder
};

// What is damaged in the settings file, and what became of it.
struct Damage {
  enum class Kind {
    NoCount,        // the retail mod count is no count: started without the retail mods
    CountDisagrees, // the count is not the number of records: started without the retail mods
    TooLarge,       // the file is larger than any settings file: started without settings
  };
  Kind kind = Kind::NoCount;
  std::size_t countLine = 0;   // the RetailModCount line, counted from 1; 0 when there is none
  std::string countText{};     // that line as the file has it
  std::size_t records = 0;     // for CountDisagrees: the records the RetailMods line holds
  std::size_t recordsLine = 0; // that line, counted from 1; 0 when there is none
  std::string copy{};          // where the damaged file was copied; empty when no copy was made
  std::error_code copyError{}; // why not
};

struct LoadResult {
  StoredSettings settings;
  std::vector<LoadNotice> notices;
  Damage damage; // for LoadNotice::Damaged
  // The file holds retail mods this run could not read: writing it at exit would lose them.
  bool keepFile = false;
};

// What the player is told about `damage` in the settings file at `path`: where the damage is,
// what the run starts with, and where the damaged file was kept.
std::string DescribeDamage(const Damage& damage, const std::string& path);

// Reads the settings file at `path`. Folders that no longer exist, or that are not full paths,
// are forgotten, with a notice. A damaged file is first copied beside itself, to the first
// free one of "<path>.damaged", "<path>.damaged-2", "<path>.damaged-3", ...
LoadResult Load(const std::string& path);

// Writes the seven lines of the settings file afresh, whatever a hand-edited file held. Returns a
// clear error or the host's error; a failed write leaves the old file as it was.
std::error_code Save(const std::string& path, const StoredSettings& settings);

// The settings file's name in the program folder.
inline constexpr const char* kSettingsFileName = "Zavex.ini";

} // namespace settings
