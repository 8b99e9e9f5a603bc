// The manager's start-up: the level identity, the level itself, the field limits and resources of
// the variant, the first-run defaults and world locks of the main menu, the music; and the input
// subscriptions and the messages other components reach the manager by.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Gestures.h"
#include "engine/Input.h"
#include "engine/Lighting.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Strings.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UIRoot.h"
#include "engine/World.h"
#include "game/DifficultyPopup.h"
#include "game/GameScript.h"
#include "game/LevelConf.h"
#include "game/QualityScript.h"
#include "game/StoredCount.h"

namespace {

// The version whose start-up this is; older installations lack the key and see a message once.
constexpr int kVersion = 10020;
constexpr int kBigHudMaximumHeight = 480;
constexpr float kBigHudMinimumDpi = 260.0f;
constexpr int kBigHudMinimumHeight = 600;
constexpr float kWideBasesFromXMax = 30.0f;
constexpr float kDmkGuideMargin = 2.3f;
constexpr float kSeaGuideMargin = 2.2f;
constexpr int kMoreGamesEvery = 10;

GameObject& sceneObject(std::string_view name) {
    GameObject* found = GameObject::Find(name);
    if (!found) throw MissingReferenceError("no active scene object named " + std::string(name));
    return *found;
}

void setActiveIfSet(const Ref<GameObject>& object, bool active) {
    if (GameObject* target = object.get()) target->SetActive(active);
}

void hide(const Ref<GameObject>& object) {
    object->SetActive(false);
}

void moveToX(GameObject& object, float x) {
    Vector3 position = object.transform().position();
    position.x = x;
    object.transform().setPosition(position);
}

void setIntIfMissing(const std::string& key, int value) {
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, value);
}

// Steps 3 and 4 -----------------------------------------------------------------------------------

// Steps 6 to 9 ------------------------------------------------------------------------------------

void useHandBuiltLevelConf(GameScript& game) {
    GameObject* levels = GameObject::Find("Levels");
    if (!levels) return;
    for (LevelConf* candidate : levels->GetComponentsInChildren<LevelConf>()) {
        if (!candidate->isActiveAndEnabled()) continue;
        game.conf = Ref<LevelConf>(candidate);
        return;
    }
}

bool hasHandBuiltLevel() {
    const GameObject* levels = GameObject::Find("Levels");
    return levels && levels->transform().childCount() > 0;
}

void buildDunmarchLevel(GameScript& game) {
    const std::string& scene = SceneManager::activeSceneName();
    if (contains(scene, "MainMenu")) {
        game.levelPrefix = scene;
        game.levelNum = 0;
        return;
    }
    if (contains(game.levelPrefix, "dmkrand")) {
        game.makeRandLevelDmk();
        return;
    }
    if (contains(game.levelPrefix, "MainMenu") || game.loadLevel || game.saveLevels) return;
    GameScript::readLevelFile(game.levelPrefix + std::to_string(game.levelNum));
}

std::optional<LevelTheme> themeOfPrefix(std::string_view prefix) {
    static constexpr std::array<std::pair<std::string_view, LevelTheme>, 5> kThemes{{
        {"dmkA", LevelTheme::grass},
        {"dmkB", LevelTheme::desert},
        {"dmkrandA", LevelTheme::snow},
        {"dmkrandB", LevelTheme::rock},
        {"dmkrand", LevelTheme::grass},
    }};
    for (const auto& [part, theme] : kThemes)
        if (contains(prefix, part)) return theme;
    return std::nullopt;
}

void readLevelIdentity(GameScript& game) {
    game.levelPrefix = PlayerPrefs::GetString("levelPrefix");
    game.levelNum = PlayerPrefs::GetInt("levelNum");
}

void startDunmarchLevel(GameScript& game) {
    readLevelIdentity(game);
    game.initUnitButtons();
    if (!hasHandBuiltLevel()) buildDunmarchLevel(game);
    if (const std::optional<LevelTheme> theme = themeOfPrefix(game.levelPrefix))
        game.setLevelTheme(*theme);
}

