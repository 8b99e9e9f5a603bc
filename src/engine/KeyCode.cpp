/*
 * Turns a key's text name into a KeyCode. Single lowercase letters and digits are computed by
 * offset, names starting with f go through functionKey, and the rest need an exact, case-sensitive
 * match in kNamedKeys. A name that matches nothing gives KeyCode::None.
 */
#include "engine/KeyCode.h"

#include <array>
#include <utility>

namespace {

using NamedKey = std::pair<std::string_view, KeyCode>;

// Keys that are not a single letter, digit or function key, by the names Unity's input uses.
constexpr std::array<NamedKey, 16> kNamedKeys{{
    {"backspace", KeyCode::Backspace},
    {"tab", KeyCode::Tab},
    {"return", KeyCode::Return},
    {"escape", KeyCode::Escape},
    {"space", KeyCode::Space},
    {"delete", KeyCode::Delete},
    {"up", KeyCode::UpArrow},
    {"down", KeyCode::DownArrow},
    {"right", KeyCode::RightArrow},
    {"left", KeyCode::LeftArrow},
    {"left shift", KeyCode::LeftShift},
    {"right shift", KeyCode::RightShift},
    {"left ctrl", KeyCode::LeftControl},
    {"right ctrl", KeyCode::RightControl},
    {"left alt", KeyCode::LeftAlt},
    {"right alt", KeyCode::RightAlt},
}};

// Right only while the letters, the digits and F1 to F12 each stay consecutive and ascending in
// KeyCode.
KeyCode offset(KeyCode first, int by) {
    return static_cast<KeyCode>(static_cast<int>(first) + by);
}

// Takes the text after the f: "12" builds 1, then 1 * 10 + 2 = 12, and gives F1 + 11. A leading
// zero, a third digit or a number above 12 gives None.
KeyCode functionKey(std::string_view digits) {
    if (digits.empty() || digits.size() > 2 || digits[0] == '0') return KeyCode::None;
    int number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return KeyCode::None;
        number = number * 10 + (c - '0');
    }
    if (number < 1 || number > 12) return KeyCode::None;
    return offset(KeyCode::F1, number - 1);
}

}  // namespace

KeyCode keyCodeFromName(std::string_view name) {
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
        return offset(KeyCode::A, name[0] - 'a');
    }
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        return offset(KeyCode::Alpha0, name[0] - '0');
    }
    if (name.size() > 1 && name[0] == 'f') {
        if (KeyCode key = functionKey(name.substr(1)); key != KeyCode::None) return key;
    }
    for (const auto& [keyName, key] : kNamedKeys) {
        if (keyName == name) return key;
    }
    return KeyCode::None;
}
