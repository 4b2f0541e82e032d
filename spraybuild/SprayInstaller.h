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
#include <string>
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
    ToolFailed,          // qlumpy ran but left no usable WAD (run)
    ReplaceFailed,       // the new WAD could not replace the destination (error)
  };
  Kind kind = Kind::ToolFailed;
  std::string path; // the program folder or the bitmap, for the two unsafe paths
  int error = 0;
  platform::ProgramRun run;
  std::chrono::milliseconds limit{0};
};

// The message text for a failure, naming the tool by its file name on this host.
std::string DescribeFailure(const BuildFailure& failure);

// A WAD spray that could not be copied into its mod.
struct CopyFailure {
  std::string spray;
  std::string modName;
  int error = 0;
};

// One message for every failed copy of a run, each naming the spray, the mod and the error.
std::string DescribeFailedCopies(std::span<const CopyFailure> failures);

struct InstallReport {
  std::vector<CopyFailure> failedCopies;
  // The compile that stopped the run; the mods after it were left as they were.
  std::optional<BuildFailure> stoppedBy;

  bool Succeeded() const { return failedCopies.empty() && !stoppedBy; }
};

class SprayInstaller {
public:
  // `programFolder` ends with the separator: qlumpy lies there, and the compile's two
  // temporaries are made there.
  explicit SprayInstaller(std::string programFolder,
                          std::chrono::milliseconds toolTimeLimit = kToolTimeLimit);

  // Compiles the bitmap at `bitmapPath` and puts the WAD at `destinationPath`, which is replaced
  // only by a complete WAD. The temporaries are gone again when it returns.
  std::optional<BuildFailure> CompileBitmap(const std::string& bitmapPath,
                                            const std::string& destinationPath) const;

  // Installs every entry that has a spray, in order: a WAD spray is copied, a bitmap compiled.
  // A failed copy does not stop the run; a failed compile does. `step` is called once per entry,
  // with or without a spray, until the run ends.
  InstallReport InstallAll(std::span<const mods::ModEntry> entries,
                           const std::function<void()>& step) const;

  // Removes the temporaries an interrupted compile left in the program folder.
  void DeleteLeftoverTempFiles() const;

  std::chrono::milliseconds ToolTimeLimit() const { return m_toolTimeLimit; }

private:
  struct ScriptFiles {
    std::string script;
    std::string wad;
  };
  std::optional<BuildFailure> WriteQlumpyScript(const std::string& bitmapPath,
                                                ScriptFiles& files) const;

  std::string m_programFolder;
  std::chrono::milliseconds m_toolTimeLimit;
};

} // namespace spraybuild