void applyDesignerSwitches(GameScript& game) {
    if (game.saveLevels) {
        game.saveLevels = false;
        GameScript::saveLevelFile();
    }
    if (game.loadLevel) {
        game.loadLevel = false;
        GameScript::readLevelFile(game.loadLevelName);
    }
}

// Steps 12 to 17 ----------------------------------------------------------------------------------

Ref<GameObject> findMainCamera() {
    if (GameObject* camera = GameObject::Find("MainCamera")) return Ref<GameObject>(camera);
    return Ref<GameObject>(GameObject::Find("Main Camera"));
}

void setFieldLimits(GameScript& game) {
    game.zMax = game.conf->zMax;
    game.xMin = -game.conf->xRange;
    game.xMax = game.conf->xRange;
}

void setUpDunmarchField(GameScript& game) {
    game.zMin = 0.0f;
    game.maxShipsPerTeam = 20.0f;
    game.activeUnitType = "infantry";
    game.activeUnitLevel = 1;
    game.timeSinceTap = 0.0f;
    if (GameObject* bases = game.team2Bases.get()) {
        bases->transform().setPosition(Vector3(0.0f, 0.0f, game.zMax));
        const bool wide = game.xMax >= kWideBasesFromXMax;
        game.team1WideBases->SetActive(wide);
        game.team2WideBases->SetActive(wide);
    }
    Transform& guide1 = game.firstWorldGuide1->transform();
    const Vector3 at = guide1.position();
    guide1.setPosition(Vector3(game.xMin - kDmkGuideMargin, at.y, at.z));
    game.firstWorldGuide2->transform().setPosition(
        Vector3(game.xMax + kDmkGuideMargin, at.y, at.z));
    PlayerPrefs::SetInt("unitUnlocked0", 1);
}

void resetMatch(GameScript& game) {
    game.lastAITime = 0.0f;
    game.aiStratId = 0;
    game.levelTime = 0.0f;
    game.AIBlockedLastTime = 1000.0f;
    game.AIBlockedBy = nullptr;
    game.teamWon = 0;
    game.AIScaleFactor = 1.0f;
    game.hasCheckedHint = false;
    game.numHintsShownInLevel = 0;
    game.numAiShipsLaunched = 0;
    game.tutorialStep = 0;
    game.notificationLabel->gameObject().SetActive(false);
    RenderSettings::ambientLight = game.ambientLight;
    game.tutorialNextButton->SetActiveRecursively(false);
    hide(game.tutorialBackdrop);
    setActiveIfSet(game.tutorialBackdrop2, false);
}

// Step 18: a battle level -------------------------------------------------------------------------

void offerUnitUnlock(const GameScript& game) {
    GameObject* prompt = game.unlockUnitPrompt.get();
    if (!prompt || PlayerPrefs::GetInt("shownUnlockPrompt") != 0) return;
    if (PlayerPrefs::GetInt("unlockPoints") != 2 || game.unitUnlocked[1]) return;
    if (game.levelPrefix == "dmkrand") return;
    PlayerPrefs::SetInt("shownUnlockPrompt", 1);
    prompt->SetActive(true);
}

void recordLevelPlayed(GameScript& game) {
    const std::string key = "levelsPlayed" + game.levelPrefix;
    const int played = PlayerPrefs::GetInt(key);
    game.firstTimePlayingLevel = !(PlayerPrefs::HasKey(key) && played >= game.levelNum);
    if (played < game.levelNum) PlayerPrefs::SetInt(key, game.levelNum);
}

void showStyxGuides(const GameScript& game, bool shown) {
    setActiveIfSet(game.styxWorldGuide1, shown);
    game.styxWorldGuide2->SetActive(shown);
}

void showFirstGuides(const GameScript& game, bool shown) {
    game.firstWorldGuide1->SetActive(shown);
    game.firstWorldGuide2->SetActive(shown);
}

