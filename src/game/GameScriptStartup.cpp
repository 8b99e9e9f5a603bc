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
#include "game/SettingKeys.h"
#include "game/StoredCount.h"
#include "game/VariantTable.h"

namespace {

// The version whose start-up this is; older installations lack the key and see a message once.
constexpr int kVersion = 10020;
constexpr int kBigHudMaximumHeight = 480;
// Density and height must both be exceeded, not just met, for the big text to become the default.
constexpr float kBigHudMinimumDpi = 260.0f;
constexpr int kBigHudMinimumHeight = 600;
constexpr float kWideBasesFromXMax = 30.0f;
// How far outside the field's side edges the guides stand, so that they frame the field without
// covering it.
constexpr float kDmkGuideMargin = 2.3f;
constexpr float kSeaGuideMargin = 2.2f;
constexpr int kMoreGamesEvery = 10;

// Returns a reference, so a missing object has to end in an exception here instead of a null that
// the caller would need to test.
GameObject& sceneObject(std::string_view name) {
    GameObject* found = GameObject::Find(name);
    if (!found) throw MissingReferenceError("no active scene object named " + std::string(name));
    return *found;
}

// For references a scene may leave unset; an empty one is skipped without a warning.
void setActiveIfSet(const Ref<GameObject>& object, bool active) {
    if (GameObject* target = object.get()) target->SetActive(active);
}

// Unlike setActiveIfSet this makes no test, so pass only references that the scene has to fill.
void hide(const Ref<GameObject>& object) {
    object->SetActive(false);
}

// Changes x alone. The position is a local copy, so it has to be written back to take effect.
void moveToX(GameObject& object, float x) {
    Vector3 position = object.transform().position();
    position.x = x;
    object.transform().setPosition(position);
}

// Steps 3 and 4 -----------------------------------------------------------------------------------

// Steps 6 to 9 ------------------------------------------------------------------------------------

void useHandBuiltLevelConf(GameScript& game) {
    // The first enabled settings component under "Levels" replaces the one Start took from
    // "_Conf". With no such object, or none enabled, the earlier one stays in force.
    GameObject* levels = GameObject::Find("Levels");
    if (!levels) return;
    for (LevelConf* candidate : levels->GetComponentsInChildren<LevelConf>()) {
        if (!candidate->isActiveAndEnabled()) continue;
        game.conf = Ref<LevelConf>(candidate);
        return;
    }
}

// An empty "Levels" object counts as no hand-built level, so the level is then still generated or
// read from its file.
bool hasHandBuiltLevel() {
    const GameObject* levels = GameObject::Find("Levels");
    return levels && levels->transform().childCount() > 0;
}

void buildDunmarchLevel(GameScript& game) {
    const std::string& scene = SceneManager::activeSceneName();
    // The menu scene overrides whatever identity was stored by the last battle, and number 0 marks
    // that no level is being played. Nothing is built.
    if (contains(scene, "MainMenu")) {
        game.levelPrefix = scene;
        game.levelNum = 0;
        return;
    }
    // Matches by substring, so "dmkrandA" and "dmkrandB" are generated as well as plain "dmkrand".
    if (contains(game.levelPrefix, "dmkrand")) {
        game.makeRandLevelDmk();
        return;
    }
    // With a designer switch set, applyDesignerSwitches does the file work later in Start, so the
    // regular level is not read first.
    if (contains(game.levelPrefix, "MainMenu") || game.loadLevel || game.saveLevels) return;
    // The file name is prefix and number run together: "dmkA" and 7 give "dmkA7".
    GameScript::readLevelFile(game.levelPrefix + std::to_string(game.levelNum));
}

std::optional<LevelTheme> themeOfPrefix(std::string_view prefix) {
    // The first match wins, so the order matters: "dmkrandA" also contains "dmkrand", and with the
    // plain entry placed earlier it would come out as grass and not snow.
    static constexpr std::array<std::pair<std::string_view, LevelTheme>, 5> kThemes{{
        {"dmkA", LevelTheme::grass},
        {"dmkB", LevelTheme::desert},
        {"dmkrandA", LevelTheme::snow},
        {"dmkrandB", LevelTheme::rock},
        {"dmkrand", LevelTheme::grass},
    }};
    for (const auto& [part, theme] : kThemes)
        if (contains(prefix, part)) return theme;
    // A prefix such as "MainMenu" matches nothing, and the caller then leaves the theme alone.
    return std::nullopt;
}

// The identity travels between scenes in the settings, so whoever loads a level must store prefix
// and number before the scene starts.
void readLevelIdentity(GameScript& game) {
    game.levelPrefix = storedString(Setting::levelPrefix);
    game.levelNum = storedInt(Setting::levelNum);
}

// The identity comes first because the builder picks the level by it. The theme comes last because
// in a menu scene the builder replaces the prefix that the theme is chosen from.
void startDunmarchLevel(GameScript& game) {
    readLevelIdentity(game);
    game.initUnitButtons();
    if (!hasHandBuiltLevel()) buildDunmarchLevel(game);
    if (const std::optional<LevelTheme> theme = themeOfPrefix(game.levelPrefix))
        game.setLevelTheme(*theme);
}

// Each switch is cleared before its work is done, so it acts once. With both set, saving comes
// before loading.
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
    // Scenes spell the camera's name in two ways; the one without a space is preferred. With
    // neither present the reference comes back empty.
    if (GameObject* camera = GameObject::Find("MainCamera")) return Ref<GameObject>(camera);
    return Ref<GameObject>(GameObject::Find("Main Camera"));
}

