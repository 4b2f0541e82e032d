// The main window's spray building: Create Sprays, Compile To Wad, the start-up clean-up, and
// the About and help commands.
#include "app/MainWindow.h"

#include "app/AboutDlg.h"
#include "app/HelpWindow.h"
#include "image/SprayRules.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "spraybuild/QlumpyScript.h"
#include "widgets/Prompts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProgressBar>

#include <algorithm>

using widgets::MsgIcon;

namespace {

// How often the progress bar is drawn while sprays are installed: once a frame of the screen.
constexpr qint64 kFrameMs = 16;

// The help file in the program folder: HTML, which the program's own help window shows.
constexpr const char* kHelpFileName = "Zavex.html";

// The wait cursor while the tools run: the window does not answer then, and should look it.
class CWaitCursor {
public:
  CWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~CWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
};

// Holds back a widget's painting while it is in scope, but for the moments asked for.
class CHeldPainting {
public:
  explicit CHeldPainting(QWidget& widget) : m_widget(widget) { m_widget.setUpdatesEnabled(false); }
  ~CHeldPainting() { m_widget.setUpdatesEnabled(true); }
  CHeldPainting(const CHeldPainting&) = delete;
  CHeldPainting& operator=(const CHeldPainting&) = delete;

  // Draws the widget as it is now, and anything else waiting to be drawn.
  void DrawNow() {
    m_widget.setUpdatesEnabled(true);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_widget.setUpdatesEnabled(false);
  }

private:
  QWidget& m_widget;
};

} // namespace

spraybuild::SprayInstaller MainWindow::Installer() const {
  return spraybuild::SprayInstaller(m_programFolder, m_options.toolTimeLimit);
}

void MainWindow::ShowBuildFailure(const spraybuild::BuildFailure& failure) {
  Message(
      {.text = spraybuild::DescribeFailure(failure), .caption = "Error", .icon = MsgIcon::Stop});
  // The run this compile belonged to has ended; a bar left half-way would say otherwise.
  m_ctlProgress->setValue(0);
}

void MainWindow::OnCreateSprays() {
  const int n = static_cast<int>(m_mods.size());
  // A range of 0 to 0 turns the bar into an endless busy animation; with no mods it simply
  // stays empty.
  m_ctlProgress->setRange(0, std::max(n, 1));
  m_ctlProgress->setValue(0);

  spraybuild::InstallReport report;
  {
    CWaitCursor waitCursor;
    // The bar takes every step but is drawn once a frame: a progress bar draws itself at once
    // on each visible step, and drawing it for every one of a few dozen quick steps took longer
    // than installing them.
    CHeldPainting heldBar(*m_ctlProgress);
    QElapsedTimer sinceShown;
    sinceShown.start();
    report = Installer().InstallAll(m_mods.Entries(), [&] {
      // One step per line, with or without a spray, so the bar ends full.
      m_ctlProgress->setValue(m_ctlProgress->value() + 1);
      // The player's input waits until the run is over.
      if (sinceShown.elapsed() >= kFrameMs) {
        heldBar.DrawNow();
        sinceShown.restart();
      }
    });
  }
  ShowInstalledAnew();

  // Files that could not be written do not stop the run (the other mods are still installed)
  // but the player hears of every one of them, once, and no success is claimed.
  const auto reportFailures = [&] {
    if (report.failures.empty()) return;
    Message({.text = spraybuild::DescribeFileFailures(report.failures),
             .caption = "Error",
             .icon = MsgIcon::Stop});
  };
  if (report.stoppedBy) {
    ShowBuildFailure(*report.stoppedBy);
    reportFailures();
    return;
  }
  if (report.failures.empty()) {
    Message({.text = "Spray(s) created!", .caption = "Success", .icon = MsgIcon::Information});
  } else {
    reportFailures();
  }
  m_ctlProgress->setValue(0);
}

