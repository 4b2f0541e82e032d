// Pictures like the players' own sprays for the benchmarks: 256 colours, gradients and noise.
#pragma once

#include <cstdint>
#include <string>

namespace bench {

// What the table says of every picture that WriteNoisySpray makes.
inline constexpr const char* kNoisySprayFixture =
    "8-bit, 256 colours: gradients under fractal noise and grain, median cut and dithered, "
    "palette entry 255 see-through around an oval";

// Writes an 8-bit bitmap of `width` x `height`: soft colour gradients under fractal noise and
// per-pixel grain, reduced to 255 colours by median cut with Floyd-Steinberg dithering, the way
// a converter makes a spray of a photograph; outside a ragged oval the pixels are palette entry
// 255 (pure blue), which the game draws see-through. The same `seed` gives the same file, and
// different seeds give different palettes, so no tool can lean on a colour cache it kept from
// another picture.
void WriteNoisySpray(const std::string& path, int width, int height, std::uint32_t seed);

} // namespace bench
