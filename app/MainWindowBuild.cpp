// The main window's spray building: Create Sprays, Compile To Wad, the start-up clean-up, and
// the About and help commands.
#include "app/MainWindow.h"

#include "app/AboutDialog.h"
#include "app/HelpWindow.h"
#include "app/OffTheGuiThread.h"
#include "image/SprayRules.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/RunningGames.h"
#include "spraybuild/QlumpyScript.h"
#include "spraybuild/RunningGameNote.h"
#include "widgets/LinesModel.h"
#include "widgets/Prompts.h"

#include <QProgressBar>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

using widgets::MsgIcon;

namespace {

// The help file in the program folder: HTML, which the program's own help window shows.
constexpr const char* kHelpFileName = "Zavex.html";

} // namespace

spraybuild::SprayInstaller MainWindow::Installer() const {
  return spraybuild::SprayInstaller(m_programFolder, m_options.toolTimeLimit,
                                    [table = m_options.processTable] {
                                      return table ? platform::RunningEngineGamesIn(*table)
                                                   : platform::RunningEngineGames();
                                    });
}

void MainWindow::ShowBuildFailure(const spraybuild::BuildFailure& failure) {
  Message({.text = spraybuild::DescribeFailure(failure),
           .caption = tr("Error").toStdString(),
           .icon = MsgIcon::Stop});
  // The run this compile belonged to has ended; a bar left half-way would say otherwise.
  m_progressBar->setValue(0);
}

void MainWindow::OnCreateSprays() {
  if (m_installing) return;
  // One step per mod line as its spray is made ready, and one per mod with a spray as its files
  // are renamed into place. A range of 0 to 0 turns the bar into an endless busy animation;
  // with no mods it simply stays empty.
  const int n = static_cast<int>(spraybuild::InstallSteps(m_mods.Entries()));
  m_progressBar->setRange(0, std::max(n, 1));
  m_progressBar->setValue(0);

  // The worker has its own copies of the installer and the mod lines, and shares only the
  // stop's state; the window's models stay the GUI thread's, and the commands that would change
  // them wait until the run is over.
  m_installing = true;
  m_installedShown = false;
  m_stopInstall = std::stop_source();
  m_installWatcher.setFuture(QtConcurrent::run([installer = Installer(), entries = m_mods.Entries(),
                                                stop = m_stopInstall.get_token(), n,
                                                window = this](
                                                   QPromise<spraybuild::InstallReport>& promise) {
    promise.setProgressRange(0, std::max(n, 1));
    int done = 0;
    // Every step of the run, so the bar ends full. The watcher passes the steps on queued, at
    // most a few dozen a second. The last step comes once the last mod's files are renamed in
    // (or left as they were): every new file is in place, and the window may show them while
    // the renames are flushed.
    const auto step = [&] {
      promise.setProgressValue(++done);
      if (done == n)
        QMetaObject::invokeMethod(window, &MainWindow::OnSpraysInPlace, Qt::QueuedConnection);
    };
    spraybuild::InstallReport report = installer.InstallAll(entries, step, stop);
    promise.addResult(std::move(report));
  }));
  // The commands change state while the worker is already at the disk: the window's own work
  // need not delay it. What they wait for is the run being over, which `m_installing` says.
  UpdateCommandStates();
}

void MainWindow::OnSpraysInPlace() {
  // A notice that comes after the run's end (a wait told it first) has nothing left to show.
  if (!m_installing) return;
  ShowInstalledAnew();
  m_installedShown = true;
}

void MainWindow::OnCancelCreateSprays() {
  if (m_installing) m_stopInstall.request_stop();
}

void MainWindow::WaitForCreateSprays() {
  if (!m_installing) return;
  m_installWatcher.waitForFinished();
  OnCreateSpraysFinished();
}

