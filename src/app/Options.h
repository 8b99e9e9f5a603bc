// Command-line options shared by the three executables.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

struct Options {
    bool headless = false;
    std::optional<std::string> script;   // "-" reads standard input
    std::optional<std::string> dataDir;  // headless default: a fresh temporary directory
    int seed = 1;
    double frameSeconds = 1.0 / 60.0;  // real duration of one headless frame
    int screenWidth = 1280;
    int screenHeight = 720;
    bool help = false;
    bool version = false;
};

struct OptionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws OptionError naming the option at fault.
Options parseOptions(int argc, const char* const* argv);
std::string usage(const std::string& program);
