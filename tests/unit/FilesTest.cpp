// Tests of the host file and process layer on a scratch folder made per test.
#include "platform/Files.h"
#include "platform/Process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class ScratchFolder : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zavex-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_root = pattern;
    m_folder = pattern + "/";
  }
  void TearDown() override {
    platform::SetRefuseWriteForTests(nullptr);
    std::error_code ec;
    fs::remove_all(m_root, ec);
  }

  std::string PathOf(const std::string& name) const { return m_folder + name; }

  void Write(const std::string& name, const std::string& bytes, fs::perms perms = fs::perms(0644)) {
    {
      std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
      out << bytes;
    }
    fs::permissions(PathOf(name), perms);
  }

  std::string Read(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_root)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string m_root;
  std::string m_folder; // ends with '/', as the program's folders do
};

// --- temporary names ------------------------------------------------------------------------

using FilesTempTest = ScratchFolder;

TEST_F(FilesTempTest, ReservesAnEmptyFileNamedPrefixHexTmp) {
  const auto first = platform::ReserveTempFile(m_folder, "scr");
  const auto second = platform::ReserveTempFile(m_folder, "scr");
  ASSERT_EQ(first.error, 0);
  ASSERT_EQ(second.error, 0);
  EXPECT_NE(first.path, second.path);

  const std::regex form("scr[0-9A-F]{1,8}\\.tmp");
  for (const auto& temp : {first, second}) {
    ASSERT_EQ(temp.path.rfind(m_folder, 0), 0u) << temp.path;
    EXPECT_TRUE(std::regex_match(temp.path.substr(m_folder.size()), form)) << temp.path;
    EXPECT_TRUE(fs::is_regular_file(temp.path));
    EXPECT_EQ(fs::file_size(temp.path), 0u);
  }
}

TEST_F(FilesTempTest, SkipsNamesThatAreTakenAndLeavesThemAlone) {
  struct Case {
    std::uint32_t first;
    std::vector<std::string> taken;
    std::string expected;
  };
  const Case cases[] = {
      {0x1A, {}, "wad1A.tmp"},
      {0x1A, {"wad1A.tmp", "wad1B.tmp"}, "wad1C.tmp"},
      {0, {}, "wad1.tmp"}, // zero is not a number we hand out
      {0xFFFFFFFF, {"wadFFFFFFFF.tmp"}, "wad1.tmp"},
  };
  for (const auto& c : cases) {
    fs::remove_all(m_root);
    fs::create_directory(m_root);
    for (const auto& name : c.taken)
      Write(name, "keep " + name);

    const auto temp = platform::ReserveTempFileFrom(m_folder, "wad", c.first);
    ASSERT_EQ(temp.error, 0);
    EXPECT_EQ(temp.path, PathOf(c.expected)) << "first " << c.first;
    for (const auto& name : c.taken)
      EXPECT_EQ(Read(name), "keep " + name);
  }
}

TEST_F(FilesTempTest, MissingFolderGivesENOENT) {
  const auto temp = platform::ReserveTempFile(m_folder + "absent/", "scr");
  EXPECT_EQ(temp.error, ENOENT);
  EXPECT_TRUE(temp.path.empty());
}

// --- replacing files ------------------------------------------------------------------------

using FilesReplaceTest = ScratchFolder;

TEST_F(FilesReplaceTest, CopyReplacesExistingFileAndKeepsItsPermissions) {
  Write("spray.wad", std::string("WAD3\0\0\0\0\x0c\0\0\0new", 15));
  Write("pldecal.wad", "an older and longer spray file", fs::perms(0640));

  ASSERT_EQ(platform::CopyFileReplacing(PathOf("spray.wad"), PathOf("pldecal.wad")), 0);
  EXPECT_EQ(Read("pldecal.wad"), Read("spray.wad"));
  EXPECT_EQ(fs::status(PathOf("pldecal.wad")).permissions(), fs::perms(0640));
  EXPECT_EQ(Names(), (std::vector<std::string>{"pldecal.wad", "spray.wad"}));
}

