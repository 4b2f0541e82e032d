// Compiling a bitmap into a WAD file with qlumpy from a generated script.
#include "app/ZavexDlg.h"

#include "build/QlumpyScript.h"
#include "platform/Files.h"
#include "platform/Process.h"
#include "platform/Prompts.h"

#include <QGuiApplication>
#include <QProgressBar>

#include <chrono>
#include <fstream>

using platform::MsgIcon;

namespace build {

// A spray compiles in well under a second; a run this long has hung (a tool waiting for
// something that never comes, a bitmap on a dead network share). Without a limit the window,
// which waits for the tool, would stay blocked for good.
constexpr std::chrono::milliseconds kToolTimeLimit = std::chrono::seconds(60);

namespace {
std::chrono::milliseconds g_toolTimeLimit = kToolTimeLimit;
} // namespace

// Window tests shorten the limit so a hanging stand-in tool is ended quickly; a zero or
// negative value restores the normal limit.
void SetToolTimeLimitForTests(std::chrono::milliseconds limit) {
  g_toolTimeLimit = limit.count() > 0 ? limit : kToolTimeLimit;
}

} // namespace build

namespace {

std::string QuotedToolName() {
  return "\"" + build::QlumpyFileName() + "\"";
}

// "60 seconds", "1 second", "250 milliseconds": how long the tool was given.
std::string DescribeLimit(std::chrono::milliseconds limit) {
  const auto ms = static_cast<std::uint32_t>(limit.count());
  if (ms % 1000 != 0) return build::NumberToText(ms) + " milliseconds";
  const std::uint32_t seconds = ms / 1000;
  return build::NumberToText(seconds) + (seconds == 1 ? " second" : " seconds");
}

// What to tell the player when the tool ran but left no usable WAD behind.
std::string DescribeToolFailure(const platform::ProgramRun& run) {
  const std::string tool = build::QlumpyFileName();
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
           build::NumberToText(static_cast<std::uint32_t>(run.exitStatus));
  return tool + " finished but did not write the spray's WAD file.";
}

// The wait cursor while the tool runs: the window does not answer then, and should look it.
class CWaitCursor {
public:
  CWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~CWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
};

} // namespace

bool CZavexDlg::WriteQlumpyScript(std::string bitmapPath, std::string& scriptPath,
                                  std::string& wadPath) {
  // The script quotes both paths and knows no escapes: a double quote or a line break in one
  // of them would end the quoted text early and change what the script tells the tool. The
  // temporary WAD lies in the program folder under a name of our own making, so the folder
  // stands for it. Refuse before any file is made.
  if (!build::IsScriptSafePath(m_strProgramFolder)) {
    Message({.text = "The ZAVEX folder\n" + m_strProgramFolder +
                     "\nholds a double quote or a line break in its path, which cannot be "
                     "handed to " +
                     QuotedToolName() + ".\nMove ZAVEX to a folder without them.",
             .caption = "Error",
             .icon = MsgIcon::Stop});
    return false;
  }
  if (!build::IsScriptSafePath(bitmapPath)) {
    Message({.text = "The spray\n" + bitmapPath +
                     "\ncannot be compiled: its path holds a double quote or a line break, "
                     "which cannot be handed to " +
                     QuotedToolName() + ".\nRename the file or its folder.",
             .caption = "Error",
             .icon = MsgIcon::Stop});
    return false;
  }

  const auto fail = [&] {
    if (!scriptPath.empty()) platform::DeleteFileQuietly(scriptPath);
    if (!wadPath.empty()) platform::DeleteFileQuietly(wadPath);
    return false;
  };

  const platform::TempFile script = platform::ReserveTempFile(m_strProgramFolder, "scr");
  if (script.path.empty()) {
    Message({.text = "Error creating temporary script file.",
             .caption = "Error",
             .icon = MsgIcon::Stop});
    return fail();
  }
  scriptPath = script.path;

  const platform::TempFile wad = platform::ReserveTempFile(m_strProgramFolder, "wad");
  if (wad.path.empty()) {
    Message(
        {.text = "Error creating temporary wad file.", .caption = "Error", .icon = MsgIcon::Stop});
    return fail();
  }
  wadPath = wad.path;

  // The text carries its own CR LF line ends, so the file is written as bytes. A script that
  // cannot be opened again just after it was made, or is only half written, is one failure to
  // the player: either way Create Sprays stops here, and must say why.
  std::ofstream file(platform::ToFsPath(scriptPath), std::ios::binary | std::ios::trunc);
  if (file) {
    file << build::QlumpyScriptText(wadPath, bitmapPath);
    file.close();
  }
  if (!file) {
    Message({.text = "Error writing temporary script file.",
             .caption = "Error",
             .icon = MsgIcon::Stop});
    return fail();
  }
  return true;
}

bool CZavexDlg::CompileBitmap(std::string bitmapPath, std::string destinationPath) {
  std::string scriptPath;
  std::string wadPath;
  if (!WriteQlumpyScript(bitmapPath, scriptPath, wadPath)) {
    // The run this compile belonged to has ended; a bar left half-way would say otherwise.
    m_ctlProgress->setValue(0);
    return false;
  }

  const auto finish = [&](bool bResult) {
    if (!bResult) m_ctlProgress->setValue(0);
    platform::DeleteFileQuietly(scriptPath);
    platform::DeleteFileQuietly(wadPath);
    return bResult;
  };
  const auto error = [&](const std::string& text) {
    Message({.text = text, .caption = "Error", .icon = MsgIcon::Stop});
    return finish(false);
  };

  // The tool's path and the script's path as two arguments, with no shell between: spaces or
  // any other character in them reach the tool unchanged.
  const std::vector<std::string> argv = {m_strProgramFolder + build::QlumpyFileName(), scriptPath};
  platform::ProgramRun run;
  {
    CWaitCursor waitCursor;
    run = platform::RunProgramHidden(argv, build::g_toolTimeLimit);
  }

  if (!run.started) {
    if (run.error == 2)
      return error("Cannot find " + QuotedToolName() + ".\nMake sure it is in the ZAVEX folder.");
    return error("An unexpected error occured while trying to execute " + QuotedToolName() +
                 ".\nError#: " + build::NumberToText(static_cast<std::uint32_t>(run.error)));
  }
  if (run.timedOut) {
    return error(QuotedToolName() + " did not finish within " +
                 DescribeLimit(build::g_toolTimeLimit) +
                 " and was stopped.\nThe spray was not created.");
  }
  // The temporary WAD exists, empty, from the moment its name was reserved: only a clean exit
  // and a real WAD in it may replace the player's file.
  if (run.exitStatus != 0 || !platform::IsNonEmptyWad3File(wadPath))
    return error(DescribeToolFailure(run));

  if (const int copyError = platform::CopyFileReplacing(wadPath, destinationPath)) {
    return error("An unexpected error occured after executing " + QuotedToolName() +
                 ".\nError#: " + build::NumberToText(static_cast<std::uint32_t>(copyError)));
  }
  return finish(true);
}
