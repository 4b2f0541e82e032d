// Tests of the host file and process layer on a scratch folder made per test.
#include "platform/Files.h"
#include "platform/Process.h"
#include "platform/TestHooks.h"
#include "tests/support/HostErrors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <regex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testsupport::Fails;
using testsupport::Ok;
using namespace std::chrono_literals;

bool RunningAsRoot() {
  return ::geteuid() == 0;
}

class ScratchFolder : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zavex-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_root = pattern;
    m_folder = pattern + "/";
    // Modes of new files are part of what is checked, so the mask is fixed.
    m_savedUmask = ::umask(022);
  }
  void TearDown() override {
    ::umask(m_savedUmask);
    platform::SetRefuseWriteForTests(nullptr);
    std::error_code ec;
    // A folder made read-only by a test must not keep its files from being removed.
    for (auto it = fs::recursive_directory_iterator(m_root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (it->is_directory() && !it->is_symlink())
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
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

  void MakeFifo(const std::string& name) { ASSERT_EQ(::mkfifo(PathOf(name).c_str(), 0644), 0); }

  // The entry's own type and permission bits, a link not followed.
  mode_t Mode(const std::string& name) const {
    struct stat st {};
    return ::lstat(PathOf(name).c_str(), &st) == 0 ? st.st_mode : 0;
  }
  mode_t Permissions(const std::string& name) const { return Mode(name) & 07777; }
  ino_t Inode(const std::string& name) const {
    struct stat st {};
    return ::lstat(PathOf(name).c_str(), &st) == 0 ? st.st_ino : 0;
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_root)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // Every temporary left anywhere below the scratch folder.
  std::vector<std::string> Temporaries() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(m_root))
      if (entry.path().extension() == ".tmp") found.push_back(entry.path().string());
    return found;
  }

  // Adds one more rule to the test hook; every rule added so far applies.
  void Refuse(std::function<bool(const std::string&)> rule) {
    m_refusals.push_back(std::move(rule));
    platform::SetRefuseWriteForTests([this](const std::string& path) {
      return std::any_of(m_refusals.begin(), m_refusals.end(),
                         [&](const auto& rule) { return rule(path); });
    });
  }

  void ClearRefusals() {
    m_refusals.clear();
    platform::SetRefuseWriteForTests(nullptr);
  }

  // Makes a folder take no new file, as a write-protected folder does: by its mode for an
  // ordinary user and, since nothing stops root, by refusing the temporaries made in it.
  void ProtectFolder(const std::string& name) {
    fs::permissions(PathOf(name), fs::perms(0555));
    if (RunningAsRoot()) {
      const std::string inside = PathOf(name) + "/";
      Refuse([inside](const std::string& path) {
        return path.rfind(inside, 0) == 0 && path.ends_with(".tmp");
      });
    }
  }

  std::string m_root;
  std::string m_folder; // ends with '/', as the program's folders do
  mode_t m_savedUmask = 022;
  std::vector<std::function<bool(const std::string&)>> m_refusals;
};

// --- temporary names ------------------------------------------------------------------------

using FilesTempTest = ScratchFolder;

TEST_F(FilesTempTest, ReservesAnEmptyFileNamedPrefixHexTmp) {
  const auto first = platform::ReserveTempFile(m_folder, "scr");
  const auto second = platform::ReserveTempFile(m_folder, "scr");
  ASSERT_EQ(first.error, Ok());
  ASSERT_EQ(second.error, Ok());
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
    ASSERT_EQ(temp.error, Ok());
    EXPECT_EQ(temp.path, PathOf(c.expected)) << "first " << c.first;
    for (const auto& name : c.taken)
      EXPECT_EQ(Read(name), "keep " + name);
  }
}

TEST_F(FilesTempTest, MissingFolderGivesENOENT) {
  const auto temp = platform::ReserveTempFile(m_folder + "absent/", "scr");
  EXPECT_EQ(temp.error, Fails(std::errc::no_such_file_or_directory));
  EXPECT_TRUE(temp.path.empty());
}

TEST(ReplacementTempNameTest, KnowsExactlyTheFormReplacementsUse) {
  struct Case {
    const char* name;
    const char* destination;
    bool expected;
  };
  const Case cases[] = {
      {"pldecal.wad.1A.tmp", "pldecal.wad", true},
      {"pldecal.wad.1.tmp", "pldecal.wad", true},
      {"pldecal.wad.FFFFFFFF.tmp", "pldecal.wad", true},
      {"tempdecal.wad.C0FFEE.tmp", "tempdecal.wad", true},
      {"pldecal.wad.1a.tmp", "pldecal.wad", false},        // lower case is not ours
      {"pldecal.wad.01A.tmp", "pldecal.wad", false},       // nor a leading zero
      {"pldecal.wad.0.tmp", "pldecal.wad", false},         // zero is never handed out
      {"pldecal.wad.100000000.tmp", "pldecal.wad", false}, // nine digits
      {"pldecal.wad..tmp", "pldecal.wad", false},
      {"pldecal.wad.1G.tmp", "pldecal.wad", false},
      {"pldecal.wad.1A.TMP", "pldecal.wad", false},
      {"pldecal.wad.1A.tmp.tmp", "pldecal.wad", false},
      {"pldecal.wad1A.tmp", "pldecal.wad", false},
      {"xpldecal.wad.1A.tmp", "pldecal.wad", false},
      {"PLDECAL.WAD.1A.tmp", "pldecal.wad", false},
      {"tempdecal.wad.1A.tmp", "pldecal.wad", false},
      {"pldecal.wad", "pldecal.wad", false},
      {"wad1A.tmp", "pldecal.wad", false}, // a compile's own temporary, not a replacement's
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::IsReplacementTempName(c.name, c.destination), c.expected) << c.name;
}