TEST_F(FilesReplaceTest, LinkedDestinationKeepsItsLinkAndTheSharedFileGetsTheBytes) {
  Write("spray.wad", "WAD3 new spray");
  fs::create_directory(PathOf("shared"));
  Write("shared/pldecal.wad", "WAD3 old spray");
  fs::create_symlink(PathOf("shared/pldecal.wad"), PathOf("pldecal.wad"));
  fs::create_symlink(PathOf("shared/nowhere.wad"), PathOf("dangling.wad"));

  ASSERT_EQ(platform::CopyFileReplacing(PathOf("spray.wad"), PathOf("pldecal.wad")), 0);
  EXPECT_TRUE(fs::is_symlink(PathOf("pldecal.wad")));
  EXPECT_EQ(Read("shared/pldecal.wad"), "WAD3 new spray");
  // A link to nothing has no file to stand for: it becomes the file itself.
  ASSERT_EQ(platform::WriteFileReplacing(PathOf("dangling.wad"), "WAD3 written"), 0);
  EXPECT_FALSE(fs::is_symlink(PathOf("dangling.wad")));
  EXPECT_EQ(Read("dangling.wad"), "WAD3 written");
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"dangling.wad", "pldecal.wad", "shared", "spray.wad"}));
}

TEST_F(FilesReplaceTest, CopyCreatesMissingDestinationAndCopiesLargeFilesWhole) {
  std::string big(300 * 1024, '\0');
  for (std::size_t i = 0; i < big.size(); ++i)
    big[i] = static_cast<char>(i * 7 % 251);
  Write("big.wad", big);

  ASSERT_EQ(platform::CopyFileReplacing(PathOf("big.wad"), PathOf("copy.wad")), 0);
  EXPECT_EQ(Read("copy.wad"), big);
}

TEST_F(FilesReplaceTest, CopyIntoMissingFolderGivesENOENTAndCreatesNothing) {
  Write("spray.wad", "WAD3 bytes");
  EXPECT_EQ(platform::CopyFileReplacing(PathOf("spray.wad"), PathOf("absent/pldecal.wad")), ENOENT);
  EXPECT_FALSE(fs::exists(PathOf("absent")));
  EXPECT_EQ(Names(), std::vector<std::string>{"spray.wad"});
}

