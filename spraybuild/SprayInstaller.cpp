// Installing sprays: compiling bitmaps with qlumpy, copying WAD sprays, cleaning up.
#include "spraybuild/SprayInstaller.h"

#include "image/BitmapHeader.h"
#include "image/SprayRules.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/FolderListing.h"
#include "platform/Paths.h"
#include "spraybuild/QlumpyScript.h"
#include "wad/Wad.h"

#include <cerrno>
#include <map>
#include <set>

namespace spraybuild {

namespace {

// A compiled spray is a few kilobytes; anything near this is no WAD of ours.
constexpr std::uintmax_t kMaxCompiledWadBytes = 64u << 20;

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
    return "An unexpected error occurred while trying to execute " + QuotedToolName() +
           ".\nError#: " + number(failure.error);
  case Kind::ToolTimedOut:
    return QuotedToolName() + " did not finish within " + DescribeLimit(failure.limit) +
           " and was stopped.\nThe spray was not created.";
  case Kind::ToolFailed:
    if (!failure.detail.empty())
      return QlumpyFileName() + " finished, but the WAD file it wrote cannot be read:\n" +
             failure.detail;
    return DescribeToolFailure(failure.run);
  case Kind::ReplaceFailed:
    return "An unexpected error occurred after executing " + QuotedToolName() +
           ".\nError#: " + number(failure.error) + "\n" + platform::ErrorText(failure.error);
  case Kind::RulesBroken:
    return "The spray\n" + failure.path + "\nno longer meets the spray rules (" + failure.detail +
           ") and was not installed.\nSelect it again to see what changed.";
  }
  return {};
}

std::string SteamSprayPath(const std::string& destination) {
  return platform::GetFolderOfPath(destination) + kSteamSprayFile;
}

std::string DescribeFileFailures(std::span<const FileFailure> failures) {
  std::string text;
  for (const FileFailure& failure : failures) {
    if (!text.empty()) text += "\n\n";
    const std::string error = NumberToText(static_cast<std::uint32_t>(failure.error));
    switch (failure.kind) {
    case FileFailure::Kind::CompiledWrite:
      text += "An unexpected error occurred after executing " + QuotedToolName() +
              ".\nError#: " + error;
      break;
    case FileFailure::Kind::Copy:
      text += "The WAD spray \"" + failure.spray + "\" could not be copied to " + failure.modName +
              ".\nError#: " + error;
      break;
    case FileFailure::Kind::CacheDelete:
      text += "The spray cache of " + failure.modName + " could not be deleted.\nError#: " + error;
      break;
    case FileFailure::Kind::Restore:
      text += "The game's own spray could not be restored for " + failure.modName +
              ".\nError#: " + error;
      break;
    }
    // Which mod, which of its files, and the system's own words for what went wrong.
    const std::string file = failure.path.substr(platform::GetFolderOfPath(failure.path).size());
    text += "\n" + failure.modName + ", " + file + ": " + platform::ErrorText(failure.error);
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
  if (platform::WriteFileInPlace(files.script, QlumpyScriptText(files.wad, bitmapPath)) != 0)
    return Failure(BuildFailure::Kind::ScriptWriteFailed);
  return std::nullopt;
}

std::optional<BuildFailure> SprayInstaller::RunQlumpy(const std::string& bitmapPath,
                                                      ScriptFiles& files, std::string* wad) const {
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
  // and a whole WAD in it, every offset and size inside the file and a texture that reads, may
  // replace the player's file. A tool that says it succeeded is not simply believed.
  BuildFailure failure = Failure(BuildFailure::Kind::ToolFailed);
  failure.run = run;
  if (run.exitStatus != 0) return failure;
  platform::ReadResult written = platform::ReadRegularFile(files.wad, kMaxCompiledWadBytes);
  if (written.error != 0 || written.bytes.empty()) return failure;
  const wad::SprayWadResult read = wad::ReadSprayWad(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t*>(written.bytes.data()), written.bytes.size()));
  if (!read.texture) {
    failure.detail = read.error;
    return failure;
  }
  if (wad) *wad = std::move(written.bytes);
  return std::nullopt;
}

namespace {

// The two temporaries of a compile go whatever happens, before the player hears of it: a
// program ended while a message is open leaves nothing behind.
struct ScriptCleanup {
  std::string& script;
  std::string& wad;
  ~ScriptCleanup() {
    if (!script.empty()) platform::DeleteFileQuietly(script);
    if (!wad.empty()) platform::DeleteFileQuietly(wad);
  }
};

} // namespace

std::optional<BuildFailure>
SprayInstaller::CompileBitmap(const std::string& bitmapPath,
                              const std::string& destinationPath) const {
  ScriptFiles files;
  const ScriptCleanup cleanup{files.script, files.wad};
  if (auto failure = RunQlumpy(bitmapPath, files)) return failure;
  if (const int error = platform::CopyFileReplacing(files.wad, destinationPath))
    return Failure(BuildFailure::Kind::ReplaceFailed, error);
  return std::nullopt;
}

