/*
 * Renders the scene at a multiple of the screen's size and saves it as a PNG, either at once
 * through write or later through a queue. CaptureScreenshot stores the name and factor, and
 * writePending passes each request to write, which gathers a fresh frame. Requests therefore show
 * the scene as it is when the queue is written.
 */
#include "engine/ScreenCapture.h"

#include <stb_image_write.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/Debug.h"
#include "engine/Graphics.h"

namespace {

struct Request {
    std::string filename;
    int superSize;
};

std::vector<Request>& pending() {
    static std::vector<Request> requests;
    return requests;
}

int checkedSuperSize(int superSize) {
    const int factor = std::clamp(superSize, 1, ScreenCapture::kMaxSuperSize);
    if (factor != superSize) {
        Debug::LogWarning("screenshot super-size " + std::to_string(superSize) + " is out of 1.." +
                          std::to_string(ScreenCapture::kMaxSuperSize) + "; using " +
                          std::to_string(factor));
    }
    return factor;
}

Image renderImage(Renderer& renderer, int factor) {
    // Static, so the lists keep their storage from one screenshot to the next; gatherFrame refills
    // them each time.
    static RenderFrame frame;
    gatherFrame(frame);
    return renderer.drawToImage(frame, factor);
}

}  // namespace

void ScreenCapture::CaptureScreenshot(std::string filename, int superSize) {
    // Clamped when asked for, so the warning comes at the request and write finds the factor
    // already in range.
    pending().push_back({std::move(filename), checkedSuperSize(superSize)});
}

bool ScreenCapture::write(const std::string& filename, int superSize) {
    Renderer* renderer = Graphics::renderer();
    const Image image = renderer ? renderImage(*renderer, checkedSuperSize(superSize)) : Image{};
    // Covers both a missing renderer and one that returns an empty image, as NullRenderer does.
    if (image.empty()) {
        Debug::LogError("screenshot " + filename + " not written: nothing renders images here");
        return false;
    }
    if (!stbi_write_png(filename.c_str(), image.width, image.height, 3, image.rgb.data(),
                        image.width * 3)) {
        Debug::LogError("screenshot " + filename + " not written: cannot write the file");
        return false;
    }
    Debug::Log("screenshot " + filename + " written (" + std::to_string(image.width) + "x" +
               std::to_string(image.height) + ")");
    return true;
}

void ScreenCapture::writePending() {
    // The queue is swapped for an empty one first, so each request is tried once, even if its
    // write fails.
    for (const Request& request : std::exchange(pending(), {}))
        write(request.filename, request.superSize);
}

void ScreenCapture::reset() {
    pending().clear();
}

std::string ScreenCapture::freeName(const std::filesystem::path& directory, std::string_view stem) {
    // Gaps are filled: with shot-1.png and shot-3.png present, the stem "shot" gives shot-2.png.
    // Nothing is created here, so the name isn't reserved.
    for (int n = 1;; ++n) {
        std::string name = std::string(stem) + "-" + std::to_string(n) + ".png";
        if (!std::filesystem::exists(directory / name)) return name;
    }
}
