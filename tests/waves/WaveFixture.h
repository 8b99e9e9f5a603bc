// A Zephra wave level as its manager starts it: the wave state with an upgrade screen, a banner
// and the two labels the upgrade buttons write to, and buttons the test adds to the screen.
#pragma once

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "support/GameFixture.h"
#include "waves/GameZephra.h"
#include "waves/UpgradeButton.h"

class WaveTest : public GameTest {
  protected:
    // Builds the level; `addButtons` puts the test's buttons on the upgrade screen. No frame
    // runs: the manager, the wave start and the buttons start in the first frame the test runs.
    void loadWave(const std::function<void(Transform& screen)>& addButtons = {}) {
        level = loadLevel(WhichGame::Zephra, 1, "zephraWave", [&](TestLevel& built) {
            built.game->mainCam = Ref<GameObject>(built.camera);
            waves = GameObject::Find("_Zephra")->GetComponent<GameZephra>();
            waves->town = &PrefabLibrary::add("town", [](GameObject&) {});
            Transform& ui = built.uiRoot->transform();
            screen = &GameObject::Create("upgradePanel", &ui);
            waves->upgradePanel = Ref<GameObject>(screen);
            waves->levelEndPanel = built.game->panelEndLevel;
            banner = &GameObject::Create("largeMessageLabel", &ui).AddComponent<UILabel>();
            waves->largeMessageLabel = Ref<UILabel>(banner);
            Transform& at = screen->transform();
            desc = &GameObject::Create("LabelUpgradeDescription", &at).AddComponent<UILabel>();
            info = &GameObject::Create("LabelUpgradeInfo", &at).AddComponent<UILabel>();
            if (addButtons) addButtons(at);
        });
    }

    // A button selling `lights` levels of the upgrade stored under `key`.
    static UpgradeButton& addButton(Transform& screen, const std::string& key, int lights = 5) {
        GameObject& object = GameObject::Create("Upgrade_" + key, &screen);
        object.AddComponent<UIButton>();
        UpgradeButton& upgrade = object.AddComponent<UpgradeButton>();
        upgrade.upgradeKey = key;
        upgrade.description = "about " + key;
        for (int i = 0; i < lights; ++i) {
            GameObject& off = GameObject::Create("off" + std::to_string(i), &object.transform());
            GameObject& on = GameObject::Create("on" + std::to_string(i), &object.transform());
            on.SetActive(false);
            upgrade.indOff.push_back(Ref<GameObject>(off));
            upgrade.indOn.push_back(Ref<GameObject>(on));
        }
        return upgrade;
    }

    static int lit(const UpgradeButton& upgrade) {
        int count = 0;
        for (const Ref<GameObject>& light : upgrade.indOn)
            if (light->activeSelf()) ++count;
        return count;
    }

    // A tap as the UI delivers it, after the button's debounce has passed.
    static void tap(UpgradeButton& upgrade) {
        runFrames(7);
        upgrade.gameObject().SendMessage("OnClick");
    }

    TestLevel level;
    GameZephra* waves = nullptr;
    GameObject* screen = nullptr;
    UILabel* banner = nullptr;
    UILabel* desc = nullptr;
    UILabel* info = nullptr;
};
