// Installing sprays: compiling a bitmap with qlumpy into a WAD, copying WAD sprays, and the
// clean-up of temporaries an interrupted run left behind. Failures come back as values; the
// window turns them into the player's messages.
#pragma once

#include "mods/ModTypes.h"
#include "platform/Process.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <system_error>
#include <vector>

namespace spraybuild {

// A spray compiles in well under a second; a run this long has hung (a tool waiting for
// something that never comes, a bitmap on a dead network share). Without a limit the window,
// which waits for the tool, would stay blocked for good.
inline constexpr std::chrono::milliseconds kToolTimeLimit = std::chrono::seconds(60);

// Why a bitmap was not compiled into its destination.
struct BuildFailure {
  enum class Kind {
    ProgramFolderUnsafe, // the program folder's path cannot stand in the script
    BitmapPathUnsafe,    // nor can the bitmap's
    ScriptTempFailed,    // no temporary script file could be made
    WadTempFailed,       // no temporary WAD file could be made
    ScriptWriteFailed,   // the script could not be written
    ToolMissing,         // qlumpy is not in the program folder
    ToolNotStarted,      // qlumpy could not be started for another reason (error)
    ToolTimedOut,        // qlumpy ran past the limit and was stopped (limit)
    ToolStopped,         // qlumpy was stopped because the run was cancelled
    ToolFailed,          // qlumpy ran but left no WAD the game loads (run, detail)
    ReplaceFailed,       // the new WAD could not replace the destination (error)
    RulesBroken,         // the spray no longer meets the spray rules (path, detail)
    SprayNotRegular,     // the bitmap became a folder, a pipe or a device (path)
  };
  Kind kind = Kind::ToolFailed;
  std::string path; // the program folder or the bitmap, for the two unsafe paths
  std::error_code error{};
  platform::ProgramRun run;
  std::chrono::milliseconds limit{0};
  std::string detail; // the bitmap's info line or the WAD's fault (RulesBroken), or why the game
                      // would not load the WAD qlumpy wrote (ToolFailed)
};

// The game loads a spray file of at most this many bytes; a WAD spray is read up to one byte
// more, so a larger one shows without reading it whole.
inline constexpr std::size_t kMaxSprayWadBytes = 20480;

// The message text for a failure, naming the tool by its file name on this host.
std::string DescribeFailure(const BuildFailure& failure);

// The two files a mod reads its spray from: the original game reads pldecal.wad, today's game
// (the Steam version) tempdecal.wad, which it rewrites from its own logo choice unless the file
// is read-only.
inline constexpr const char* kOriginalSprayFile = "pldecal.wad";
inline constexpr const char* kSteamSprayFile = "tempdecal.wad";
// The game's cache of sprays in a mod folder; it can hold the old spray, and the game makes
// the files anew.
inline constexpr const char* kSprayCacheFiles[] = {"custom.hpk", "custom2.hpk"};

// The tempdecal.wad beside a mod's pldecal.wad.
std::string SteamSprayPath(const std::string& destination);

// A file of a mod that could not be written, deleted or made writable.
struct FileFailure {
  enum class Kind {
    CompiledWrite, // a compiled bitmap could not be put in place
    Copy,          // a WAD spray could not be copied
    CacheDelete,   // the spray cache could not be deleted
    Restore,       // the game's own spray could not be given back
  };
  Kind kind = Kind::Copy;
  std::string spray;   // the spray installed; empty for a restore
  std::string modName; // as the mod list shows it
  std::string path;    // the file of the mod, or the WAD spray itself (sprayUnreadable)
  std::error_code error{};
  // The WAD spray could not be read, so neither of the mod's files was written.
  bool sprayUnreadable = false;
};

// One message text for every failure of a run, in order: each keeps the first line the player
// has always been shown, then names the mod, the file and the system's reason.
std::string DescribeFileFailures(std::span<const FileFailure> failures);

// A WAD spray copied on its own (Compile To Wad): refused when it is no spray the game loads,
// or the host's error number when it could not be read or written.
struct WadSprayCopy {
  std::optional<BuildFailure> refused; // RulesBroken: the WAD's fault, or too large
  std::error_code error; // reading the spray or writing the copy

  bool Succeeded() const { return !refused && !error; }
};

struct InstallReport {
  std::vector<FileFailure> failures;
  // The compile that stopped the run; the mods after it were left as they were.
  std::optional<BuildFailure> stoppedBy;
  int toolRuns = 0; // qlumpy runs of the run: one per distinct bitmap
  // The player cancelled the run: the mods not yet renamed into place kept their old files.
  bool cancelled = false;
  int modsInstalled = 0; // mods whose two files are both new
  // The engine's games that were running once every new file was in place: they read their
  // spray when they started, and show the new one only after a restart. Looked for only with a
  // source of running games.
  std::vector<std::string> runningGames;

