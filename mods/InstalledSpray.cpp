// What a mod has installed as its spray now.
#include "mods/InstalledSpray.h"

#include "image/BitmapHeader.h"
#include "image/SprayRules.h"
#include "platform/Files.h"
#include "platform/PlayerText.h"
#include "wad/GameSpray.h"
#include "wad/Wad.h"

#include <QtGlobal>

namespace mods {

InstalledSpray ReadInstalledSpray(const std::string& tempdecalPath) {
  InstalledSpray installed;
  const platform::ReadResult read =
      platform::ReadSmallRegularFile(tempdecalPath, kMaxGameSprayBytes);
  if (read.error == std::errc::no_such_file_or_directory ||
      read.error == std::errc::not_a_directory)
    return installed;
  installed.state = InstalledState::Damaged;
  if (read.error) return installed;
  const std::span<const std::uint8_t> bytes(
      reinterpret_cast<const std::uint8_t*>(read.bytes.data()), read.bytes.size());
  if (wad::CheckGameSpray(bytes)) return installed;
  wad::SprayWadResult spray = wad::ReadSprayWad(bytes);
  if (!spray.texture) return installed;
  installed.oneColourLump = spray.texture->type == wad::kLumpTypeOneColour;
  installed.texture = std::move(spray.texture->image);
  installed.state = read.writable ? InstalledState::GameOwn : InstalledState::Locked;
  return installed;
}

namespace {

std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

bool SamePicture(const wad::Bitmap8& a, const wad::Bitmap8& b) {
  return a.width == b.width && a.height == b.height && a.pixels == b.pixels &&
         a.palette == b.palette;
}

// The largest bitmap file a spray of the game's size can be: its pixels, 4-byte rows, the
// headers and a full palette, with room for the larger header versions.
constexpr std::uintmax_t kMaxSprayBitmapBytes = 1024 * 1024;

} // namespace

std::optional<std::size_t> FindSprayShowing(const wad::Bitmap8& texture,
                                            std::span<const std::string> sprayPaths) {
  for (std::size_t i = 0; i < sprayPaths.size(); ++i) {
    const std::string& path = sprayPaths[i];
    if (image::IsWadSprayName(path)) {
      // A WAD spray is read no further than the game would; the texture's size, from its header,
      // is compared before any pixel.
      const platform::ReadResult read = platform::ReadRegularFile(path, kMaxGameSprayBytes);
      if (read.error) continue;
      const wad::SprayWadResult spray = wad::ReadSprayWad(Bytes(read.bytes));
      if (spray.texture && SamePicture(spray.texture->image, texture)) return i;
      continue;
    }
    const std::optional<image::BitmapFacts> facts = image::ReadBitmapHeaderFile(path);
    if (!facts || facts->width != static_cast<std::int32_t>(texture.width) ||
        facts->height != static_cast<std::int32_t>(texture.height))
      continue;
    const platform::ReadResult read = platform::ReadRegularFile(path, kMaxSprayBitmapBytes);
    if (read.error) continue;
    const wad::Bitmap8Result bitmap = wad::DecodeBitmap8(Bytes(read.bytes));
    if (bitmap.bitmap && SamePicture(*bitmap.bitmap, texture)) return i;
  }
  return std::nullopt;
}

std::string InstalledWord(InstalledState state) {
  const char* word = QT_TRANSLATE_NOOP("InstalledSpray", "none");
  switch (state) {
  case InstalledState::Locked: word = QT_TRANSLATE_NOOP("InstalledSpray", "locked"); break;
  case InstalledState::GameOwn: word = QT_TRANSLATE_NOOP("InstalledSpray", "the game's"); break;
  case InstalledState::Damaged: word = QT_TRANSLATE_NOOP("InstalledSpray", "damaged"); break;
  case InstalledState::None: break;
  }
  return platform::PlayerText("InstalledSpray", word);
}

} // namespace mods