// Every way a replacement can fail must leave the old destination byte for byte and no
// temporary behind.
TEST_F(FilesReplaceTest, FailedReplacementKeepsOldBytesAndLeavesNoTemporary) {
  struct Case {
    const char* what;
    int expected;
    std::function<int(const std::string& folder)> act;
  };
  const Case cases[] = {
      {"copy refused by the hook", EACCES,
       [](const std::string& f) {
         platform::SetRefuseWriteForTests(
             [f](const std::string& d) { return d == f + "pldecal.wad"; });
         return platform::CopyFileReplacing(f + "src.wad", f + "pldecal.wad");
       }},
      {"write refused by the hook", EACCES,
       [](const std::string& f) {
         platform::SetRefuseWriteForTests([](const std::string&) { return true; });
         return platform::WriteFileReplacing(f + "pldecal.wad", "new");
       }},
      {"source missing", ENOENT,
       [](const std::string& f) {
         return platform::CopyFileReplacing(f + "nothing.wad", f + "pldecal.wad");
       }},
      {"source is a folder, so reading fails after the temporary was made", EISDIR,
       [](const std::string& f) {
         return platform::CopyFileReplacing(f + "sub", f + "pldecal.wad");
       }},
      {"destination is a folder, so the rename fails", EISDIR,
       [](const std::string& f) { return platform::CopyFileReplacing(f + "src.wad", f + "sub"); }},
      {"copy over a read-only destination", EACCES,
       [](const std::string& f) {
         fs::permissions(f + "pldecal.wad", fs::perms(0444));
         return platform::CopyFileReplacing(f + "src.wad", f + "pldecal.wad");
       }},
      {"write over a read-only destination", EACCES,
       [](const std::string& f) {
         fs::permissions(f + "pldecal.wad", fs::perms(0444));
         return platform::WriteFileReplacing(f + "pldecal.wad", "new");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(m_root);
    fs::create_directory(m_root);
    Write("pldecal.wad", "old bytes");
    Write("src.wad", "new bytes");
    fs::create_directory(PathOf("sub"));
    Write("sub/inside", "x");

    EXPECT_EQ(c.act(m_folder), c.expected);
    platform::SetRefuseWriteForTests(nullptr);
    EXPECT_EQ(Read("pldecal.wad"), "old bytes");
    EXPECT_EQ(Read("sub/inside"), "x");
    EXPECT_EQ(Names(), (std::vector<std::string>{"pldecal.wad", "src.wad", "sub"}));
  }
}

TEST_F(FilesReplaceTest, WriteReplacesContentAndTheHookOnlyRefusesWhatItNames) {
  Write("Zavex.ini", "SprayFolder=/old\r\n");
  platform::SetRefuseWriteForTests([&](const std::string& d) { return d == PathOf("other.ini"); });

  ASSERT_EQ(platform::WriteFileReplacing(PathOf("Zavex.ini"), "SprayFolder=/new\r\n"), 0);
  ASSERT_EQ(platform::WriteFileReplacing(PathOf("fresh.ini"), ""), 0);
  EXPECT_EQ(Read("Zavex.ini"), "SprayFolder=/new\r\n");
  EXPECT_TRUE(fs::is_regular_file(PathOf("fresh.ini")));
  EXPECT_EQ(fs::file_size(PathOf("fresh.ini")), 0u);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Zavex.ini", "fresh.ini"}));
}

// --- delete and path tests ------------------------------------------------------------------

using FilesPathTest = ScratchFolder;

TEST_F(FilesPathTest, DeleteRemovesFilesButNeverFolders) {
  Write("scr1.tmp", "");
  fs::create_directory(PathOf("scrX.tmp"));

  platform::DeleteFileQuietly(PathOf("scr1.tmp"));
  platform::DeleteFileQuietly(PathOf("scrX.tmp"));
  platform::DeleteFileQuietly(PathOf("gone.tmp"));
  EXPECT_EQ(Names(), std::vector<std::string>{"scrX.tmp"});
}

TEST_F(FilesPathTest, TestPathReportsExistenceOrErrno) {
  Write("file", "x");
  EXPECT_EQ(platform::TestPath(PathOf("file")), 0);
  EXPECT_EQ(platform::TestPath(m_folder), 0);
  EXPECT_EQ(platform::TestPath(PathOf("missing")), ENOENT);
  EXPECT_EQ(platform::TestPath(PathOf("missing/deeper")), ENOENT);
  EXPECT_EQ(platform::TestPath(PathOf("file/below")), ENOTDIR);
  EXPECT_EQ(platform::TestPath(""), ENOENT);
}

TEST_F(FilesPathTest, IsNonEmptyWad3File) {
  const std::string header = std::string("WAD3") + std::string(8, '\0');
  struct Case {
    const char* name;
    std::string bytes; // written as a file unless the name says otherwise
    bool expected;
  };
  const Case cases[] = {
      {"header.wad", header, true},
      {"longer.wad", header + "lumps", true},
      {"short.wad", header.substr(0, 11), false},
      {"empty.wad", "", false},
      {"wad2.wad", "WAD2" + std::string(8, '\0'), false},
      {"lower.wad", "wad3" + std::string(8, '\0'), false},
  };
  for (const auto& c : cases) {
    Write(c.name, c.bytes);
    EXPECT_EQ(platform::IsNonEmptyWad3File(PathOf(c.name)), c.expected) << c.name;
  }
  EXPECT_FALSE(platform::IsNonEmptyWad3File(PathOf("missing.wad")));
  fs::create_directory(PathOf("folder.wad"));
  EXPECT_FALSE(platform::IsNonEmptyWad3File(PathOf("folder.wad")));
}

// --- running programs -----------------------------------------------------------------------

using RunProgramTest = ScratchFolder;

TEST_F(RunProgramTest, ReportsExitStatusOfProgramsThatRunToTheEnd) {
  struct Case {
    std::vector<std::string> argv;
    int exitStatus;
  };
  const Case cases[] = {
      {{"/bin/true"}, 0},
      {{"/bin/false"}, 1},
      {{"/bin/sh", "-c", "exit 7"}, 7},
      // Arguments arrive as they are, no shell splitting or quoting in between.
      {{"/bin/sh", "-c", "[ \"$1\" = 'a b \"c\"' ]", "sh", "a b \"c\""}, 0},
  };
  for (const auto& c : cases) {
    const auto run = platform::RunProgramHidden(c.argv, 10s);
    EXPECT_TRUE(run.started) << c.argv.back();
    EXPECT_EQ(run.error, 0) << c.argv.back();
    EXPECT_FALSE(run.timedOut) << c.argv.back();
    EXPECT_EQ(run.exitStatus, c.exitStatus) << c.argv.back();
  }
}

// A tool reading standard input must see its end at once rather than wait on whatever our own
// input is. Our input is made a pipe that never ends for the length of the run, to show it.
TEST_F(RunProgramTest, StandardInputIsEmpty) {
  int endless[2];
  ASSERT_EQ(::pipe(endless), 0);
  const int savedStdin = ::dup(STDIN_FILENO);
  ASSERT_GE(savedStdin, 0);
  ASSERT_EQ(::dup2(endless[0], STDIN_FILENO), STDIN_FILENO);

  const auto run = platform::RunProgramHidden({"/bin/sh", "-c", "cat; echo done"}, 5s);

  ::dup2(savedStdin, STDIN_FILENO);
  ::close(savedStdin);
  ::close(endless[0]);
  ::close(endless[1]);
  EXPECT_TRUE(run.started);
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitStatus, 0);
}

TEST_F(RunProgramTest, ProgramKilledBySignalHasNoExitStatus) {
  const auto run = platform::RunProgramHidden({"/bin/sh", "-c", "kill -9 $$"}, 10s);
  EXPECT_TRUE(run.started);
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitStatus, -1);
}

