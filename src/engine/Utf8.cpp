/*
 * Decodes UTF-8 one code point at a time and moves the caller's position past it. Malformed input
 * gives the replacement character and moves on by one byte only, so a loop over the text always
 * advances and picks up at the next valid lead. The position must be inside the text at the call.
 */
#include "engine/Utf8.h"

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of a sequence led by `lead` and the bits it contributes; 0 for a byte that cannot
// lead one.
int sequenceLength(unsigned char lead, char32_t& bits) {
    if (lead < 0x80) {
        bits = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        bits = lead & 0x1F;
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        bits = lead & 0x0F;
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        bits = lead & 0x07;
        return 4;
    }
    return 0;
}

bool wellFormed(char32_t point, int length) {
    // Indexed by length: a value that would fit in fewer bytes is refused, such as C0 80, which
    // decodes to 0.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kSmallest[length] || point > 0x10FFFF) return false;
    // Surrogates are not characters on their own.
    return point < 0xD800 || point > 0xDFFF;
}

}  // namespace

char32_t nextCodePoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    char32_t point = 0;
    const int length = sequenceLength(lead, point);
    if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return kReplacementCharacter;
    }
    for (int i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        if (!isContinuation(byte)) {
            ++at;
            return kReplacementCharacter;
        }
        // Each byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        point = (point << 6) | (byte & 0x3F);
    }
    if (!wellFormed(point, length)) {
        ++at;
        return kReplacementCharacter;
    }
    at += static_cast<std::size_t>(length);
    return point;
}
