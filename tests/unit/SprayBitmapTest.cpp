#include "wad/SprayBitmap.h"
#include "image/SprayBitmap.h"
#include "tests/support/HostErrors.h"

#include "image/BitmapHeader.h"
#include "platform/FreeFileName.h"
#include "support/ScratchFolder.h"
#include "wad/Bitmap8.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <span>

#include <sys/stat.h>

namespace {

using testsupport::Fails;
using testsupport::Ok;
using testsupport::ScratchFolder;

// Every pixel different from its neighbours and no palette entry like another, so a row read
// upside down, a shifted row or a swapped channel shows.
image::SprayBitmap Sample(std::int32_t width, std::int32_t height) {
  image::SprayBitmap bitmap;
  bitmap.width = width;
  bitmap.height = height;
  for (int i = 0; i < 256; ++i)
    bitmap.palette[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                         static_cast<std::uint8_t>(i * 7)};
  bitmap.palette[image::kTransparentIndex] = image::kTransparentColour;
  for (std::int32_t y = 0; y < height; ++y)
    for (std::int32_t x = 0; x < width; ++x)
      bitmap.indexes.push_back(static_cast<std::uint8_t>((x * 3 + y * 11) % 256));
  return bitmap;
}

std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::uint32_t Le32(const std::string& s, std::size_t at) {
  return static_cast<std::uint32_t>(
      static_cast<std::uint8_t>(s[at]) | static_cast<std::uint8_t>(s[at + 1]) << 8 |
      static_cast<std::uint8_t>(s[at + 2]) << 16 | static_cast<std::uint8_t>(s[at + 3]) << 24);
}

TEST(EncodeSprayBitmap, ReadsBackThroughTheHeaderReaderAndQlumpy) {
  const image::SprayBitmap bitmap = Sample(112, 96);
  const std::string bytes = EncodeSprayBitmap(bitmap);

  EXPECT_EQ(bytes.size(), 14u + 40 + 1024 + 112 * 96);
  EXPECT_EQ(Le32(bytes, 2), bytes.size());
  EXPECT_EQ(Le32(bytes, 10), 1078u); // pixels right after the full palette
  EXPECT_EQ(image::ReadBitmapHeader(Bytes(bytes)), (image::BitmapFacts{112, 96, 8}));

  const wad::Bitmap8Result loaded = wad::LoadBitmap8(Bytes(bytes));
  ASSERT_TRUE(loaded.bitmap) << loaded.error;
  EXPECT_EQ(loaded.bitmap->width, 112u);
  EXPECT_EQ(loaded.bitmap->height, 96u);
  EXPECT_EQ(loaded.bitmap->pixels, bitmap.indexes);
  for (int i = 0; i < 256; ++i)
    EXPECT_EQ(loaded.bitmap->palette[i], bitmap.palette[i]) << "entry " << i;
}

TEST(EncodeSprayBitmap, PadsEachRowToFourBytesBottomRowFirst) {
  // qlumpy takes only sides on the grid of 16, so an odd width is checked byte by byte.
  image::SprayBitmap bitmap = Sample(5, 2);
  const std::string bytes = EncodeSprayBitmap(bitmap);
  ASSERT_EQ(bytes.size(), 1078u + 2 * 8);
  EXPECT_EQ(image::ReadBitmapHeader(Bytes(bytes)), (image::BitmapFacts{5, 2, 8}));
  const std::string bottom = bytes.substr(1078, 8);
  const std::string top = bytes.substr(1086, 8);
  for (int x = 0; x < 5; ++x) {
    EXPECT_EQ(static_cast<std::uint8_t>(bottom[x]), bitmap.indexes[5 + x]);
    EXPECT_EQ(static_cast<std::uint8_t>(top[x]), bitmap.indexes[x]);
  }
  EXPECT_EQ(bottom.substr(5), std::string(3, '\0'));
  EXPECT_EQ(top.substr(5), std::string(3, '\0'));
}

TEST(WriteSprayBitmap, KeepsAnExistingFileUnlessToldToReplaceIt) {
  ScratchFolder folder;
  const std::string path = folder.Write("spray.bmp", "mine");
  const image::SprayBitmap bitmap = Sample(16, 16);

  EXPECT_EQ(image::WriteSprayBitmap(path, bitmap, image::Existing::Keep),
            Fails(std::errc::file_exists));
  EXPECT_EQ(folder.Read("spray.bmp"), "mine");

  EXPECT_EQ(image::WriteSprayBitmap(path, bitmap, image::Existing::Replace), Ok());
  EXPECT_EQ(folder.Read("spray.bmp"), image::EncodeSprayBitmap(bitmap));

  EXPECT_EQ(image::WriteSprayBitmap(folder / "new.bmp", bitmap, image::Existing::Keep), Ok());
  EXPECT_EQ(folder.Read("new.bmp"), image::EncodeSprayBitmap(bitmap));
  // Nothing but the two bitmaps: no temporary stays behind.
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"new.bmp", "spray.bmp"}));
}

TEST(WriteSprayBitmap, AFailedWriteLeavesNothing) {
  ScratchFolder folder;
  EXPECT_EQ(
      image::WriteSprayBitmap(folder / "no/such/folder.bmp", Sample(16, 16), image::Existing::Keep),
      Fails(std::errc::no_such_file_or_directory));
  EXPECT_TRUE(folder.Names().empty());
}

TEST(FreeFileName, CountsUpPastEveryKindOfTakenName) {
  ScratchFolder folder;
  EXPECT_EQ(platform::FreeFileName(folder.Folder(), "cat.bmp"), folder / "cat.bmp");
  folder.Write("cat.bmp", "x");
  EXPECT_EQ(platform::FreeFileName(folder.Folder(), "cat.bmp"), folder / "cat (2).bmp");
  // A folder and a link to nothing take a name as much as a file does.
  std::filesystem::create_directory(folder / "cat (2).bmp");
  std::filesystem::create_symlink(folder / "gone", folder / "cat (3).bmp");
  EXPECT_EQ(platform::FreeFileName(folder.Folder(), "cat.bmp"), folder / "cat (4).bmp");
  // Only the last dot starts the extension; a name without one gets the number at its end.
  folder.Write("my.cat.bmp", "x");
  EXPECT_EQ(platform::FreeFileName(folder.Folder(), "my.cat.bmp"), folder / "my.cat (2).bmp");
  folder.Write("README", "x");
  EXPECT_EQ(platform::FreeFileName(folder.Folder(), "README"), folder / "README (2)");
}

} // namespace