TEST_F(RunProgramTest, ProgramThatCannotStartReportsErrno) {
  Write("not-executable", "#!/bin/sh\nexit 0\n", fs::perms(0644));
  struct Case {
    std::string program;
    int error;
  };
  const Case cases[] = {
      {PathOf("qlumpy"), ENOENT},
      {PathOf("not-executable"), EACCES},
      {"", ENOENT},
  };
  for (const auto& c : cases) {
    const auto run = platform::RunProgramHidden({c.program}, 10s);
    EXPECT_FALSE(run.started) << c.program;
    EXPECT_EQ(run.error, c.error) << c.program;
    EXPECT_EQ(run.exitStatus, -1) << c.program;
  }
}

// The state letter of a process from /proc; false when no such process exists any more.
bool ProcessState(pid_t pid, char& state) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  const auto close = line.rfind(')');
  if (close == std::string::npos || close + 2 >= line.size()) return false;
  state = line[close + 2];
  return true;
}

TEST_F(RunProgramTest, TimeLimitKillsTheProgramAndWhatItStarted) {
  const std::string pids = PathOf("pids");
  const auto run = platform::RunProgramHidden(
      {"/bin/sh", "-c", "sleep 30 & echo $$ $! > \"$1\"; wait", "sh", pids}, 3s);
  EXPECT_TRUE(run.started);
  EXPECT_TRUE(run.timedOut);
  EXPECT_EQ(run.exitStatus, -1);

  std::ifstream in(pids);
  pid_t shell = 0, sleeper = 0;
  ASSERT_TRUE(in >> shell >> sleeper) << "the shell did not get to write its pids";
  // The shell was our child: it must have been reaped, not left as a zombie.
  EXPECT_EQ(::kill(shell, 0), -1);
  EXPECT_EQ(errno, ESRCH);
  // The sleep was the shell's child: it got the kill too, but finishing its exit and being
  // reaped by whoever inherits it happens on its own schedule, so allow it to get there.
  char state = '?';
  bool dead = false;
  for (int look = 0; look < 500 && !dead; ++look) {
    dead = !ProcessState(sleeper, state) || state == 'Z' || state == 'X';
    if (!dead) ::usleep(10000);
  }
  EXPECT_TRUE(dead) << "sleep " << sleeper << " is still running, state " << state;
}

