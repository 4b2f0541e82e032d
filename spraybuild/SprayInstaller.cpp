// Installing sprays: compiling bitmaps with qlumpy, copying WAD sprays, cleaning up.
#include "spraybuild/SprayInstaller.h"

#include "image/BitmapHeader.h"
#include "image/GameRefusalText.h"
#include "image/SprayRules.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/FolderListing.h"
#include "platform/Paths.h"
#include "platform/PlayerText.h"
#include "spraybuild/QlumpyScript.h"
#include "wad/GameSpray.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <iterator>
#include <future>
#include <initializer_list>
#include <map>
#include <mutex>
#include <new>
#include <set>
#include <system_error>
#include <thread>

namespace spraybuild {

namespace {

std::string Text(const char* source, std::initializer_list<std::string_view> args = {},
                 int n = -1) {
  return platform::PlayerText("SprayInstaller", source, args, n);
}

std::string QuotedToolName() {
  return "\"" + QlumpyFileName() + "\"";
}

// "60 seconds", "1 second", "250 milliseconds": how long the tool was given.
std::string DescribeLimit(std::chrono::milliseconds limit) {
  const auto ms = static_cast<std::uint32_t>(limit.count());
  //: How long the tool was given, after "within"; %1 is the number, and the form is its own.
  if (ms % 1000 != 0)
    return Text(QT_TRANSLATE_N_NOOP("SprayInstaller", "%1 milliseconds"), {NumberToText(ms)},
                platform::PluralCount(ms));
  const std::uint32_t seconds = ms / 1000;
  //: How long the tool was given, after "within"; %1 is the number, and the form is its own.
  return Text(seconds == 1 ? QT_TRANSLATE_N_NOOP("SprayInstaller", "%1 second")
                           : QT_TRANSLATE_N_NOOP("SprayInstaller", "%1 seconds"),
              {NumberToText(seconds)}, platform::PluralCount(seconds));
}

// What to tell the player when the tool ran but left no usable WAD behind.
std::string DescribeToolFailure(const platform::ProgramRun& run) {
  const std::string tool = QlumpyFileName();
  if (!run.errorLine.empty()) {
    // Our qlumpy begins its complaint with its own name; it is already said once.
    std::string line = run.errorLine;
    const std::string ownPrefix = tool + ": ";
    if (line.compare(0, ownPrefix.size(), ownPrefix) == 0) line.erase(0, ownPrefix.size());
    return Text(QT_TRANSLATE_NOOP("SprayInstaller", "%1 could not build the spray:\n%2"),
                {tool, line});
  }
  if (run.exitStatus < 0)
    return Text(
        QT_TRANSLATE_NOOP("SprayInstaller", "%1 ended abnormally and did not build the spray."),
        {tool});
  if (run.exitStatus != 0)
    return Text(
        QT_TRANSLATE_NOOP("SprayInstaller", "%1 could not build the spray.\nExit status: %2"),
        {tool, NumberToText(static_cast<std::uint32_t>(run.exitStatus))});
  return Text(
      QT_TRANSLATE_NOOP("SprayInstaller", "%1 finished but did not write the spray's WAD file."),
      {tool});
}

std::span<const std::uint8_t> AsBytes(const std::string& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// Why a file read only up to the game's limit was refused: how much larger it is, nobody read.
std::string TooLargeForTheGame() {
  static_assert(kMaxSprayWadBytes == 20480, "the text below names the limit");
  return Text(QT_TRANSLATE_NOOP("SprayInstaller", "more than 20,480 bytes"));
}

BuildFailure Failure(BuildFailure::Kind kind) {
  BuildFailure failure;
  failure.kind = kind;
  return failure;
}

BuildFailure Failure(BuildFailure::Kind kind, std::error_code error) {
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
    return Text(QT_TRANSLATE_NOOP("SprayInstaller",
                                  "The ZAVEX folder\n%1\nholds a double quote or a line break in "
                                  "its path, which cannot be handed to %2.\nMove ZAVEX to a "
                                  "folder without them."),
                {failure.path, QuotedToolName()});
  case Kind::BitmapPathUnsafe:
    return Text(QT_TRANSLATE_NOOP("SprayInstaller",
                                  "The spray\n%1\ncannot be compiled: its path holds a double "
                                  "quote or a line break, which cannot be handed to %2.\nRename "
                                  "the file or its folder."),
                {failure.path, QuotedToolName()});
  case Kind::ScriptTempFailed:
    return Text(QT_TRANSLATE_NOOP("SprayInstaller", "Error creating temporary script file."));
  case Kind::WadTempFailed:
    return Text(QT_TRANSLATE_NOOP("SprayInstaller", "Error creating temporary wad file."));
  case Kind::ScriptWriteFailed:
    return Text(QT_TRANSLATE_NOOP("SprayInstaller", "Error writing temporary script file."));
  case Kind::ToolMissing:
    return Text(QT_TRANSLATE_NOOP("SprayInstaller",
                                  "Cannot find %1.\nMake sure it is in the ZAVEX folder."),
                {QuotedToolName()});
  case Kind::ToolNotStarted:
    return Text(QT_TRANSLATE_NOOP("SprayInstaller",
                                  "An unexpected error occurred while trying to execute "
                                  "%1.\nError#: %2"),
                {QuotedToolName(), number(failure.error.value())});
  case Kind::ToolTimedOut:
    return Text(QT_TRANSLATE_NOOP("SprayInstaller", "%1 did not finish within %2 and was "
                                                    "stopped.\nThe spray was not created."),
                {QuotedToolName(), DescribeLimit(failure.limit)});
  case Kind::ToolStopped:
    return Text(QT_TRANSLATE_NOOP("SprayInstaller", "%1 was stopped before it finished.\nThe "
                                                    "spray was not created."),
                {QuotedToolName()});
  case Kind::ToolFailed:
    if (!failure.detail.empty())
      return Text(QT_TRANSLATE_NOOP("SprayInstaller", "%1 finished, but the game would not load "
                                                      "the WAD file it wrote:\n%2"),
                  {QlumpyFileName(), failure.detail});
    return DescribeToolFailure(failure.run);
  case Kind::ReplaceFailed:
    return Text(
        QT_TRANSLATE_NOOP("SprayInstaller",
                          "An unexpected error occurred after executing %1.\nError#: "
                          "%2\n%3"),
        {QuotedToolName(), number(failure.error.value()), platform::ErrorText(failure.error)});
  case Kind::RulesBroken:
    return Text(QT_TRANSLATE_NOOP("SprayInstaller",
                                  "The spray\n%1\nno longer meets the spray rules (%2) and was "
                                  "not installed.\nSelect it again to see what changed."),
                {failure.path, failure.detail});
  case Kind::SprayNotRegular:
    return Text(QT_TRANSLATE_NOOP("SprayInstaller", "The spray\n%1\nis not a regular file."),
                {failure.path});
  }
  return {};
}

std::string SteamSprayPath(const std::string& destination) {
  return platform::GetFolderOfPath(destination) + kSteamSprayFile;
}

namespace {

// What a file is, where that says more than the system's words: the platform layer refuses a
// folder, a pipe or a device where a regular file must be with these two, and a link where it
// must not write through one with too_many_symbolic_link_levels.
std::string DescribeFileError(const std::string& shown, std::error_code error) {
  if (error == std::errc::is_a_directory || error == std::errc::invalid_argument)
    return Text(QT_TRANSLATE_NOOP("SprayInstaller", "%1 is not a regular file"), {shown});
  if (error == std::errc::too_many_symbolic_link_levels)
    return Text(QT_TRANSLATE_NOOP("SprayInstaller",
                                  "%1 is a link; Zavex replaces links but never writes through "
                                  "them"),
                {shown});
  return shown + ": " + platform::ErrorText(error);
}

bool SaysWhatItIs(std::error_code error) {
  return error == std::errc::is_a_directory || error == std::errc::invalid_argument ||
         error == std::errc::too_many_symbolic_link_levels;
}

} // namespace

std::string DescribeFileFailures(std::span<const FileFailure> failures) {
  std::string text;
  for (const FileFailure& failure : failures) {
    if (!text.empty()) text += "\n\n";
    // The error number only where the words below are the system's own.
    const std::string error =
        SaysWhatItIs(failure.error)
            ? std::string()
            : "\n" + Text(QT_TRANSLATE_NOOP("SprayInstaller", "Error#: %1"),
                          {NumberToText(static_cast<std::uint32_t>(failure.error.value()))});
    switch (failure.kind) {
    case FileFailure::Kind::CompiledWrite:
      text += Text(
          QT_TRANSLATE_NOOP("SprayInstaller", "An unexpected error occurred after executing %1."),
          {QuotedToolName()});
      break;
    case FileFailure::Kind::Copy:
      text += Text(
          QT_TRANSLATE_NOOP("SprayInstaller", "The WAD spray \"%1\" could not be copied to %2."),
          {failure.spray, failure.modName});
      break;
    case FileFailure::Kind::CacheDelete:
      text +=
          Text(QT_TRANSLATE_NOOP("SprayInstaller", "The spray cache of %1 could not be deleted."),
               {failure.modName});
      break;
    case FileFailure::Kind::Restore:
      text += Text(
          QT_TRANSLATE_NOOP("SprayInstaller", "The game's own spray could not be restored for %1."),
          {failure.modName});
      break;
    }
    text += error;
    if (failure.sprayUnreadable) {
      // Neither of the mod's files was touched: the spray itself is what could not be read.
      text += "\n" + DescribeFileError(failure.path, failure.error);
      continue;
    }
    // Which mod, which of its files, and what went wrong.
    const std::string file = failure.path.substr(platform::GetFolderOfPath(failure.path).size());
    text += "\n" + DescribeFileError(failure.modName + ", " + file, failure.error);
  }
  return text;
}

SprayInstaller::SprayInstaller(std::string programFolder, std::chrono::milliseconds toolTimeLimit,
                               RunningGamesSource runningGames)
    : m_programFolder(std::move(programFolder)),
      m_toolTimeLimit(toolTimeLimit.count() > 0 ? toolTimeLimit : kToolTimeLimit),
      m_runningGames(std::move(runningGames)) {}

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
  // the player: either way the compile stops here, and must say why. The tool reads it at once
  // and it goes after the run, so it need not wait for the disk.
  if (platform::WriteFileInPlace(files.script, QlumpyScriptText(files.wad, bitmapPath),
                                 platform::InPlaceFlush::No))
    return Failure(BuildFailure::Kind::ScriptWriteFailed);
  return std::nullopt;
}

std::optional<BuildFailure> SprayInstaller::RunQlumpy(const std::string& bitmapPath,
                                                      ScriptFiles& files, std::string* wad,
                                                      std::stop_token stop) const {
  if (auto failure = WriteQlumpyScript(bitmapPath, files)) return failure;

  // The tool's path and the script's path as two arguments, with no shell between: spaces or
  // any other character in them reach the tool unchanged.
  const std::vector<std::string> argv = {m_programFolder + QlumpyFileName(), files.script};
  const platform::ProgramRun run = platform::RunProgramHidden(argv, m_toolTimeLimit, stop);

  // Whatever the tool had written by then is half a WAD at best; it goes with the temporaries.
  if (run.stopped) return Failure(BuildFailure::Kind::ToolStopped);
  if (!run.started) {
    if (run.error == std::errc::no_such_file_or_directory)
      return Failure(BuildFailure::Kind::ToolMissing);
    return Failure(BuildFailure::Kind::ToolNotStarted, run.error);
  }
  if (run.timedOut) {
    BuildFailure failure = Failure(BuildFailure::Kind::ToolTimedOut);
    failure.limit = m_toolTimeLimit;
    return failure;
  }
  // The temporary WAD exists, empty, from the moment its name was reserved: only a clean exit
  // and a WAD in it that the game itself loads, checked as the engine checks a player's spray,
  // may replace the player's file. A tool that says it succeeded is not simply believed.
  BuildFailure failure = Failure(BuildFailure::Kind::ToolFailed);
  failure.run = run;
  if (run.exitStatus != 0) return failure;
  platform::ReadResult written = platform::ReadRegularFile(files.wad, kMaxSprayWadBytes);
  if (written.error == std::errc::file_too_large) {
    failure.detail = TooLargeForTheGame();
    return failure;
  }
  if (written.error || written.bytes.empty()) return failure;
  if (const wad::GameRefusal refusal = wad::CheckGameSpray(AsBytes(written.bytes))) {
    failure.detail = image::GameRefusalText(refusal);
    return failure;
  }
  if (wad) *wad = std::move(written.bytes);
  return std::nullopt;
}

namespace {

// The two temporaries of a compile, handed to whoever deletes them whatever happens; deleted at
// once when they cannot be.
struct ScriptHandOver {
  std::string& script;
  std::string& wad;
  std::vector<std::string>& later;
  ~ScriptHandOver() {
    for (std::string* path : {&script, &wad}) {
      if (path->empty()) continue;
      try {
        later.push_back(std::move(*path));
      } catch (const std::bad_alloc&) {
        platform::DeleteFileQuietly(*path);
      }
    }
  }
};

// The temporaries of compiles, gone when this goes, before the player hears how it went: a
// program ended while a message is open leaves nothing behind. On a journalling file system
// deleting a file costs about as much as writing one, and nothing has to wait for it: a run
// deletes them on a thread of their own while the mods' new files are written.
class CompileTemporaries {
public:
  CompileTemporaries() = default;
  CompileTemporaries(const CompileTemporaries&) = delete;
  CompileTemporaries& operator=(const CompileTemporaries&) = delete;
  ~CompileTemporaries() {
    if (m_deleting.joinable()) m_deleting.join();
    DeleteAll();
  }

