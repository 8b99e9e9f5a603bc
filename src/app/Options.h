// Command-line options shared by the three executables.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "app/StartLevel.h"

// A headless run of the player bot through the first levels of one world.
struct CampaignRequest {
    std::string world;           // a level prefix: "dmkA", "first", "dmkrand", "zephra", ...
    int levels = 1;              // levels to win, from the world's first
    float matchMinutes = 60.0f;  // of play, after which a match counts as undecided
};

struct Options {
    bool headless = false;
    std::optional<std::string> script;   // "-" reads standard input
    std::optional<std::string> dataDir;  // headless default: a fresh temporary directory
    int seed = 1;
    double frameSeconds = 1.0 / 60.0;  // real duration of one headless frame
    int screenWidth = 1280;
    int screenHeight = 720;
    // Plain (script-less) runs.
    std::optional<std::string> scene;  // the scene to start in; default: the variant's start scene
    std::optional<int> frames;         // quit after this many frames, >= 1
    // The Dunmarch campaign level to play, stored as the one the battle opens.
    std::optional<LevelId> level;
    // Write the levels laid out in the scene (--scene, default the battle) to this file and quit.
    std::optional<std::string> saveLevels;
    std::optional<CampaignRequest> campaign;
    // Windowed runs.
    int windowWidth = 1280;  // window points
    int windowHeight = 720;
    bool fullscreen = false;
    std::optional<std::string> screenshot;  // PNG of the last frame (frames, default 1), then quit
    int superSize = 2;                      // F5 screenshots are this many times the window's size
    // Every run: the mix goes to this WAV file instead of the sound card (or, headless, nowhere).
    std::optional<std::string> audioOut;
    bool verbose = false;  // plain log lines on standard error too, not only warnings and errors
    bool help = false;
    bool version = false;
};

struct OptionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws OptionError naming the option at fault.
Options parseOptions(int argc, const char* const* argv);
std::string usage(const std::string& program);