TEST_F(RunProgramTest, OwnStandardErrorGoneIsNoReasonToDie) {
  // Our standard error becomes a pipe nobody reads; without IgnoreBrokenPipes the tool's
  // complaint, passed on, would end this process with SIGPIPE.
  platform::IgnoreBrokenPipes();
  Write("tool", "#!/bin/sh\necho 'qlumpy: not a bitmap' >&2\nexit 1\n", fs::perms(0755));
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const int savedStderr = ::dup(STDERR_FILENO);
  ::close(pipeFds[0]);
  ::dup2(pipeFds[1], STDERR_FILENO);
  ::close(pipeFds[1]);
  const auto run = platform::RunProgramHidden({PathOf("tool")}, 10s);
  ::dup2(savedStderr, STDERR_FILENO);
  ::close(savedStderr);
  EXPECT_TRUE(run.started);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.errorLine, "qlumpy: not a bitmap");
}

TEST_F(RunProgramTest, KeepsFirstLineOfStandardError) {
  struct Case {
    const char* script;
    int exitStatus;
    std::string errorLine;
  };
  const Case cases[] = {
      {"echo 'bad bitmap: 24 bits' >&2; echo 'second line' >&2; exit 3", 3, "bad bitmap: 24 bits"},
      {"printf 'windows line\\r\\nnext' >&2; exit 1", 1, "windows line"},
      {"printf 'no line end' >&2", 0, "no line end"},
      {"echo 'only on stdout' > /dev/null", 0, ""},
  };
  for (const auto& c : cases) {
    Write("tool", std::string("#!/bin/sh\n") + c.script + "\n", fs::perms(0755));
    ::testing::internal::CaptureStderr();
    const auto run = platform::RunProgramHidden({PathOf("tool")}, 10s);
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(run.started) << c.script;
    EXPECT_EQ(run.exitStatus, c.exitStatus) << c.script;
    EXPECT_EQ(run.errorLine, c.errorLine) << c.script;
  }
}

// A tool that writes more than a pipe holds must not stall waiting for us to read, and what it
// writes still reaches our own stderr in full.
TEST_F(RunProgramTest, ReadsLargeStandardErrorWithoutStalling) {
  constexpr int kBytes = 300000;
  ::testing::internal::CaptureStderr();
  const auto run = platform::RunProgramHidden({"/bin/sh", "-c",
                                               "echo first >&2; head -c " + std::to_string(kBytes) +
                                                   " /dev/zero | tr '\\000' x >&2; exit 4"},
                                              20s);
  const std::string passedOn = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(run.started);
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitStatus, 4);
  EXPECT_EQ(run.errorLine, "first");
  EXPECT_EQ(passedOn.size(), std::string("first\n").size() + kBytes);
}

TEST_F(RunProgramTest, FirstLineIsBounded) {
  ::testing::internal::CaptureStderr();
  const auto run = platform::RunProgramHidden(
      {"/bin/sh", "-c", "head -c 100000 /dev/zero | tr '\\000' y >&2"}, 20s);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_FALSE(run.errorLine.empty());
  EXPECT_LE(run.errorLine.size(), 4096u);
  EXPECT_EQ(run.errorLine.find_first_not_of('y'), std::string::npos);
}

} // namespace