// xRange is half the width, so 45 gives a field from -45 to 45, centred on x = 0. The near limit
// zMin is not part of the level settings; Start takes it from the variant.
void setFieldLimits(GameScript& game) {
    game.zMax = game.conf->zMax;
    game.xMin = -game.conf->xRange;
    game.xMax = game.conf->xRange;
}

// Needs setFieldLimits to have run, since bases and guides are placed by the level's xMin, xMax
// and zMax.
void setUpDunmarchField(GameScript& game) {
    game.activeUnitType = unitKind(0).unitType;  // the first button's kind, lit at start
    game.activeUnitLevel = 1;
    game.timeSinceTap = 0.0f;
    // The far bases sit on the field's far edge. A scene without them also skips the choice of
    // wide bases, so those are touched only where team2Bases exists.
    if (GameObject* bases = game.team2Bases.get()) {
        bases->transform().setPosition(Vector3(0.0f, 0.0f, game.zMax));
        // The bound is inclusive: an xRange of exactly 30 already shows the wide bases for both
        // teams.
        const bool wide = game.xMax >= kWideBasesFromXMax;
        game.team1WideBases->SetActive(wide);
        game.team2WideBases->SetActive(wide);
    }
    // With an xRange of 30 the guides stand at x = -32.3 and 32.3. The second takes its y and z
    // from the first, which keeps the pair level with each other.
    Transform& guide1 = game.firstWorldGuide1->transform();
    const Vector3 at = guide1.position();
    guide1.setPosition(Vector3(game.xMin - kDmkGuideMargin, at.y, at.z));
    game.firstWorldGuide2->transform().setPosition(
        Vector3(game.xMax + kDmkGuideMargin, at.y, at.z));
    // Written at each start, so the first unit is available even in a fresh installation.
    storeInt({Setting::unitUnlocked, "0"}, 1);
}

void resetMatch(GameScript& game) {
    game.lastAITime = 0.0f;
    game.aiStratId = 0;
    game.levelTime = 0.0f;
    game.AIBlockedLastTime = 1000.0f;
    game.AIBlockedBy = nullptr;
    // notifyTeamWon refuses a report while this is not 0, so a match that began without the reset
    // could not be won.
    game.teamWon = 0;
    // Only a starting value. readDifficulty later puts the stored factor here, except under the
    // new difficulty, where 1 stands until setNewDifficulty picks one from its table.
    game.AIScaleFactor = 1.0f;
    game.hasCheckedHint = false;
    game.numHintsShownInLevel = 0;
    game.numAiShipsLaunched = 0;
    // Must come before startBattleLevel, which may begin the tutorial; a reset after that would
    // lose the step.
    game.tutorialStep = 0;
    game.notificationLabel->gameObject().SetActive(false);
    RenderSettings::ambientLight = game.ambientLight;
    game.tutorialNextButton->SetActiveRecursively(false);
    hide(game.tutorialBackdrop);
    setActiveIfSet(game.tutorialBackdrop2, false);
}

