// Small text helpers the standard library of this language version lacks.
#pragma once

#include <string_view>

// Whether `part` occurs in `text`.
inline bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}
