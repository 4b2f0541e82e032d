// The file layer on Windows: what the player's files go through there, on the wide API, with
// paths that Windows treats specially.
// <windows.h> first: Files.h then takes back the name DeleteFile from its macro.
#include "tests/support/HostErrors.h"
#include "tests/windows/WinScratch.h"

#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/FolderListing.h"
#include "platform/FreeFileName.h"
#include "platform/Paths.h"
#include "platform/TestHooks.h"

#include <algorithm>
#include <cerrno>

namespace platform {
namespace {

using testsupport::Fails;
using testsupport::Long;
using testsupport::Ok;

class WindowsFilesTest : public testsupport::ScratchTest {};

bool ReadOnly(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

// The game rewrites a writable tempdecal.wad from its own logo choice, so the installed one is
// read-only, and the next install must get past that attribute, which on Windows refuses both
// the move over the file and its deletion.
TEST_F(WindowsFilesTest, AReadOnlyTempdecalIsKeptUnlessAskedAndThenReplacedReadOnly) {
  const std::string wad = In("tempdecal.wad");
  Write(wad, "the old spray");
  ASSERT_TRUE(::SetFileAttributesW(Long(wad).c_str(), FILE_ATTRIBUTE_READONLY));

  EXPECT_EQ(WriteFileReplacing(wad, "not asked"), Fails(std::errc::permission_denied));
  EXPECT_EQ(Read(wad), "the old spray");
  EXPECT_EQ(ReadRegularFile(wad, 1000).writable, false);

  const ReplaceOptions asked{.replaceReadOnly = true, .makeReadOnly = true};
  EXPECT_EQ(WriteFileReplacing(wad, "the new spray", asked), Ok());
  EXPECT_EQ(Read(wad), "the new spray");
  EXPECT_TRUE(ReadOnly(Attributes(wad)));
  // Replacing a read-only file without makeReadOnly keeps it read-only, as its mode is kept on
  // POSIX.
  EXPECT_EQ(WriteFileReplacing(wad, "again", {.replaceReadOnly = true}), Ok());
  EXPECT_TRUE(ReadOnly(Attributes(wad)));
  EXPECT_EQ(Names(m_root), std::vector<std::string>{"tempdecal.wad"}); // no temporary left

  // A source file, too, into a new destination.
  const std::string pldecal = In("pldecal.wad");
  EXPECT_EQ(CopyFileReplacing(wad, pldecal, asked), Ok());
  EXPECT_EQ(Read(pldecal), "again");
  EXPECT_TRUE(ReadOnly(Attributes(pldecal)));

  // Restoring the game's own spray: the read-only file is deleted, the other made writable.
  EXPECT_EQ(DeleteFile(wad), Ok());
  EXPECT_EQ(TestPath(wad), Fails(std::errc::no_such_file_or_directory));
  EXPECT_EQ(MakeWritable(pldecal), Ok());
  EXPECT_FALSE(ReadOnly(Attributes(pldecal)));
  EXPECT_TRUE(ReadRegularFile(pldecal, 1000).writable);
}

TEST_F(WindowsFilesTest, AFileHeldOpenWithoutSharingTheDeleteIsKeptWholeAndFreedAfterwards) {
  const std::string wad = In("pldecal.wad");
  Write(wad, "in use");
  {
    // How a program that has the file open for itself holds it: reads and writes shared, the
    // delete (and so a rename over it) not.
    const HANDLE held =
        ::CreateFileW(Long(wad).c_str(), GENERIC_READ | GENERIC_WRITE,
                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const std::error_code replaced = WriteFileReplacing(wad, "new");
    const std::error_code deleted = DeleteFile(wad);
    ::CloseHandle(held);
    EXPECT_EQ(replaced, Fails(std::errc::device_or_resource_busy));
    EXPECT_EQ(deleted, Fails(std::errc::device_or_resource_busy));
  }
  EXPECT_EQ(Read(wad), "in use");
  EXPECT_EQ(Names(m_root), std::vector<std::string>{"pldecal.wad"}); // the temporary went
  EXPECT_EQ(WriteFileReplacing(wad, "new"), Ok());
  EXPECT_EQ(Read(wad), "new");

  // Unlike POSIX, Windows moves nothing over a file that is open at all, even to a program
  // that shares it for deletion: that, too, is "busy" and leaves the file whole.
  const HANDLE sharing = ::CreateFileW(Long(wad).c_str(), GENERIC_READ,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(sharing, INVALID_HANDLE_VALUE);
  const std::error_code replacedWhileShared = WriteFileReplacing(wad, "newer");
  ::CloseHandle(sharing);
  EXPECT_EQ(replacedWhileShared, Fails(std::errc::device_or_resource_busy));
  EXPECT_EQ(Read(wad), "new");

  // The layer's own reads share everything, so a program that holds the file open for writing
  // does not stop them.
  const HANDLE writer =
      ::CreateFileW(Long(wad).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  const ReadResult read = ReadRegularFile(wad, 1000);
  ::CloseHandle(writer);
  EXPECT_EQ(read.error, Ok());
  EXPECT_EQ(read.bytes, "new");
}

// Names as players write them, and paths longer than MAX_PATH (a deep library folder): every
// call of the layer, UTF-8 in and UTF-8 out.
TEST_F(WindowsFilesTest, NamesWithSpacesAndLettersBeyondAsciiAndPathsPastMaxPath) {
  std::string deep = In("Sprays of Jürgen");
  MakeFolder(deep);
  while (deep.size() <= 300) {
    deep += "\\ein sehr langer Ordnername mit Ümläuten";
    MakeFolder(deep);
  }
  struct Case {
    const char* what;
    std::string folder;
    std::string name;
  };
  const Case cases[] = {
      {"spaces", In(""), "my spray 2.wad"},
      {"letters beyond ASCII", In("Sprays of Jürgen"), "Ærø ünd 日本語 спрей.wad"},
      {"a path past MAX_PATH", deep, "tempdecal.wad"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string folder = c.folder;
    if (folder.back() == '\\') folder.pop_back();
    const std::string path = folder + "\\" + c.name;
    EXPECT_EQ(WriteFileReplacing(path, "spray"), Ok());
    EXPECT_EQ(Read(path), "spray");
    EXPECT_EQ(WriteFileReplacing(path, "spray, new", {.makeReadOnly = true}), Ok());
    EXPECT_EQ(ReadRegularFile(path, 100).bytes, "spray, new");
    EXPECT_EQ(ReadFileStart(path, 5).bytes, "spray");
    EXPECT_EQ(TestPath(path), Ok());
    EXPECT_TRUE(PathExists(path, false));
    EXPECT_TRUE(PathExists(folder, true));
    EXPECT_TRUE(NameTaken(path));
    EXPECT_TRUE(SameFile(path, folder + "\\.\\" + c.name));

    const auto listed = ListFolder(folder + "\\*.WAD");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].name, c.name);
    EXPECT_TRUE(listed[0].isRegular);

    const std::string stem = c.name.substr(0, c.name.size() - 4);
    EXPECT_EQ(FreeFileName(folder + "\\", c.name), folder + "\\" + stem + " (2).wad");
    EXPECT_EQ(MakeWritable(path), Ok());
    EXPECT_EQ(WriteFileInPlace(path, "in place"), Ok());
    EXPECT_EQ(Read(path), "in place");
    EXPECT_EQ(CopyFileReplacing(path, path + ".copy"), Ok());
    EXPECT_EQ(Read(path + ".copy"), "in place");

    const TempFile temp = ReserveTempFileFrom(folder + "\\", "scr", 0x1A);
    EXPECT_EQ(temp.error, Ok());
    EXPECT_EQ(temp.path, folder + "\\scr1A.tmp");
    EXPECT_EQ(ReserveTempFileFrom(folder + "\\", "scr", 0x1A).path, folder + "\\scr1B.tmp");
    DeleteFileQuietly(temp.path);

    EXPECT_EQ(DeleteFile(path), Ok());
    EXPECT_EQ(DeleteFile(path + ".copy"), Ok());
    EXPECT_FALSE(NameTaken(path));
    EXPECT_EQ(DeleteFile(path), Fails(std::errc::no_such_file_or_directory));
  }
}

// The portable conditions that callers act on, for the entries that give them, and the words
// the player reads for them: the same as on Linux.
TEST_F(WindowsFilesTest, HostErrorsArriveAsThePortableConditionsCallersKnow) {
  MakeFolder(In("a folder"));
  Write(In("file.wad"), "x");
  ASSERT_TRUE(::SetFileAttributesW(Long(In("file.wad")).c_str(), FILE_ATTRIBUTE_READONLY));
  struct Case {
    const char* what;
    std::error_code got;
    std::error_code expected;
  };
  const Case cases[] = {
      {"read of a missing file", ReadRegularFile(In("none.wad"), 10).error,
       Fails(std::errc::no_such_file_or_directory)},
      {"read of a folder", ReadRegularFile(In("a folder"), 10).error,
       Fails(std::errc::is_a_directory)},
      {"read of a device", ReadRegularFile("NUL", 10).error, Fails(std::errc::invalid_argument)},
      {"read past the limit", ReadRegularFile(In("file.wad"), 0).error,
       Fails(std::errc::file_too_large)},
      {"replace in a missing folder", WriteFileReplacing(In("gone\\x.wad"), "x"),
       Fails(std::errc::no_such_file_or_directory)},
      {"replace of a folder", WriteFileReplacing(In("a folder"), "x"),
       Fails(std::errc::is_a_directory)},
      {"replace of a read-only file", WriteFileReplacing(In("file.wad"), "y"),
       Fails(std::errc::permission_denied)},
      {"in place into a missing file", WriteFileInPlace(In("none.wad"), "x"),
       Fails(std::errc::no_such_file_or_directory)},
      {"in place into a read-only file", WriteFileInPlace(In("file.wad"), "x"),
       Fails(std::errc::permission_denied)},
      {"delete of a folder", DeleteFile(In("a folder")), Fails(std::errc::is_a_directory)},
      {"delete of a missing file", DeleteFile(In("none.wad")),
       Fails(std::errc::no_such_file_or_directory)},
      {"permission of a folder", MakeWritable(In("a folder")), Fails(std::errc::is_a_directory)},
      {"temporary in a missing folder", ReserveTempFile(In("gone\\"), "wad").error,
       Fails(std::errc::no_such_file_or_directory)},
      {"test of a missing path", TestPath(In("gone\\none.wad")),
       Fails(std::errc::no_such_file_or_directory)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.got, c.expected) << c.what;
  EXPECT_EQ(ErrorText(cases[0].got), "No such file or directory");
  EXPECT_EQ(ErrorText(cases[6].got), "Permission denied");
  EXPECT_EQ(ErrorText(Fails(std::errc::no_space_on_device)), "No space left on device");
  EXPECT_EQ(Read(In("file.wad")), "x");
  EXPECT_TRUE(PathExists(In("a folder"), true));
}

TEST_F(WindowsFilesTest, OfTwoReplacementsOfOneFileTheLastStays) {
  const std::string wad = In("pldecal.wad");
  const Replacement both[] = {
      {.destination = wad, .content = std::string_view("first")},
      {.destination = In("PLDECAL.WAD"), .content = std::string_view("second")}};
  EXPECT_EQ(ReplaceFiles(both), (std::vector<std::error_code>{Ok(), Ok()}));
  EXPECT_EQ(Read(wad), "second");
  EXPECT_EQ(Names(m_root).size(), 1u);
}

// A mod's two files are one group: when one of them cannot be written, neither is replaced;
// a cancel leaves the groups not yet moved as they were.
TEST_F(WindowsFilesTest, AGroupGoesInWholeOrNotAtAllAndACancelStopsBetweenGroups) {
  Write(In("a.wad"), "old a");
  MakeFolder(In("b.wad")); // a folder where a file should be
  Write(In("c.wad"), "old c");
  Write(In("d.wad"), "old d");
  const Replacement batch[] = {{.destination = In("a.wad"), .content = std::string_view("new")},
                               {.destination = In("b.wad"), .content = std::string_view("new")},
                               {.destination = In("c.wad"), .content = std::string_view("new")},
                               {.destination = In("d.wad"), .content = std::string_view("new")}};
  const std::size_t pairs[] = {2, 2};
  std::vector<std::size_t> renamed; // groups told as renamed: only the one that went in
  EXPECT_EQ(ReplaceFiles(batch, {.groupSizes = pairs,
                                 .groupRenamed = [&](std::size_t g) { renamed.push_back(g); }}),
            (std::vector<std::error_code>{Fails(std::errc::operation_canceled),
                                          Fails(std::errc::is_a_directory), Ok(), Ok()}));
  EXPECT_EQ(renamed, std::vector<std::size_t>{1});
  EXPECT_EQ(Read(In("a.wad")), "old a");
  EXPECT_EQ(Read(In("c.wad")), "new");

  int asked = 0;
  const std::span<const Replacement> lastTwo(batch + 2, 2);
  const std::size_t ones[] = {1, 1};
  EXPECT_EQ(ReplaceFiles(lastTwo, {.groupSizes = ones, .cancelled = [&] { return ++asked > 2; }}),
            (std::vector<std::error_code>{Ok(), Fails(std::errc::operation_canceled)}));
  EXPECT_EQ(Names(m_root), (std::vector<std::string>{"a.wad", "b.wad", "c.wad", "d.wad"}));
}

// A group that found the disk full gets one more try after the others went in, which freed the
// space of the files they replaced.
TEST_F(WindowsFilesTest, AGroupThatFoundTheDiskFullIsTriedAgainAfterTheOthers) {
  Write(In("pldecal.wad"), "old");
  // The disk is full for the first temporary only.
  int full = 1;
  SetWriteErrorForTests([&](const std::string& path) {
    return path.ends_with(".tmp") && full-- > 0 ? Fails(std::errc::no_space_on_device) : Ok();
  });
  const std::string_view bytes = "new";
  const Replacement two[] = {{.destination = In("pldecal.wad"), .content = bytes},
                             {.destination = In("other.wad"), .content = bytes}};
  const std::vector<std::error_code> results = ReplaceFiles(two);
  SetWriteErrorForTests({});
  EXPECT_EQ(results, (std::vector<std::error_code>{Ok(), Ok()}));
  EXPECT_EQ(Read(In("pldecal.wad")), "new");
  EXPECT_EQ(Names(m_root).size(), 2u); // no temporary left
}

TEST_F(WindowsFilesTest, WithoutATemporaryASmallFileIsRewrittenInPlaceWhenAsked) {
  const std::string settings = In("Zavex.ini");
  Write(settings, "old settings, longer than the new");
  int tries = 0;
  // The folder takes no temporaries; the file itself is writable.
  SetRefuseWriteForTests([&](const std::string& path) {
    ++tries;
    return path.ends_with(".tmp");
  });
  const std::error_code without = WriteFileReplacing(settings, "new");
  const std::error_code with =
      WriteFileReplacing(settings, "new", {.inPlaceWhenNoTemporary = true});
  SetRefuseWriteForTests({});
  EXPECT_GT(tries, 0);
  EXPECT_EQ(without, Fails(std::errc::permission_denied));
  EXPECT_EQ(with, Ok());
  EXPECT_EQ(Read(settings), "new");
}

// Where POSIX refuses a symbolic link (a write in place, a permission change), a reparse point
// is refused here; a replacement replaces the link and leaves its target alone.
TEST_F(WindowsFilesTest, AReparsePointIsNeverWrittenThrough) {
  const std::string target = In("target.wad");
  const std::string link = In("link.wad");
  Write(target, "target");
  // A relative target, the form every host resolves alike.
  const bool made = ::CreateSymbolicLinkW(Long(link).c_str(), L"target.wad", 0x2) ||
                    ::CreateSymbolicLinkW(Long(link).c_str(), L"target.wad", 0);
  const DWORD own = ::GetFileAttributesW(Long(link).c_str());
  if (!made || own == INVALID_FILE_ATTRIBUTES || (own & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
    GTEST_SKIP() << "this host made no symbolic link that it shows as a reparse point (made: "
                 << made << ", attributes " << own << ", error " << ::GetLastError()
                 << "). Wine 8 answers CreateSymbolicLinkW with success and makes nothing; "
                    "Windows makes links only for an administrator or in developer mode";
  EXPECT_EQ(WriteFileInPlace(link, "through"), Fails(std::errc::too_many_symbolic_link_levels));
  EXPECT_EQ(MakeWritable(link), Fails(std::errc::too_many_symbolic_link_levels));
  EXPECT_EQ(ReadRegularFile(link, 100).bytes, "target");
  EXPECT_EQ(WriteFileReplacing(link, "new"), Ok());
  EXPECT_EQ(Read(target), "target");
  EXPECT_EQ(Read(link), "new");
}

} // namespace
} // namespace platform