void MainWindow::OnCreateSpraysFinished() {
  // Told once: a wait may have told it before the watcher's own notice arrives.
  if (!m_installing) return;
  m_installing = false;
  const QFuture<spraybuild::InstallReport> future = m_installWatcher.future();
  const bool hasReport = future.resultCount() > 0;
  spraybuild::InstallReport report;
  if (hasReport) report = future.result();
  UpdateCommandStates();
  if (!hasReport) {
    // The worker gave no report: it ran out of memory on the way.
    m_progressBar->setValue(0);
    ShowOutOfMemory();
    return;
  }
  if (!m_installedShown) ShowInstalledAnew();

  // Files that could not be written do not stop the run (the other mods are still installed)
  // but the player hears of every one of them, once, and no success is claimed.
  const auto reportFailures = [&] {
    if (report.failures.empty()) return;
    Message({.text = spraybuild::DescribeFileFailures(report.failures),
             .caption = tr("Error").toStdString(),
             .icon = MsgIcon::Stop});
  };
  if (report.stoppedBy) {
    ShowBuildFailure(*report.stoppedBy);
    reportFailures();
    return;
  }
  // A cancelled run is told as such also after its failures: the mods it never reached keep
  // their old sprays, and the failures alone would not say so.
  reportFailures();
  if (report.cancelled) {
    // Two English texts, for one mod and for more; each language has its own forms for both.
    const int installed = static_cast<int>(report.modsInstalled);
    const QString cancelled =
        installed == 1 ? tr("Create Sprays was cancelled. %n mod has the new spray; every other "
                            "mod keeps its old spray files.",
                            nullptr, installed)
                       : tr("Create Sprays was cancelled. %n mods have the new spray; every other "
                            "mod keeps its old spray files.",
                            nullptr, installed);
    Message({.text = cancelled.toStdString(),
             .caption = tr("Create Sprays").toStdString(),
             .icon = MsgIcon::Information});
  } else if (report.failures.empty()) {
    // A game that runs read its spray when it started: say so, or the player thinks it failed.
    Message({.text = tr("Spray(s) created!").toStdString() +
                     spraybuild::RunningGameLines(report.runningGames),
             .caption = tr("Success").toStdString(),
             .icon = MsgIcon::Information});
  }
  m_progressBar->setValue(0);
}

void MainWindow::OnRestoreGameSpray() {
  const std::vector<std::size_t> rows = SelectedModRows();
  if (rows.empty()) return;
  const widgets::MsgAnswer answer =
      Message({.text = tr("Restore the game's own spray for the selected mods?").toStdString(),
               .caption = tr("Restore Game Spray").toStdString(),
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
             .caption = tr("Error").toStdString(),
             .icon = MsgIcon::Stop});
    return;
  }
  Message({.text = tr("The game's own spray is back for the selected mods: the game makes a "
                      "new tempdecal.wad from its logo choice when it next starts.")
                       .toStdString(),
           .caption = tr("Restore Game Spray").toStdString(),
           .icon = MsgIcon::Information});
}

namespace {

// The path the player chose, with the names Qt can only show changed back to their own bytes.
// The save dialog holds names as text: a name that is no UTF-8 reaches it with replacement
// marks in place of its bytes, and the path it gives back would name another file. The
// proposal taken as it stood is the spray's own name with ".wad", and the spray's folder
// chosen as the dialog showed it is that folder, just as the spray list shows both.
std::string ChosenFile(const std::string& chosen, const std::string& proposedName,
                       const std::string& sprayFolder) {
  const auto shown = [](const std::string& name) { return widgets::ShownName(name).toStdString(); };
  std::string folder = platform::GetFolderOfPath(chosen);
  std::string name = chosen.substr(folder.size());
  if (name == shown(proposedName)) name = proposedName;
  if (folder == shown(sprayFolder)) folder = sprayFolder;
  return folder + name;
}

} // namespace

