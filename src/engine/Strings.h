// Small text helpers the standard library of this language version lacks.
#pragma once

#include <string>
#include <string_view>

// Whether `part` occurs in `text`.
inline bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// A number as a whole-number label prints it: rounded, halves away from zero, no "-0"; a value
// that is not finite prints as 0.
std::string wholeText(float value);
