// Starting the tool on Windows: its arguments arrive as given, its complaint is read, and its
// time limit or a stop ends it together with whatever it started.
#include "platform/Paths.h"
#include "platform/Process.h"
#include "tests/support/HostErrors.h"

#include "tests/windows/WinScratch.h"

#include <cerrno>
#include <chrono>
#include <stop_token>
#include <thread>

namespace platform {
namespace {

using namespace std::chrono_literals;
using testsupport::Fails;
using testsupport::Long;
using testsupport::Ok;

class WindowsProcessTest : public testsupport::ScratchTest {
protected:
  static std::string Child() { return GetProgramFolder() + "zavex_test_child.exe"; }

  // Whether the process holding `mark` unshared has ended, waiting for that a while: a killed
  // process lets go of its files once the host has finished with it.
  bool Released(const std::string& mark) {
    for (int i = 0; i < 100; ++i) {
      const HANDLE file =
          ::CreateFileW(Long(mark).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
      if (file != INVALID_HANDLE_VALUE) {
        ::CloseHandle(file);
        return true;
      }
      ::Sleep(50);
    }
    return false;
  }
};

TEST_F(WindowsProcessTest, ArgumentsReachTheProgramAsGiven) {
  const std::string out = In("args out.txt");
  const std::vector<std::string> args = {"plain",
                                         "with space",
                                         "",
                                         "quote \" inside",
                                         R"(C:\ends with\)",
                                         R"(back\\"slash)",
                                         "Jürgen's 日本 spray.bmp",
                                         "tab\there"};
  std::vector<std::string> argv = {Child(), "args", out};
  argv.insert(argv.end(), args.begin(), args.end());
  const ProgramRun run = RunProgramHidden(argv, 60s);
  ASSERT_TRUE(run.started) << run.error;
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_FALSE(run.timedOut);
  std::string expected;
  for (const std::string& a : args)
    expected += a + "\n";
  EXPECT_EQ(Read(out), expected);
}

// A program with a narrow main() gets its arguments in the code page, where "日本" and "Спреи"
// cannot both be; the host layer gives them back whole, cut where main()'s were.
TEST_F(WindowsProcessTest, ANarrowMainGetsItsArgumentsWholeInUtf8) {
  const std::string out = In("Спреи 日本 out.txt");
  const std::vector<std::string> args = {"Спреи 日本 Jürgen\\spray.bmp", "with space", "",
                                         "quote \" inside", "--size=112x96"};
  std::vector<std::string> argv = {GetProgramFolder() + "zavex_test_narrow_child.exe", out};
  argv.insert(argv.end(), args.begin(), args.end());
  const ProgramRun run = RunProgramHidden(argv, 60s);
  ASSERT_TRUE(run.started) << run.error;
  EXPECT_EQ(run.exitStatus, 0);
  std::string expected;
  for (const std::string& a : args)
    expected += a + "\n";
  EXPECT_EQ(Read(out), expected);
}

TEST_F(WindowsProcessTest, TheExitCodeAndTheFirstLineOfStandardErrorAreKept) {
  const ProgramRun run =
      RunProgramHidden({Child(), "exit", "3", "qlumpy: the bitmap is 24-bit", "second"}, 60s);
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.exitStatus, 3);
  EXPECT_FALSE(run.timedOut);
  // The child's text stream ends the line with CR LF; the CR is not part of the line.
  EXPECT_EQ(run.errorLine, "qlumpy: the bitmap is 24-bit");
}

TEST_F(WindowsProcessTest, AMissingProgramIsNotStarted) {
  const ProgramRun run = RunProgramHidden({In("qlumpy.exe")}, 60s);
  EXPECT_FALSE(run.started);
  EXPECT_EQ(run.error, Fails(std::errc::no_such_file_or_directory));
  EXPECT_EQ(RunProgramHidden({m_root}, 60s).error, Fails(std::errc::permission_denied));
  EXPECT_EQ(RunProgramHidden({}, 60s).error, Fails(std::errc::no_such_file_or_directory));
}

TEST_F(WindowsProcessTest, ALimitAlreadyPastEndsTheProgramAtOnce) {
  const ProgramRun run = RunProgramHidden({Child(), "hang", In("mark")}, -1ms);
  ASSERT_TRUE(run.started) << run.error;
  EXPECT_TRUE(run.timedOut);
  EXPECT_EQ(run.exitStatus, -1);
}

TEST_F(WindowsProcessTest, TheTimeLimitEndsAHungToolAndWhatItStarted) {
  const std::string mark = In("child.mark");
  const std::string grandMark = In("grandchild.mark");
  const ProgramRun run = RunProgramHidden({Child(), "hang", mark, grandMark}, 5s);
  ASSERT_TRUE(run.started) << run.error;
  EXPECT_TRUE(run.timedOut);
  EXPECT_EQ(run.exitStatus, -1);
  // Both ran (their marks are there), and both have ended (the marks are free again).
  ASSERT_NE(Attributes(mark), INVALID_FILE_ATTRIBUTES);
  ASSERT_NE(Attributes(grandMark), INVALID_FILE_ATTRIBUTES) << "the grandchild never started";
  EXPECT_TRUE(Released(mark));
  EXPECT_TRUE(Released(grandMark));
}

// A stop asked for on another thread ends the tool and what it started at once, long before its
// limit; one asked for before the run starts nothing.
TEST_F(WindowsProcessTest, AStopFromAnotherThreadEndsTheToolAndWhatItStarted) {
  const std::string mark = In("child.mark");
  const std::string grandMark = In("grandchild.mark");
  std::stop_source stop;
  std::thread asker([&] {
    // Once both have started, so that the test can see them end.
    for (int look = 0; look < 2000 && Attributes(grandMark) == INVALID_FILE_ATTRIBUTES; ++look)
      ::Sleep(10);
    stop.request_stop();
  });
  const ProgramRun run =
      RunProgramHidden({Child(), "hang", mark, grandMark}, 600s, stop.get_token());
  asker.join();
  ASSERT_TRUE(run.started) << run.error;
  EXPECT_TRUE(run.stopped);
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitStatus, -1);
  ASSERT_NE(Attributes(grandMark), INVALID_FILE_ATTRIBUTES) << "the grandchild never started";
  EXPECT_TRUE(Released(mark));
  EXPECT_TRUE(Released(grandMark));

  const std::string out = In("early.txt");
  const ProgramRun early = RunProgramHidden({Child(), "args", out, "x"}, 60s, stop.get_token());
  EXPECT_FALSE(early.started);
  EXPECT_TRUE(early.stopped);
  EXPECT_EQ(Attributes(out), INVALID_FILE_ATTRIBUTES);
}

} // namespace
} // namespace platform
