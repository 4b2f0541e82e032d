// The settings a run starts from and leaves behind, read from and written to Zavex.ini.
#include "settings/StoredSettings.h"

#include "platform/AsciiCase.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/FreeFileName.h"
#include "platform/Paths.h"
#include "settings/RetailModCodec.h"
#include "settings/SettingsFile.h"

#include <cerrno>
#include <cstdint>
#include <new>

namespace settings {

namespace {

// No player adds this many retail mods by hand; a larger count in the file is damage, and
// allocating it would only exhaust the machine's memory before failing.
constexpr std::int32_t kMaxRetailMods = 100000;

// A folder is written between double quotes on one line, and reading drops every quote and
// stops at the line end: a folder holding either would come back as another path, perhaps one
// that exists, and Create Sprays would then write into mods the player never chose. Such a
// folder is stored as unset: the next run starts without it, and the player picks it again.
std::string StorableFolder(const std::string& folder) {
  return folder.find_first_of("\"\r\n") == std::string::npos ? folder : std::string();
}

// A count that is below 0, beyond what any player adds by hand, or no number at all. A missing
// line is no damage: it counts as none, as it always has.
bool IsDamagedCount(const std::string& text, std::int32_t count) {
  if (count < 0 || count > kMaxRetailMods) return true;
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  std::size_t digit = first;
  if (text[digit] == '+') ++digit;
  return digit >= text.size() || text[digit] < '0' || text[digit] > '9';
}

// The line of the first entry whose key is `key` (counted from 1, as GetValue finds it), or 0.
std::size_t LineOf(const CSettingsFile& file, std::string_view key) {
  for (std::size_t i = 0; i < file.EntryCount(); ++i)
    if (platform::EqualsIgnoringAsciiCase(file.KeyAt(i), key)) return i + 1;
  return 0;
}

// An earlier damaged start's copy is the player's too: each damaged file gets a name of its own.
constexpr int kMaxDamagedCopies = 9999;

void KeepDamagedCopy(const std::string& path, Damage& damage) {
  damage.copyError = EEXIST;
  for (int n = 1; n <= kMaxDamagedCopies; ++n) {
    const std::string copy = path + ".damaged" + (n == 1 ? std::string() : "-" + std::to_string(n));
    if (platform::NameTaken(copy)) continue;
    damage.copyError = platform::CopyFileReplacing(path, copy);
    if (damage.copyError == 0) damage.copy = copy;
    return;
  }
}

// A folder that is no full path would be looked for in whatever folder Zavex was started from.
bool IsGone(const std::string& folder) {
  return !folder.empty() &&
         (!platform::IsAbsolutePath(folder) || !platform::PathExists(folder, true));
}

std::string RetailModsText(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " retail mod" : " retail mods");
}

} // namespace

std::string DescribeDamage(const Damage& damage, const std::string& path) {
  std::string text;
  switch (damage.kind) {
  case Damage::Kind::NoCount:
    text = "Line " + std::to_string(damage.countLine) + " of the settings file\n" + path +
           "\nreads \"" + damage.countText + "\", which is no number of retail mods.";
    break;
  case Damage::Kind::CountDisagrees:
    text = damage.countLine != 0
               ? "Line " + std::to_string(damage.countLine) + " of the settings file\n" + path +
                     "\nreads \"" + damage.countText + "\", but "
               : "The settings file\n" + path + "\nhas no RetailModCount line, but ";
    text += damage.recordsLine != 0 ? "line " + std::to_string(damage.recordsLine) + " holds " +
                                          RetailModsText(damage.records) + "."
                                    : "the file holds no retail mods.";
    break;
  case Damage::Kind::TooLarge:
    text = "The settings file\n" + path + "\nis larger than " +
           std::to_string(CSettingsFile::kMaxBytes >> 20) +
           " MB, far more than any settings Zavex writes.";
    break;
  }
  text += damage.kind == Damage::Kind::TooLarge
              ? "\n\nZavex starts without stored settings. "
              : "\n\nZavex starts with your folders and without the retail mods. ";
  text += damage.copyError == 0 ? "The damaged file is kept as\n" + damage.copy
                                : "A copy of the damaged file could not be made: " +
                                      platform::ErrorText(damage.copyError);
  return text;
}