// The clean-up after a killed run relies on the test knowing what a replacement really makes:
// the hook is told each temporary's name before it is created.
TEST_F(FilesTempTest, ReplacementTemporariesHaveTheRecognisedForm) {
  // 199 bytes, then a two-byte character across the 200-byte cut, then more.
  const std::string longName = std::string(199, 'a') + "\xc3\xa9" + std::string(40, 'b') + ".wad";
  std::vector<std::string> asked;
  platform::SetRefuseWriteForTests([&](const std::string& path) {
    asked.push_back(path);
    return false;
  });
  for (const std::string& name : {std::string("pldecal.wad"), longName}) {
    SCOPED_TRACE(name.size());
    asked.clear();
    ASSERT_EQ(platform::WriteFileReplacing(PathOf(name), "WAD3"), Ok());
    std::vector<std::string> temps;
    std::copy_if(asked.begin(), asked.end(), std::back_inserter(temps),
                 [](const std::string& path) { return path.ends_with(".tmp"); });
    ASSERT_EQ(temps.size(), 1u);
    ASSERT_EQ(temps[0].rfind(m_folder, 0), 0u);
    const std::string temp = temps[0].substr(m_folder.size());
    EXPECT_TRUE(platform::IsReplacementTempName(temp, name)) << temp;
    EXPECT_FALSE(platform::IsReplacementTempName(temp, "other.wad")) << temp;
    if (name == longName) {
      EXPECT_EQ(temp.rfind(std::string(199, 'a') + ".", 0), 0u) << temp;
    }
  }
}

// --- replacing files ------------------------------------------------------------------------

using FilesReplaceTest = ScratchFolder;

TEST_F(FilesReplaceTest, CopyReplacesExistingFileAndKeepsItsPermissions) {
  Write("spray.wad", std::string("WAD3\0\0\0\0\x0c\0\0\0new", 15));
  Write("pldecal.wad", "an older and longer spray file", fs::perms(0640));

  ASSERT_EQ(platform::CopyFileReplacing(PathOf("spray.wad"), PathOf("pldecal.wad")), Ok());
  EXPECT_EQ(Read("pldecal.wad"), Read("spray.wad"));
  EXPECT_EQ(Permissions("pldecal.wad"), 0640u);
  EXPECT_EQ(Names(), (std::vector<std::string>{"pldecal.wad", "spray.wad"}));
}

// A link into the spray collection must never carry a compiled spray into the player's own
// file: the link itself becomes the new file.
TEST_F(FilesReplaceTest, LinkedDestinationIsReplacedAndWhatItPointedToKept) {
  Write("spray.wad", "WAD3 new spray");
  fs::create_directory(PathOf("sprays"));
  Write("sprays/mine.wad", "WAD3 the player's own spray", fs::perms(0640));
  fs::create_symlink(PathOf("sprays/mine.wad"), PathOf("pldecal.wad"));
  fs::create_symlink(PathOf("sprays/mine.wad"), PathOf("tempdecal.wad"));
  fs::create_symlink(PathOf("sprays/nowhere.wad"), PathOf("dangling.wad"));

  ASSERT_EQ(platform::CopyFileReplacing(PathOf("spray.wad"), PathOf("pldecal.wad")), Ok());
  ASSERT_EQ(platform::WriteFileReplacing(PathOf("tempdecal.wad"), "WAD3 written"), Ok());
  ASSERT_EQ(platform::WriteFileReplacing(PathOf("dangling.wad"), "WAD3 dangling"), Ok());
  for (const char* name : {"pldecal.wad", "tempdecal.wad", "dangling.wad"})
    EXPECT_TRUE(S_ISREG(Mode(name))) << name;
  EXPECT_EQ(Read("pldecal.wad"), "WAD3 new spray");
  EXPECT_EQ(Read("tempdecal.wad"), "WAD3 written");
  EXPECT_EQ(Read("dangling.wad"), "WAD3 dangling");
  // The file it pointed to keeps its bytes, and lends the new file its permissions.
  EXPECT_EQ(Read("sprays/mine.wad"), "WAD3 the player's own spray");
  EXPECT_EQ(Permissions("pldecal.wad"), 0640u);
  EXPECT_FALSE(fs::exists(PathOf("sprays/nowhere.wad")));
  EXPECT_TRUE(Temporaries().empty());
}

TEST_F(FilesReplaceTest, CopyCreatesMissingDestinationAndCopiesLargeFilesWhole) {
  std::string big(300 * 1024, '\0');
  for (std::size_t i = 0; i < big.size(); ++i)
    big[i] = static_cast<char>(i * 7 % 251);
  Write("big.wad", big);

  ASSERT_EQ(platform::CopyFileReplacing(PathOf("big.wad"), PathOf("copy.wad")), Ok());
  EXPECT_EQ(Read("copy.wad"), big);
}

TEST_F(FilesReplaceTest, CopyIntoMissingFolderGivesENOENTAndCreatesNothing) {
  Write("spray.wad", "WAD3 bytes");
  EXPECT_EQ(platform::CopyFileReplacing(PathOf("spray.wad"), PathOf("absent/pldecal.wad")),
            Fails(std::errc::no_such_file_or_directory));
  EXPECT_FALSE(fs::exists(PathOf("absent")));
  EXPECT_EQ(Names(), std::vector<std::string>{"spray.wad"});
}

