// The games of the engine that run for this user, from a process table of the tests' own and
// from the host's with a stand-in game in it.
#include "platform/RunningGames.h"
#include "spraybuild/RunningGameNote.h"

#include "tests/support/StandInGame.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Games = std::vector<std::string>;
namespace fs = std::filesystem;

TEST(EngineGameOfProgram, KnowsTheNativeAndTheWindowsPrograms) {
  const struct {
    const char* program;
    const char* game;
  } cases[] = {
      {"hl_linux", "Half-Life"},
      {"hl.exe", "Half-Life"},
      {"HL.EXE", "Half-Life"},
      {"svencoop_linux", "Sven Co-op"},
      {"SvenCoop.exe", "Sven Co-op"},
      {"HL_LINUX", ""},
      {"hl", ""},
      {"hl_linux.sh", ""},
      {"steam", ""},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::EngineGameOfProgram(c.program), c.game) << c.program;
}

class RunningGamesTest : public testing::Test {
protected:
  // A process as the kernel's table shows it: its stat line names it in parentheses, and its
  // flags (the ninth field) say whether it is one of the kernel's own threads.
  void Process(const std::string& id, const std::string& name, const std::string& cmdline,
               bool kernelThread = false) {
    const fs::path folder = fs::path(m_dir.path().toStdString()) / id;
    fs::create_directories(folder);
    std::ofstream(folder / "stat", std::ios::binary)
        << id << " (" << name << ") S 1 " << id << " " << id << " 0 -1 "
        << (kernelThread ? "2129984" : "4194304") << " 120 0 0 0 5 3 0 0 20 0 1 0 12345\n";
    std::ofstream(folder / "cmdline", std::ios::binary) << cmdline;
  }
  std::string Table() const { return m_dir.path().toStdString(); }
  QTemporaryDir m_dir;
};

TEST_F(RunningGamesTest, ReadsNamesAndProgramPathsOfThisUsersProcesses) {
  Process("1", "systemd", std::string("/sbin/init\0", 11));
  Process("200", "bash", std::string("bash\0", 5));
  // A name may hold spaces and parentheses of its own.
  Process("201", "tmux: server) (x", std::string("tmux\0", 5));
  EXPECT_EQ(platform::RunningEngineGamesIn(Table()), Games{});

  // Under Proton the process may carry wine's name; its program's Windows path tells.
  Process("300", "wine64-preload",
          std::string("C:\\Games\\Sven Co-op\\svencoop.exe\0-steam\0", 40));
  EXPECT_EQ(platform::RunningEngineGamesIn(Table()), Games{"Sven Co-op"});
  Process("301", "hl_linux", std::string("./hl_linux\0-game\0cstrike\0", 26));
  Process("302", "hl_linux", std::string("./hl_linux\0", 11));
  EXPECT_EQ(platform::RunningEngineGamesIn(Table()), (Games{"Half-Life", "Sven Co-op"}));
}

TEST_F(RunningGamesTest, PassesOverWhatIsNoProcessOfThisUser) {
  Process("self", "hl_linux", ""); // not a process number
  Process("40a", "hl_linux", "");  // nor this
  Process("500", "notes", std::string("/home/player/hl_linux/notes\0", 28)); // a folder name
  // The kernel's own threads run no program, whatever their names.
  Process("501", "hl_linux", std::string("./hl_linux\0", 11), true);
  Process("502", "kworker/0:1", std::string("svencoop_linux\0", 15), true);
  // Its name is read to the last parenthesis, so one that looks like the rest of the line
  // cannot stand for the flags after it.
  Process("503", "x) S 1 1 1 0 -1 4194304 (", std::string("./hl_linux\0", 11), true);
  // Nor is Zavex itself a game.
  Process(std::to_string(::getpid()), "hl_linux", std::string("./hl_linux\0", 11));
  EXPECT_EQ(platform::RunningEngineGamesIn(Table()), Games{});
  EXPECT_EQ(platform::RunningEngineGamesIn(Table() + "/missing"), Games{});
}

// Another user's game is not this player's: it reads its own spray files.
TEST_F(RunningGamesTest, PassesOverAnotherUsersGame) {
  Process("600", "hl_linux", "");
  ASSERT_EQ(platform::RunningEngineGamesIn(Table()), Games{"Half-Life"});
  if (chown((Table() + "/600").c_str(), getuid() + 1, static_cast<gid_t>(-1)) != 0)
    GTEST_SKIP() << "giving the process to another user takes root";
  EXPECT_EQ(platform::RunningEngineGamesIn(Table()), Games{});
}

// The host's table holds every process of the machine, other tests' stand-ins among them: the
// one started here is also read through a table that holds it alone, where its end shows.
TEST(RunningEngineGames, FindsAStandInGameWhileItRuns) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string table = folder.path().toStdString() + "/processes";
  fs::create_directory(table);
  testsupport::StandInGame game(folder.path().toStdString(), "svencoop_linux");
  ASSERT_TRUE(game.Started());
  const std::string pid = std::to_string(game.Pid());
  fs::create_directory_symlink("/proc/" + pid, table + "/" + pid);

  const Games running = platform::RunningEngineGames();
  EXPECT_NE(std::find(running.begin(), running.end(), "Sven Co-op"), running.end());
  EXPECT_EQ(platform::RunningEngineGamesIn(table), Games{"Sven Co-op"});
  game.Stop();
  EXPECT_EQ(platform::RunningEngineGamesIn(table), Games{});
}

TEST(RunningGameLines, OneLinePerGameAfterTheMessage) {
  EXPECT_EQ(spraybuild::RunningGameLines({}), "");
  EXPECT_EQ(spraybuild::RunningGameLines({"Half-Life"}),
            "\nHalf-Life is running: it shows the new spray after you restart it.");
  EXPECT_EQ(spraybuild::RunningGameLines({"Half-Life", "Sven Co-op"}),
            "\nHalf-Life is running: it shows the new spray after you restart it."
            "\nSven Co-op is running: it shows the new spray after you restart it.");
}

} // namespace
