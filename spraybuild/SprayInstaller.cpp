// Installing sprays: compiling bitmaps with qlumpy, copying WAD sprays, cleaning up.
#include "spraybuild/SprayInstaller.h"

#include "platform/Files.h"
#include "platform/FolderListing.h"
#include "spraybuild/QlumpyScript.h"

#include <fstream>

namespace spraybuild {

namespace {

std::string QuotedToolName() {
  return "\"" + QlumpyFileName() + "\"";
}

// "60 seconds", "1 second", "250 milliseconds": how long the tool was given.
std::string DescribeLimit(std::chrono::milliseconds limit) {
  const auto ms = static_cast<std::uint32_t>(limit.count());
  if (ms % 1000 != 0) return NumberToText(ms) + " milliseconds";
  const std::uint32_t seconds = ms / 1000;
  return NumberToText(seconds) + (seconds == 1 ? " second" : " seconds");
}

// What to tell the player when the tool ran but left no usable WAD behind.
std::string DescribeToolFailure(const platform::ProgramRun& run) {
  const std::string tool = QlumpyFileName();
  if (!run.errorLine.empty()) {
    // Our qlumpy begins its complaint with its own name; it is already said once.
    std::string line = run.errorLine;
    const std::string ownPrefix = tool + ": ";
    if (line.compare(0, ownPrefix.size(), ownPrefix) == 0) line.erase(0, ownPrefix.size());
    return tool + " could not build the spray:\n" + line;
  }
  if (run.exitStatus < 0) return tool + " ended abnormally and did not build the spray.";
  if (run.exitStatus != 0)
    return tool + " could not build the spray.\nExit status: " +
           NumberToText(static_cast<std::uint32_t>(run.exitStatus));
  return tool + " finished but did not write the spray's WAD file.";
}

BuildFailure Failure(BuildFailure::Kind kind) {
  BuildFailure failure;
  failure.kind = kind;
  return failure;
}

BuildFailure Failure(BuildFailure::Kind kind, int error) {
  BuildFailure failure = Failure(kind);
  failure.error = error;
  return failure;
}

BuildFailure Failure(BuildFailure::Kind kind, std::string path) {
  BuildFailure failure = Failure(kind);
  failure.path = std::move(path);
  return failure;
}

} // namespace

std::string DescribeFailure(const BuildFailure& failure) {
  using Kind = BuildFailure::Kind;
  const auto number = [](int value) { return NumberToText(static_cast<std::uint32_t>(value)); };
  switch (failure.kind) {
  case Kind::ProgramFolderUnsafe:
    return "The ZAVEX folder\n" + failure.path +
           "\nholds a double quote or a line break in its path, which cannot be handed to " +
           QuotedToolName() + ".\nMove ZAVEX to a folder without them.";
  case Kind::BitmapPathUnsafe:
    return "The spray\n" + failure.path +
           "\ncannot be compiled: its path holds a double quote or a line break, which cannot be "
           "handed to " +
           QuotedToolName() + ".\nRename the file or its folder.";
  case Kind::ScriptTempFailed: return "Error creating temporary script file.";
  case Kind::WadTempFailed: return "Error creating temporary wad file.";
  case Kind::ScriptWriteFailed: return "Error writing temporary script file.";
  case Kind::ToolMissing:
    return "Cannot find " + QuotedToolName() + ".\nMake sure it is in the ZAVEX folder.";
  case Kind::ToolNotStarted:
    return "An unexpected error occured while trying to execute " + QuotedToolName() +
           ".\nError#: " + number(failure.error);
  case Kind::ToolTimedOut:
    return QuotedToolName() + " did not finish within " + DescribeLimit(failure.limit) +
           " and was stopped.\nThe spray was not created.";
  case Kind::ToolFailed: return DescribeToolFailure(failure.run);
  case Kind::ReplaceFailed:
    return "An unexpected error occured after executing " + QuotedToolName() +
           ".\nError#: " + number(failure.error);
  }
  return {};
}

std::string DescribeFailedCopies(std::span<const CopyFailure> failures) {
  std::string text;
  for (const CopyFailure& failure : failures) {
    if (!text.empty()) text += "\n\n";
    text += "The WAD spray \"" + failure.spray + "\" could not be copied to " + failure.modName +
            ".\nError#: " + NumberToText(static_cast<std::uint32_t>(failure.error));
  }
  return text;
}

SprayInstaller::SprayInstaller(std::string programFolder, std::chrono::milliseconds toolTimeLimit)
    : m_programFolder(std::move(programFolder)),
      m_toolTimeLimit(toolTimeLimit.count() > 0 ? toolTimeLimit : kToolTimeLimit) {}

std::optional<BuildFailure> SprayInstaller::WriteQlumpyScript(const std::string& bitmapPath,
                                                              ScriptFiles& files) const {
  // The script quotes both paths and knows no escapes: a double quote or a line break in one of
  // them would end the quoted text early and change what the script tells the tool. The
  // temporary WAD lies in the program folder under a name of our own making, so the folder
  // stands for it. Refuse before any file is made.
  if (!IsScriptSafePath(m_programFolder))
    return Failure(BuildFailure::Kind::ProgramFolderUnsafe, m_programFolder);
  if (!IsScriptSafePath(bitmapPath))
    return Failure(BuildFailure::Kind::BitmapPathUnsafe, bitmapPath);

  const platform::TempFile script = platform::ReserveTempFile(m_programFolder, "scr");
  if (script.path.empty()) return Failure(BuildFailure::Kind::ScriptTempFailed);
  files.script = script.path;

  const platform::TempFile wad = platform::ReserveTempFile(m_programFolder, "wad");
  if (wad.path.empty()) return Failure(BuildFailure::Kind::WadTempFailed);
  files.wad = wad.path;

  // The text carries its own CR LF line ends, so the file is written as bytes. A script that
  // cannot be opened again just after it was made, or is only half written, is one failure to
  // the player: either way the compile stops here, and must say why.
  std::ofstream file(platform::ToFsPath(files.script), std::ios::binary | std::ios::trunc);
  if (file) {
    file << QlumpyScriptText(files.wad, bitmapPath);
    file.close();
  }
  if (!file) return Failure(BuildFailure::Kind::ScriptWriteFailed);
  return std::nullopt;
}

std::optional<BuildFailure> SprayInstaller::CompileBitmap(
    const std::string& bitmapPath, const std::string& destinationPath) const {
  ScriptFiles files;
  // The two temporaries go whatever happens, before the player hears of it: a program ended
  // while a message is open leaves nothing behind.
  struct Cleanup {
    ScriptFiles& files;
    ~Cleanup() {
      if (!files.script.empty()) platform::DeleteFileQuietly(files.script);
      if (!files.wad.empty()) platform::DeleteFileQuietly(files.wad);
    }
  } cleanup{files};

  if (auto failure = WriteQlumpyScript(bitmapPath, files)) return failure;

  // The tool's path and the script's path as two arguments, with no shell between: spaces or
  // any other character in them reach the tool unchanged.
  const std::vector<std::string> argv = {m_programFolder + QlumpyFileName(), files.script};
  const platform::ProgramRun run = platform::RunProgramHidden(argv, m_toolTimeLimit);

  if (!run.started) {
    if (run.error == 2) return Failure(BuildFailure::Kind::ToolMissing);
    return Failure(BuildFailure::Kind::ToolNotStarted, run.error);
  }
  if (run.timedOut) {
    BuildFailure failure = Failure(BuildFailure::Kind::ToolTimedOut);
    failure.limit = m_toolTimeLimit;
    return failure;
  }
  // The temporary WAD exists, empty, from the moment its name was reserved: only a clean exit
  // and a real WAD in it may replace the player's file.
  if (run.exitStatus != 0 || !platform::IsNonEmptyWad3File(files.wad)) {
    BuildFailure failure = Failure(BuildFailure::Kind::ToolFailed);
    failure.run = run;
    return failure;
  }

  if (const int error = platform::CopyFileReplacing(files.wad, destinationPath))
    return Failure(BuildFailure::Kind::ReplaceFailed, error);
  return std::nullopt;
}

InstallReport SprayInstaller::InstallAll(std::span<const mods::ModEntry> entries,
                                         const std::function<void()>& step) const {
  InstallReport report;
  for (const mods::ModEntry& entry : entries) {
    if (!entry.spray.empty()) {
      if (IsWadSprayName(entry.spray)) {
        // A ready-made WAD goes in as it is, through a temporary beside the old file, so a
        // failed copy leaves the mod's current spray whole.
        if (const int error = platform::CopyFileReplacing(entry.spray, entry.destination))
          report.failedCopies.push_back({entry.spray, entry.name, error});
      } else if (auto failure = CompileBitmap(entry.spray, entry.destination)) {
        report.stoppedBy = std::move(failure);
        return report;
      }
    }
    if (step) step();
  }
  return report;
}

void SprayInstaller::DeleteLeftoverTempFiles() const {
  // Only the program folder itself: that is where compiles reserve their two files, and a
  // player's own subfolders are none of our business. Without a known program folder the
  // search would run in whatever folder we were started from, among the player's own files.
  if (m_programFolder.empty()) return;
  for (const platform::FolderEntry& entry : platform::ListFolder(m_programFolder + "*.tmp")) {
    if (entry.isFolder) continue;
    if (IsLeftoverTempFileName(entry.name))
      platform::DeleteFileQuietly(m_programFolder + entry.name);
  }
}

} // namespace spraybuild
