// The settings a run starts from and leaves behind, read from and written to Zavex.ini.
#include "settings/StoredSettings.h"

#include "platform/AsciiCase.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/FreeFileName.h"
#include "platform/Paths.h"
#include "platform/PlayerText.h"
#include "settings/RetailModCodec.h"
#include "settings/SettingsFile.h"

#include <QCoreApplication>

#include <cstdint>
#include <initializer_list>
#include <new>
#include <string_view>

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
std::size_t LineOf(const SettingsFile& file, std::string_view key) {
  for (std::size_t i = 0; i < file.EntryCount(); ++i)
    if (platform::EqualsIgnoringAsciiCase(file.KeyAt(i), key)) return i + 1;
  return 0;
}

// An earlier damaged start's copy is the player's too: each damaged file gets a name of its own.
constexpr int kMaxDamagedCopies = 9999;

void KeepDamagedCopy(const std::string& path, Damage& damage) {
  damage.copyError = std::make_error_code(std::errc::file_exists);
  for (int n = 1; n <= kMaxDamagedCopies; ++n) {
    const std::string copy = path + ".damaged" + (n == 1 ? std::string() : "-" + std::to_string(n));
    if (platform::NameTaken(copy)) continue;
    damage.copyError = platform::CopyFileReplacing(path, copy);
    if (!damage.copyError) damage.copy = copy;
    return;
  }
}

// A folder that is no full path would be looked for in whatever folder Zavex was started from.
bool IsGone(const std::string& folder) {
  return !folder.empty() &&
         (!platform::IsAbsolutePath(folder) || !platform::PathExists(folder, true));
}

// The player's language for a text of this file; see platform::PlayerText.
std::string Text(const char* source, std::initializer_list<std::string_view> args = {},
                 int n = -1) {
  return platform::PlayerText("StoredSettings", source, args, n);
}

// English tells one from many; a translation has as many forms as its language counts.
std::string RetailModsText(std::size_t n) {
  const int count = static_cast<int>(n);
  return n == 1 ? Text(QT_TRANSLATE_N_NOOP("StoredSettings", "%n retail mod"), {}, count)
                : Text(QT_TRANSLATE_N_NOOP("StoredSettings", "%n retail mods"), {}, count);
}

} // namespace

std::string DescribeDamage(const Damage& damage, const std::string& path) {
  // Each sentence is one text, so a translation may put its parts in its own order.
  const std::string countLine = std::to_string(damage.countLine);
  const std::string recordsLine = std::to_string(damage.recordsLine);
  std::string what;
  switch (damage.kind) {
  case Damage::Kind::NoCount:
    what = Text(QT_TRANSLATE_NOOP("StoredSettings",
                                  "Line %1 of the settings file\n%2\nreads \"%3\", which is no "
                                  "number of retail mods."),
                {countLine, path, damage.countText});
    break;
  case Damage::Kind::CountDisagrees:
    if (damage.countLine != 0 && damage.recordsLine != 0) {
      what = Text(QT_TRANSLATE_NOOP("StoredSettings",
                                    "Line %1 of the settings file\n%2\nreads \"%3\", but line %4 "
                                    "holds %5."),
                  {countLine, path, damage.countText, recordsLine, RetailModsText(damage.records)});
    } else if (damage.countLine != 0) {
      what = Text(QT_TRANSLATE_NOOP("StoredSettings",
                                    "Line %1 of the settings file\n%2\nreads \"%3\", but the "
                                    "file holds no retail mods."),
                  {countLine, path, damage.countText});
    } else if (damage.recordsLine != 0) {
      what = Text(QT_TRANSLATE_NOOP("StoredSettings",
                                    "The settings file\n%1\nhas no RetailModCount line, but line "
                                    "%2 holds %3."),
                  {path, recordsLine, RetailModsText(damage.records)});
    } else {
      what = Text(QT_TRANSLATE_NOOP("StoredSettings",
                                    "The settings file\n%1\nhas no RetailModCount line, but the "
                                    "file holds no retail mods."),
                  {path});
    }
    break;
  case Damage::Kind::TooLarge:
    what = Text(QT_TRANSLATE_NOOP("StoredSettings",
                                  "The settings file\n%1\nis larger than %2 MB, far more than any "
                                  "settings Zavex writes."),
                {path, std::to_string(SettingsFile::kMaxBytes >> 20)});
    break;
  }
  std::string outcome;
  if (damage.kind == Damage::Kind::TooLarge) {
    outcome = !damage.copyError
                  ? Text(QT_TRANSLATE_NOOP("StoredSettings",
                                           "Zavex starts without stored settings. The damaged "
                                           "file is kept as\n%1"),
                         {damage.copy})
                  : Text(QT_TRANSLATE_NOOP("StoredSettings",
                                           "Zavex starts without stored settings. A copy of the "
                                           "damaged file could not be made: %1"),
                         {platform::ErrorText(damage.copyError)});
  } else {
    outcome = !damage.copyError
                  ? Text(QT_TRANSLATE_NOOP("StoredSettings",
                                           "Zavex starts with your folders and without the retail "
                                           "mods. The damaged file is kept as\n%1"),
                         {damage.copy})
                  : Text(QT_TRANSLATE_NOOP("StoredSettings",
                                           "Zavex starts with your folders and without the retail "
                                           "mods. A copy of the damaged file could not be made: "
                                           "%1"),
                         {platform::ErrorText(damage.copyError)});
  }
  return what + "\n\n" + outcome;
}

LoadResult Load(const std::string& path) {
  LoadResult result;
  SettingsFile file;
  if (!file.Load(path)) {
    // Far too large to be settings, yet a file we may write: it would be overwritten at exit,
    // so it is kept first. A read-only one stays as it is anyway.
    if (file.LoadError() == std::errc::file_too_large &&
        platform::ReadFileStart(path, 0).writable) {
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

std::error_code Save(const std::string& path, const StoredSettings& settings) {
  // Only the seven lines below, whatever a hand-edited file held. The file replaces the old one
  // in one step, so a failed write leaves the old one as it was.
  SettingsFile file;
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
