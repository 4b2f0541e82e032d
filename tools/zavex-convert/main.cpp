// zavex-convert: makes a spray bitmap of each picture named on the command line.
#include "image/LegalSizes.h"
#include "image/PictureConverter.h"
#include "image/SizeText.h"
#include "image/SprayBitmap.h"
#include "platform/Arguments.h"
#include "platform/Errors.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QRectF>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// Goes to standard output for --help and to standard error after a usage error. It ends with a
// line end, so both callers print it as it is.
constexpr const char* kUsage =
    "usage: zavex-convert PICTURE... [--to FOLDER] [--size WxH] [--fill] [--crop X,Y,W,H]\n"
    "                     [--rotate 90|180|270] [--mirror] [--sharp | --smooth]\n"
    "                     [--dither | --no-dither] [--transparent-background [--tolerance N]]\n"
    "                     [--one-colour #RRGGBB [--invert]]\n"
    "Writes one 8-bit spray bitmap per picture (a folder: every picture directly in it), beside\n"
    "it or into --to's folder, never over an existing file (\"name (2).bmp\" instead).\n"
    "The size is a legal spray size (sides multiples of 16 up to 256, at most 14336 pixels);\n"
    "without --size each picture gets the largest one that keeps its proportions. --fill\n"
    "covers the whole spray and cuts off what sticks out, instead of fitting the whole picture\n"
    "in with see-through borders. --rotate turns the picture\n"
    "clockwise, --mirror then mirrors it left to right; --crop takes that part of the turned\n"
    "picture (in its pixels) in place of the whole. --sharp scales in whole pixels (chosen at\n"
    "first for pixel art), --smooth by averaging. Dithering is on at first only for pictures of\n"
    "more than 255 colours. --tolerance (0 to 100, default 20) says how far from the corners'\n"
    "colour the background reaches. --one-colour makes a spray the game draws in that one\n"
    "colour, each pixel's opacity from the picture's (for a picture without see-through parts\n"
    "from how dark it is, or with --invert how light).\n";

// What the command line asked for, filled by main's loop before the first picture is converted.
struct Arguments {
  // In command-line order, with a named folder already replaced by the pictures in it.
  std::vector<std::string> pictures;
  std::string folder; // ends with '/' when given
  // Holds the option values and, for dithering, scaling and size, a flag that the user chose them.
  // A default value alone could not be told from a choice.
  image::GivenChoices given;
};

// Returns the exit code so that main can return the call directly. 2 means that nothing was
// converted, as against 1 for pictures that failed.
int UsageError(const std::string& message) {
  std::fprintf(stderr, "zavex-convert: %s\n%s", message.c_str(), kUsage);
  return 2;
}

