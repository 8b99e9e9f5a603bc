// A battle level seen from straight above, with a ground to tap, a unit that counts the taps it
// is handed, and launch templates for every variant, so tests can tell which taps reach a unit,
// which launch and which are swallowed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Prefab.h"
#include "engine/Transform.h"
#include "support/GameFixture.h"
#include "units/GameShip.h"
#include "units/ShipController.h"

// Counts the taps the manager hands its unit.
class TapCounter : public Component {
  public:
    int taps = 0;

    static const MessageTable& messageTable() {
        static const MessageTable table =
            MessageTable(&Component::messageTable()).on<&TapCounter::tapped>("tapped");
        return table;
    }
    const MessageTable& messages() const override { return messageTable(); }
    void tapped() { ++taps; }
};

// The height the player's launches are asked for.
inline constexpr float kLaunchY = -4.0f;

class InputTest : public GameTest {
  protected:
    static inline const std::string kLaunched = "launched(Clone)";

    // A battle level past its start, time running, the camera 40 above (0, 0, 20) looking
    // straight down, no recent tap, launch or unpause in the way, and a computer opponent that
    // never gets its turn, so every launch seen is the player's.
    GameScript& startLevel(WhichGame variant, int levelType = 1) {
        level = startBattle(variant, levelType);
        GameScript& game = *level.game;
        game.lastAITime = 1e9f;
        lookDownAt(Vector3(0.0f, 0.0f, 20.0f), 40.0f);
        settle(game);
        fillLaunchTemplates(game);
        return game;
    }

    // Clears every debounce, so the next release counts.
    static void settle(GameScript& game) {
        game.timeSinceTap = 1.0f;
        game.timeSincePause = 1.0f;
        game.timeSinceSpawn1 = 1.0f;
    }

    void lookDownAt(Vector3 point, float height) const {
        Transform& camera = level.camera->transform();
        camera.setPosition(point + Vector3(0.0f, height, 0.0f));
        camera.setRotation(Quaternion(glm::radians(Vector3(90.0f, 0.0f, 0.0f))));
    }

    // Where a world point shows on the screen.
    Vector2 screenAt(Vector3 world) const {
        return Vector2(level.camera->GetComponent<Camera>()->WorldToScreenPoint(world));
    }

    // A flat surface named `name` whose top is y = 0.
    static GameObject& addSurface(const std::string& name = "Ground") {
        GameObject& ground = GameObject::Create(name);
        ground.transform().setPosition(Vector3(0.0f, -0.5f, 30.0f));
        ground.AddComponent<BoxCollider>().size = Vector3(200.0f, 1.0f, 200.0f);
        return ground;
    }

    // A player unit standing at `at` whose collider sits `depth` levels below its body.
    static TapCounter& addUnit(Vector3 at, int depth = 0, const std::string& name = "unit") {
        GameObject& root = GameObject::Create(name);
        root.transform().setPosition(at);
        root.AddComponent<GameShip>().team = 1;
        GameObject* holder = &root;
        for (int i = 0; i < depth; ++i)
            holder = &GameObject::Create("part" + std::to_string(i), &holder->transform());
        holder->AddComponent<BoxCollider>().size = Vector3(4.0f, 4.0f, 4.0f);
        return root.AddComponent<TapCounter>();
    }

    // Every variant's first launch comes from one template that holds still.
    static void fillLaunchTemplates(GameScript& game) {
        const Prefab& launched = PrefabLibrary::add("launched", [](GameObject& root) {
            root.AddComponent<GameShip>();
            ShipController& ctrl = root.AddComponent<ShipController>();
            ctrl.stop = true;
        });
        game.ShipPrefab1 = &launched;
        game.activeUnitType = GameScript::whichGame == WhichGame::Zephra ? "rock" : "infantry";
        if (GameScriptDmk* dmk = GameScriptDmk::s_Game.get()) dmk->unitGuy = &launched;
        if (GameZephra* waves = GameZephra::s_GameZephra.get()) waves->blocking = &launched;
    }

    static std::vector<Vector3> launchedAt() {
        std::vector<Vector3> at;
        for (const GameShip* ship : GameUnit::GetAll())
            if (ship->name() == kLaunched) at.push_back(ship->transform().position());
        return at;
    }

    // Primary button down at `from`, moved to `to` in `steps` frames, released there.
    static void mouseDrag(Vector2 from, Vector2 to, int steps, int button = 0) {
        drag(
            from, to, steps, [button](Vector2 at) { return InputEvent::mouseDown(button, at); },
            InputEvent::mouseMove,
            [button](Vector2 at) { return InputEvent::mouseUp(button, at); });
    }

    // One finger down at `from`, moved to `to` in `steps` frames, lifted there.
    static void touchDrag(Vector2 from, Vector2 to, int steps) {
        drag(
            from, to, steps, [](Vector2 at) { return InputEvent::touchBegan(0, at); },
            [](Vector2 at) { return InputEvent::touchMoved(0, at); },
            [](Vector2 at) { return InputEvent::touchEnded(0, at); });
    }

    static void mouseTap(Vector2 at) { mouseDrag(at, at, 0); }

    TestLevel level;

  private:
    using MakeEvent = std::function<InputEvent(Vector2)>;

    static void drag(Vector2 from, Vector2 to, int steps, const MakeEvent& down,
                     const MakeEvent& move, const MakeEvent& up) {
        Input::queueEvent(down(from));
        runFrames(1);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            Input::queueEvent(move(from + (to - from) * t));
            runFrames(1);
        }
        Input::queueEvent(up(to));
        runFrames(1);
    }
};