// Step 18: a battle level -------------------------------------------------------------------------

void offerUnitUnlock(const GameScript& game) {
    // The offer is made once per installation: the stored flag blocks it for good after the first
    // showing.
    GameObject* prompt = game.unlockUnitPrompt.get();
    if (!prompt || storedInt(Setting::shownUnlockPrompt) != 0) return;
    // The count must be exactly 2, not at least 2, and the second unit must still be locked. Each
    // win outside plain skirmish adds a point in countVictory.
    if (storedInt(Setting::unlockPoints) != 2 || game.unitUnlocked[1]) return;
    // Leaves before the flag is stored, so a skirmish level only postpones the offer.
    if (game.levelPrefix == "dmkrand") return;
    storeInt(Setting::shownUnlockPrompt, 1);
    prompt->SetActive(true);
}

// Keeps the highest level number played for each prefix. With 4 stored, level 5 is a first play
// and raises the record to 5; replaying level 3 is not one and leaves it. The test must use the
// old value, before the record is raised.
void recordLevelPlayed(GameScript& game) {
    const SettingKey key(Setting::levelsPlayed, game.levelPrefix);
    const int played = storedInt(key);
    // A missing key counts as a first play whatever the level number, which a comparison with a
    // default value alone would not ensure.
    game.firstTimePlayingLevel = !(isStored(key) && played >= game.levelNum);
    if (played < game.levelNum) storeInt(key, game.levelNum);
}

void showStyxGuides(const GameScript& game, bool shown) {
    setActiveIfSet(game.styxWorldGuide1, shown);
    game.styxWorldGuide2->SetActive(shown);
}

void showFirstGuides(const GameScript& game, bool shown) {
    game.firstWorldGuide1->SetActive(shown);
    game.firstWorldGuide2->SetActive(shown);
}

// Goes by the scene's name, not the level prefix. A name that matches no branch leaves the guides
// as they already stand, which keeps the positions set by setUpDunmarchField.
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
        // The first guide goes to the right here and the second to the left, the reverse of the
        // Dunmarch layout. An xMax of 40 puts them at 42.2 and -42.2.
        moveToX(*game.firstWorldGuide1, game.xMax + kSeaGuideMargin);
        moveToX(*game.firstWorldGuide2, game.xMin - kSeaGuideMargin);
        showStyxGuides(game, false);
    }
}

// Relies on recordLevelPlayed having just set firstTimePlayingLevel. A forced tutorial ignores
// that flag but still needs level 1 of "first" or "dmkA".
void startTutorialWhenDue(GameScript& game) {
    const bool forced = storedInt(Setting::forceTutorial) == 1;
    if (!game.firstTimePlayingLevel && !forced) return;
    if (game.levelPrefix != "first" && game.levelPrefix != "dmkA") return;
    if (game.levelNum != 1) return;
    // Cleared only once the level fits, so a request made earlier waits through other levels and
    // is then used up by one run.
    storeInt(Setting::forceTutorial, 0);
    game.nextTutorialStep();
}

// The setting must be exactly 1. A scene without the named root, or a root without the component,
// keeps its normal text size.
void applyBigHudText() {
    if (storedInt(Setting::BigHudTxt) != 1) return;
    GameObject* root = GameObject::Find("UI Root (2D)");
    UIRoot* uiRoot = root ? root->GetComponent<UIRoot>() : nullptr;
    if (uiRoot) uiRoot->maximumHeight = kBigHudMaximumHeight;
}

