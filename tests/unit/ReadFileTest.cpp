#include "platform/ReadFile.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include <sys/stat.h>

namespace {

using testsupport::ScratchFolder;

TEST(ReadRegularFile, ReadsTheWholeFile) {
  ScratchFolder folder;
  std::string bytes(100000, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<char>(i * 31);
  const platform::FileBytes read = platform::ReadRegularFile(folder.Write("a.png", bytes), 100000);
  EXPECT_EQ(read.error, 0);
  EXPECT_EQ(read.bytes, bytes);
  EXPECT_EQ(platform::ReadRegularFile(folder.Write("empty.png", ""), 10).error, 0);
}

TEST(ReadRegularFile, RefusesWhatIsNoRegularFileOrTooLarge) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder / "dir.png");
  ASSERT_EQ(::mkfifo((folder / "pipe.png").c_str(), 0600), 0);
  folder.Write("big.png", std::string(11, 'x'));
  struct Case {
    std::string name;
    int error;
  };
  const Case cases[] = {{"dir.png", EISDIR},
                        {"pipe.png", ENODEV}, // returns at once, no writer needed
                        {"big.png", EFBIG},
                        {"missing.png", ENOENT}};
  for (const Case& c : cases) {
    const platform::FileBytes read = platform::ReadRegularFile(folder / c.name, 10);
    EXPECT_EQ(read.error, c.error) << c.name;
    EXPECT_TRUE(read.bytes.empty()) << c.name;
  }
}

} // namespace
