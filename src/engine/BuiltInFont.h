// The shapes of the pixel font the UI falls back on when no TrueType face can be read.
#pragma once

#include <array>
#include <cstdint>
#include <span>

// A glyph is five columns of eight rows: seven from the cap line down to the baseline, then one
// below it for descenders.
inline constexpr int kBuiltInGlyphColumns = 5;
inline constexpr int kBuiltInGlyphRows = 8;

struct BuiltInGlyph {
    char32_t codePoint;
    std::array<std::uint8_t, kBuiltInGlyphColumns> columns;  // left to right; bit 0 the top row
};

// Every glyph of the font, printable ASCII first.
std::span<const BuiltInGlyph> builtInGlyphs();