std::optional<BuildFailure> SprayInstaller::CompileToBytes(const std::string& bitmapPath,
                                                           std::string& wad) const {
  // The bitmap may have changed on disk since it was checked and applied: a picture the game
  // would refuse is not compiled.
  const platform::ReadResult head = platform::ReadFileStart(bitmapPath, 256);
  if (head.error == 0) {
    const auto facts = image::ReadBitmapHeader(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(head.bytes.data()), head.bytes.size()));
    if (facts) {
      const image::SprayCheck check =
          image::CheckSprayRules(facts->width, facts->height, facts->bitsPerPixel);
      if (!check.sprayValid) {
        BuildFailure failure = Failure(BuildFailure::Kind::RulesBroken, bitmapPath);
        failure.detail = check.infoLine;
        return failure;
      }
    }
  }
  ScriptFiles files;
  const ScriptCleanup cleanup{files.script, files.wad};
  return RunQlumpy(bitmapPath, files, &wad);
}

InstallReport SprayInstaller::InstallAll(std::span<const mods::ModEntry> entries,
                                         const std::function<void()>& step) const {
  InstallReport report;
  // Each distinct bitmap is compiled once; its bytes then go to every mod that has it.
  std::map<std::string, std::string> compiled;
  struct Planned {
    const mods::ModEntry* entry;
    bool wadSpray;
  };
  std::vector<Planned> planned;
  for (const mods::ModEntry& entry : entries) {
    if (!entry.spray.empty()) {
      const bool wadSpray = image::IsWadSprayName(entry.spray);
      if (!wadSpray && !compiled.count(entry.spray)) {
        std::string wad;
        ++report.toolRuns;
        if (auto failure = CompileToBytes(entry.spray, wad)) {
          // The mods before this one get their sprays; this one and the rest stay as they are.
          report.stoppedBy = std::move(failure);
          break;
        }
        compiled.emplace(entry.spray, std::move(wad));
      }
      planned.push_back({&entry, wadSpray});
    }
    if (step) step();
  }

  // Both files of every mod, written and flushed together, then renamed into place; each
  // locked, so that the game keeps it.
  const platform::ReplaceOptions lock{.replaceReadOnly = true, .makeReadOnly = true};
  std::vector<platform::Replacement> replacements;
  replacements.reserve(planned.size() * 2);
  for (const Planned& plan : planned) {
    for (const std::string& path :
         {plan.entry->destination, SteamSprayPath(plan.entry->destination)}) {
      platform::Replacement replacement{.destination = path, .options = lock};
      if (plan.wadSpray)
        replacement.content = platform::SourceFile{plan.entry->spray};
      else
        replacement.content = std::string_view(compiled.at(plan.entry->spray));
      replacements.push_back(std::move(replacement));
    }
  }
  const std::vector<int> results = platform::ReplaceFiles(replacements);

  for (std::size_t i = 0; i < planned.size(); ++i) {
    const mods::ModEntry& entry = *planned[i].entry;
    const auto kind =
        planned[i].wadSpray ? FileFailure::Kind::Copy : FileFailure::Kind::CompiledWrite;
    bool installed = true;
    for (std::size_t file = 0; file < 2; ++file) {
      const int error = results[2 * i + file];
      if (error == 0) continue;
      installed = false;
      report.failures.push_back(
          {kind, entry.spray, entry.name, replacements[2 * i + file].destination, error});
    }
    if (!installed) continue;
    // The game's cache of sprays can hold the old one; it makes the files anew.
    const std::string folder = platform::GetFolderOfPath(entry.destination);
    for (const char* cache : kSprayCacheFiles) {
      const int error = platform::DeleteFile(folder + cache);
      if (error != 0 && error != ENOENT)
        report.failures.push_back(
            {FileFailure::Kind::CacheDelete, entry.spray, entry.name, folder + cache, error});
    }
  }
  return report;
}

std::vector<FileFailure>
SprayInstaller::RestoreGameSpray(std::span<const mods::ModEntry> entries) const {
  std::vector<FileFailure> failures;
  for (const mods::ModEntry& entry : entries) {
    const std::string steam = SteamSprayPath(entry.destination);
    if (const int error = platform::DeleteFile(steam); error != 0 && error != ENOENT)
      failures.push_back({FileFailure::Kind::Restore, {}, entry.name, steam, error});
    if (const int error = platform::MakeWritable(entry.destination); error != 0 && error != ENOENT)
      failures.push_back({FileFailure::Kind::Restore, {}, entry.name, entry.destination, error});
  }
  return failures;
}

void SprayInstaller::DeleteLeftoverReplacements(std::span<const mods::ModEntry> entries) const {
  std::set<std::string> folders;
  for (const mods::ModEntry& entry : entries)
    folders.insert(platform::GetFolderOfPath(entry.destination));
  for (const std::string& folder : folders) {
    if (folder.empty()) continue;
    for (const platform::FolderEntry& entry : platform::ListFolder(folder + "*.tmp")) {
      if (!entry.isRegular) continue;
      if (platform::IsReplacementTempName(entry.name, kOriginalSprayFile) ||
          platform::IsReplacementTempName(entry.name, kSteamSprayFile))
        platform::DeleteFileQuietly(folder + entry.name);
    }
  }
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