void MainWindow::OnCompileToWad() {
  // "logo.bmp" proposes "logo.wad": the spray's name without its extension.
  const std::string& file = m_spray.name;
  const std::string proposed = (file.size() >= 4 ? file.substr(0, file.size() - 4) : "") + ".wad";
  const std::optional<std::string> chosen =
      m_prompts.SaveFile(this, {.title = tr("Compile To Wad...").toStdString(),
                                .filterName = tr("Wad File (*.wad)").toStdString(),
                                .proposedName = widgets::ShownName(proposed).toStdString(),
                                .defaultExtension = "wad"});
  if (!chosen) return;

  const std::string path = ChosenFile(*chosen, proposed, platform::GetFolderOfPath(m_spray.path));
  if (const std::error_code error = platform::TestPath(platform::GetFolderOfPath(path))) {
    if (error == std::errc::no_such_file_or_directory) {
      Message({.text = tr("Cannot find specified path.").toStdString(),
               .caption = tr("Error").toStdString(),
               .icon = MsgIcon::Exclamation});
    } else {
      Message({.text = tr("An unexpected error occurred.\nError#: %1")
                           .arg(QString::fromStdString(
                               spraybuild::NumberToText(static_cast<std::uint32_t>(error.value()))))
                           .toStdString(),
               .caption = tr("Error").toStdString(),
               .icon = MsgIcon::Stop});
    }
    return;
  }
  // The dialog asked before replacing the file it showed; where that was another name, the
  // file that is there is not replaced without the same question.
  if (path != *chosen && !platform::TestPath(path)) {
    const widgets::MsgAnswer answer = Message(
        {.text = tr("%1 already exists.\nDo you want to replace it?")
                     .arg(widgets::ShownName(path.substr(platform::GetFolderOfPath(path).size())))
                     .toStdString(),
         .caption = tr("Compile To Wad...").toStdString(),
         .icon = MsgIcon::Exclamation,
         .buttons = widgets::MsgButtons::YesNo,
         .defaultAnswer = widgets::MsgAnswer::No});
    if (answer != widgets::MsgAnswer::Yes) return;
  }

  // Both ways take their time (the tool may run for up to its limit): on a worker, with the
  // window drawn and the player's input held until it is done.
  const spraybuild::SprayInstaller installer = Installer();
  const std::string spray = m_spray.path;
  // A WAD spray is a WAD already: it is copied, where qlumpy would refuse it, and as Create
  // Sprays installs one, checked as the game checks it.
  if (image::IsWadSprayName(spray)) {
    const spraybuild::WadSprayCopy copy =
        OffTheGuiThread([&] { return installer.CopyWadSpray(spray, path); });
    if (copy.refused) {
      Message({.text = tr("The spray\n%1\nno longer meets the spray rules (%2) and was not "
                          "copied.\nSelect it again to see what changed.")
                           .arg(QString::fromStdString(copy.refused->path),
                                QString::fromStdString(copy.refused->detail))
                           .toStdString(),
               .caption = tr("Error").toStdString(),
               .icon = MsgIcon::Stop});
      return;
    }
    if (const std::error_code error = copy.error) {
      Message({.text = tr("The WAD spray \"%1\" could not be copied to\n%2\nError#: %3\n%4")
                           .arg(QString::fromStdString(spray), QString::fromStdString(path),
                                QString::fromStdString(
                                    spraybuild::NumberToText(static_cast<std::uint32_t>(error.value()))),
                                QString::fromStdString(platform::ErrorText(error)))
                           .toStdString(),
               .caption = tr("Error").toStdString(),
               .icon = MsgIcon::Stop});
      return;
    }
    Message({.text = tr("Spray created!").toStdString(),
             .caption = tr("Success").toStdString(),
             .icon = MsgIcon::Information});
    return;
  }

  const std::optional<spraybuild::BuildFailure> failure =
      OffTheGuiThread([&] { return installer.CompileBitmap(spray, path); });
  if (failure) {
    ShowBuildFailure(*failure);
    return;
  }
  Message({.text = tr("Spray created!").toStdString(),
           .caption = tr("Success").toStdString(),
           .icon = MsgIcon::Information});
}

void MainWindow::DeleteLeftoverTempFiles() {
  Installer().DeleteLeftoverTempFiles();
}

void MainWindow::OnAbout() {
  AboutDialog about(this);
  m_prompts.RunModal(about);
}

void MainWindow::OnHelpContents() {
  if (!m_helpWindow) m_helpWindow = std::make_unique<HelpWindow>(this);
  m_helpWindow->ShowContents(m_programFolder + kHelpFileName);
}