void placeWorldGuides(const GameScript& game) {
    const std::string& scene = SceneManager::activeSceneName();
    if (contains(scene, "first")) {
        showFirstGuides(game, true);
        showStyxGuides(game, false);
    } else if (contains(scene, "styx")) {
        showStyxGuides(game, true);
        showFirstGuides(game, false);
    } else if (contains(scene, "sea") || contains(scene, "rand1")) {
        showFirstGuides(game, true);
        moveToX(*game.firstWorldGuide1, game.xMax + kSeaGuideMargin);
        moveToX(*game.firstWorldGuide2, game.xMin - kSeaGuideMargin);
        showStyxGuides(game, false);
    }
}

void startTutorialWhenDue(GameScript& game) {
    const bool forced = PlayerPrefs::GetInt("forceTutorial") == 1;
    if (!game.firstTimePlayingLevel && !forced) return;
    if (game.levelPrefix != "first" && game.levelPrefix != "dmkA") return;
    if (game.levelNum != 1) return;
    PlayerPrefs::SetInt("forceTutorial", 0);
    game.nextTutorialStep();
}

void applyBigHudText() {
    if (!PlayerPrefs::HasKey("BigHudTxt") || PlayerPrefs::GetInt("BigHudTxt") != 1) return;
    GameObject* root = GameObject::Find("UI Root (2D)");
    UIRoot* uiRoot = root ? root->GetComponent<UIRoot>() : nullptr;
    if (uiRoot) uiRoot->maximumHeight = kBigHudMaximumHeight;
}

void startBattleLevel(GameScript& game) {
    readLevelIdentity(game);
    offerUnitUnlock(game);
    recordLevelPlayed(game);
    placeWorldGuides(game);
    startTutorialWhenDue(game);
    moveToX(*game.mainCam, 0.0f);
    applyBigHudText();
    if (GameScript::playing(WhichGame::Dunmarch)) game.updateHintLabelSize();
}

// Step 19: the main menu --------------------------------------------------------------------------

constexpr std::array<const char*, 30> kFirstRunZeroKeys{
    "levelsUnlockedstyx",     "levelsUnlockedsea",      "levelsUnlockedrand",
    "levelsUnlockedW3",       "levelsUnlockedW4",       "levelsUnlockedW5",
    "levelsPlayedfirst",      "levelsPlayedstyx",       "levelsPlayedsea",
    "levelsPlayedW3",         "levelsPlayedW4",         "levelsPlayedW5",
    "levelsUnlockeddmkA",     "levelsUnlockeddmkB",     "levelsUnlockeddmkC",
    "levelsUnlockeddmkD",     "levelsUnlockeddmkrandA", "levelsUnlockeddmkrandB",
    "levelsUnlockeddmkrandC", "levelsUnlockeddmkrandD", "levelsPlayeddmkA",
    "levelsPlayeddmkB",       "levelsPlayeddmkC",       "levelsPlayeddmkD",
    "levelsPlayeddmkrandA",   "levelsPlayeddmkrandB",   "levelsPlayeddmkrandC",
    "levelsPlayeddmkrandD",   "unlockPoints",           "levelSinceFeedbackPrompt",
};

constexpr std::array<const char*, 5> kRecordKeys{"wonInARow", "lostInARow", "restartedInARow",
                                                 "totalWon", "totalLost"};

void countMenuVisit(GameScript& game) {
    const int visits = countStored("timesMainMenuLoaded");
    setActiveIfSet(game.panelInGame, false);
    if (game.moreGamesUi && visits % kMoreGamesEvery == kMoreGamesEvery - 1) game.showMoreGames();
}

void writeFirstRunKeys(GameScript& game) {
    PlayerPrefs::SetInt("levelsUnlockedfirst", 1);
    for (const char* key : kFirstRunZeroKeys)
        PlayerPrefs::SetInt(key, 0);
    PlayerPrefs::SetInt("lastVersionRan", kVersion);
    if (game.useNewDifficulty) return;
    if (GameObject* ask = game.askToSetDifficultyUi.get()) {
        ask->SetActiveRecursively(true);
        game.showedMessage = true;
    }
}

