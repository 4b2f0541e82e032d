// A process named as a game of the engine: a copy of sleep under the game's program name, so
// that the process table shows it as the game would be shown.
#pragma once

#include <QProcess>
#include <QString>

#include <filesystem>
#include <string>

namespace testsupport {

class StandInGame {
public:
  // Copies /bin/sleep to `folder`/`programName` and starts it; Started() says whether it runs.
  StandInGame(const std::string& folder, const std::string& programName) {
    const std::filesystem::path program = std::filesystem::path(folder) / programName;
    std::error_code ec;
    std::filesystem::copy_file("/bin/sleep", program,
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) return;
    m_process.start(QString::fromStdString(program.string()), {QStringLiteral("60")});
    m_started = m_process.waitForStarted(5000);
  }
  StandInGame(const StandInGame&) = delete;
  StandInGame& operator=(const StandInGame&) = delete;
  ~StandInGame() { Stop(); }

  bool Started() const { return m_started; }
  qint64 Pid() const { return m_process.processId(); }

  // Ends it and waits until it is gone from the process table.
  void Stop() {
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.kill();
    m_process.waitForFinished(5000);
  }

private:
  QProcess m_process;
  bool m_started = false;
};

} // namespace testsupport