void startBattleLevel(GameScript& game) {
    // The back key of the menu that led here must not close the game from the battle; the
    // difficulty choice, where a level has one, changes this again.
    GameScript::backButtonAction = BackButtonAction::pause;
    // Order matters from here on: the unlock offer and the play record go by the prefix and number
    // read here, and the tutorial by the first-play flag that the record sets.
    readLevelIdentity(game);
    offerUnitUnlock(game);
    recordLevelPlayed(game);
    placeWorldGuides(game);
    startTutorialWhenDue(game);
    // The field is symmetric about x = 0, so this centres the camera across it.
    moveToX(*game.mainCam, 0.0f);
    applyBigHudText();
    if (GameScript::playing(WhichGame::Dunmarch)) game.updateHintLabelSize();
}

// Step 19: the main menu --------------------------------------------------------------------------

// What a first run writes down as closed and not played yet ("first" opens at once).
constexpr std::array<std::string_view, 14> kFirstRunClosedWorlds{
    "styx", "sea",  "rand", "W3",       "W4",       "W5",       "dmkA",
    "dmkB", "dmkC", "dmkD", "dmkrandA", "dmkrandB", "dmkrandC", "dmkrandD",
};
// "first" belongs in this list although it is open from the start: it has not been played yet.
constexpr std::array<std::string_view, 14> kFirstRunUnplayedWorlds{
    "first", "styx", "sea",  "W3",       "W4",       "W5",       "dmkA",
    "dmkB",  "dmkC", "dmkD", "dmkrandA", "dmkrandB", "dmkrandC", "dmkrandD",
};

constexpr std::array kRecordKeys{Setting::wonInARow, Setting::lostInARow, Setting::restartedInARow,
                                 Setting::totalWon, Setting::totalLost};

void countMenuVisit(GameScript& game) {
    const int visits = countStored(Setting::timesMainMenuLoaded);
    setActiveIfSet(game.panelInGame, false);
    // Remainder 9 of 10 triggers it, so counts of 9, 19 and 29 show the panel, and the very first
    // visits do not.
    if (game.moreGamesUi && visits % kMoreGamesEvery == kMoreGamesEvery - 1) game.showMoreGames();
}

void writeFirstRunKeys(GameScript& game) {
    // This key doubles as the mark of a finished first run: startMainMenu tests for its presence,
    // so the zeros below are not written over real progress on the next visit.
    storeInt({Setting::levelsUnlocked, "first"}, 1);
    for (std::string_view world : kFirstRunClosedWorlds)
        storeInt({Setting::levelsUnlocked, world}, 0);
    for (std::string_view world : kFirstRunUnplayedWorlds)
        storeInt({Setting::levelsPlayed, world}, 0);
    storeInt(Setting::unlockPoints, 0);
    storeInt(Setting::levelSinceFeedbackPrompt, 0);
    // Stored here as well, so a new installation is not greeted as an older one at its second menu
    // visit.
    storeInt(Setting::lastVersionRan, kVersion);
    if (game.useNewDifficulty) return;
    // The flag is set only if the question really appears, so a scene without that panel does not
    // claim to have shown a message.
    if (GameObject* ask = game.askToSetDifficultyUi.get()) {
        ask->SetActiveRecursively(true);
        game.showedMessage = true;
    }
}

void greetOlderInstallation(GameScript& game) {
    // Reached only when the first-run keys exist. A missing version then means an installation
    // from before it was recorded, and storing it below keeps this from repeating.
    if (isStored(Setting::lastVersionRan)) return;
    storeInt(Setting::lastVersionRan, kVersion);
    if (!game.useNewDifficulty) game.startupMessageUi->SetActive(true);
    game.showedMessage = true;
}

// The stored value is the highest open level, not a yes or no: beating level 4 of a world stores
// 5. Below 1 the world is closed.
int levelsUnlocked(std::string_view world) {
    return storedInt({Setting::levelsUnlocked, world});
}

