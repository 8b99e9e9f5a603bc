// The platform's rendering presets, cheapest first, the one in force, and how many passes the
// physics spends on contacts per step. A build starts on "high" with six solver passes.
#pragma once

#include <span>
#include <string>

class QualitySettings {
  public:
    // Preset names by index: "very low", "low" (index 1), "medium", "high" (index 3), "very high".
    static std::span<const std::string> names();
    static int GetQualityLevel();
    // Switches to preset `index`. Changes that cost a visible hitch (anti-aliasing, texture
    // resolution) wait for a level load unless applyExpensiveChanges is set. An index out of range
    // is refused with an error.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = false);
    // Whether the last switch applied its expensive changes at once.
    static bool expensiveChangesApplied();

    // Contact-resolution passes per fixed step, at least 1. The swept-sphere bodies resolve each
    // contact exactly, so today only the presets and the dump read it.
    static int solverIterationCount();
    // Values below 1 are refused with an error.
    static void setSolverIterationCount(int passes);

    // Back to the start of a build (tests, a fresh run).
    static void reset();
};
