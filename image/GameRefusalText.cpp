// Why the game would not load a spray file, in the player's language.
#include "image/GameRefusalText.h"

#include "platform/PlayerText.h"

#include <QtGlobal>

#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <string_view>

namespace image {
namespace {

using Kind = wad::GameRefusal::Kind;

std::string Text(const char* source, std::initializer_list<std::string_view> args = {},
                 int n = -1) {
  return platform::PlayerText("GameRefusal", source, args, n);
}

// The count that picks a plural form: the number itself, or one beyond int's range that ends in
// the same nine digits, which is all any language's plural rule looks at.
int PluralCount(std::uint64_t number) {
  constexpr std::uint64_t kLastDigits = 1'000'000'000;
  return static_cast<int>(number <= kLastDigits ? number : kLastDigits + number % kLastDigits);
}

// A byte count with its thousands set apart as the player's language does it: "20,480".
std::string Grouped(std::uint64_t n) {
  //: Sets the thousands apart in a number of bytes, as in "20,480"; may be a space.
  const std::string separator = Text(QT_TRANSLATE_NOOP("GameRefusal", ","));
  std::string digits = std::to_string(n);
  for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<std::size_t>(at), separator);
  return digits;
}

// A lump's type, a byte: "0x42".
std::string Hex(std::uint64_t value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(value & 0xFF));
  return text;
}

} // namespace

std::string GameRefusalText(const wad::GameRefusal& refusal) {
  const std::string number = std::to_string(refusal.number);
  const std::string limit = std::to_string(refusal.limit);
  const int count = PluralCount(refusal.number);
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
                {Hex(refusal.number)});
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