// Every way a replacement can fail must leave the old destination byte for byte, the other
// entries as they were, and no temporary behind. A pipe stands in the folder throughout: were
// it ever opened without care, the test would hang instead of failing.
TEST_F(FilesReplaceTest, FailedReplacementKeepsOldBytesAndLeavesNoTemporary) {
  struct Case {
    const char* what;
    std::error_code expected;
    std::function<std::error_code(const std::string& folder)> act;
  };
  const Case cases[] = {
      {"copy refused by the hook", Fails(std::errc::permission_denied),
       [](const std::string& f) {
         platform::SetRefuseWriteForTests(
             [f](const std::string& d) { return d == f + "pldecal.wad"; });
         return platform::CopyFileReplacing(f + "src.wad", f + "pldecal.wad");
       }},
      {"write refused by the hook", Fails(std::errc::permission_denied),
       [](const std::string& f) {
         platform::SetRefuseWriteForTests([](const std::string&) { return true; });
         return platform::WriteFileReplacing(f + "pldecal.wad", "new");
       }},
      {"no temporary may be made", Fails(std::errc::permission_denied),
       [](const std::string& f) {
         platform::SetRefuseWriteForTests([](const std::string& d) { return d.ends_with(".tmp"); });
         return platform::WriteFileReplacing(f + "pldecal.wad", "new");
       }},
      {"source missing", Fails(std::errc::no_such_file_or_directory),
       [](const std::string& f) {
         return platform::CopyFileReplacing(f + "nothing.wad", f + "pldecal.wad");
       }},
      {"source is a folder", Fails(std::errc::is_a_directory),
       [](const std::string& f) {
         return platform::CopyFileReplacing(f + "sub", f + "pldecal.wad");
       }},
      {"source is a pipe", Fails(std::errc::invalid_argument),
       [](const std::string& f) {
         return platform::CopyFileReplacing(f + "pipe.wad", f + "pldecal.wad");
       }},
      {"source is a device without end", Fails(std::errc::invalid_argument),
       [](const std::string& f) {
         return platform::CopyFileReplacing("/dev/zero", f + "pldecal.wad");
       }},
      {"destination is a folder", Fails(std::errc::is_a_directory),
       [](const std::string& f) { return platform::CopyFileReplacing(f + "src.wad", f + "sub"); }},
      {"destination is a pipe", Fails(std::errc::invalid_argument),
       [](const std::string& f) { return platform::WriteFileReplacing(f + "pipe.wad", "new"); }},
      {"copy over a read-only destination", Fails(std::errc::permission_denied),
       [](const std::string& f) {
         fs::permissions(f + "pldecal.wad", fs::perms(0444));
         return platform::CopyFileReplacing(f + "src.wad", f + "pldecal.wad");
       }},
      {"write over a read-only destination", Fails(std::errc::permission_denied),
       [](const std::string& f) {
         fs::permissions(f + "pldecal.wad", fs::perms(0444));
         return platform::WriteFileReplacing(f + "pldecal.wad", "new");
       }},
      {"write over a link to a read-only file", Fails(std::errc::permission_denied),
       [](const std::string& f) {
         fs::permissions(f + "pldecal.wad", fs::perms(0444));
         return platform::WriteFileReplacing(f + "link.wad", "new");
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
    MakeFifo("pipe.wad");
    fs::create_symlink(PathOf("pldecal.wad"), PathOf("link.wad"));

    EXPECT_EQ(c.act(m_folder), c.expected);
    platform::SetRefuseWriteForTests(nullptr);
    EXPECT_EQ(Read("pldecal.wad"), "old bytes");
    EXPECT_EQ(Read("sub/inside"), "x");
    EXPECT_TRUE(S_ISFIFO(Mode("pipe.wad")));
    EXPECT_TRUE(S_ISLNK(Mode("link.wad")));
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"link.wad", "pipe.wad", "pldecal.wad", "src.wad", "sub"}));
  }
}

TEST_F(FilesReplaceTest, WriteReplacesContentAndTheHookOnlyRefusesWhatItNames) {
  Write("Zavex.ini", "SprayFolder=/old\r\n");
  platform::SetRefuseWriteForTests([&](const std::string& d) { return d == PathOf("other.ini"); });

  ASSERT_EQ(platform::WriteFileReplacing(PathOf("Zavex.ini"), "SprayFolder=/new\r\n"), Ok());
  ASSERT_EQ(platform::WriteFileReplacing(PathOf("fresh.ini"), ""), Ok());
  EXPECT_EQ(platform::WriteFileReplacing(PathOf("other.ini"), "x"),
            Fails(std::errc::permission_denied));
  EXPECT_EQ(Read("Zavex.ini"), "SprayFolder=/new\r\n");
  EXPECT_TRUE(fs::is_regular_file(PathOf("fresh.ini")));
  EXPECT_EQ(fs::file_size(PathOf("fresh.ini")), 0u);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Zavex.ini", "fresh.ini"}));
}