void greetOlderInstallation(GameScript& game) {
    if (PlayerPrefs::HasKey("lastVersionRan")) return;
    PlayerPrefs::SetInt("lastVersionRan", kVersion);
    if (!game.useNewDifficulty) game.startupMessageUi->SetActive(true);
    game.showedMessage = true;
}

void openWorldsAlreadyEarned() {
    const bool farInFirstWorlds = PlayerPrefs::GetInt("levelsUnlockedfirst") > 19 ||
                                  PlayerPrefs::GetInt("levelsUnlockedstyx") > 6;
    if (farInFirstWorlds && PlayerPrefs::GetInt("levelsUnlockedsea") < 1)
        PlayerPrefs::SetInt("levelsUnlockedsea", 1);
    if (PlayerPrefs::GetInt("difBeatensea18") > 0 && PlayerPrefs::GetInt("levelsUnlockedrand") < 1)
        PlayerPrefs::SetInt("levelsUnlockedrand", 1);
}

void writeMissingDefaults() {
    setIntIfMissing("levelsUnlockedsea", 0);
    setIntIfMissing("levelsUnlockedrand", 0);
    setIntIfMissing("music", 1);
    setIntIfMissing("muted", 0);
    setIntIfMissing("worldsUnlocked", 1);
    if (!PlayerPrefs::HasKey("AIScaleFactor")) PlayerPrefs::SetFloat("AIScaleFactor", 0.98f);
    const bool denseTallScreen =
        Screen::dpi() > kBigHudMinimumDpi && Screen::height() > kBigHudMinimumHeight;
    setIntIfMissing("BigHudTxt", denseTallScreen ? 1 : 0);
    if (!PlayerPrefs::HasKey("difficulty")) {
        PlayerPrefs::SetString("difficulty", "Normal (Adaptive)");
        PlayerPrefs::SetString("prevDifficulty", "Normal (Adaptive)");
    }
    if (!PlayerPrefs::HasKey("wonInARow"))
        for (const char* key : kRecordKeys)
            PlayerPrefs::SetInt(key, 0);
    PlayerPrefs::Save();
}

void disableButton(GameObject& button) {
    for (UIButton* control : button.GetComponents<UIButton>())
        control->isEnabled = false;
}

void applyWorldLock(GameObject& button, GameObject& lock, GameObject& panel, bool open) {
    if (open)
        lock.SetActiveRecursively(false);
    else
        disableButton(button);
    panel.SetActiveRecursively(open);
}

void applyWorldLocks(const GameScript& game) {
    const bool dunmarch = GameScript::playing(WhichGame::Dunmarch);
    if (!dunmarch && !GameScript::playing(WhichGame::Saltreign)) return;
    const std::array<const char*, 3> keys =
        dunmarch
            ? std::array{"levelsUnlockeddmkB", "levelsUnlockeddmkrandA", "levelsUnlockeddmkrandB"}
            : std::array{"levelsUnlockedstyx", "levelsUnlockedsea", "levelsUnlockedrand"};
    applyWorldLock(*game.world2Button, *game.lockWorld2, *game.panelWorld2,
                   PlayerPrefs::GetInt(keys[0]) >= 1);
    applyWorldLock(*game.world3Button, *game.lockWorld3, *game.panelWorld3,
                   PlayerPrefs::GetInt(keys[1]) >= 1);
    applyWorldLock(*game.world4Button, *game.lockWorld4, *game.panelWorld4,
                   PlayerPrefs::GetInt(keys[2]) >= 1);
    setActiveIfSet(game.styxWorldGuide1, false);
    setActiveIfSet(game.styxWorldGuide2, false);
    if (dunmarch && PlayerPrefs::GetInt("levelsPlayeddmkA") == 0) hide(game.skirmishButton);
}

