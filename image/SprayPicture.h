// What a spray file holds, read without a window: the bitmap's stored facts, the rule checks
// and the picture to preview.
#pragma once

#include "image/BitmapHeader.h"
#include "image/SprayRules.h"

#include <QImage>

#include <cstdint>
#include <optional>
#include <string>

namespace image {

struct SprayPicture {
  enum class Kind {
    Bitmap,    // a bitmap that loaded: facts, check and picture are set
    Wad,       // a ready-made WAD: facts, check and picture are its first texture's
    TooLarge,  // a bitmap too large to show: facts and check are its header's, no picture
    NotFound,  // no file of that name
    BadFormat, // a file that is no bitmap the program can read
  };
  Kind kind = Kind::BadFormat;
  BitmapFacts facts;
  SprayCheck check;
  // As decoded; a picture with a full palette carries the colour table the game draws it with
  // (GameDrawnColours), any other is shown as stored, without blending.
  QImage picture;
  // Pixels of palette entry 255, which the game draws as see-through in a colour spray;
  // counted only where the picture has a full palette and is not drawn in one colour.
  std::int64_t transparentPixels = 0;
  bool fullPalette = false;
  // The game draws it in the colour of palette entry 255, each index its opacity.
  bool oneColour = false;
  // A bitmap drawn in one colour whose palette is a colour picture's, not a ramp.
  bool looksLikeColourPicture = false;
  // For a WAD: why the game would not load it (wad::CheckGameSpray), in the player's language;
  // empty when it does.
  std::string gameRefusal;

  // Whether the spray may be assigned and compiled: a WAD the game loads whatever its size (the
  // icons tell the player what the rules say), or a bitmap that meets every rule.
  bool Valid() const {
    return (kind == Kind::Wad && gameRefusal.empty()) || (kind == Kind::Bitmap && check.sprayValid);
  }
};

// Examines the spray file at `path`, named `name` in the list (a WAD is known by its name). A
// WAD shows its first texture and is checked as the game checks it; one that is no WAD3 file
// with a readable texture is BadFormat, with the game's reason where it has one.
SprayPicture ExamineSpray(const std::string& path, const std::string& name);

// The pixels of palette entry 255 in an 8-bit picture with a full palette; 0 for any other.
std::int64_t CountTransparentPixels(const QImage& picture);

// Bitmaps of more pixels than this are not read past their header: no spray comes near it,
// and decoding a photograph of that size would only take the machine's memory.
inline constexpr std::int64_t kMaxPreviewPixels = std::int64_t{4096} * 4096;

// Decodes a WAD file's bytes: the first texture's level 0 with its palette.
std::optional<SprayPicture> DecodeWad(const std::string& bytes);

// Decodes a bitmap file's bytes: the stored facts from the header, the pixels from Qt's reader.
// Both must accept the file and agree on its size; nullopt otherwise.
std::optional<SprayPicture> DecodeBitmap(std::string bytes);

} // namespace image