// The player asked for the replacement, so a read-only spray file is replaced; and the new one
// is locked so that the game does not rewrite it.
TEST_F(FilesReplaceTest, OptionsReplaceReadOnlyFilesAndLockTheNewOnes) {
  struct Case {
    const char* what;
    int existing; // the destination's mode, or -1 when there is none
    mode_t mask;
    platform::ReplaceOptions options;
    std::error_code expected;
    mode_t mode; // of the destination afterwards
  };
  const Case cases[] = {
      {"read-only replaced", 0444, 022, {.replaceReadOnly = true}, Ok(), 0444},
      {"owner read-only replaced", 0464, 022, {.replaceReadOnly = true}, Ok(), 0464},
      {"read-only kept",
       0444,
       022,
       {.makeReadOnly = true},
       Fails(std::errc::permission_denied),
       0444},
      {"writable locked", 0664, 022, {.makeReadOnly = true}, Ok(), 0444},
      {"private writable locked", 0600, 022, {.makeReadOnly = true}, Ok(), 0400},
      {"read-only replaced and locked",
       0444,
       022,
       {.replaceReadOnly = true, .makeReadOnly = true},
       Ok(),
       0444},
      {"new file locked", -1, 022, {.makeReadOnly = true}, Ok(), 0444},
      {"new file as the umask says", -1, 027, {}, Ok(), 0640},
      {"new file locked under a strict umask", -1, 077, {.makeReadOnly = true}, Ok(), 0400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(m_root);
    fs::create_directory(m_root);
    if (c.existing >= 0) Write("tempdecal.wad", "old", fs::perms(c.existing));
    ::umask(c.mask);
    EXPECT_EQ(platform::WriteFileReplacing(PathOf("tempdecal.wad"), "new", c.options), c.expected);
    ::umask(022);
    EXPECT_EQ(Read("tempdecal.wad"), !c.expected ? "new" : "old");
    EXPECT_EQ(Permissions("tempdecal.wad"), c.mode);
    EXPECT_EQ(Names(), std::vector<std::string>{"tempdecal.wad"});
  }
}

// One rule for who may write, root included: the class of the file's owner, group or others
// that applies to us, as the kernel would judge an ordinary user.
TEST_F(FilesReplaceTest, WritePermissionIsJudgedByOurClassAlsoForRoot) {
  if (!RunningAsRoot()) GTEST_SKIP() << "needs files owned by someone else";
  struct Case {
    mode_t mode;
    std::error_code expected;
  };
  // Owned by a user and group we are not: only the others' bits count.
  const Case cases[] = {{0602, Ok()},
                        {0660, Fails(std::errc::permission_denied)},
                        {0777 & ~0002, Fails(std::errc::permission_denied)},
                        {0006, Ok()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Write("pldecal.wad", "old", fs::perms(c.mode));
    ASSERT_EQ(::chown(PathOf("pldecal.wad").c_str(), 54321, 54321), 0);
    EXPECT_EQ(platform::WriteFileReplacing(PathOf("pldecal.wad"), "new"), c.expected);
    EXPECT_EQ(Read("pldecal.wad"), !c.expected ? "new" : "old");
    fs::remove(PathOf("pldecal.wad"));
  }
}

// A run installs one spray into many mods at once. Every destination gets its own result; the
// failures keep their old files, and the others are still replaced.
TEST_F(FilesReplaceTest, BatchReplacesEachDestinationOnItsOwn) {
  for (const char* folder : {"a", "b", "guarded", "locked", "many", "sprays"})
    fs::create_directory(PathOf(folder));
  Write("spray.wad", "WAD3 compiled");
  Write("sprays/mine.wad", "WAD3 the player's own");
  Write("a/pldecal.wad", "old a");
  Write("b/pldecal.wad", "old b", fs::perms(0444));
  fs::create_symlink(PathOf("sprays/mine.wad"), PathOf("b/tempdecal.wad"));
  Write("guarded/pldecal.wad", "old guarded");
  Write("locked/pldecal.wad", "old locked");
  MakeFifo("pipe.wad");
  ProtectFolder("locked");
  Refuse([&](const std::string& p) { return p == PathOf("guarded/pldecal.wad"); });

  const platform::ReplaceOptions game{.replaceReadOnly = true, .makeReadOnly = true};
  const platform::SourceFile compiled{PathOf("spray.wad")};
  std::vector<platform::Replacement> batch = {
      {.destination = PathOf("a/pldecal.wad"), .content = compiled, .options = game},
      {.destination = PathOf("a/tempdecal.wad"), .content = compiled, .options = game},
      {.destination = PathOf("b/pldecal.wad"), .content = compiled, .options = game},
      {.destination = PathOf("b/tempdecal.wad"), .content = compiled, .options = game},
      {.destination = PathOf("absent/pldecal.wad"), .content = compiled, .options = game},
      {.destination = PathOf("guarded/pldecal.wad"), .content = compiled, .options = game},
      {.destination = PathOf("locked/pldecal.wad"), .content = compiled, .options = game},
      {.destination = PathOf("a/fromPipe.wad"),
       .content = platform::SourceFile{PathOf("pipe.wad")},
       .options = {}},
      {.destination = PathOf("a/bytes.wad"), .content = std::string_view("WAD3 bytes")},
  };
  const std::vector<std::error_code> expectedHead = {Ok(),
                                                     Ok(),
                                                     Ok(),
                                                     Ok(),
                                                     Fails(std::errc::no_such_file_or_directory),
                                                     Fails(std::errc::permission_denied),
                                                     Fails(std::errc::permission_denied),
                                                     Fails(std::errc::invalid_argument),
                                                     Ok()};
  // Enough more to need more than one round of flushes.
  std::vector<std::string> names;
  for (int i = 0; i < 150; ++i)
    names.push_back("many/mod" + std::to_string(i) + ".wad");
  for (const std::string& name : names) {
    if (name.ends_with("0.wad")) Write(name, "old many");
    batch.push_back({.destination = PathOf(name), .content = compiled, .options = game});
  }

  // Each one that went in is told by its index, once, from whichever thread renamed it.
  std::mutex telling;
  std::vector<std::size_t> renamed;
  const std::vector<std::error_code> results =
      platform::ReplaceFiles(batch, {.groupRenamed = [&](std::size_t group) {
                               const std::lock_guard lock(telling);
                               renamed.push_back(group);
                             }});
  platform::SetRefuseWriteForTests(nullptr);
  ASSERT_EQ(results.size(), batch.size());
  std::vector<std::size_t> wentIn;
  for (std::size_t i = 0; i < results.size(); ++i)
    if (!results[i]) wentIn.push_back(i);
  std::sort(renamed.begin(), renamed.end());
  EXPECT_EQ(renamed, wentIn);
  EXPECT_EQ(std::vector<std::error_code>(results.begin(), results.begin() + expectedHead.size()),
            expectedHead);
  EXPECT_EQ(std::count(results.begin() + expectedHead.size(), results.end(), Ok()),
            static_cast<std::ptrdiff_t>(names.size()));

  for (const char* name :
       {"a/pldecal.wad", "a/tempdecal.wad", "b/pldecal.wad", "b/tempdecal.wad"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(S_ISREG(Mode(name)));
    EXPECT_EQ(Read(name), "WAD3 compiled");
    EXPECT_EQ(Permissions(name), 0444u);
  }
  for (const std::string& name : names) {
    EXPECT_EQ(Read(name), "WAD3 compiled") << name;
    EXPECT_EQ(Permissions(name), 0444u) << name;
  }
  EXPECT_EQ(Read("a/bytes.wad"), "WAD3 bytes");
  EXPECT_EQ(Permissions("a/bytes.wad"), 0644u);
  EXPECT_EQ(Read("sprays/mine.wad"), "WAD3 the player's own");
  EXPECT_EQ(Read("guarded/pldecal.wad"), "old guarded");
  EXPECT_EQ(Read("locked/pldecal.wad"), "old locked");
  EXPECT_FALSE(fs::exists(PathOf("absent")));
  EXPECT_FALSE(fs::exists(PathOf("a/fromPipe.wad")));
  EXPECT_TRUE(S_ISFIFO(Mode("pipe.wad")));
  EXPECT_EQ(Temporaries(), std::vector<std::string>{});
}

TEST_F(FilesReplaceTest, BatchOfNothingDoesNothing) {
  EXPECT_TRUE(platform::ReplaceFiles({}).empty());
  EXPECT_TRUE(Names().empty());
}

// A file named more than once in a batch, by one path or through a linked folder, ends with
// the content given last, as if the replacements had been made one after another; the other
// files of the batch are replaced beside them.
TEST_F(FilesReplaceTest, BatchGivesAFileNamedTwiceTheContentGivenLast) {
  fs::create_directory(PathOf("cstrike"));
  fs::create_directory_symlink(PathOf("cstrike"), PathOf("linked"));
  Write("cstrike/pldecal.wad", "old");
  std::vector<std::string> contents;
  for (int i = 0; i < 40; ++i)
    contents.push_back("WAD3 version " + std::to_string(i));
  std::vector<platform::Replacement> batch;
  for (int i = 0; i < 40; ++i) {
    batch.push_back({.destination = PathOf(i % 2 ? "linked/pldecal.wad" : "cstrike/pldecal.wad"),
                     .content = std::string_view(contents[static_cast<std::size_t>(i)])});
    batch.push_back({.destination = PathOf("cstrike/other" + std::to_string(i) + ".wad"),
                     .content = std::string_view(contents[static_cast<std::size_t>(i)])});
  }

  const std::vector<std::error_code> results = platform::ReplaceFiles(batch);
  EXPECT_EQ(results, std::vector<std::error_code>(batch.size(), Ok()));
  EXPECT_EQ(Read("cstrike/pldecal.wad"), "WAD3 version 39");
  for (int i = 0; i < 40; ++i)
    EXPECT_EQ(Read("cstrike/other" + std::to_string(i) + ".wad"),
              contents[static_cast<std::size_t>(i)]);
  EXPECT_EQ(Temporaries(), std::vector<std::string>{});
}

// The settings' last resort, asked for by an option: with no temporary possible beside it, a
// writable file takes its new bytes where it is, and nothing else does.
TEST_F(FilesReplaceTest, InPlaceOptionRewritesTheFileWhenNoTemporaryCanBeMade) {
  const std::string longer = "SprayFolder=\"/a path much longer than the old text\"\r\n";
  const platform::ReplaceOptions inPlace{.inPlaceWhenNoTemporary = true};
  struct Case {
    const char* what;
    fs::perms perms;
    bool link; // Zavex.ini is a link to a file elsewhere
    platform::ReplaceOptions options;
    std::string next;
    std::error_code expected;
  };
  const Case cases[] = {
      {"longer text", fs::perms(0640), false, inPlace, longer, Ok()},
      {"shorter text", fs::perms(0640), false, inPlace, "new", Ok()},
      {"empty text", fs::perms(0640), false, inPlace, "", Ok()},
      {"without the option",
       fs::perms(0640),
       false,
       {},
       "new",
       Fails(std::errc::permission_denied)},
      {"read-only file", fs::perms(0444), false, inPlace, "new",
       Fails(std::errc::permission_denied)},
      {"never through a link", fs::perms(0640), true, inPlace, "new",
       Fails(std::errc::permission_denied)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClearRefusals();
    fs::remove_all(m_root);
    fs::create_directories(PathOf("prog"));
    fs::create_directories(PathOf("elsewhere"));
    const std::string file = c.link ? "elsewhere/Zavex.ini" : "prog/Zavex.ini";
    Write(file, "old settings text", c.perms);
    if (c.link) fs::create_symlink(PathOf(file), PathOf("prog/Zavex.ini"));
    const ino_t inode = Inode(file);
    ProtectFolder("prog");

    EXPECT_EQ(platform::WriteFileReplacing(PathOf("prog/Zavex.ini"), c.next, c.options),
              c.expected);
    EXPECT_EQ(Read(file), !c.expected ? c.next : "old settings text");
    EXPECT_EQ(Inode(file), inode);
    EXPECT_EQ(Permissions(file), static_cast<mode_t>(c.perms));
    EXPECT_EQ(S_ISLNK(Mode("prog/Zavex.ini")), c.link);
    EXPECT_TRUE(Temporaries().empty());
    fs::permissions(PathOf("prog"), fs::perms(0755));
  }
}

// --- reading ------------------------------------------------------------------------------

using FilesReadTest = ScratchFolder;

// Only regular files are read; anything else is refused at once, without waiting on a pipe
// that has no writer or a device that never ends.
TEST_F(FilesReadTest, ReadsRegularFilesWithinTheLimitAndRefusesEverythingElse) {
  Write("plain.ini", "abc");
  Write("limit.ini", "0123456789");
  Write("over.ini", "0123456789A");
  Write("empty.ini", "");
  Write("readonly.ini", "kept", fs::perms(0444));
  fs::create_directory(PathOf("folder.ini"));
  MakeFifo("pipe.ini");
  fs::create_symlink(PathOf("plain.ini"), PathOf("link.ini"));
  fs::create_symlink("/dev/zero", PathOf("device.ini"));
  {
    std::ofstream(PathOf("sparse.ini")).close();
    fs::resize_file(PathOf("sparse.ini"), std::uintmax_t{1} << 32); // nothing to read at all
  }
  struct Case {
    const char* name;
    std::error_code error;
    std::string bytes;
    bool writable;
  };
  const Case cases[] = {
      {"plain.ini", Ok(), "abc", true},
      {"limit.ini", Ok(), "0123456789", true},
      {"over.ini", Fails(std::errc::file_too_large), "", false},
      {"empty.ini", Ok(), "", true},
      {"readonly.ini", Ok(), "kept", false},
      {"link.ini", Ok(), "abc", true},
      {"missing.ini", Fails(std::errc::no_such_file_or_directory), "", false},
      {"folder.ini", Fails(std::errc::is_a_directory), "", false},
      {"pipe.ini", Fails(std::errc::invalid_argument), "", false},
      {"device.ini", Fails(std::errc::invalid_argument), "", false},
      {"sparse.ini", Fails(std::errc::file_too_large), "", false},
  };
  // The small read, with its quicker open, answers alike.
  for (const auto& c : cases) {
    for (const auto read : {platform::ReadRegularFile, platform::ReadSmallRegularFile}) {
      const platform::ReadResult result = read(PathOf(c.name), 10);
      const char* which = read == platform::ReadRegularFile ? "" : " small";
      EXPECT_EQ(result.error, c.error) << c.name << which;
      EXPECT_EQ(result.bytes, c.bytes) << c.name << which;
      EXPECT_EQ(result.writable, c.writable) << c.name << which;
    }
  }
  EXPECT_EQ(platform::ReadRegularFile(PathOf("plain.ini"), 0).error,
            Fails(std::errc::file_too_large));
  EXPECT_EQ(platform::ReadSmallRegularFile(PathOf("plain.ini"), 0).error,
            Fails(std::errc::file_too_large));
}

// The start of a file, also as the lists read one from every folder: the quicker open refuses
// the same entries, follows a link to a regular file and never opens the device behind one.
TEST_F(FilesReadTest, ReadsTheStartOfAFile) {
  std::string big(200 * 1024, 'x');
  big.front() = 'B';
  Write("spray.bmp", "BM header and more");
  Write("big.bmp", big);
  MakeFifo("pipe.bmp");
  fs::create_directory(PathOf("folder.bmp"));
  fs::create_symlink(PathOf("spray.bmp"), PathOf("link.bmp"));
  fs::create_symlink(PathOf("pipe.bmp"), PathOf("piped.bmp"));
  fs::create_symlink("/dev/zero", PathOf("device.bmp"));
  fs::create_symlink(PathOf("gone.bmp"), PathOf("dangling.bmp"));
  struct Case {
    const char* name;
    std::size_t n;
    std::error_code error;
    std::string bytes;
  };
  const Case cases[] = {
      {"spray.bmp", 2, Ok(), "BM"},
      {"spray.bmp", 18, Ok(), "BM header and more"},
      {"spray.bmp", 1000, Ok(), "BM header and more"},
      {"spray.bmp", 0, Ok(), ""},
      {"big.bmp", 3, Ok(), "Bxx"},
      {"big.bmp", big.size() + 1, Ok(), big},
      {"pipe.bmp", 2, Fails(std::errc::invalid_argument), ""},
      {"missing.bmp", 2, Fails(std::errc::no_such_file_or_directory), ""},
      {"folder.bmp", 2, Fails(std::errc::is_a_directory), ""},
      {"link.bmp", 2, Ok(), "BM"},
      {"piped.bmp", 2, Fails(std::errc::invalid_argument), ""},
      {"device.bmp", 2, Fails(std::errc::invalid_argument), ""},
      {"dangling.bmp", 2, Fails(std::errc::no_such_file_or_directory), ""},
  };
  for (const auto& c : cases) {
    for (const auto read : {platform::ReadFileStart, platform::ReadSmallFileStart}) {
      const platform::ReadResult result = read(PathOf(c.name), c.n);
      const bool small = read == platform::ReadSmallFileStart;
      EXPECT_EQ(result.error, c.error) << c.name << " " << c.n << (small ? " small" : "");
      EXPECT_EQ(result.bytes, c.bytes) << c.name << " " << c.n << (small ? " small" : "");
    }
  }
}

// --- writing in place, permissions, deleting ----------------------------------------------

using FilesWriteTest = ScratchFolder;

TEST_F(FilesWriteTest, InPlaceKeepsTheFileAndRefusesWhatIsNotOurs) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::string bytes;
    std::error_code expected;
  };
  const std::string longer(5000, 'L');
  const Case cases[] = {
      {"longer content", [] {}, longer, Ok()},
      {"shorter content", [] {}, "s", Ok()},
      {"no content", [] {}, "", Ok()},
      {"read-only file", [this] { fs::permissions(PathOf("script.tmp"), fs::perms(0444)); }, "new",
       Fails(std::errc::permission_denied)},
      {"refused by the hook",
       [] { platform::SetRefuseWriteForTests([](const std::string&) { return true; }); }, "new",
       Fails(std::errc::permission_denied)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write("script.tmp", "old script text", fs::perms(0640));
    const ino_t inode = Inode("script.tmp");
    c.arrange();
    const mode_t before = Permissions("script.tmp");
    EXPECT_EQ(platform::WriteFileInPlace(PathOf("script.tmp"), c.bytes), c.expected);
    platform::SetRefuseWriteForTests(nullptr);
    EXPECT_EQ(Read("script.tmp"), !c.expected ? c.bytes : "old script text");
    EXPECT_EQ(Inode("script.tmp"), inode);
    EXPECT_EQ(Permissions("script.tmp"), before);
    fs::remove(PathOf("script.tmp"));
  }

  // Nothing is created, and nothing but a plain file is written.
  Write("target.txt", "target");
  fs::create_symlink(PathOf("target.txt"), PathOf("link.tmp"));
  MakeFifo("pipe.tmp");
  fs::create_directory(PathOf("folder.tmp"));
  EXPECT_EQ(platform::WriteFileInPlace(PathOf("missing.tmp"), "x"),
            Fails(std::errc::no_such_file_or_directory));
  EXPECT_EQ(platform::WriteFileInPlace(PathOf("link.tmp"), "x"),
            Fails(std::errc::too_many_symbolic_link_levels));
  EXPECT_EQ(platform::WriteFileInPlace(PathOf("pipe.tmp"), "x"),
            Fails(std::errc::invalid_argument));
  EXPECT_EQ(platform::WriteFileInPlace(PathOf("folder.tmp"), "x"),
            Fails(std::errc::is_a_directory));
  EXPECT_EQ(Read("target.txt"), "target");
  EXPECT_TRUE(S_ISFIFO(Mode("pipe.tmp")));
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"folder.tmp", "link.tmp", "pipe.tmp", "target.txt"}));
}

