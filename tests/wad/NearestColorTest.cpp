// The fast nearest-colour search and the mip reduction built on it, against the plain search
// over every palette entry: the same index for every query, ties included.
#include "wad/NearestColor.h"
#include "wad/MipLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace wad {
namespace {

using Sum = std::array<std::int64_t, 3>;

// The distance is taken between count times the entry and the sum, which avoids dividing and so
// keeps the mean exact. With sum 21 and count 2 (mean 10.5), entries 10 and 11 give 20 - 21 = -1
// and 22 - 21 = 1, a true tie. With no entries the loop does not run and the result is 0.
std::uint8_t ReferenceNearest(const Palette& palette, int entries, const Sum& sum,
                              std::int64_t count) {
  std::uint8_t best = 0;
  std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
  for (int i = 0; i < entries; ++i) {
    std::int64_t distance = 0;
    for (int c = 0; c < 3; ++c) {
      // 64 bits are needed: a count of 65536 times 255 is over 16 million, and its square does not
      // fit in 32 bits.
      const std::int64_t d = count * palette[static_cast<std::size_t>(i)][c] - sum[c];
      distance += d * d;
    }
    // The strict comparison keeps the first of equally near entries, so the lowest index wins a
    // tie. The fast search has to follow the same rule.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<std::uint8_t>(i);
    }
  }
  return best;
}

// Each level straight from level 0, block by block, with the plain search.
std::vector<std::uint8_t> ReferenceLevel(const Bitmap8& b, int level) {
  const std::uint32_t block = 1u << level;
  // The shift drops columns and rows that do not fill a whole block: a width of 13 gives 6 at
  // level 1, and column 12 is never read.
  const std::uint32_t width = b.width >> level;
  const std::uint32_t height = b.height >> level;
  std::vector<std::uint8_t> out;
  for (std::uint32_t oy = 0; oy < height; ++oy) {
    for (std::uint32_t ox = 0; ox < width; ++ox) {
      Sum sum{};
      std::int64_t opaque = 0;
      for (std::uint32_t y = oy * block; y < (oy + 1) * block; ++y) {
        for (std::uint32_t x = ox * block; x < (ox + 1) * block; ++x) {
          const std::uint8_t index = b.pixels[static_cast<std::size_t>(y) * b.width + x];
          // See-through pixels add neither colour nor count, so the mean is that of the opaque
          // pixels alone.
          if (index == kTransparentIndex) continue;
          ++opaque;
          for (int c = 0; c < 3; ++c)
            sum[c] += b.palette[index][c];
        }
      }
      // A block turns see-through only when more than half of it is: in a 2 x 2 block three such
      // pixels do it (6 > 4), two do not (4 > 4 fails). A block without opaque pixels always takes
      // this branch, so the search never gets a count of 0. The search stops before the
      // see-through entry, which therefore is never picked as a colour.
      const std::int64_t pixels = std::int64_t{block} * block;
      out.push_back((pixels - opaque) * 2 > pixels
                        ? kTransparentIndex
                        : ReferenceNearest(b.palette, kTransparentIndex, sum, opaque));
    }
  }
  return out;
}

using Random = std::mt19937;

// Both ends are included, so low must not exceed high.
int Uniform(Random& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}

std::uint8_t Channel(Random& random) {
  return static_cast<std::uint8_t>(Uniform(random, 0, 255));
}

// Palettes of the shapes that trouble a search: spread out, a few colours repeated many times
// (equal entries), colours on a coarse lattice (means that lie exactly between entries), tight
// clusters, a short palette padded with black, one colour throughout.
struct PaletteKind {
  const char* name;
  // Draws from the generator the caller passes, so the palettes depend on the order of the calls
  // made before.
  std::function<Palette(Random&)> make;
};

const std::vector<PaletteKind>& PaletteKinds() {
  static const std::vector<PaletteKind> kinds = {
      {"spread",
       [](Random& r) {
         Palette p{};
         for (Rgb& c : p)
           c = {Channel(r), Channel(r), Channel(r)};
         return p;
       }},
      {"few colours repeated",
       [](Random& r) {
         // At most 6 colours fill 256 entries, so equal entries are certain and the lowest index
         // among them must be found.
         std::vector<Rgb> few(static_cast<std::size_t>(Uniform(r, 1, 6)));
         for (Rgb& c : few)
           c = {Channel(r), Channel(r), Channel(r)};
         Palette p{};
         for (Rgb& c : p)
           c = few[static_cast<std::size_t>(Uniform(r, 0, static_cast<int>(few.size()) - 1))];
         return p;
       }},
      {"coarse lattice",
       [](Random& r) {
         // Channels take only 0, 50, 100, 150 or 200, which makes exact ties between different
         // colours common.
         const auto step = [&] { return static_cast<std::uint8_t>(Uniform(r, 0, 4) * 50); };
         Palette p{};
         for (Rgb& c : p)
           c = {step(), step(), step()};
         return p;
       }},
      {"clusters",
       [](Random& r) {
         std::array<Rgb, 3> centres{};
         for (Rgb& c : centres)
           c = {Channel(r), Channel(r), Channel(r)};
         Palette p{};
         for (Rgb& c : p) {
           const Rgb& centre = centres[static_cast<std::size_t>(Uniform(r, 0, 2))];
           for (int k = 0; k < 3; ++k)
             c[k] = static_cast<std::uint8_t>(std::clamp(centre[k] + Uniform(r, -6, 6), 0, 255));
         }
         return p;
       }},
      {"short, padded with black",
       [](Random& r) {
         Palette p{};
         // Entries from this number on stay black from the initialisation, a long run of equal
         // colours at the end.
         const int used = Uniform(r, 1, 40);
         for (int i = 0; i < used; ++i)
           p[static_cast<std::size_t>(i)] = {Channel(r), Channel(r), Channel(r)};
         return p;
       }},
      {"one colour",
       [](Random& r) {
         Palette p{};
         // The three channels are drawn once, so each query is a tie among the searched entries
         // and must give index 0.
         p.fill({Channel(r), Channel(r), Channel(r)});
         return p;
       }},
  };
  return kinds;
}