// Derives open worlds from progress already on record, for players who got that far without the
// win itself opening them. It writes only where the value is below 1, so a world with higher
// progress is not set back.
void openWorldsAlreadyEarned() {
    const bool farInFirstWorlds = levelsUnlocked("first") > 19 || levelsUnlocked("styx") > 6;
    if (farInFirstWorlds && levelsUnlocked("sea") < 1)
        storeInt({Setting::levelsUnlocked, "sea"}, 1);
    // The key is prefix and level number joined, as recordDifficultyBeaten writes it; above 0
    // means level 18 of "sea" was beaten.
    if (storedInt({Setting::difBeaten, "sea18"}) > 0 && levelsUnlocked("rand") < 1)
        storeInt({Setting::levelsUnlocked, "rand"}, 1);
}

void writeMissingDefaults() {
    storeMissingDefault({Setting::levelsUnlocked, "sea"});
    storeMissingDefault({Setting::levelsUnlocked, "rand"});
    storeMissingDefault(Setting::music);
    storeMissingDefault(Setting::muted);
    storeMissingDefault(Setting::worldsUnlocked);
    // Decided once from the screen and then left alone, so a later choice by the player stands. A
    // screen of 300 dpi and 1080 high gets 1; at 300 dpi and 600 high it gets 0.
    if (!isStored(Setting::BigHudTxt)) {
        const bool denseTallScreen =
            Screen::dpi() > kBigHudMinimumDpi && Screen::height() > kBigHudMinimumHeight;
        storeInt(Setting::BigHudTxt, denseTallScreen ? 1 : 0);
    }
    DifficultyPopup::storeFirstRunDifficulty();
    // One key stands for the whole group: if the win streak is missing, all five records start
    // again from 0, and if it is present none is touched.
    if (!isStored(Setting::wonInARow))
        for (Setting key : kRecordKeys)
            storeInt(key, 0);
    // A single save at the end covers the writes made earlier in the menu's start-up too.
    saveSettings();
}

// Goes through every button component, since an object may carry several and one left enabled
// would still react. The object itself stays visible.
void disableButton(GameObject& button) {
    for (UIButton* control : button.GetComponents<UIButton>())
        control->isEnabled = false;
}

// An open world loses its lock picture and shows its panel. A closed one has its button disabled
// and its panel hidden, while the lock stays as the scene set it, so the scene should start with
// locks showing.
void applyWorldLock(GameObject& button, GameObject& lock, GameObject& panel, bool open) {
    if (open)
        lock.SetActiveRecursively(false);
    else
        disableButton(button);
    panel.SetActiveRecursively(open);
}

void applyWorldLocks(const GameScript& game) {
    const std::array<const char*, 3>& worlds = thisVariant().lockedWorlds;
    // An empty first entry means the variant locks no worlds. The guides and the skirmish button
    // below are then left alone as well.
    if (!worlds.front()) return;
    // The list starts at the second world, so entry 0 belongs to world2Button. Any value from 1 up
    // counts as open.
    applyWorldLock(*game.world2Button, *game.lockWorld2, *game.panelWorld2,
                   levelsUnlocked(worlds[0]) >= 1);
    applyWorldLock(*game.world3Button, *game.lockWorld3, *game.panelWorld3,
                   levelsUnlocked(worlds[1]) >= 1);
    applyWorldLock(*game.world4Button, *game.lockWorld4, *game.panelWorld4,
                   levelsUnlocked(worlds[2]) >= 1);
    setActiveIfSet(game.styxWorldGuide1, false);
    setActiveIfSet(game.styxWorldGuide2, false);
    // Playing level 1 of "dmkA" is enough to bring the button back, won or not, because
    // recordLevelPlayed stores the number as the level starts.
    if (GameScript::playing(WhichGame::Dunmarch) && storedInt({Setting::levelsPlayed, "dmkA"}) == 0)
        hide(game.skirmishButton);
}

void startMainMenu(GameScript& game) {
    countMenuVisit(game);
    GameScript::backButtonAction = BackButtonAction::quit;
    game.levelPrefix = "MainMenu";
    // Stored as well as set on the manager, because musicFor decides by the stored prefix.
    storeString(Setting::levelPrefix, "MainMenu");
    storeInt({Setting::levelsUnlocked, "W2"}, 1);
    if (!isStored({Setting::levelsUnlocked, "first"}))
        writeFirstRunKeys(game);
    else
        greetOlderInstallation(game);
    // Has to precede applyWorldLocks, so that a world opened here is already usable on this visit.
    openWorldsAlreadyEarned();
    writeMissingDefaults();
    applyWorldLocks(game);
}