// A disk that cannot hold the longer content must fail the write before any old byte is
// overwritten. The file size limit stands in for the full disk.
TEST_F(FilesWriteTest, InPlaceThatCannotGrowKeepsTheOldBytes) {
  Write("Zavex.ini", "SprayFolder=/old\r\n");
  const std::string longer = "SprayFolder=/a path that needs more room than the limit\r\n";
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto savedHandler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 32;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::error_code error = platform::WriteFileInPlace(PathOf("Zavex.ini"), longer);
  const std::string afterFailure = Read("Zavex.ini");
  const std::error_code shorter =
      platform::WriteFileInPlace(PathOf("Zavex.ini"), "SprayFolder=/new\r\n");
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, savedHandler);
  EXPECT_EQ(error, Fails(std::errc::file_too_large));
  EXPECT_EQ(afterFailure, "SprayFolder=/old\r\n");
  EXPECT_EQ(shorter, Ok()); // what fits is still written
  EXPECT_EQ(Read("Zavex.ini"), "SprayFolder=/new\r\n");
}

TEST_F(FilesWriteTest, MakeWritableGivesBackWriteBitsAsTheUmaskAllows) {
  struct Case {
    mode_t mode;
    mode_t mask;
    mode_t expected;
  };
  const Case cases[] = {
      {0444, 022, 0644}, {0444, 002, 0664}, {0400, 000, 0622},
      {0440, 077, 0640}, {0644, 022, 0644}, {0000, 022, 0200},
  };
  for (const auto& c : cases) {
    Write("pldecal.wad", "spray", fs::perms(c.mode));
    ::umask(c.mask);
    EXPECT_EQ(platform::MakeWritable(PathOf("pldecal.wad")), Ok()) << std::oct << c.mode;
    ::umask(022);
    EXPECT_EQ(Permissions("pldecal.wad"), c.expected) << std::oct << c.mode << " " << c.mask;
    EXPECT_EQ(Read("pldecal.wad"), "spray");
  }

  Write("sprays.wad", "the player's", fs::perms(0444));
  fs::create_symlink(PathOf("sprays.wad"), PathOf("link.wad"));
  fs::create_directory(PathOf("folder.wad"));
  fs::permissions(PathOf("folder.wad"), fs::perms(0555));
  Write("guarded.wad", "x", fs::perms(0444));
  platform::SetRefuseWriteForTests(
      [&](const std::string& p) { return p == PathOf("guarded.wad"); });
  EXPECT_EQ(platform::MakeWritable(PathOf("link.wad")),
            Fails(std::errc::too_many_symbolic_link_levels));
  EXPECT_EQ(platform::MakeWritable(PathOf("missing.wad")),
            Fails(std::errc::no_such_file_or_directory));
  EXPECT_EQ(platform::MakeWritable(PathOf("folder.wad")), Fails(std::errc::is_a_directory));
  EXPECT_EQ(platform::MakeWritable(PathOf("guarded.wad")), Fails(std::errc::permission_denied));
  EXPECT_EQ(Permissions("sprays.wad"), 0444u);
  EXPECT_EQ(Permissions("folder.wad"), 0555u);
  EXPECT_EQ(Permissions("guarded.wad"), 0444u);
}

