// Shared ground for the UI tests: a 1280x720 screen (put back afterwards, since the screen is
// global), builders for a root and its widgets, a pointer driver, and a component that writes
// every UI message its object gets into the event log as "<object>.<message>(<argument>)".
#pragma once

#include <string>

#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/UIButton.h"
#include "engine/UICamera.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "support/EngineFixture.h"

class UIEventProbe : public Component {
  public:
    static const MessageTable& messageTable() {
        static const MessageTable table =
            MessageTable(&Component::messageTable())
                .on<&UIEventProbe::OnClick>("OnClick")
                .on<&UIEventProbe::OnPress>("OnPress")
                .on<&UIEventProbe::OnHover>("OnHover")
                .on<&UIEventProbe::OnActivate>("OnActivate")
                .on<&UIEventProbe::OnSelectionChange>("OnSelectionChange");
        return table;
    }
    const MessageTable& messages() const override { return messageTable(); }

    void OnClick() { log("OnClick"); }
    void OnPress(bool down) { log(down ? "OnPress(true)" : "OnPress(false)"); }
    void OnHover(bool over) { log(over ? "OnHover(true)" : "OnHover(false)"); }
    void OnActivate(bool on) { log(on ? "OnActivate(true)" : "OnActivate(false)"); }
    void OnSelectionChange(const std::string& item) { log("OnSelectionChange(" + item + ")"); }

  private:
    void log(const std::string& what) const { recordEvent(name() + "." + what); }
};

class UITest : public EngineTest {
  protected:
    // Application::reset puts the screen back to 1280x720 before and after each test.

    static GameObject& makeRoot(const char* name = "UI Root") {
        GameObject& root = GameObject::Create(name);
        root.AddComponent<UIRoot>();
        return root;
    }

    static GameObject& makeObject(const char* name, GameObject& parent, Vector2 at) {
        GameObject& object = GameObject::Create(name, &parent.transform());
        object.transform().setLocalPosition(Vector3(at, 0.0f));
        return object;
    }

    static UISprite& makeSprite(const char* name, GameObject& parent, Vector2 at, Vector2 size,
                                int depth = 0) {
        auto& sprite = makeObject(name, parent, at).AddComponent<UISprite>();
        sprite.width = size.x;
        sprite.height = size.y;
        sprite.depth = depth;
        return sprite;
    }

    // A sprite with a button and a probe, centred at `at` (virtual pixels from the screen centre).
    static UIButton& makeButton(const char* name, GameObject& parent, Vector2 at,
                                Vector2 size = Vector2(100.0f, 40.0f), int depth = 0) {
        GameObject& object = makeSprite(name, parent, at, size, depth).gameObject();
        object.AddComponent<UIEventProbe>();
        return object.AddComponent<UIButton>();
    }

    // Screen pixels of a virtual point at the default 1280x720 screen and root.
    static Vector2 onScreen(Vector2 virtualPoint) { return Vector2(640.0f, 360.0f) + virtualPoint; }

    static void mouseDown(Vector2 at) { frameWith(InputEvent::mouseDown(0, at)); }
    static void mouseUp(Vector2 at) { frameWith(InputEvent::mouseUp(0, at)); }
    static void mouseMove(Vector2 at) { frameWith(InputEvent::mouseMove(at)); }
    static void clickAt(Vector2 at) {
        mouseDown(at);
        mouseUp(at);
    }
    static void frameWith(const InputEvent& event) {
        Input::queueEvent(event);
        runFrames(1);
    }
};
