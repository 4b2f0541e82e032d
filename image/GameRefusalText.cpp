// Why the game would not load a spray file, in the player's language.
#include "image/GameRefusalText.h"

#include "platform/PlayerText.h"

#include <QtGlobal>

#include <initializer_list>
#include <string_view>

namespace image {
namespace {

using Kind = wad::GameRefusal::Kind;

std::string Text(const char* source, std::initializer_list<std::string_view> args = {},
                 int n = -1) {
  return platform::PlayerText("GameRefusal", source, args, n);
}

// A byte count with its thousands set apart as the player's language does it: "20,480".
std::string Grouped(std::uint64_t n) {
  //: Sets the thousands apart in a number of bytes, as in "20,480"; may be a space.
  return wad::GroupedDigits(n, Text(QT_TRANSLATE_NOOP("GameRefusal", ",")));
}

} // namespace

std::string GameRefusalText(const wad::GameRefusal& refusal) {
  const std::string number = std::to_string(refusal.number);
  const std::string limit = std::to_string(refusal.limit);
  const int count = platform::PluralCount(refusal.number);
  switch (refusal.kind) {
  case Kind::None: return {};
  case Kind::TooLarge:
    //: A spray file's size; %1 is its number of bytes, which picks the form.
    return Text(QT_TRANSLATE_N_NOOP("GameRefusal", "%1 bytes, the game takes at most %2"),
                {Grouped(refusal.number), Grouped(refusal.limit)}, count);
  case Kind::TooSmall:
    //: A spray file's size; %1 is its number of bytes, which picks the form.
    if (refusal.number == 1)
      return Text(QT_TRANSLATE_N_NOOP("GameRefusal", "%1 byte, the game takes at least %2"),
                  {Grouped(refusal.number), Grouped(refusal.limit)}, count);
    //: A spray file's size; %1 is its number of bytes, which picks the form.
    return Text(QT_TRANSLATE_N_NOOP("GameRefusal", "%1 bytes, the game takes at least %2"),
                {Grouped(refusal.number), Grouped(refusal.limit)}, count);
  case Kind::NotWad3: return Text(QT_TRANSLATE_NOOP("GameRefusal", "not a WAD3 file"));
  case Kind::NoTexture: return Text(QT_TRANSLATE_NOOP("GameRefusal", "no texture"));
  case Kind::SeveralTextures:
    //: What a spray file holds where the game takes one texture; %1 picks the form.
    return Text(QT_TRANSLATE_N_NOOP("GameRefusal", "%1 textures"), {number}, count);
  case Kind::DirectoryNotAtEnd:
    //: The file's list of what it holds, which the game looks for at the file's end.
    return Text(QT_TRANSLATE_NOOP("GameRefusal", "the directory is not at the end"));
  case Kind::TextureSizesDiffer:
    //: The size the texture takes in the file and the size it unpacks to.
    return Text(QT_TRANSLATE_NOOP("GameRefusal", "the texture's two sizes differ"));
  case Kind::TextureOutside:
    return Text(QT_TRANSLATE_NOOP("GameRefusal", "the texture lies outside its place in the file"));
  case Kind::NotATexture:
    //: %1 is the lump's type as a hexadecimal number, such as 0x42.
    return Text(QT_TRANSLATE_NOOP("GameRefusal", "a lump of type %1, not a texture"),
                {wad::LumpTypeText(refusal.number)});
  case Kind::Compressed: return Text(QT_TRANSLATE_NOOP("GameRefusal", "a compressed texture"));
  case Kind::TextureHeaderShort:
    return Text(QT_TRANSLATE_NOOP("GameRefusal", "the texture's header is cut short"));
  case Kind::ZeroWidth:
    return Text(QT_TRANSLATE_NOOP("GameRefusal", "texture 0 wide, at least %1"), {limit});
  case Kind::ZeroHeight:
    return Text(QT_TRANSLATE_NOOP("GameRefusal", "texture 0 high, at least %1"), {limit});
  case Kind::TooWide:
    //: %1 is the texture's width in pixels, %2 the widest the game takes.
    return Text(QT_TRANSLATE_NOOP("GameRefusal", "texture %1 wide, at most %2"), {number, limit});
  case Kind::TooHigh:
    //: %1 is the texture's height in pixels, %2 the tallest the game takes.
    return Text(QT_TRANSLATE_NOOP("GameRefusal", "texture %1 high, at most %2"), {number, limit});
  case Kind::LevelsNotPacked:
    //: The texture's four sizes (mipmaps) do not follow one another in the file.
    return Text(QT_TRANSLATE_NOOP("GameRefusal", "mip levels not packed"));
  case Kind::TextureShort:
    return Text(QT_TRANSLATE_NOOP("GameRefusal", "the texture is cut short"));
  case Kind::NoColours: return Text(QT_TRANSLATE_NOOP("GameRefusal", "a palette of 0 colours"));
  case Kind::TooManyColours:
    //: %1 is the palette's number of colours, which picks the form; %2 the most the game takes.
    return Text(QT_TRANSLATE_N_NOOP("GameRefusal", "a palette of %1 colours, at most %2"),
                {number, limit}, count);
  case Kind::PaletteShort:
    return Text(QT_TRANSLATE_NOOP("GameRefusal", "the palette is cut short"));
  case Kind::Unreadable:
    // The WAD reader's own words, in English: only a file made by hand gets this far.
    return refusal.reader;
  }
  return {};
}

} // namespace image