// Checks only the form: "112x96" gives 112 and 96, while "x96", "112x" and "1x2x3" give nothing.
// Whether the size is legal is for the caller to ask.
std::optional<image::SpraySize> ParseSize(const std::string& text) {
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos || x == 0 || x + 1 == text.size()) return std::nullopt;
  // At most five digits, so the value is 99999 at most and std::stoi can neither overflow nor
  // throw.
  const auto number = [](const std::string& digits) -> std::optional<std::int32_t> {
    if (digits.empty() || digits.size() > 5 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
      return std::nullopt;
    return std::stoi(digits);
  };
  const auto w = number(text.substr(0, x)), h = number(text.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return image::SpraySize{*w, *h};
}

// "X,Y,W,H" in whole picture pixels, W and H positive.
std::optional<QRectF> ParseCrop(const std::string& text) {
  // For "-5,0,64,48" the start index moves from 0 to 3, 5 and 8, and the numbers come out as -5,
  // 0, 64 and 48.
  std::vector<int> numbers;
  std::size_t at = 0;
  while (numbers.size() < 4) {
    const auto comma = text.find(',', at);
    std::string part = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    // The sign is taken off before the digits are checked, so a lone "-" leaves an empty part and
    // is refused. X and Y may stay negative.
    const bool negative = !part.empty() && part[0] == '-';
    if (negative) part.erase(0, 1);
    if (part.empty() || part.size() > 5 ||
        part.find_first_not_of("0123456789") != std::string::npos)
      return std::nullopt;
    numbers.push_back(negative ? -std::stoi(part) : std::stoi(part));
    // The last part has no comma after it. Ending here with fewer than four numbers makes the
    // check below refuse the text.
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  if (numbers.size() != 4 || text.find(',', at) != std::string::npos || numbers[2] <= 0 ||
      numbers[3] <= 0)
    return std::nullopt;
  return QRectF(numbers[0], numbers[1], numbers[2], numbers[3]);
}

// "#RRGGBB" (the # may be left out).
std::optional<image::Rgb> ParseColour(std::string text) {
  if (!text.empty() && text[0] == '#') text.erase(0, 1);
  // Checking length and digits first means that the conversions below always get two hexadecimal
  // digits and cannot throw.
  if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    return std::nullopt;
  image::Rgb colour{};
  // "ff8000" is read in pairs as ff, 80 and 00, giving 255, 128 and 0.
  for (int c = 0; c < 3; ++c)
    colour[c] = static_cast<std::uint8_t>(std::stoi(text.substr(2 * c, 2), nullptr, 16));
  return colour;
}

bool IsFolder(const std::string& path) {
  return platform::PathExists(path, true);
}

// "photos/cat.png" gives "photos/" and "cat".
std::string FolderOf(const std::string& path) {
  // The slash stays on, so a file name can be appended directly. A bare name gives an empty
  // string, which leaves the result relative to the current folder.
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
// Cuts at the last dot of the name: "a.tar.gz" gives "a.tar". A dot at the very start does not
// count, so ".hidden" stays whole.
std::string StemOf(const std::string& path) {
  // Taking the folder off first keeps a dot in a folder name, as in "v1.2/cat", from being taken
  // for the extension.
  const std::string name = path.substr(FolderOf(path).size());
  const auto dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

} // namespace

// Reads all arguments before converting anything, so a mistake in a later option stops the run
// before a file is written. Then each picture is converted and saved by itself.
int main(int argc, char** argv) {
  // In UTF-8 on every host: Windows gives argv in its code page, which cannot hold every name.
  const std::vector<std::string> arguments = platform::ProgramArguments(argc, argv);
  // QImage decodes without a window system; the core application is what finds the image
  // format plugins (JPEG, GIF, WebP, TIFF) next to Qt.
  QCoreApplication application(argc, argv);
  // The image readers report what they find wrong as Qt warnings ("libpng error: Read Error");
  // the one-line message per picture says it for the player.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
      std::fprintf(stderr, "zavex-convert: %s\n", text.toLocal8Bit().constData());
  });

  Arguments args;
  const std::size_t count = arguments.size();
  for (std::size_t i = 1; i < count; ++i) {
    const std::string& arg = arguments[i];
    // Accepts both "--size=112x96" and "--size 112x96". The second form moves i on, so the value
    // is not read again as a picture, and takes the next argument even if it starts with a minus,
    // which "--crop -5,0,64,48" needs. An option at the very end without a value gives nothing.
    const auto value = [&](const char* option) -> std::optional<std::string> {
      const std::string prefix = std::string(option) + "=";
      if (arg.rfind(prefix, 0) == 0) return arg.substr(prefix.size());
      if (arg == option && i + 1 < count) return arguments[++i];
      return std::nullopt;
    };
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--fill") {
      args.given.options.fit = image::Fit::Fill;
    } else if (arg == "--no-dither") {
      args.given.options.dither = false;
      // Marks the choice as the user's, whichever way it went. If both dither options are given,
      // the later one wins.
      args.given.dither = true;
    } else if (arg == "--dither") {
      args.given.options.dither = true;
      args.given.dither = true;
    } else if (arg == "--sharp" || arg == "--smooth") {
      args.given.options.scaling =
          arg == "--sharp" ? image::Scaling::SharpPixels : image::Scaling::Smooth;
      args.given.scaling = true;
    } else if (arg == "--transparent-background") {
      args.given.options.transparentBackground = true;
    } else if (arg == "--tolerance" || arg.rfind("--tolerance=", 0) == 0) {
      const auto text = value("--tolerance");
      // The order of the tests matters: std::stoi runs only on one to three digits, so it cannot
      // throw, and then 100 passes and 101 does not.
      if (!text || text->empty() || text->size() > 3 ||
          text->find_first_not_of("0123456789") != std::string::npos || std::stoi(*text) > 100)
        return UsageError("--tolerance needs a number from 0 to 100");
      args.given.options.tolerance = std::stoi(*text);
    } else if (arg == "--one-colour" || arg.rfind("--one-colour=", 0) == 0) {
      const auto text = value("--one-colour");
      const auto colour = text ? ParseColour(*text) : std::nullopt;
      if (!colour) return UsageError("--one-colour needs a colour as #RRGGBB, for example #ff8000");
      // The kind and the colour are set together, so a one-colour spray always has a colour that
      // was parsed.
      args.given.options.kind = image::SprayKind::OneColour;
      args.given.options.colour = *colour;
    } else if (arg == "--invert") {
      args.given.options.invert = true;
    } else if (arg == "--mirror") {
      args.given.options.mirror = true;
    } else if (arg == "--rotate" || arg.rfind("--rotate=", 0) == 0) {
      const auto text = value("--rotate");
      // Compared as text, so "090" or "90.0" is refused and the conversion below sees only the
      // three known values.
      if (!text || (*text != "90" && *text != "180" && *text != "270"))
        return UsageError("--rotate needs 90, 180 or 270");
      args.given.options.rotation = std::stoi(*text);
    } else if (arg == "--crop" || arg.rfind("--crop=", 0) == 0) {
      const auto text = value("--crop");
      const auto crop = text ? ParseCrop(*text) : std::nullopt;
      if (!crop) return UsageError("--crop needs X,Y,WIDTH,HEIGHT in picture pixels");
      args.given.options.crop = *crop;
    } else if (arg == "--to" || arg.rfind("--to=", 0) == 0) {
      const auto folder = value("--to");
      if (!folder || folder->empty()) return UsageError("--to needs a folder");
      // The folder must exist already; it is not created here.
      if (!IsFolder(*folder)) return UsageError("\"" + *folder + "\" is not a folder");
      // The added slash gives the same form as FolderOf, so the saving code below can use either.
      args.folder = folder->back() == '/' ? *folder : *folder + "/";
    } else if (arg == "--size" || arg.rfind("--size=", 0) == 0) {
      const auto text = value("--size");
      const auto size = text ? ParseSize(*text) : std::nullopt;
      if (!size) return UsageError("--size needs WIDTHxHEIGHT, for example 112x96");
      // A well-formed but illegal size gets its own message: "100x100" parses, but 100 is no
      // multiple of 16.
      if (!image::IsLegalSize(*size))
        return UsageError(*text + " is no spray size: both sides must be multiples of 16 and "
                                  "16 to 256, width x height at most 14336");
      args.given.options.size = *size;
      args.given.size = true;
    } else if (arg == "--") {
      // After "--" even a name such as "-cat.png" counts as a picture. The inner loop uses up the
      // arguments, which ends the outer one as well.
      for (++i; i < count; ++i)
        args.pictures.push_back(arguments[i]);
    } else if (arg.size() > 1 && arg[0] == '-') {
      // A lone "-" is too short to get here and is treated as a name.
      return UsageError("unknown option " + arg);
    } else if (IsFolder(arg)) {
      // A folder stands for every picture directly in it.
      for (std::string& path : image::PicturesInFolder(arg))
        args.pictures.push_back(std::move(path));
    } else {
      // Nothing is opened yet; a picture that cannot be read is reported by its conversion, and
      // the others still run.
      args.pictures.push_back(arg);
    }
  }
  // Also reached when the only thing named was a folder without pictures.
  if (args.pictures.empty()) return UsageError("no picture given");

  // A picture that fails is counted and skipped, so it does not keep the rest from being
  // converted.
  int failures = 0;
  for (const std::string& picture : args.pictures) {
    const image::ConversionResult converted = image::ConvertPictureFile(picture, args.given);
    if (!converted.bitmap) {
      std::fprintf(stderr, "zavex-convert: %s\n", converted.error.c_str());
      ++failures;
      continue;
    }
    // Without --to the spray goes beside its picture, so pictures from several folders are each
    // saved in their own.
    const std::string folder = args.folder.empty() ? FolderOf(picture) : args.folder;
    const image::SavedSpray saved =
        image::SaveUnderFreeName(folder, StemOf(picture), *converted.bitmap);
    // The path comes from the save and not from the stem, because a taken name may have turned
    // "cat.bmp" into "cat (2).bmp".
    const std::string& written = saved.path;
    if (saved.error) {
      std::fprintf(stderr, "zavex-convert: Cannot write \"%s\" for \"%s\": %s.\n", written.c_str(),
                   picture.c_str(), platform::ErrorText(saved.error).c_str());
      ++failures;
      continue;
    }
    // Finished sprays are listed on standard output and complaints go to standard error, so the
    // two can be redirected apart.
    std::printf("%s -> %s (%s)\n", picture.c_str(), written.c_str(),
                image::SizeText(converted.bitmap->width, converted.bitmap->height).c_str());
  }
  // One failed picture is enough for exit code 1, even if the others were written.
  return failures == 0 ? 0 : 1;
}