LoadResult Load(const std::string& path) {
  LoadResult result;
  CSettingsFile file;
  if (!file.Load(path)) {
    // Far too large to be settings, yet a file we may write: it would be overwritten at exit,
    // so it is kept first. A read-only one stays as it is anyway.
    if (file.LoadError() == EFBIG && platform::ReadFileStart(path, 0).writable) {
      result.notices.push_back(LoadNotice::Damaged);
      result.damage.kind = Damage::Kind::TooLarge;
      KeepDamagedCopy(path, result.damage);
    }
    result.notices.push_back(LoadNotice::FirstRun);
    return result;
  }

  StoredSettings& settings = result.settings;
  std::string countText, listText;
  file.GetValue("SprayFolder", settings.sprayFolder);
  file.GetValue("HalfLifeFolder", settings.halfLifeFolder);
  file.GetValue("RetailModCount", countText);
  file.GetValue("RetailMods", listText);
  file.GetValue("PreviewBackground", settings.previewBackground);

  // A hand edit gone wrong, or a disk that lost a byte: the player hears where, the file is
  // kept as it was beside the new one, and the run starts with the folders alone. A count that
  // disagrees with the records would drop the records past it, or make blank retail mods.
  const std::int32_t count = ParseCount(countText);
  const std::size_t records = CountRetailRecords(listText);
  const bool noCount = IsDamagedCount(countText, count);
  if (noCount || static_cast<std::size_t>(count) != records) {
    Damage& damage = result.damage;
    damage.kind = noCount ? Damage::Kind::NoCount : Damage::Kind::CountDisagrees;
    if (!noCount) {
      damage.records = records;
      damage.recordsLine = LineOf(file, "RetailMods");
    }
    damage.countLine = LineOf(file, "RetailModCount");
    if (damage.countLine != 0)
      damage.countText =
          file.KeyAt(damage.countLine - 1) + "=" + file.ValueAt(damage.countLine - 1);
    result.notices.push_back(LoadNotice::Damaged);
    KeepDamagedCopy(path, damage);
  } else {
    try {
      settings.retailMods.resize(records);
      DecodeRetailMods(listText, settings.retailMods);
    } catch (const std::bad_alloc&) {
      // The run ends; the file keeps the retail mods this run could not hold.
      settings.retailMods.clear();
      result.keepFile = true;
      result.notices.push_back(LoadNotice::OutOfMemory);
    }
  }

  if (IsGone(settings.sprayFolder)) {
    result.notices.push_back(LoadNotice::SprayFolderGone);
    settings.sprayFolder.clear();
  }
  if (IsGone(settings.halfLifeFolder)) {
    result.notices.push_back(LoadNotice::HalfLifeFolderGone);
    settings.halfLifeFolder.clear();
  }
  return result;
}

int Save(const std::string& path, const StoredSettings& settings) {
  // Only the seven lines below, whatever a hand-edited file held. The file replaces the old one
  // in one step, so a failed write leaves the old one as it was.
  CSettingsFile file;
  file.SetFileName(path);
  file.SetValue("//Generated by ZAVEX", "", true);
  file.SetValue("//DO NOT EDIT!", "", true);
  file.SetValue("SprayFolder", "\"" + StorableFolder(settings.sprayFolder) + "\"", true);
  file.SetValue("HalfLifeFolder", "\"" + StorableFolder(settings.halfLifeFolder) + "\"", true);
  file.SetValue("RetailModCount", std::to_string(settings.retailMods.size()), true);
  file.SetValue("RetailMods", "\"" + EncodeRetailMods(settings.retailMods) + "\"", true);
  if (!settings.previewBackground.empty())
    file.SetValue("PreviewBackground", settings.previewBackground, true);
  return file.Save();
}

} // namespace settings