// Steps 21 to 24 ----------------------------------------------------------------------------------

void readDifficulty(GameScript& game) {
    // Runs after the menu's start-up, which may have just stored a first difficulty, and after
    // resetMatch, which would otherwise overwrite the factor read below.
    game.difficulty = DifficultyPopup::getDifficultyNum(storedString(Setting::difficulty));
    if (game.useNewDifficulty) return;
    // Difficulty 0 means none was chosen: the factor is a neutral 1, and updateAIScaleFactor
    // leaves the stored one alone.
    game.AIScaleFactor = game.difficulty != 0 ? storedFloat(Setting::AIScaleFactor) : 1.0f;
}

void hidePanels(const GameScript& game) {
    // Runs after the battle or menu start-up, so a panel from this list shown there would vanish
    // again. The two start-up messages are not in it and stay up.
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
    // The menu is recognised by the stored prefix, so its track is chosen before the battle list
    // is even looked at.
    if (storedString(Setting::levelPrefix) == "MainMenu") return game.bgMusic1;
    if (game.bgMusic.empty()) return std::nullopt;
    const int level = storedInt(Setting::levelNum);
    // Without this, level 0 would give -1, which turns into a huge unsigned index below.
    if (level < 1) return game.bgMusic.front();
    // Tracks repeat once the levels outnumber them: with 4 tracks, level 6 gives 5 % 4 = 1, the
    // second track.
    return game.bgMusic[static_cast<std::size_t>(level - 1) % game.bgMusic.size()];
}

// A scene without a music source still starts, and its mute setting still applies.
void chooseMusic(GameScript& game) {
    game.bgMusicSource = Ref<AudioSource>(game.GetComponent<AudioSource>());
    const std::optional<ClipPtr> clip = musicFor(game);
    // The clip is put in place before the mute settings are applied, so those act on the source as
    // it will play.
    if (clip && game.bgMusicSource) game.bgMusicSource->setClip(*clip);
    game.audioMuteChanged();
    game.musicMuteChanged();
}

// Orders see-through objects by depth along the view direction instead of distance to the camera,
// which avoids order changes towards the screen's edges. A camera object without the component is
// skipped.
void sortTransparentOrthographically(const GameScript& game) {
    if (Camera* camera = game.mainCam->GetComponent<Camera>())
        camera->transparencySortMode = TransparencySortMode::Orthographic;
}

}  // namespace

// Built once, on the first call, on top of the base component's table, so messages handled there
// still arrive. Senders use the strings, so a renamed method must keep its string here or its
// senders must change with it, and a new method needs an entry before a message can reach it.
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
            .on<&GameScript::nextTutorialStepButtonPressed>("nextTutorialStepButtonPressed")
            .on<&GameScript::checkShowHint>("checkShowHint")
            .on<&GameScript::updateHintLabelSize>("updateHintLabelSize")
            .on<&GameScript::initUnitButtons>("initUnitButtons")
            .on<&GameScript::confirmDialogYes>("confirmDialogYes")
            .on<&GameScript::confirmDialogNo>("confirmDialogNo")
            .on<&GameScript::unlockUnit>("unlockUnit")
            .on<&GameScript::unlockUnitConfirmed>("unlockUnitConfirmed")
            .on<&GameScript::showHideUnitButtons>("showHideUnitButtons")
            .on<&GameScript::pause>("pause")
            .on<&GameScript::unpause>("unpause")
            .on<&GameScript::handleBackButton>("handleBackButton")
            .on<&GameScript::showHelpPanel>("showHelpPanel")
            .on<&GameScript::hideHelpPanel>("hideHelpPanel")
            .on<&GameScript::helpPanelDonePressed>("helpPanelDonePressed")
            .on<&GameScript::showHelpBasics>("showHelpBasics")
            .on<&GameScript::showHelpAdvanced>("showHelpAdvanced")
            .on<&GameScript::showHelpUnits>("showHelpUnits")
            .on<&GameScript::showSkirmishModeFrontEndUi>("showSkirmishModeFrontEndUi")
            .on<&GameScript::hideSkirmishModeFrontEndUi>("hideSkirmishModeFrontEndUi")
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
    // Held as references, not plain pointers, because a receiver may also destroy a root that is
    // still waiting its turn.
    std::vector<Ref<GameObject>> live(roots.begin(), roots.end());
    for (const Ref<GameObject>& root : live) {
        GameObject* object = root.get();
        // Skips roots that are already gone and those marked for destruction but not yet removed.
        if (object && !object->destroyRequested())
            ::BroadcastMessage(*object, fun, msg, SendMessageOptions::DontRequireReceiver);
    }
}