void startMainMenu(GameScript& game) {
    countMenuVisit(game);
    GameScript::backButtonAction = BackButtonAction::quit;
    game.levelPrefix = "MainMenu";
    PlayerPrefs::SetString("levelPrefix", "MainMenu");
    PlayerPrefs::SetInt("levelsUnlockedW2", 1);
    if (!PlayerPrefs::HasKey("levelsUnlockedfirst"))
        writeFirstRunKeys(game);
    else
        greetOlderInstallation(game);
    openWorldsAlreadyEarned();
    writeMissingDefaults();
    applyWorldLocks(game);
}

// Steps 21 to 24 ----------------------------------------------------------------------------------

void readDifficulty(GameScript& game) {
    game.difficulty = DifficultyPopup::getDifficultyNum(PlayerPrefs::GetString("difficulty"));
    if (game.useNewDifficulty) return;
    game.AIScaleFactor = game.difficulty != 0 ? PlayerPrefs::GetFloat("AIScaleFactor") : 1.0f;
}

void hidePanels(const GameScript& game) {
    for (const Ref<GameObject>* panel : {&game.panelPause, &game.panelEndLevel, &game.panelHint,
                                         &game.panelPreview, &game.panelFeedback})
        hide(*panel);
    setActiveIfSet(game.confirmButton1, false);
    setActiveIfSet(game.confirmButton2, false);
    setActiveIfSet(game.newUi, false);
    if (!GameScript::playing(WhichGame::Zephra)) hide(game.panelDifficulty);
}

// The clip for this scene; none when a battle scene has no tracks, which keeps the source's own.
std::optional<ClipPtr> musicFor(const GameScript& game) {
    if (PlayerPrefs::GetString("levelPrefix") == "MainMenu") return game.bgMusic1;
    if (game.bgMusic.empty()) return std::nullopt;
    const int level = PlayerPrefs::GetInt("levelNum");
    if (level < 1) return game.bgMusic.front();
    return game.bgMusic[static_cast<std::size_t>(level - 1) % game.bgMusic.size()];
}

void chooseMusic(GameScript& game) {
    game.bgMusicSource = Ref<AudioSource>(game.GetComponent<AudioSource>());
    if (std::optional<ClipPtr> clip = musicFor(game)) game.bgMusicSource->setClip(*clip);
    game.audioMuteChanged();
    game.musicMuteChanged();
}

void sortTransparentOrthographically(const GameScript& game) {
    if (Camera* camera = game.mainCam->GetComponent<Camera>())
        camera->transparencySortMode = TransparencySortMode::Orthographic;
}

}  // namespace

const MessageTable& GameScript::messageTable() {
    static const MessageTable table =
        MessageTable(&Component::messageTable())
            .on<&GameScript::updateEnergyGenRates>("updateEnergyGenRates")
            .on<&GameScript::updateResourceUpgradeButton>("updateResourceUpgradeButton")
            .on<&GameScript::buttonUpgradeResourceStructure>("buttonUpgradeResourceStructure")
            .on<&GameScript::notifyTeamWon>("notifyTeamWon")
            .on<&GameScript::setNewDifficulty>("setNewDifficulty")
            .on<&GameScript::reloadLevel>("reloadLevel")
            .on<&GameScript::loadMainMenu>("loadMainMenu")
            .on<&GameScript::loadSceneLoader>("loadSceneLoader")
            .on<&GameScript::nextTutorialStep>("nextTutorialStep")
            .on<&GameScript::checkShowHint>("checkShowHint")
            .on<&GameScript::updateHintLabelSize>("updateHintLabelSize")
            .on<&GameScript::initUnitButtons>("initUnitButtons")
            .on<&GameScript::pause>("pause")
            .on<&GameScript::unpause>("unpause")
            .on<&GameScript::handleBackButton>("handleBackButton")
            .on<&GameScript::runAI>("runAI")
            .on<&GameScript::updateAiTarget>("updateAiTarget")
            .on<&GameScript::selectUnitsBox>("selectUnitsBox")
            .on<&GameScript::setActiveUnitType>("setActiveUnitType")
            .on<&GameScript::setActiveUnitLevel>("setActiveUnitLevel")
            .on<&GameScript::updateSelectLine>("updateSelectLine")
            .on<&GameScript::zoomIn>("zoomIn")
            .on<&GameScript::zoomOut>("zoomOut")
            .on<&GameScript::zoomInButtonPressed>("zoomInButtonPressed")
            .on<&GameScript::zoomOutButtonPressed>("zoomOutButtonPressed")
            .on<&GameScript::buttonPressed>("buttonPressed")
            .on<&GameScript::makeRandLevel>("makeRandLevel")
            .on<&GameScript::makeRandLevelDmk>("makeRandLevelDmk")
            .on<&GameScript::placeTownsZephra>("placeTownsZephra")
            .on<&GameScript::setLevelTheme>("setLevelTheme")
            .on<&GameScript::addUpgradeFX>("addUpgradeFX")
            .on<&GameScript::playSoundBuildingUpgrade>("playSoundBuildingUpgrade")
            .on<&GameScript::createSplashBigFX>("createSplashBigFX")
            .on<&GameScript::createSplashFX>("createSplashFX")
            .on<&GameScript::godShotHit>("godShotHit")
            .on<&GameScript::audioMuteChanged>("audioMuteChanged")
            .on<&GameScript::musicMuteChanged>("musicMuteChanged")
            .on<&GameScript::showMoreGames>("showMoreGames");
    return table;
}

