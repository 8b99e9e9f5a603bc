/*
 * Holds the chosen quality preset, whether its costly changes were applied, and the solver pass
 * count in one shared state object. Setters check their argument and leave the state untouched
 * when they refuse it; a preset is only recorded here, not carried out.
 */
#include "engine/QualitySettings.h"

#include <array>

#include "engine/Debug.h"

namespace {

constexpr int kHigh = 3;
constexpr int kDefaultSolverIterations = 6;

// Position is the preset index, so kHigh must keep pointing at "high" if entries move.
const std::array<std::string, 5> kNames{"very low", "low", "medium", "high", "very high"};

struct State {
    int level = kHigh;
    bool expensiveApplied = true;
    int solverIterations = kDefaultSolverIterations;
};

State& state() {
    static State current;
    return current;
}

}  // namespace

std::span<const std::string> QualitySettings::names() {
    return kNames;
}

int QualitySettings::GetQualityLevel() {
    return state().level;
}

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    // Five names allow 0 to 4; the cast keeps the comparison signed.
    if (index < 0 || index >= static_cast<int>(kNames.size())) {
        Debug::LogError("QualitySettings: no quality preset " + std::to_string(index));
        return;
    }
    state().level = index;
    state().expensiveApplied = applyExpensiveChanges;
}

bool QualitySettings::expensiveChangesApplied() {
    return state().expensiveApplied;
}

int QualitySettings::solverIterationCount() {
    return state().solverIterations;
}

void QualitySettings::setSolverIterationCount(int passes) {
    if (passes < 1) {
        Debug::LogError("QualitySettings: solver iterations must be at least 1, not " +
                        std::to_string(passes));
        return;
    }
    state().solverIterations = passes;
}

void QualitySettings::reset() {
    state() = State{};
}
