#include "image/BitmapHeader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "tests/support/BmpWriter.h"

namespace {

using image::BitmapFacts;
using image::ReadBitmapHeader;
using testsupport::Bmp;
using testsupport::BmpSpec;
using testsupport::MakeBmp;

// Offsets of the info header's fields in a file.
constexpr std::size_t kHeaderSizeAt = 14;
constexpr std::size_t kWidthAt = 18;
constexpr std::size_t kHeightAt = 22;
constexpr std::size_t kBitsAt = 28;

void Poke32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void Poke16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

struct HeaderCase {
  BmpSpec bmp;
  BitmapFacts expected;
};

class ReadsEveryHeaderVariant : public testing::TestWithParam<HeaderCase> {};

TEST_P(ReadsEveryHeaderVariant, GivesStoredFactsWithPositiveHeight) {
  const auto bytes = MakeBmp(GetParam().bmp);
  const auto facts = ReadBitmapHeader(bytes);
  ASSERT_TRUE(facts.has_value());
  EXPECT_EQ(*facts, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, ReadsEveryHeaderVariant,
    testing::Values(HeaderCase{Bmp(112, 96, 8, 12), {112, 96, 8}},
                    HeaderCase{Bmp(17, 5, 1), {17, 5, 1}},
                    HeaderCase{Bmp(64, 64, 4, 52), {64, 64, 4}},
                    HeaderCase{Bmp(9, 3, 24, 56), {9, 3, 24}},
                    HeaderCase{Bmp(33, 20, 32, 108), {33, 20, 32}},
                    HeaderCase{Bmp(16, 48, 8, 124), {16, 48, 8}},
                    HeaderCase{Bmp(20, 30, 8, 40, true), {20, 30, 8}},          // top-down
                    HeaderCase{Bmp(24, 7, 24, 124, true), {24, 7, 24}},         // top-down
                    HeaderCase{Bmp(16, 16, 8, 40, false, true), {16, 16, 8}})); // RLE8

TEST(BitmapHeader, ReadsSixteenBitDepthAndCoreSizesAboveInt16) {
  // The core header's sizes are unsigned: 40000 must not come out negative.
  auto core = MakeBmp(Bmp(4, 4, 8, 12));
  Poke16(core, kWidthAt, 40000);
  Poke16(core, kWidthAt + 2, 50000);
  EXPECT_EQ(ReadBitmapHeader(core), (BitmapFacts{40000, 50000, 8}));

  auto info = MakeBmp(Bmp(4, 4, 24));
  Poke16(info, kBitsAt, 16);
  EXPECT_EQ(ReadBitmapHeader(info), (BitmapFacts{4, 4, 16}));
}

TEST(BitmapHeader, EveryTruncationOfTheHeadersIsRejected) {
  for (std::uint32_t headerSize : {12u, 40u, 124u}) {
    const auto full = MakeBmp(Bmp(16, 16, 8, headerSize));
    const std::size_t headersEnd = 14 + headerSize;
    ASSERT_TRUE(ReadBitmapHeader(std::span(full.data(), headersEnd)).has_value()) << headerSize;
    for (std::size_t length = 0; length < headersEnd; ++length) {
      // A copy of exactly `length` bytes, so a read past its end is a real overrun.
      const std::vector<std::uint8_t> cut(full.begin(), full.begin() + length);
      EXPECT_FALSE(ReadBitmapHeader(cut).has_value()) << headerSize << " cut to " << length;
    }
  }
}

TEST(BitmapHeader, RejectsMalformedFields) {
  const auto good = MakeBmp(Bmp(16, 16, 8));
  struct Patch {
    const char* what;
    std::size_t at;
    std::uint32_t value;
    int width; // 2 or 4 bytes
  };
  const Patch patches[] = {
      {"zero width", kWidthAt, 0, 4},
      {"negative width", kWidthAt, static_cast<std::uint32_t>(-16), 4},
      {"zero height", kHeightAt, 0, 4},
      {"height with no positive twin", kHeightAt, 0x80000000u, 4},
      {"header size of OS/2 2.x", kHeaderSizeAt, 64, 4},
      {"header size 16", kHeaderSizeAt, 16, 4},
      {"0 bits", kBitsAt, 0, 2},
      {"2 bits", kBitsAt, 2, 2},
      {"15 bits", kBitsAt, 15, 2},
      {"64 bits", kBitsAt, 64, 2},
      {"not BM", 0, 'B' | 'A' << 8, 2},
  };
  for (const Patch& p : patches) {
    auto bytes = good;
    if (p.width == 2)
      Poke16(bytes, p.at, static_cast<std::uint16_t>(p.value));
    else
      Poke32(bytes, p.at, p.value);
    EXPECT_FALSE(ReadBitmapHeader(bytes).has_value()) << p.what;
  }

  auto core = MakeBmp(Bmp(16, 16, 8, 12));
  Poke16(core, kWidthAt + 2, 0);
  EXPECT_FALSE(ReadBitmapHeader(core).has_value()) << "core header with zero height";
}

class BitmapHeaderFile : public testing::Test {
protected:
  void SetUp() override {
    m_dir = std::filesystem::temp_directory_path() /
            ("zavex_bmphdr_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(m_dir);
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }
  std::string Utf8(const std::filesystem::path& p) const {
    const auto u8 = p.u8string();
    return std::string(u8.begin(), u8.end());
  }
  std::filesystem::path m_dir;
};

TEST_F(BitmapHeaderFile, ReadsALargeFileByItsNonAsciiName) {
  // 300 x 200 at 24 bits: far more bytes than the reader looks at.
  const auto path = m_dir / std::filesystem::path(u8"gro\u00df_\u00e9t\u00e9.bmp");
  testsupport::WriteBmp(path, Bmp(300, 200, 24, 40, true));
  EXPECT_EQ(image::ReadBitmapHeaderFile(Utf8(path)), (BitmapFacts{300, 200, 24}));
}

TEST_F(BitmapHeaderFile, MissingOrTextFileGivesNothing) {
  EXPECT_FALSE(image::ReadBitmapHeaderFile(Utf8(m_dir / "missing.bmp")).has_value());
  const auto text = m_dir / "notes.bmp";
  testsupport::WriteBytes(text, {'h', 'e', 'l', 'l', 'o'});
  EXPECT_FALSE(image::ReadBitmapHeaderFile(Utf8(text)).has_value());
  EXPECT_FALSE(image::ReadBitmapHeaderFile(Utf8(m_dir)).has_value()) << "a folder";
}

} // namespace