  // Filled by the compiles, until DeleteAside.
  std::vector<std::string>& Paths() { return m_paths; }

  void DeleteAside() {
    if (m_paths.empty()) return;
    try {
      m_deleting = std::thread([this] { DeleteAll(); });
    } catch (const std::system_error&) {
      DeleteAll(); // no thread to spare: here, then
    }
  }

private:
  void DeleteAll() {
    for (const std::string& path : m_paths)
      platform::DeleteFileQuietly(path);
    m_paths.clear();
  }

  std::vector<std::string> m_paths;
  std::thread m_deleting;
};

} // namespace

namespace {

// A bitmap that became a folder, a pipe or a device: qlumpy would only say it cannot find it.
std::optional<BuildFailure> NotRegular(const platform::ReadResult& head, const std::string& path) {
  if (head.error != std::errc::is_a_directory && head.error != std::errc::invalid_argument)
    return std::nullopt;
  return Failure(BuildFailure::Kind::SprayNotRegular, path);
}

} // namespace

std::optional<BuildFailure>
SprayInstaller::CompileBitmap(const std::string& bitmapPath,
                              const std::string& destinationPath) const {
  if (auto failure = NotRegular(platform::ReadFileStart(bitmapPath, 0), bitmapPath)) return failure;
  CompileTemporaries temporaries;
  ScriptFiles files;
  const ScriptHandOver handOver{files.script, files.wad, temporaries.Paths()};
  if (auto failure = RunQlumpy(bitmapPath, files)) return failure;
  if (const std::error_code error = platform::CopyFileReplacing(files.wad, destinationPath))
    return Failure(BuildFailure::Kind::ReplaceFailed, error);
  return std::nullopt;
}

std::optional<BuildFailure> SprayInstaller::CompileToBytes(const std::string& bitmapPath,
                                                           std::string& wad,
                                                           std::stop_token stop,
                                                           std::vector<std::string>& temporaries) const {
  // The bitmap may have changed on disk since it was checked and applied: a picture the game
  // would refuse is not compiled.
  const platform::ReadResult head = platform::ReadFileStart(bitmapPath, 256);
  if (auto failure = NotRegular(head, bitmapPath)) return failure;
  if (!head.error) {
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
  const ScriptHandOver handOver{files.script, files.wad, temporaries};
  return RunQlumpy(bitmapPath, files, &wad, std::move(stop));
}

namespace {

// Why the bytes of a WAD spray are not a spray the game loads, in the player's language; empty
// when they are one: the engine's own check, so that what is installed is what the game shows.
std::string WadSprayFault(std::span<const std::uint8_t> bytes) {
  return image::GameRefusalText(wad::CheckGameSpray(bytes));
}

// A WAD spray as it stands now: read once, bounded by what the game takes.
struct WadSprayRead {
  std::string bytes;
  std::error_code
      error{}; // the file could not be read: each of its mods is reported, the run goes on
  std::optional<BuildFailure> refused; // the spray breaks the rules: the run stops
};

WadSprayRead ReadWadSpray(const std::string& path) {
  WadSprayRead result;
  platform::ReadResult read = platform::ReadRegularFile(path, kMaxSprayWadBytes);
  if (read.error == std::errc::file_too_large) {
    BuildFailure failure = Failure(BuildFailure::Kind::RulesBroken, path);
    failure.detail = TooLargeForTheGame();
    result.refused = std::move(failure);
    return result;
  }
  if (read.error) {
    result.error = read.error;
    return result;
  }
  if (std::string fault = WadSprayFault(AsBytes(read.bytes)); !fault.empty()) {
    BuildFailure failure = Failure(BuildFailure::Kind::RulesBroken, path);
    failure.detail = std::move(fault);
    result.refused = std::move(failure);
    return result;
  }
  result.bytes = std::move(read.bytes);
  return result;
}

} // namespace

WadSprayCopy SprayInstaller::CopyWadSpray(const std::string& wadPath,
                                          const std::string& destinationPath) const {
  WadSprayRead read = ReadWadSpray(wadPath);
  if (read.refused || read.error) return {std::move(read.refused), read.error};
  return {std::nullopt, platform::WriteFileReplacing(destinationPath, read.bytes)};
}

std::size_t InstallSteps(std::span<const mods::ModEntry> entries) {
  const auto withSpray =
      std::count_if(entries.begin(), entries.end(),
                    [](const mods::ModEntry& entry) { return !entry.spray.empty(); });
  return entries.size() + static_cast<std::size_t>(withSpray);
}

InstallReport SprayInstaller::InstallAll(std::span<const mods::ModEntry> entries,
                                         const std::function<void()>& step,
                                         std::stop_token stop) const {
  InstallReport report;
  const auto stopAsked = [&] {
    if (!stop.stop_requested()) return false;
    report.cancelled = true;
    return true;
  };
  // Each distinct spray is compiled or read once; its bytes then go to every mod that has it.
  // A WAD spray that could not be read has its error here instead.
  struct Content {
    std::string bytes;
    std::error_code error{};
  };
  std::map<std::string, Content> contents;
  CompileTemporaries temporaries;
  struct Planned {
    const mods::ModEntry* entry;
    bool wadSpray;
  };
  std::vector<Planned> planned;
  for (const mods::ModEntry& entry : entries) {
    if (stopAsked()) break;
    if (!entry.spray.empty()) {
      const bool wadSpray = image::IsWadSprayName(entry.spray);
      if (!contents.count(entry.spray)) {
        std::optional<BuildFailure> failure;
        Content content;
        if (wadSpray) {
          WadSprayRead read = ReadWadSpray(entry.spray);
          failure = std::move(read.refused);
          content = {std::move(read.bytes), read.error};
        } else {
          ++report.toolRuns;
          failure = CompileToBytes(entry.spray, content.bytes, stop, temporaries.Paths());
        }
        // A compile ended by the cancel is no failure to report: the run simply ends here.
        if (failure && failure->kind == BuildFailure::Kind::ToolStopped) {
          report.cancelled = true;
          break;
        }
        if (failure) {
          // The mods before this one get their sprays; this one and the rest stay as they are.
          report.stoppedBy = std::move(failure);
          break;
        }
        contents.emplace(entry.spray, std::move(content));
      }
      planned.push_back({&entry, wadSpray});
    }
    if (step) step();
  }

  temporaries.DeleteAside();

  // Both files of every mod, written and flushed together, then renamed into place two by
  // two; each locked, so that the game keeps it.
  const platform::ReplaceOptions lock{.replaceReadOnly = true, .makeReadOnly = true};
  std::vector<platform::Replacement> replacements;
  std::vector<std::size_t> groupSizes;
  std::vector<const mods::ModEntry*> groupMods; // each group's mod
  replacements.reserve(planned.size() * 2);
  for (const Planned& plan : planned) {
    const Content& content = contents.at(plan.entry->spray);
    if (content.error) continue;
    for (const std::string& path :
         {plan.entry->destination, SteamSprayPath(plan.entry->destination)})
      replacements.push_back(
          {.destination = path, .content = std::string_view(content.bytes), .options = lock});
    groupSizes.push_back(2);
    groupMods.push_back(plan.entry);
  }
  if (report.cancelled) return report;
  // The renames step too, as each mod's pair goes in: with thousands of mods or a slow disk
  // they are most of the run. The disk threads that rename take turns at the step.
  std::mutex stepping;
  std::size_t renameSteps = 0;
  // Once the last mod's files are in, a game started from then on reads the new spray, and one
  // started before is still running or gone: looked for then, while the renames are flushed,
  // the running games are exactly the ones that need a restart, and the run waits no longer.
  std::future<std::vector<std::string>> runningGames;
  const auto renameStep = [&] {
    const std::lock_guard lock(stepping);
    if (++renameSteps == groupSizes.size() && m_runningGames) {
      try {
        runningGames = std::async(std::launch::async, m_runningGames);
      } catch (const std::system_error&) {
        // No thread to spare: they are looked for at the end.
      }
    }
    if (step) step();
  };
  // The game's cache of sprays can hold the old one; it makes the files anew. A mod's cache
  // goes once both its new files are in, on the thread that renamed them, so that the deletes
  // of thousands of mods go side by side and are flushed with the renames.
  constexpr std::size_t kCaches = std::size(kSprayCacheFiles);
  std::vector<std::array<std::error_code, kCaches>> cacheErrors(groupMods.size());
  const auto groupIn = [&](std::size_t group) {
    const std::string folder = platform::GetFolderOfPath(groupMods.at(group)->destination);
    for (std::size_t cache = 0; cache < kCaches; ++cache)
      cacheErrors[group][cache] = platform::DeleteFile(folder + kSprayCacheFiles[cache]);
    renameStep();
  };
  const std::vector<std::error_code> results =
      platform::ReplaceFiles(replacements, {.groupSizes = groupSizes,
                                            .cancelled = [&] { return stop.stop_requested(); },
                                            .groupRenamed = groupIn});
  // The mods that were not renamed (a file that could not be written, a spray that could not
  // be read) are done with too, so a run that went through ends full; a cancelled one does not.
  if (!stop.stop_requested())
    for (; renameSteps < planned.size(); ++renameSteps)
      if (step) step();

  std::size_t next = 0;  // the first of the next mod's two results
  std::size_t group = 0; // and its group
  for (const Planned& plan : planned) {
    const mods::ModEntry& entry = *plan.entry;
    const auto kind = plan.wadSpray ? FileFailure::Kind::Copy : FileFailure::Kind::CompiledWrite;
    if (const std::error_code error = contents.at(entry.spray).error) {
      report.failures.push_back({.kind = kind,
                                 .spray = entry.spray,
                                 .modName = entry.name,
                                 .path = entry.spray,
                                 .error = error,
                                 .sprayUnreadable = true});
      continue;
    }
    const std::size_t first = next;
    next += 2;
    const std::size_t modGroup = group++;
    bool installed = true;
    for (std::size_t file = first; file < first + 2; ++file) {
      const std::error_code error = results[file];
      if (!error) continue;
      installed = false;
      // A file left as it was because its partner failed, or because the run was cancelled, is
      // no failure of its own.
      if (error == std::errc::operation_canceled) continue;
      report.failures.push_back(
          {kind, entry.spray, entry.name, replacements[file].destination, error});
    }
    if (!installed) {
      if (results[first] == std::errc::operation_canceled &&
          results[first + 1] == std::errc::operation_canceled)
        report.cancelled = true;
      continue;
    }
    ++report.modsInstalled;
    const std::string folder = platform::GetFolderOfPath(entry.destination);
    for (std::size_t cache = 0; cache < kCaches; ++cache) {
      const std::error_code error = cacheErrors[modGroup][cache];
      if (error && error != std::errc::no_such_file_or_directory)
        report.failures.push_back({FileFailure::Kind::CacheDelete, entry.spray, entry.name,
                                   folder + kSprayCacheFiles[cache], error});
    }
  }
  if (runningGames.valid())
    report.runningGames = runningGames.get();
  else if (m_runningGames && report.Succeeded())
    report.runningGames = m_runningGames(); // a run with nothing to rename
  return report;
}

std::vector<FileFailure>
SprayInstaller::RestoreGameSpray(std::span<const mods::ModEntry> entries) const {
  std::vector<FileFailure> failures;
  for (const mods::ModEntry& entry : entries) {
    const std::string steam = SteamSprayPath(entry.destination);
    if (const std::error_code error = platform::DeleteFile(steam);
        error && error != std::errc::no_such_file_or_directory)
      failures.push_back({FileFailure::Kind::Restore, {}, entry.name, steam, error});
    std::error_code error = platform::MakeWritable(entry.destination);
    // A link is never written through, not even to change its file's mode: the link itself
    // goes, as Create Sprays replaces the link itself.
    if (error == std::errc::too_many_symbolic_link_levels)
      error = platform::DeleteFile(entry.destination);
    if (error && error != std::errc::no_such_file_or_directory)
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