TEST(NearestColorTest, FindsWhatTheFullSearchFinds) {
  // The fixed seed lets a failing query come up again on the next run with the same standard
  // library.
  Random random(20240601);
  for (const PaletteKind& kind : PaletteKinds()) {
    SCOPED_TRACE(kind.name);
    for (int round = 0; round < 40; ++round) {
      const Palette palette = kind.make(random);
      // Every fourth round searches a random number of entries, from a single one to the whole
      // palette; the others stop before the see-through index, as the mip reduction does.
      const int entries = round % 4 == 0 ? Uniform(random, 1, 256) : kTransparentIndex;
      const NearestColor nearest(palette, entries);
      // ASSERT_EQ leaves only this lambda, so the query loop goes on after a mismatch. The message
      // carries what is needed to repeat the query by hand.
      const auto check = [&](const Sum& sum, std::int64_t count) {
        ASSERT_EQ(nearest.Find(sum, count), ReferenceNearest(palette, entries, sum, count))
            << "entries " << entries << ", sum " << sum[0] << " " << sum[1] << " " << sum[2]
            << ", count " << count;
      };
      const auto entry = [&] {
        return palette[static_cast<std::size_t>(Uniform(random, 0, entries - 1))];
      };
      for (int q = 0; q < 300; ++q) {
        // The mip levels need counts of at most 64, an 8 x 8 block; every 50th query tries a far
        // larger one.
        std::int64_t count = q % 50 == 0 ? 65536 : Uniform(random, 1, 64);
        Sum sum{};
        if (q % 3 == 0) { // anywhere
          for (auto& s : sum)
            s = std::uniform_int_distribution<std::int64_t>(0, 255 * count)(random);
        } else if (q % 3 == 1) { // exactly between two entries: equally near to both
          // An even count makes the division by 2 below exact. For 10 and 13 with count 3 raised
          // to 4, the sum is 23 * 4 / 2 = 46, and 40 and 52 both lie 6 away.
          count += count % 2;
          const Rgb a = entry(), b = entry();
          for (int c = 0; c < 3; ++c)
            sum[c] = (a[c] + b[c]) * count / 2;
        } else { // the mean of a block of entries, as the reduction asks
          // Keeps the loop short when the large count was drawn above.
          count = std::min<std::int64_t>(count, 64);
          for (std::int64_t i = 0; i < count; ++i) {
            const Rgb e = entry();
            for (int c = 0; c < 3; ++c)
              sum[c] += e[c];
          }
        }
        check(sum, count);
      }
    }
  }
}

TEST(NearestColorTest, NoEntriesGiveIndexZero) {
  const NearestColor nearest(Palette{}, 0);
  // The same answer as ReferenceNearest gives when it has nothing to compare.
  EXPECT_EQ(nearest.Find({10, 20, 30}, 1), 0);
}

// Pictures of every palette shape, with no, some, half and mostly transparent pixels, in sizes
// that are and are not multiples of 8.
TEST(NearestColorTest, ReducesMipLevelsAsTheFullSearchDoes) {
  Random random(7);
  // 26 x 30: levels of odd width (13) and height (15) above even ones.
  const std::array<std::pair<std::uint32_t, std::uint32_t>, 6> sizes = {
      {{16, 16}, {64, 32}, {112, 96}, {24, 40}, {13, 21}, {26, 30}}};
  int picture = 0;
  for (const PaletteKind& kind : PaletteKinds()) {
    for (const auto& [width, height] : sizes) {
      for (const double transparent : {0.0, 0.3, 0.5, 0.8}) {
        Bitmap8 b;
        b.width = width;
        b.height = height;
        b.palette = kind.make(random);
        std::bernoulli_distribution seeThrough(transparent);
        // Opaque pixels are drawn from 0 to 254, so the share of see-through ones is set by the
        // probability alone.
        for (std::uint32_t i = 0; i < width * height; ++i)
          b.pixels.push_back(seeThrough(random)
                                 ? kTransparentIndex
                                 : static_cast<std::uint8_t>(Uniform(random, 0, 254)));
        SCOPED_TRACE(std::string(kind.name) + ", picture " + std::to_string(picture++));
        // The result starts at level 1, hence the level - 1 below.
        const auto levels = ReduceMipLevels(b);
        for (int level = 1; level < kMipLevels; ++level) {
          SCOPED_TRACE("level " + std::to_string(level));
          ASSERT_EQ(levels[static_cast<std::size_t>(level - 1)], ReferenceLevel(b, level));
          // The single-level function must agree as well, so both ways into the reduction are held
          // to the same reference.
          ASSERT_EQ(ReduceMipLevel(b, level), ReferenceLevel(b, level));
        }
      }
    }
  }
}

} // namespace
} // namespace wad
