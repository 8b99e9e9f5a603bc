#include "ui/FPSPopup.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "game/SettingKeys.h"

namespace {

// Below this the automatic quality would take the limiter for a slow device.
constexpr double kLowestTarget = 15.0;
constexpr double kHighestTarget = 1000.0;

// A whole, sensible target from a decimal number; nothing for any other text.
std::optional<int> parseTarget(const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    if (value < kLowestTarget || value > kHighestTarget) return std::nullopt;
    return static_cast<int>(std::lround(value));
}

}  // namespace

std::vector<std::string> FPSPopup::items() {
    return {"30", "60"};
}

int FPSPopup::storedTarget() {
    return parseTarget(storedString(Setting::FPS)).value_or(kDefaultFps);
}

void FPSPopup::apply(int fps) {
    // The player's target holds even below the screen's refresh rate: 30 on a 60 Hz screen
    // saves the battery, which is what choosing it asks for.
    Application::setTargetFrameRate(fps);
}

const MessageTable& FPSPopup::messageTable() {
    static const MessageTable table = MessageTable(&Component::messageTable())
                                          .on<&FPSPopup::OnSelectionChange>("OnSelectionChange");
    return table;
}

void FPSPopup::Start() {
    if (!isStored(Setting::FPS)) storeString(Setting::FPS, std::to_string(kDefaultFps));
    const int target = storedTarget();
    apply(target);
    showOnPopup(std::to_string(target));
}

void FPSPopup::OnSelectionChange(const std::string& name) {
    if (!isPlayersChoice()) return;
    const std::optional<int> target = parseTarget(name);
    if (!target) {
        Debug::LogError("frame-rate target \"" + name + "\" is not a number from 15 to 1000");
        return;
    }
    storeString(Setting::FPS, name);
    saveSettings();
    apply(*target);
}
