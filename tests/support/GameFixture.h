// Shared ground for every test that needs a manager: a clean world, empty stored settings and fresh
// statics for every test, and a small level scene holding a manager whose every mandatory reference
// is a real object, so its start-up and frame loop run without the full content.
#pragma once

#include <functional>
#include <string>

#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/PlayerPrefs.h"
#include "engine/UILabel.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "game/GameScript.h"
#include "game/GameScriptDmk.h"
#include "game/LevelConf.h"
#include "game/QualityScript.h"
#include "input/ButtonSelectUnit.h"
#include "levels/LevelLoader.h"
#include "services/Analytics.h"
#include "support/EngineFixture.h"
#include "waves/GameZephra.h"

// The statics as a fresh program has them.
inline void resetGameStatics(WhichGame variant) {
    GameScript::s_Game = nullptr;
    GameScript::releaseBuild = true;
    GameScript::buildForStore = BuildForStore::plovan;
    GameScript::useMouseInput = true;
    GameScript::DEBUG_BUILD = false;
    GameScript::whichGame = variant;
    GameScript::backButtonAction = BackButtonAction::quit;
    GameScript::timeSinceAdShown = 1000000.0f;
    GameScriptDmk::s_Game = nullptr;
    GameZephra::s_GameZephra = nullptr;
    LevelLoader::s_levelLoader = nullptr;
    QualityScript::s_qualitySetting1.clear();
    QualityScript::s_qualitySetting2.clear();
    QualityScript::s_qualityNum = 0;
    Analytics::reset();
}

// "_Game" with a manager that units and weapons reach through s_Game but that never runs itself.
inline GameScript& makeIdleManager() {
    GameObject& object = GameObject::Create("_Game");
    object.SetActive(false);
    GameScript& game = object.AddComponent<GameScript>();
    game.setEnabled(false);
    object.SetActive(true);
    GameScript::s_Game = Ref<GameScript>(game);
    return game;
}

// What a test scene holds; `configure` may change any of it before the first frame starts it.
struct TestLevel {
    GameScript* game = nullptr;
    LevelConf* conf = nullptr;
    GameObject* camera = nullptr;
    UIRoot* uiRoot = nullptr;
};

class GameTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::DeleteAll();
        resetGameStatics(WhichGame::Saltreign);
    }

    // Sounds a test played leave the audio device open; the next test starts without one.
    void TearDown() override {
        Audio::reset();
        Audio::closeDevice();
        EngineTest::TearDown();
        PlayerPrefs::DeleteAll();
        resetGameStatics(WhichGame::Saltreign);
    }

    // Loads a scene named `sceneName` (start-up rules read the name) for `variant`. No frame
    // runs: the manager starts in the first frame the test runs.
    TestLevel loadLevel(WhichGame variant, int levelType, const std::string& sceneName = "level1",
                        const std::function<void(TestLevel&)>& configure = {}) {
        GameScript::whichGame = variant;
        TestLevel level;
        SceneManager::registerScene(sceneName, [&] {
            level = buildLevel(variant, levelType);
            if (configure) configure(level);
        });
        SceneManager::loadSceneNow(sceneName);
        return level;
    }

    // A level whose manager has run its first frame, past the start of play: the clock past the
    // difficulty pause, time at normal speed, no tutorial running and no panel open. `configure`
    // runs on the scene as it is built, after the manager's camera and configuration are set.
    TestLevel startBattle(WhichGame variant, int levelType = 1,
                          const std::function<void(TestLevel&)>& configure = {}) {
        TestLevel level = loadLevel(variant, levelType, "level1", [&](TestLevel& built) {
            built.game->conf = Ref<LevelConf>(built.conf);
            built.game->mainCam = Ref<GameObject>(built.camera);
            if (configure) configure(built);
        });
        runFrames(1);
        GameScript& game = *level.game;
        game.levelTime = 1.0f;
        game.tutorialStep = 0;
        game.timeUntilNextTutorialStep = 1e6f;
        for (GameObject* panel :
             {game.panelDifficulty.get(), game.panelEndLevel.get(), game.panelHint.get()})
            panel->SetActive(false);
        Time::setTimeScale(1.0f);
        return level;
    }

  private:
    static GameObject& uiObject(const char* name, Transform& parent) {
        return GameObject::Create(name, &parent);
    }
    static Ref<GameObject> object(const char* name, Transform& parent) {
        return Ref<GameObject>(uiObject(name, parent));
    }
    static Ref<UILabel> label(const char* name, Transform& parent) {
        return Ref<UILabel>(uiObject(name, parent).AddComponent<UILabel>());
    }

    static TestLevel buildLevel(WhichGame variant, int levelType) {
        TestLevel level;
        GameObject& confObject = GameObject::Create("_Conf");
        level.conf = &confObject.AddComponent<LevelConf>();
        level.conf->levelType = levelType;

        level.camera = &GameObject::Create("MainCamera");
        level.camera->AddComponent<Camera>();
        level.camera->transform().setPosition(Vector3(5.0f, 20.0f, -10.0f));

        GameObject& rootObject = GameObject::Create("UI Root (2D)");
        level.uiRoot = &rootObject.AddComponent<UIRoot>();
        Transform& ui = rootObject.transform();

        GameObject& gameObject = GameObject::Create("_Game");
        gameObject.AddComponent<AudioSource>();
        GameScript& game = gameObject.AddComponent<GameScript>();
        level.game = &game;
        if (variant == WhichGame::Dunmarch)
            GameObject::Create("_Dmk").AddComponent<GameScriptDmk>();
        if (variant == WhichGame::Zephra) GameObject::Create("_Zephra").AddComponent<GameZephra>();
        GameObject::Create("_Quality").AddComponent<QualityScript>();

        game.panelPause = object("panelPause", ui);
        game.panelEndLevel = object("panelEndLevel", ui);
        game.panelHint = object("panelHint", ui);
        game.panelPreview = object("panelPreview", ui);
        game.panelDifficulty = object("panelDifficulty", ui);
        game.panelFeedback = object("panelFeedback", ui);
        game.askToSetDifficultyUi = object("askToSetDifficultyUi", ui);
        game.startupMessageUi = object("startupMessageUi", ui);
        game.uiRoot2d = Ref<UIRoot>(level.uiRoot);
        game.hintLabel = label("hintLabel", ui);
        game.hintLabelInGame = label("hintLabelInGame", ui);
        game.labelEndLevelMessage = label("labelEndLevelMessage", ui);
        game.resourceLabel = label("resourceLabel", ui);
        game.resourceLabel2 = label("resourceLabel2", ui);
        game.notificationLabel = label("notificationLabel", ui);
        game.hintButton = object("hintButton", ui);
        game.confirmButton2 = object("confirmButton2", ui);
        game.nextLevelButton = object("nextLevelButton", ui);
        game.pauseButton = object("pauseButton", ui);
        game.fastForwardButton = object("fastForwardButton", ui);
        game.tutorialNextButton = object("tutorialNextButton", ui);
        game.world2Button = object("world2Button", ui);
        game.world3Button = object("world3Button", ui);
        game.world4Button = object("world4Button", ui);
        game.mainMenuNode = object("mainMenuNode", ui);
        game.worldSelectNode = object("worldSelectNode", ui);
        game.lockWorld2 = object("lockWorld2", ui);
        game.lockWorld3 = object("lockWorld3", ui);
        game.lockWorld4 = object("lockWorld4", ui);
        game.panelWorld2 = object("panelWorld2", ui);
        game.panelWorld3 = object("panelWorld3", ui);
        game.panelWorld4 = object("panelWorld4", ui);
        game.skirmishButton = object("skirmishButton", ui);
        game.skirmishModeFrontEndUi = object("skirmishModeFrontEndUi", ui);
        game.helpPanel = object("helpPanel", ui);
        game.helpPanelMain = object("helpPanelMain", ui);
        game.helpPanelBasics = object("helpPanelBasics", ui);
        game.helpPanelAdvanced = object("helpPanelAdvanced", ui);
        game.helpPanelUnits = object("helpPanelUnits", ui);
        game.tutorialBackdrop = object("tutorialBackdrop", ui);
        game.firstWorldGuide1 = object("firstWorldGuide1", ui);
        game.firstWorldGuide2 = object("firstWorldGuide2", ui);
        game.styxWorldGuide2 = object("styxWorldGuide2", ui);
        game.buttonCancel = object("buttonCancel", ui);
        game.unitButtonsPanel = object("unitButtonsPanel", ui);
        game.unitPanelButtonIcon = object("unitPanelButtonIcon", ui);
        game.uiPanel = object("uiPanel", ui);
        game.resourceUpgradeIcon =
            Ref<UISprite>(uiObject("resourceUpgradeIcon", ui).AddComponent<UISprite>());
        game.team1WideBases = Ref<GameObject>(GameObject::Create("team1WideBases"));
        game.team2WideBases = Ref<GameObject>(GameObject::Create("team2WideBases"));
        game.randLevelParent = Ref<GameObject>(GameObject::Create("randLevelParent"));
        if (variant == WhichGame::Dunmarch) addUnitButtons(game, ui);
        return level;
    }

    static void addUnitButtons(GameScript& game, Transform& ui) {
        Transform& bar = GameObject::Create("unitButtons", &ui).transform();
        for (int id = 0; id < GameScript::kUnitCount; ++id) {
            GameObject& button = GameObject::Create("unitButton" + std::to_string(id), &bar);
            auto& select = button.AddComponent<ButtonSelectUnit>();
            select.unitId = id;
            select.level = id < 6 ? 1 : 2;
            select.icon =
                Ref<UISprite>(uiObject("icon", button.transform()).AddComponent<UISprite>());
            game.unitButtons.push_back(Ref<ButtonSelectUnit>(select));
        }
    }
};
