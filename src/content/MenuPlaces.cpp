#include "content/MenuPlaces.h"

#include <string>

#include "content/GameUiScreens.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Vector.h"
#include "game/GameScript.h"
#include "input/CamLerp.h"
#include "input/NodeData.h"
#include "ui/MenuButtons.h"

namespace {

constexpr const char* kMenuCamera = "Main Camera";

// The menu's screens are built hidden, so they are looked up including inactive objects. A
// missing one is the menu builder's mistake: logged, and the place or button goes without it.
GameObject* menuObject(const std::string& name) {
    GameObject* object = GameObject::FindIncludingInactive(name);
    if (!object) Debug::LogError("the main menu has no \"" + name + "\"");
    return object;
}

GameObject& makePlace(const std::string& name, const MenuView& view, GameObject* screen) {
    GameObject& place = GameObject::Create(name);
    place.transform().setPositionAndRotation(view.position, euler(view.pitch, view.yaw, 0.0f));
    if (screen) place.AddComponent<NodeData>().show = Ref<Transform>(screen->transform());
    return place;
}

// A button that stores `value` under `key` and flies the camera to `place`.
void flyFrom(const std::string& buttonName, const std::string& key, const std::string& value,
             GameObject& place) {
    GameObject* button = menuObject(buttonName);
    if (!button) return;
    auto& fly = button->AddComponent<ButtonCommon>();
    fly.setKey = key;
    fly.setValue = value;
    fly.camToNode = Ref<Transform>(place.transform());
}

// Zephra has no worlds: its play button starts the waves, and world selection keeps a place only
// so the manager's reference to it holds.
void buildWorldPlaces(GameScript& game, WhichGame variant, const MenuLayout& layout) {
    GameObject& worlds =
        makePlace("placeWorldSelect", layout.worldSelect, game.worldSelectNode.get());
    game.worldSelectNode = Ref<GameObject>(worlds);
    if (variant == WhichGame::Zephra) return;
    flyFrom("playButton", "playPressed", "", worlds);
    const std::array<std::string, 4> prefixes = gameui::worldPrefixes(variant);
    for (std::size_t i = 0; i < prefixes.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        GameObject& world =
            makePlace("placeWorld" + n, layout.worlds.at(i), menuObject("worldScreen" + n));
        flyFrom("world" + n + "Button", "levelPrefix", prefixes.at(i), world);
    }
    if (variant != WhichGame::Dunmarch) return;
    // Backing out of the skirmish set-up leads to world selection, as from a world.
    GameObject& skirmish =
        makePlace("placeSkirmish", layout.skirmish, game.skirmishModeFrontEndUi.get());
    flyFrom("skirmishButton", "levelPrefix", "dmkrand", skirmish);
}

}  // namespace

void buildMenuPlaces(GameScript& game, WhichGame variant, GameObject& camera,
                     const MenuLayout& layout) {
    GameObject& title = makePlace("placeTitle", layout.title, game.mainMenuNode.get());
    game.mainMenuNode = Ref<GameObject>(title);
    flyFrom("settingsButton", "settingsPressed", "",
            makePlace("placeSettings", layout.settings, menuObject("settingsScreen")));
    buildWorldPlaces(game, variant, layout);

    camera.setName(kMenuCamera);
    camera.transform().setPositionAndRotation(title.transform().position(),
                                              title.transform().rotation());
    // Already at the title: the first flight hides the title screen as it shows the next one.
    camera.AddComponent<CamLerp>().newNode = Ref<Transform>(title.transform());
}
