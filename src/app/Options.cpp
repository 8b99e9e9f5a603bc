#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

template <class T>
T parseNumber(std::string_view option, std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        throw OptionError(std::string(option) + ": \"" + std::string(text) + "\" is not a number");
    }
    return value;
}

void parseScreen(std::string_view text, Options& options) {
    const auto x = text.find('x');
    if (x == std::string_view::npos)
        throw OptionError("--screen: expected WxH, got " + std::string(text));
    options.screenWidth = parseNumber<int>("--screen", text.substr(0, x));
    options.screenHeight = parseNumber<int>("--screen", text.substr(x + 1));
    if (options.screenWidth <= 0 || options.screenHeight <= 0) {
        throw OptionError("--screen: width and height must be positive");
    }
}

}  // namespace

Options parseOptions(int argc, const char* const* argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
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
            if (!(options.frameSeconds > 0.0) || !std::isfinite(options.frameSeconds)) {
                throw OptionError("--dt: the frame duration must be a positive number of seconds");
            }
        } else if (arg == "--screen") {
            parseScreen(value(), options);
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else {
            throw OptionError("unknown option " + std::string(arg));
        }
    }
    return options;
}

std::string usage(const std::string& program) {
    return "usage: " + program +
           " [--headless] [--script FILE|-] [--data-dir DIR] [--seed N] [--dt SECONDS]"
           " [--screen WxH] [--help] [--version]\n"
           "  --headless      no window and no audio device; a fixed frame step\n"
           "  --script FILE   run a scenario script (\"-\" reads standard input)\n"
           "  --data-dir DIR  where settings are stored (headless default: a fresh temporary\n"
           "                  directory removed at exit)\n"
           "  --seed N        seed of the shared random generator (default 1)\n"
           "  --dt SECONDS    real duration of one headless frame (default 1/60)\n"
           "  --screen WxH    screen size in pixels (default 1280x720)\n";
}