void MainWindow::OnRestoreGameSpray() {
  const std::vector<std::size_t> rows = SelectedModRows();
  if (rows.empty()) return;
  const widgets::MsgAnswer answer =
      Message({.text = "Restore the game's own spray for the selected mods?",
               .caption = "Restore Game Spray",
               .icon = MsgIcon::Question,
               .buttons = widgets::MsgButtons::YesNo,
               .defaultAnswer = widgets::MsgAnswer::Yes});
  if (answer != widgets::MsgAnswer::Yes) return;

  std::vector<mods::ModEntry> selected;
  selected.reserve(rows.size());
  for (const std::size_t row : rows)
    selected.push_back(m_mods[row]);
  const std::vector<spraybuild::FileFailure> failures = Installer().RestoreGameSpray(selected);
  ShowInstalledAnew();
  if (!failures.empty()) {
    Message({.text = spraybuild::DescribeFileFailures(failures),
             .caption = "Error",
             .icon = MsgIcon::Stop});
    return;
  }
  Message({.text = "The game's own spray is back for the selected mods: the game makes a new "
                   "tempdecal.wad from its logo choice when it next starts.",
           .caption = "Restore Game Spray",
           .icon = MsgIcon::Information});
}

void MainWindow::OnCompileToWad() {
  // "logo.bmp" proposes "logo.wad": the shown name without its extension.
  const std::string& file = m_spray.name;
  const std::string stem = file.size() >= 4 ? file.substr(0, file.size() - 4) : "";
  const std::optional<std::string> chosen =
      m_prompts.SaveFile(this, {.title = "Compile To Wad...",
                                .filterName = "Wad File (*.wad)",
                                .proposedName = stem + ".wad",
                                .defaultExtension = "wad"});
  if (!chosen) return;

  const std::string& path = *chosen;
  if (const int error = platform::TestPath(platform::GetFolderOfPath(path))) {
    if (error == 2) {
      Message({.text = "Cannot find specified path.",
               .caption = "Error",
               .icon = MsgIcon::Exclamation});
    } else {
      Message({.text = "An unexpected error occurred.\nError#: " +
                       spraybuild::NumberToText(static_cast<std::uint32_t>(error)),
               .caption = "Error",
               .icon = MsgIcon::Stop});
    }
    return;
  }

  // A WAD spray is a WAD already: it is copied as it is, where qlumpy would refuse it.
  if (image::IsWadSprayName(m_spray.name)) {
    if (const int error = platform::CopyFileReplacing(m_spray.path, path)) {
      Message({.text = "The WAD spray \"" + m_spray.path + "\" could not be copied to\n" + path +
                       "\nError#: " + spraybuild::NumberToText(static_cast<std::uint32_t>(error)) +
                       "\n" + platform::ErrorText(error),
               .caption = "Error",
               .icon = MsgIcon::Stop});
      return;
    }
    Message({.text = "Spray created!", .caption = "Success", .icon = MsgIcon::Information});
    return;
  }

  std::optional<spraybuild::BuildFailure> failure;
  {
    CWaitCursor waitCursor;
    failure = Installer().CompileBitmap(m_spray.path, path);
  }
  if (failure) {
    ShowBuildFailure(*failure);
    return;
  }
  Message({.text = "Spray created!", .caption = "Success", .icon = MsgIcon::Information});
}

void MainWindow::DeleteLeftoverTempFiles() {
  Installer().DeleteLeftoverTempFiles();
}

void MainWindow::OnAbout() {
  CAboutDlg about(this);
  m_prompts.RunModal(about);
}

void MainWindow::OnHelpContents() {
  if (!m_pHelpWindow) m_pHelpWindow = std::make_unique<CHelpWindow>(this);
  m_pHelpWindow->ShowContents(m_programFolder + kHelpFileName);
}

void MainWindow::OnDestroy() {
  // The help is no longer needed once the main window goes.
  m_pHelpWindow.reset();
}
