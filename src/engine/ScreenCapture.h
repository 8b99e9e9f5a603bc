// Screenshots as PNG files, rendered by the installed renderer at a multiple of the screen's
// size ("super-size"): the picture on the screen with more pixels, lines and UI scaled alike.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

class ScreenCapture {
  public:
    static constexpr int kMaxSuperSize = 8;

    // Asks for a PNG of this frame at `superSize` times the screen's size, written once the
    // frame has been drawn. A factor outside 1..kMaxSuperSize is pulled into range with a warning.
    static void CaptureScreenshot(std::string filename, int superSize = 1);

    // Renders the scene as it is now and writes the PNG at once; false, with an error logged,
    // when there is no renderer that makes images or the file cannot be written.
    static bool write(const std::string& filename, int superSize = 1);

    // Render step only: writes the screenshots asked for since the last call.
    static void writePending();
    // "<stem>-<n>.png" with the smallest n from 1 that names no file in `directory` yet, so a
    // new screenshot never overwrites an old one. A file name only, without the directory.
    static std::string freeName(const std::filesystem::path& directory, std::string_view stem);

    // Drops pending requests (a fresh run).
    static void reset();
};