TEST_F(FilesWriteTest, DeleteReportsWhatItCouldNotRemoveAndNeverRemovesFolders) {
  Write("tempdecal.wad", "spray", fs::perms(0444));
  Write("sprays.wad", "the player's");
  fs::create_symlink(PathOf("sprays.wad"), PathOf("link.wad"));
  fs::create_directory(PathOf("folder.wad"));
  Write("guarded.wad", "x");
  platform::SetRefuseWriteForTests(
      [&](const std::string& p) { return p == PathOf("guarded.wad"); });
  struct Case {
    const char* name;
    std::error_code expected;
  };
  const Case cases[] = {
      {"tempdecal.wad", Ok()}, // read-only files go too: the folder decides
      {"tempdecal.wad", Fails(std::errc::no_such_file_or_directory)},
      {"link.wad", Ok()},
      {"folder.wad", Fails(std::errc::is_a_directory)},
      {"guarded.wad", Fails(std::errc::permission_denied)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::DeleteFile(PathOf(c.name)), c.expected) << c.name;
  platform::DeleteFileQuietly(PathOf("folder.wad"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"folder.wad", "guarded.wad", "sprays.wad"}));
  EXPECT_EQ(Read("sprays.wad"), "the player's");
}

// --- path tests ----------------------------------------------------------------------------

