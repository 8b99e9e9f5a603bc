// The pieces of the level file's text: its lines, the ":" and "," separated fields within them and
// the numbers in those, read and written alike whatever the process's locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The lines of `text`, without a leading UTF-8 byte-order mark and without their "\r\n" or "\n"
// ends. The views point into `text`.
std::vector<std::string_view> levelFileLines(std::string_view text);

// `text` cut at every `separator`; empty fields are kept, so "a::b" gives three.
std::vector<std::string_view> splitFields(std::string_view text, char separator);

// A finite number with "." as the decimal point, blanks around it allowed; nullopt otherwise.
std::optional<float> parseLevelNumber(std::string_view text);
// A whole number, blanks around it allowed; nullopt otherwise.
std::optional<int> parseLevelInteger(std::string_view text);

// Exactly three decimals ("35.000"); a value that rounds to zero prints without a minus sign.
std::string formatFixed3(float value);
// The shortest text that reads back as the same float ("70", "1.5").
std::string formatGeneral(float value);
