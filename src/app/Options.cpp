/*
 * Turns the command line into an Options value, or throws an OptionError whose text names the
 * option at fault. parseOptions reads the arguments from left to right, and the small parsers
 * above it convert and range-check single values. Rules about which options go together wait until
 * the whole line is read, so the order in which options are written does not matter to them. When
 * an option is repeated, the later value replaces the earlier one.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/ScreenCapture.h"

namespace {

constexpr int kMaxSuperSize = ScreenCapture::kMaxSuperSize;
constexpr int kMostCampaignLevels = 40;  // no world has more

// Accepts the text only if the whole of it is one number of type T. std::from_chars skips no
// leading spaces and takes no plus sign, so " 5" and "+5" are refused. For floating-point types it
// does accept "inf" and "nan", which is why callers test those results again.
template <class T>
T parseNumber(std::string_view option, std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The error code covers empty text, text that starts with no number and values too large for
    // T. The pointer test catches leftovers: "12ab" converts to 12 but stops before the end.
    if (ec != std::errc() || ptr != end) {
        throw OptionError(std::string(option) + ": \"" + std::string(text) + "\" is not a number");
    }
    return value;
}

// Splits at the first x, so "1280x720" gives 1280 and 720. A missing side, as in "x720", leaves
// empty text that parseNumber refuses, and "1x2x3" fails because "2x3" is not a number.
void parseSize(std::string_view option, std::string_view text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string_view::npos)
        throw OptionError(std::string(option) + ": expected WxH, got " + std::string(text));
    width = parseNumber<int>(option, text.substr(0, x));
    height = parseNumber<int>(option, text.substr(x + 1));
    if (width <= 0 || height <= 0) {
        throw OptionError(std::string(option) + ": width and height must be positive");
    }
}

// Both bounds are allowed values.
int parseInRange(std::string_view option, std::string_view text, int low, int high) {
    const int value = parseNumber<int>(option, text);
    if (value < low || value > high) {
        throw OptionError(std::string(option) + ": " + std::to_string(value) + " is not in " +
                          std::to_string(low) + ".." + std::to_string(high));
    }
    return value;
}

// "WORLD:N" or "WORLD:N:MINUTES".
CampaignRequest parseCampaign(std::string_view text) {
    // For "dmkA:3:45" the first colon is at 4, so the world is "dmkA" and the rest is "3:45",
    // which splits again into 3 levels and 45 minutes. A text with no colon, or with nothing
    // before it, is refused. The world's name is not checked against known worlds here.
    const auto first = text.find(':');
    if (first == 0 || first == std::string_view::npos) {
        throw OptionError("--campaign: expected WORLD:LEVELS[:MINUTES], such as dmkA:3, got \"" +
                          std::string(text) + "\"");
    }
    CampaignRequest request;
    request.world = std::string(text.substr(0, first));
    const std::string_view rest = text.substr(first + 1);
    const auto second = rest.find(':');
    // Without a second colon the position is npos, and substr then takes the whole rest as the
    // number of levels.
    request.levels = parseInRange("--campaign", rest.substr(0, second), 1, kMostCampaignLevels);
    if (second == std::string_view::npos) return request;
    request.matchMinutes = parseNumber<float>("--campaign", rest.substr(second + 1));
    // Written as a negated comparison because every comparison with NaN is false, so "nan" is
    // refused too; the second test refuses infinity.
    if (!(request.matchMinutes > 0.0f) || !std::isfinite(request.matchMinutes))
        throw OptionError("--campaign: the minutes of play per match must be a positive number");
    return request;
}

// Options that only mean something in one kind of run, checked once everything is read.
void checkCombinations(const Options& options, std::string_view windowedOnly,
                       std::string_view plainOnly) {
    // The two views hold the name of the last option of their kind on the command line, for use in
    // the message; an empty view means none was given.
    if (options.headless && !windowedOnly.empty()) {
        throw OptionError(std::string(windowedOnly) + " needs a window; drop --headless");
    }
    if (options.script && !plainOnly.empty()) {
        throw OptionError(std::string(plainOnly) +
                          " cannot go with --script: the script loads scenes and runs frames");
    }
}

}  // namespace

Options parseOptions(int argc, const char* const* argv) {
    Options options;
    // These point into argv, not into a copy, so they remain usable after the loop. A new option
    // that needs a window, or that cannot go with a script, must set the matching one or its
    // conflicts go unnoticed.
    std::string_view windowedOnly, plainOnly;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the next argument as this option's value and moves i past it, so the loop does not
        // read it as an option. It must be called exactly once per option that has a value. The
        // next argument is taken whatever it looks like: "--scene --verbose" names a scene
        // "--verbose".
        auto value = [&]() -> std::string_view {
            if (i + 1 >= argc) throw OptionError(std::string(arg) + ": missing value");
            return argv[++i];
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--script") {
            options.script = std::string(value());
        } else if (arg == "--data-dir") {
            options.dataDir = std::string(value());
        } else if (arg == "--seed") {
            options.seed = parseNumber<int>(arg, value());
        } else if (arg == "--dt") {
            options.frameSeconds = parseNumber<double>(arg, value());
            // The negated comparison refuses NaN along with zero and negative durations.
            // ScenarioRunner divides by a frame duration to turn seconds into frames, so zero
            // could not work there.
            if (!(options.frameSeconds > 0.0) || !std::isfinite(options.frameSeconds)) {
                throw OptionError("--dt: the frame duration must be a positive number of seconds");
            }
        } else if (arg == "--screen") {
            parseSize(arg, value(), options.screenWidth, options.screenHeight);
        } else if (arg == "--scene") {
            options.scene = std::string(value());
            plainOnly = arg;
        } else if (arg == "--frames") {
            options.frames = parseInRange(arg, value(), 1, std::numeric_limits<int>::max());
            plainOnly = arg;
        } else if (arg == "--level") {
            // Kept in a variable because the error message needs the text again, and a second call
            // of value() would take the following argument.
            const std::string_view text = value();
            options.level = parseLevelId(text);
            if (!options.level) {
                throw OptionError("--level: expected a level such as dmkA7, got \"" +
                                  std::string(text) + "\"");
            }
            plainOnly = arg;
        } else if (arg == "--save-levels") {
            options.saveLevels = std::string(value());
            plainOnly = arg;
        } else if (arg == "--campaign") {
            options.campaign = parseCampaign(value());
            plainOnly = arg;
        } else if (arg == "--window") {
            parseSize(arg, value(), options.windowWidth, options.windowHeight);
            windowedOnly = arg;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
            windowedOnly = arg;
        } else if (arg == "--screenshot") {
            options.screenshot = std::string(value());
            // Belongs to both groups: it needs a window and cannot go with a script.
            windowedOnly = plainOnly = arg;
        } else if (arg == "--supersize") {
            options.superSize = parseInRange(arg, value(), 1, kMaxSuperSize);
            windowedOnly = arg;
        } else if (arg == "--audio-out") {
            options.audioOut = std::string(value());
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--help" || arg == "-h") {
            // Reading goes on after this, so a bad option elsewhere on the line still throws even
            // when help was asked for.
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else {
            throw OptionError("unknown option " + std::string(arg));
        }
    }
    // Must come after the loop: in "--window 800x600 --headless" the conflict is known only once
    // the second option has been read.
    checkCombinations(options, windowedOnly, plainOnly);
    // --script needs no mention here, because --campaign sets plainOnly and checkCombinations has
    // already refused the pair. The test on windowedOnly refuses window options even when
    // --headless was not given.
    if (options.campaign && (options.scene || options.frames || options.level ||
                             options.saveLevels || !windowedOnly.empty())) {
        throw OptionError(
            "--campaign runs headless from the world's first level on its own; it cannot go with "
            "--scene, --frames, --level, --save-levels or window options");
    }
    return options;
}

// The text is one string apart from the program's name and the largest supersize, which comes from
// the constant the parser also checks against. The other defaults are typed out by hand, such as
// 1280x720, seed 1 and 60 minutes, so a change to a default in Options or CampaignRequest has to
// be repeated here.
std::string usage(const std::string& program) {
    return "usage: " + program +
           " [--headless] [--script FILE|-] [--data-dir DIR] [--seed N] [--dt SECONDS]"
           " [--screen WxH] [--scene NAME] [--level ID] [--frames N] [--save-levels FILE]"
           " [--campaign WORLD:N[:MINUTES]]"
           " [--window WxH]"
           " [--fullscreen]"
           " [--screenshot FILE] [--supersize N] [--audio-out FILE] [--verbose] [--help]"
           " [--version]\n"
           "  Runs in a window when a display is there (DISPLAY or WAYLAND_DISPLAY), else "
           "headless.\n"
           "  --headless      no window and no sound card; a fixed frame step. Without\n"
           "                  --script, --scene or --frames: one match of the player bot\n"
           "                  against the computer, then a summary\n"
           "  --script FILE   run a scenario script (\"-\" reads standard input)\n"
           "  --data-dir DIR  where settings are stored (headless default: a fresh temporary\n"
           "                  directory removed at exit)\n"
           "  --seed N        seed of the shared random generator (default 1)\n"
           "  --dt SECONDS    real duration of one headless frame (default 1/60)\n"
           "  --screen WxH    headless screen size in pixels (default 1280x720)\n"
           "  --scene NAME    the scene to start in (windowed default: the splash, then the menu)\n"
           "  --level ID      the Dunmarch campaign level to play, dmkA1 to dmkA21 or dmkB1\n"
           "                  to dmkB16 (default: the last one played, at first dmkA1); it\n"
           "                  is stored, so later runs go on with it\n"
           "  --frames N      quit after N frames\n"
           "  --save-levels FILE\n"
           "                  write the levels laid out under \"Levels\" in the scene (--scene,\n"
           "                  default Dunmarch's hand-laid \"dunmarchDesign\") to FILE in the\n"
           "                  level-file format, then quit\n"
           "  --campaign WORLD:N[:MINUTES]\n"
           "                  headless: the player bot plays the first N levels of WORLD\n"
           "                  (a level prefix: first, styx, sea, rand; dmkA, dmkB, dmkrandA,\n"
           "                  dmkrandB, dmkrand for N skirmishes; zephra) from the loading\n"
           "                  scene, going on through the end panel's buttons: the next level\n"
           "                  after a win, restart after a loss, 3 tries a level. One line per\n"
           "                  match, a summary; exit status 1 when a level was not won, did\n"
           "                  not load or stayed undecided for MINUTES of play (default 60)\n"
           "  --window WxH    window size (default 1280x720; it can be resized)\n"
           "  --fullscreen    fill the screen at the desktop's resolution\n"
           "  --screenshot F  write a PNG of the last frame (see --frames, default 1) to F\n"
           "  --supersize N   F5 screenshots are N times the window's size (default 2, at most " +
           std::to_string(kMaxSuperSize) +
           ")\n"
           "  --audio-out FILE\n"
           "                  write what the mixer plays to FILE, a 32-bit float stereo WAV\n"
           "                  at 48 kHz, instead of playing it; headless too, one frame's\n"
           "                  worth of sound per frame (see --dt)\n"
           "  --verbose       print every log line, not only warnings and errors (a dump's log\n"
           "                  holds them all either way)\n"
           "\nIn a window: F11 or Alt+Enter switches full screen (the desktop's resolution) and\n"
           "back to a 1280x720 window; F5 takes a screenshot (see --supersize).\n";
}