using FilesPathTest = ScratchFolder;

TEST_F(FilesPathTest, TestPathReportsExistenceOrErrno) {
  Write("file", "x");
  EXPECT_EQ(platform::TestPath(PathOf("file")), Ok());
  EXPECT_EQ(platform::TestPath(m_folder), Ok());
  EXPECT_EQ(platform::TestPath(PathOf("missing")), Fails(std::errc::no_such_file_or_directory));
  EXPECT_EQ(platform::TestPath(PathOf("missing/deeper")),
            Fails(std::errc::no_such_file_or_directory));
  EXPECT_EQ(platform::TestPath(PathOf("file/below")), Fails(std::errc::not_a_directory));
  EXPECT_EQ(platform::TestPath(""), Fails(std::errc::no_such_file_or_directory));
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
    EXPECT_EQ(run.error, Ok()) << c.argv.back();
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
    std::error_code error;
  };
  const Case cases[] = {
      {PathOf("qlumpy"), Fails(std::errc::no_such_file_or_directory)},
      {PathOf("not-executable"), Fails(std::errc::permission_denied)},
      {"", Fails(std::errc::no_such_file_or_directory)},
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

// A shell that starts a long sleep, writes both their pids into `pids` and waits for it.
std::vector<std::string> ShellWithASleep(const std::string& pids) {
  return {"/bin/sh", "-c", "sleep 30 & echo $$ $! > \"$1\"; wait", "sh", pids};
}

// After a run of ShellWithASleep was ended: the shell, our child, was reaped, not left as a
// zombie, and its sleep got the kill too.
void ExpectTheShellAndItsSleepEnded(const std::string& pids) {
  std::ifstream in(pids);
  pid_t shell = 0, sleeper = 0;
  ASSERT_TRUE(in >> shell >> sleeper) << "the shell did not get to write its pids";
  EXPECT_EQ(::kill(shell, 0), -1);
  EXPECT_EQ(errno, ESRCH);
  // Finishing the sleep's exit and its reaping by whoever inherits it happen on their own
  // schedule, so allow it to get there.
  char state = '?';
  bool dead = false;
  for (int look = 0; look < 500 && !dead; ++look) {
    dead = !ProcessState(sleeper, state) || state == 'Z' || state == 'X';
    if (!dead) ::usleep(10000);
  }
  EXPECT_TRUE(dead) << "sleep " << sleeper << " is still running, state " << state;
}

TEST_F(RunProgramTest, TimeLimitKillsTheProgramAndWhatItStarted) {
  const std::string pids = PathOf("pids");
  const auto run = platform::RunProgramHidden(ShellWithASleep(pids), 3s);
  EXPECT_TRUE(run.started);
  EXPECT_TRUE(run.timedOut);
  EXPECT_FALSE(run.stopped);
  EXPECT_EQ(run.exitStatus, -1);
  ExpectTheShellAndItsSleepEnded(pids);
}

// A stop asked for on another thread ends the program and what it started at once, long before
// its limit; one asked for before the run starts nothing.
TEST_F(RunProgramTest, AStopFromAnotherThreadKillsTheProgramAndWhatItStarted) {
  const std::string pids = PathOf("pids");
  std::stop_source stop;
  std::thread asker([&] {
    // Once the shell has written its pids, so that the test can look for them afterwards.
    for (int look = 0; look < 2000; ++look) {
      std::ifstream in(pids);
      const std::string text((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
      if (text.find('\n') != std::string::npos) break;
      ::usleep(10000);
    }
    stop.request_stop();
  });
  const auto run = platform::RunProgramHidden(ShellWithASleep(pids), 600s, stop.get_token());
  asker.join();
  EXPECT_TRUE(run.started);
  EXPECT_TRUE(run.stopped);
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitStatus, -1);
  ExpectTheShellAndItsSleepEnded(pids);

  const std::string mark = PathOf("mark");
  const auto early = platform::RunProgramHidden({"/bin/sh", "-c", "echo > \"$1\"", "sh", mark}, 10s,
                                                stop.get_token());
  EXPECT_FALSE(early.started);
  EXPECT_TRUE(early.stopped);
  EXPECT_FALSE(fs::exists(mark));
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
