// Reading UTF-8 text one code point at a time, for measuring and drawing it.
#pragma once

#include <cstddef>
#include <string_view>

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point starting at `at`, moving `at` past it. A malformed or cut-off sequence reads
// as one U+FFFD for its first byte, so a bad byte never swallows the text after it.
char32_t nextCodePoint(std::string_view text, std::size_t& at);
