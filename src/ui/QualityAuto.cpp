// Lowers the stored quality, one step at a time, while the game runs too slowly for it.
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Time.h"
#include "game/GameScript.h"
#include "game/QualityScript.h"
#include "game/SettingKeys.h"

// Averages the frame rate over one updateInterval of real time: 30 frames in 2 s give 15. The
// window closes on the first frame that uses up timeleft, and accum holds that frame's full
// length, so an overrun does not distort the result.
void QualityScript::Update() {
    const float seconds = Time::unscaledDeltaTime();
    // Also keeps accum above zero for the division below.
    if (seconds <= 0.0f) return;
    accum += seconds;
    ++frames;
    timeleft -= seconds;
    if (timeleft > 0.0f) return;
    const float fps = static_cast<float>(frames) / accum;
    accum = 0.0f;
    frames = 0;
    timeleft = updateInterval;
    judge(fps);
}

// Only an unbroken run of slow checks lowers the quality; one good or unsettled check starts the
// count over.
void QualityScript::judge(float fps) {
    if (!settled() || !tooLow(fps, Time::timeScale(), s_qualityNum)) {
        slowChecks = 0;
        return;
    }
    if (++slowChecks < kSlowChecksToLower) return;
    slowChecks = 0;
    // With any other mode stored, the level stays as it is.
    if (storedString(Setting::quality1) != "Auto") return;
    storeString(Setting::quality2, lowerStep(storedString(Setting::quality2)));
    updateQualitySettings();
}

bool QualityScript::settled() {
    const GameScript* game = GameScript::s_Game.get();
    if (game && game->levelTime > kSettledLevelTime) return true;
    return storedInt(Setting::NotFirstLoad) == 0;
}

// At normal speed 14 fps is too low for levels 4 and 5, 11 also for level 3, and 7 for every
// level.
bool QualityScript::tooLow(float fps, float timeScale, int qualityNum) {
    // Fast-forward runs more game per frame on purpose: there only a very low rate counts.
    const bool normalSpeed = timeScale <= 1.0f;
    if (fps < 15.0f && normalSpeed && qualityNum > 3) return true;
    if (fps < 12.0f && normalSpeed && qualityNum > 2) return true;
    if (fps < 8.0f && normalSpeed) return true;
    return fps < 5.0f;
}

// A name without a step, such as "Lowest", comes back unchanged.
std::string QualityScript::lowerStep(const std::string& quality2) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kSteps{{
        {"Highest", "High"},
        {"High alt", "High"},
        {"High", "Medium"},
        {"Medium", "Low"},
        {"Low", "Lowest"},
    }};
    for (const auto& [from, to] : kSteps)
        if (from == quality2) return std::string(to);
    return quality2;
}
