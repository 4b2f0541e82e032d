// Reads the small build script that tells qlumpy which bitmap to turn into which WAD file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qlumpy {

// What one script asks for: one miptex lump covering the whole of one bitmap.
struct Script {
  std::string destination; // $DEST path, UTF-8, exactly as written between the quotes
  std::string bitmap;      // $loadbmp path, UTF-8, exactly as written between the quotes
  std::string lumpName;    // name on the miptex line, 1 to 15 characters
};

// Either a script or the reason it was refused ("line 3: ..." for a bad line).
struct ScriptResult {
  std::optional<Script> script;
  std::string error;
};

// Longest lump name that still leaves room for the NUL in the 16-byte name fields.
inline constexpr std::size_t kMaxLumpNameLength = 15;

ScriptResult ParseScript(std::string_view text);

} // namespace qlumpy
