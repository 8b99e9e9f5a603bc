/*
 * Cuts level text into lines and fields and converts numbers to and from text. Cutting copies
 * nothing, so the source text must outlive the views. Both parsers go through one helper that
 * accepts a field only when the number fills it, and a field that fails gives nullopt rather than
 * a partial value. The formatters return strings of their own.
 */
#include "levels/LevelText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// std::from_chars never looks at the locale, which is why the file is read with it.
template <class T>
std::optional<T> parseWhole(std::string_view text) {
    // from_chars skips no blanks, so they go first. A blank field then fails as empty, and "12x"
    // fails because parsing stops before the end.
    text = trimBlanks(text);
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

std::vector<std::string_view> levelFileLines(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        // Leaving only here means a final newline adds no empty line: "a\n\nb\n" gives "a", "" and
        // "b".
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::vector<std::string_view> splitFields(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    for (;;) {
        const auto end = text.find(separator);
        fields.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return fields;
        text.remove_prefix(end + 1);
    }
}

std::optional<float> parseLevelNumber(std::string_view text) {
    const std::optional<float> value = parseWhole<float>(text);
    // from_chars also reads "inf" and "nan", which are refused here.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::optional<int> parseLevelInteger(std::string_view text) {
    return parseWhole<int>(text);
}

std::string formatFixed3(float value) {
    // The largest float has 39 digits before the point; with sign, point and three decimals that
    // is 44 characters.
    std::array<char, 64> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::fixed, 3);
    std::string text(buffer.data(), written.ptr);
    // For example, -0.0004 rounds to "-0.000" and becomes "0.000".
    if (text == "-0.000") text.erase(0, 1);
    return text;
}

std::string formatGeneral(float value) {
    std::array<char, 64> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), written.ptr);
}