  bool Succeeded() const { return failures.empty() && !stoppedBy && !cancelled; }
};

// The steps of a whole InstallAll run of `entries`: one per entry, and one more per entry with a
// spray for its renames, which take their time on a slow disk or with thousands of mods.
std::size_t InstallSteps(std::span<const mods::ModEntry> entries);

// The engine's games running for this player now (platform::RunningEngineGames, or a process
// table of the tests' own).
using RunningGamesSource = std::function<std::vector<std::string>()>;

class SprayInstaller {
public:
  // `programFolder` ends with the separator: qlumpy lies there, and the compile's two
  // temporaries are made there.
  explicit SprayInstaller(std::string programFolder,
                          std::chrono::milliseconds toolTimeLimit = kToolTimeLimit,
                          RunningGamesSource runningGames = {});

  // Compiles the bitmap at `bitmapPath` and puts the WAD at `destinationPath`, which is replaced
  // only by a WAD the game loads. The temporaries are gone again when it returns.
  std::optional<BuildFailure> CompileBitmap(const std::string& bitmapPath,
                                            const std::string& destinationPath) const;

  // Copies the WAD spray at `wadPath` to `destinationPath` as Create Sprays installs one: read
  // once, bounded by what the game takes, checked as the game checks a spray, and exactly the
  // bytes checked put in place by the safe replacement. The destination stays as it was on
  // every failure.
  WadSprayCopy CopyWadSpray(const std::string& wadPath, const std::string& destinationPath) const;

  // Installs every entry that has a spray, in order, as its mod's pldecal.wad and tempdecal.wad,
  // both made read-only so that the game keeps them (a read-only file already there is
  // replaced), then deletes the mod's spray cache. Each distinct bitmap is compiled once, its
  // WAD going to every mod that has it; each distinct WAD spray is read once, bounded, checked
  // as the game checks it, and exactly the bytes checked are installed. All new files are
  // written, flushed together and then renamed into place, a mod's two files only together
  // once both are complete. A compile that fails, or a spray that no longer meets the rules,
  // stops the run: the mods before it are installed, the ones from it on are left as they
  // were. A file that cannot be written leaves its mod as it was, does not stop the others,
  // and is reported. `step` is called InstallSteps(entries) times over a whole run, one call at
  // a time: once per entry, with or without a spray, on the calling thread, as its new content
  // is ready, then once per entry with a spray as its mod's two files are renamed into place
  // (from the threads that rename them) or left as they were. A stop asked for through `stop` (the
  // player's Cancel, from any thread) ends a compile that runs at once, its temporaries gone with
  // it, and is seen between compiles and before each mod's renames: the mods not yet renamed keep
  // their old files. With a source of running games, the games running once the last mod's
  // files are renamed in are looked for while the renames are flushed, for the report.
  InstallReport InstallAll(std::span<const mods::ModEntry> entries,
                           const std::function<void()>& step, std::stop_token stop = {}) const;

  // Takes Zavex's spray off the mods: deletes each one's tempdecal.wad (the game makes a new
  // one from its own logo choice) and makes its pldecal.wad writable again. What could not be
  // done is returned; a file that is not there is no failure.
  std::vector<FileFailure> RestoreGameSpray(std::span<const mods::ModEntry> entries) const;

  // Removes the temporaries an interrupted compile left in the program folder.
  void DeleteLeftoverTempFiles() const;
  // Removes the temporaries an interrupted install left beside the mods' spray files: only
  // names of exactly that form ("pldecal.wad.1A.tmp", "tempdecal.wad.2B.tmp").
  void DeleteLeftoverReplacements(std::span<const mods::ModEntry> entries) const;

  std::chrono::milliseconds ToolTimeLimit() const { return m_toolTimeLimit; }

private:
  struct ScriptFiles {
    std::string script;
    std::string wad;
  };
  std::optional<BuildFailure> WriteQlumpyScript(const std::string& bitmapPath,
                                                ScriptFiles& files) const;
  // Runs qlumpy on the bitmap and checks the WAD it leaves in `files.wad` as the game checks a
  // spray; its bytes go to `wad` when given. A stop through `stop` ends the tool at once.
  std::optional<BuildFailure> RunQlumpy(const std::string& bitmapPath, ScriptFiles& files,
                                        std::string* wad = nullptr,
                                        std::stop_token stop = {}) const;
  // Compiles the bitmap and gives back the WAD's bytes; the compile's temporaries are added to
  // `temporaries`, for the caller to delete.
  std::optional<BuildFailure> CompileToBytes(const std::string& bitmapPath, std::string& wad,
                                             std::stop_token stop,
                                             std::vector<std::string>& temporaries) const;

  std::string m_programFolder;
  std::chrono::milliseconds m_toolTimeLimit;
  RunningGamesSource m_runningGames;
};

} // namespace spraybuild
