/*
 * Rounds in double precision, then prints without decimals.
 */
#include "engine/Strings.h"

#include <cmath>
#include <cstdio>

std::string wholeText(float value) {
    if (!std::isfinite(value)) return "0";
    const double rounded = std::round(static_cast<double>(value));
    // The largest float takes 39 digits, plus a sign and the terminator.
    char text[48];
    std::snprintf(text, sizeof text, "%.0f", rounded == 0.0 ? 0.0 : rounded);
    return text;
}