void GameScript::BroadcastToAll(std::string_view fun, const Value& msg) {
    // A receiver may create objects, which would move the list under the loop.
    const std::vector<GameObject*> roots = World::roots();
    std::vector<Ref<GameObject>> live(roots.begin(), roots.end());
    for (const Ref<GameObject>& root : live) {
        GameObject* object = root.get();
        if (object && !object->destroyRequested())
            ::BroadcastMessage(*object, fun, msg, SendMessageOptions::DontRequireReceiver);
    }
}

void GameScript::Start() {
    s_Game = Ref<GameScript>(this);
    conf = Ref<LevelConf>(sceneObject("_Conf").GetComponent<LevelConf>());
    zoom = 0.0f;
    nextUniqueId = 1;
    startServices();
    useMouseInput = false;
    useHandBuiltLevelConf(*this);
    if (GameScript::playing(WhichGame::Dunmarch))
        startDunmarchLevel(*this);
    else if (contains(SceneManager::activeSceneName(), "rand"))
        makeRandLevel();
    applyDesignerSwitches(*this);

    Time::setTimeScale(1.0f);
    showedMessage = false;
    Input::setSimulateMouseWithTouches(false);
    DEBUG_BUILD = PlayerPrefs::GetInt("debugMode") == 1;
    mainCam = findMainCamera();
    timeSinceSpawn1 = 1.0f;
    timeSinceSpawn2 = 1000.0f;
    energy = {100.0f, 100.0f};
    energyRate = {10.0f, 10.0f};
    if (GameScript::playing(WhichGame::Zephra)) {
        maxShipsPerTeam = 30.0f;
        zMin = -20.0f;
        placeTownsZephra();  // before the level's limits: it lays the towns out on the defaults
    }
    setFieldLimits(*this);
    if (GameScript::playing(WhichGame::Dunmarch)) setUpDunmarchField(*this);
    resetMatch(*this);

    if (conf->levelType != 0)
        startBattleLevel(*this);
    else
        startMainMenu(*this);

    setIntIfMissing("levelSinceFeedbackPrompt", 0);
    readDifficulty(*this);
    hidePanels(*this);
    chooseMusic(*this);
    sortTransparentOrthographically(*this);
    if (GameScript::playing(WhichGame::Dunmarch)) QualityScript::s_qualityNum = 3;
}

void GameScript::OnEnable() {
    const Ref<Component> self(this);
    Gestures::subscribe(self, Gestures::ReleaseHandler([this](Vector2 pos) { Pressed(pos); }));
    Gestures::subscribe(self,
                        Gestures::DragHandler([this](const DragInfo& drag) { dragging(drag); }));
}

void GameScript::OnDisable() {
    Gestures::unsubscribe(*this);
}
