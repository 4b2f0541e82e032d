// Collections of several sizes for the benchmarks, and the floors of listing them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace bench {

// The usual fixture is scale 1: 10,000 sprays and 300 mods. A player with ten times as many is
// rare but real, and shows how each operation grows.
inline constexpr int kSpraysPerScale = 10000;
inline constexpr int kOtherFilesPerScale = 1000;
inline constexpr int kHalfLifeModsPerScale = 250;
inline constexpr int kOtherFoldersPerScale = 50;
inline constexpr int kRetailModsPerScale = 50;
inline constexpr int kModsPerScale = kHalfLifeModsPerScale + kRetailModsPerScale;

// A spray folder at `scale`: 10,000 sprays per scale (.bmp, .BMP, .wad and .WAD, 9 in 10 in
// lower case) among 1,000 other files (.txt and .jpg), and five subfolders. `seed` makes the
// names repeatable.
void WriteSprayFolder(const std::string& folder, int scale, std::uint32_t seed);

// A Half-Life folder at `scale`: 250 mods (a folder with cl_dlls) and 50 other folders per
// scale (half of them hold a file named cl_dlls), and a few loose files.
void WriteScaledHalfLife(const std::string& folder, int scale);

// "10,000", "100,000": counts as the table shows them.
std::string Count(long long n);

// The floor of filling the spray list: one pass over the folder for its bitmaps and WAD files
// and a case-insensitive sort of their names. Returns how many it found.
std::size_t ScanAndSortSprays(const std::string& folder);

// The floor of building the mod list: one pass over the Half-Life folder, one folder test per
// entry and one small read of each mod's liblist.gam. Returns how many mods it found.
int ScanMods(const std::string& halfLifeFolder);

// Opens, reads at most 16 KiB and closes: one small read, as bare as it gets.
void ReadSmallFileBare(const std::string& path);

} // namespace bench
