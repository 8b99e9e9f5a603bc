// The UI's cost per frame: filling the draw list for a busy HUD, and the pointer dispatch that
// hit-tests it before the field.
//
// Measured on the development machine (Release, 15 cores shared with other builds):
//   BM_DrawBusyHud           ~52 us for 90 widgets (40 labels), 2520 vertices
//   BM_DispatchOverBusyHud   ~8 us for 20 buttons hit-tested under a moving mouse
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/DrawList2D.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/UIButton.h"
#include "engine/UICamera.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"

namespace {

// Ten panels of a rounded plate, four labels, three bars and two buttons: more than the game
// shows at once.
void buildBusyHud() {
    GameObject& root = GameObject::Create("UI Root");
    root.AddComponent<UIRoot>();
    for (int p = 0; p < 10; ++p) {
        GameObject& panel = GameObject::Create("Panel" + std::to_string(p), &root.transform());
        panel.transform().setLocalPosition(Vector3(-500.0f + 110.0f * p, 0.0f, 0.0f));
        panel.AddComponent<UIPanel>().depth = p;
        auto& plate = panel.AddComponent<UISprite>();
        plate.type = UISprite::Type::Sliced;
        plate.width = 100.0f;
        plate.height = 300.0f;
        for (int i = 0; i < 4; ++i) {
            GameObject& line = GameObject::Create("Label", &panel.transform());
            line.transform().setLocalPosition(Vector3(0.0f, 120.0f - 30.0f * i, 0.0f));
            line.AddComponent<UILabel>().text = "Energy " + std::to_string(100 * i + p);
        }
        for (int i = 0; i < 3; ++i) {
            GameObject& bar = GameObject::Create("Bar", &panel.transform());
            bar.transform().setLocalPosition(Vector3(0.0f, -10.0f * i, 0.0f));
            auto& fill = bar.AddComponent<UISprite>();
            fill.type = UISprite::Type::Sliced;
            fill.fillAmount = 0.5f;
        }
        for (int i = 0; i < 2; ++i) {
            GameObject& button = GameObject::Create("Button", &panel.transform());
            button.transform().setLocalPosition(Vector3(0.0f, -60.0f - 50.0f * i, 0.0f));
            button.AddComponent<UISprite>().height = 40.0f;
            button.AddComponent<UIButton>();
        }
    }
}

void BM_DrawBusyHud(benchmark::State& state) {
    Debug::setEcho(false);
    Application::reset();
    buildBusyHud();
    DrawList2D list;
    for (auto _ : state) {
        list.clear();
        UIRoot::drawAll(list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.SetLabel(std::to_string(list.vertices().size()) + " vertices");
    Application::reset();
}
BENCHMARK(BM_DrawBusyHud)->Unit(benchmark::kMicrosecond);

void BM_DispatchOverBusyHud(benchmark::State& state) {
    Debug::setEcho(false);
    Application::reset();
    buildBusyHud();
    bool left = false;
    for (auto _ : state) {
        left = !left;
        Input::queueEvent(InputEvent::mouseMove(Vector2(left ? 300.0f : 900.0f, 300.0f)));
        Input::beginFrame();
        UICamera::dispatch();
        benchmark::DoNotOptimize(UICamera::hoveredObject());
    }
    Application::reset();
}
BENCHMARK(BM_DispatchOverBusyHud)->Unit(benchmark::kMicrosecond);

}  // namespace
