// A real window under the virtual X server: F11 takes it to full screen and back, and a resize
// from outside (as a window manager or the player's drag would) reaches the screen size, the UI
// root's virtual size, a button's hit rectangle and the camera's aspect.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/SdlWindow.h"
#include "engine/UIButton.h"
#include "engine/UIRoot.h"
#include "support/EngineFixture.h"
#include "ui/DisplayOptions.h"

namespace {

constexpr const char* kTitle = "display test";

class WindowedDisplayTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string error;
        window = SdlWindow::open({kTitle, 640, 360, false, false, false}, error);
        ASSERT_TRUE(window) << error;
        Application::addHook(FramePhase::platformEvents, [this] { window->pumpEvents(); });
        GameObject& rootObject = GameObject::Create("UI Root (2D)");
        root = &rootObject.AddComponent<UIRoot>();
        rootObject.AddComponent<FullScreenOption>();
        GameObject& play = GameObject::Create("play", &rootObject.transform());
        play.transform().setLocalPosition(Vector3(100.0f, 50.0f, 0.0f));
        button = &play.AddComponent<UIButton>();
        button->hitSize = Vector2(200.0f, 60.0f);
        camera = &GameObject::Create("Main Camera").AddComponent<Camera>();
        ASSERT_TRUE(until([] { return Screen::width() == 640; }));
    }

    void TearDown() override {
        window.reset();
        EngineTest::TearDown();
    }

    // Runs frames, giving the X server time between them, until `done` or about five seconds.
    static bool until(const std::function<bool()>& done) {
        for (int i = 0; i < 250; ++i) {
            runFrames(1);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    static void pressF11() {
        Input::queueEvent(InputEvent::keyDown(KeyCode::F11));
        runFrames(1);
        Input::queueEvent(InputEvent::keyUp(KeyCode::F11));
    }

    // The UI at the screen's current size: virtual size, the button's rectangle, the aspect.
    void expectUiFits(int width, int height) const {
        EXPECT_EQ(root->virtualScreenSize(), Vector2(float(width), float(height)));
        const Rect hit = button->hitRect();
        EXPECT_EQ(hit.center(), Vector2(width * 0.5f + 100.0f, height * 0.5f + 50.0f));
        EXPECT_EQ(hit.width(), 200.0f);
        EXPECT_FLOAT_EQ(camera->aspect(), float(width) / float(height));
    }

    std::unique_ptr<SdlWindow> window;
    UIRoot* root = nullptr;
    UIButton* button = nullptr;
    Camera* camera = nullptr;
};

TEST_F(WindowedDisplayTest, F11GoesToTheDesktopsResolutionAndBackToA1280x720Window) {
    expectUiFits(640, 360);
    pressF11();
    ASSERT_TRUE(until([] { return Screen::fullScreen() && Screen::width() == 1280; }))
        << Screen::width() << "x" << Screen::height();
    EXPECT_EQ(Screen::width(), Screen::desktopWidth());
    EXPECT_EQ(Screen::height(), Screen::desktopHeight());
    expectUiFits(Screen::width(), Screen::height());
    pressF11();
    ASSERT_TRUE(until([] { return !Screen::fullScreen(); }));
    ASSERT_TRUE(until([] { return Screen::width() == 1280 && Screen::height() == 720; }));
    expectUiFits(1280, 720);
}

TEST_F(WindowedDisplayTest, AResizeFromOutsideReachesTheUi) {
    const std::string resize =
        std::string("xdotool search --name '^") + kTitle + "$' windowsize %@ 800 500";
    ASSERT_EQ(std::system(resize.c_str()), 0);
    ASSERT_TRUE(until([] { return Screen::width() == 800 && Screen::height() == 500; }))
        << Screen::width() << "x" << Screen::height();
    expectUiFits(800, 500);
}

}  // namespace