// Runs in a fixed order: settings component, level, clock and resources, field limits, match
// reset, then battle or menu, and finally difficulty, panels and music. Later steps read what
// earlier ones set, so moving one means checking what it reads.
void GameScript::Start() {
    s_Game = Ref<GameScript>(this);
    // The fallback settings; a hand-built level may replace them a few lines below. A scene
    // without an active "_Conf" stops the start-up with an exception.
    conf = Ref<LevelConf>(sceneObject("_Conf").GetComponent<LevelConf>());
    zoom = 0.0f;
    nextUniqueId = 1;
    startServices();
    useMouseInput = false;
    // Must precede the building of the level and anything that reads conf for limits or level
    // type.
    useHandBuiltLevelConf(*this);
    if (GameScript::playing(WhichGame::Dunmarch))
        startDunmarchLevel(*this);
    else if (contains(SceneManager::activeSceneName(), "rand"))
        makeRandLevel();
    applyDesignerSwitches(*this);

    // loadMainMenu leaves the clock at 0 while the loading scene takes over, so the next level has
    // to set it running itself.
    Time::setTimeScale(1.0f);
    showedMessage = false;
    Input::setSimulateMouseWithTouches(false);
    DEBUG_BUILD = storedInt(Setting::debugMode) == 1;
    mainCam = findMainCamera();
    timeSinceSpawn1 = 1.0f;
    timeSinceSpawn2 = 1000.0f;
    energy = {100.0f, 100.0f};
    energyRate = {10.0f, 10.0f};
    maxShipsPerTeam = thisVariant().maxShipsPerTeam;
    zMin = thisVariant().zMin;
    // Before the level's limits: the towns are laid out on the defaults.
    if (GameScript::playing(WhichGame::Zephra)) placeTownsZephra();
    // Taken after the level has been built or read, so the limits are those of the settings
    // finally in force.
    setFieldLimits(*this);
    if (GameScript::playing(WhichGame::Dunmarch)) setUpDunmarchField(*this);
    resetMatch(*this);

    // Level type 0 stands for the main menu; any other value starts a battle.
    if (conf->levelType != 0)
        startBattleLevel(*this);
    else
        startMainMenu(*this);

    storeMissingDefault(Setting::levelSinceFeedbackPrompt);
    // These steps are shared by battle and menu.
    readDifficulty(*this);
    hidePanels(*this);
    chooseMusic(*this);
    sortTransparentOrthographically(*this);
    if (GameScript::playing(WhichGame::Dunmarch)) QualityScript::s_qualityNum = 3;
    // Last, after the clock was set running: the upgrade screen stops it again.
    if (GameScript::playing(WhichGame::Zephra)) startWave();
}

void GameScript::OnEnable() {
    // Passed along with each handler to name the owner, which is how OnDisable can drop both
    // subscriptions with one call.
    const Ref<Component> self(this);
    Gestures::subscribe(self, Gestures::ReleaseHandler([this](Vector2 pos) { Pressed(pos); }));
    Gestures::subscribe(self,
                        Gestures::DragHandler([this](const DragInfo& drag) { dragging(drag); }));
}

void GameScript::OnDisable() {
    // Pairs with OnEnable: without it a disabled manager would still be subscribed, and enabling
    // it again would add the handlers a second time.
    Gestures::unsubscribe(*this);
}
