// The game manager: one per scene, reached by every other component through s_Game. It owns the
// match state, the build-wide settings, the Dunmarch unit catalogue and the scene's panels,
// labels, buttons, templates and clips.
//
// Sections, with the files that define their operations; the unlisted ones hold fields only:
//   [statics]      build-wide settings and the values that survive a scene change
//                  BroadcastToAll                               game/GameScriptStartup.cpp
//   [settings]     per-scene switches set by the scene builder
//   [match]        the state of the running match
//   [catalogue]    the Dunmarch launch catalogue                game/GameScript.cpp
//   [kept]         state read and written by the input, AI and wave code
//   [references]   scene objects, widgets, templates and clips; the manager never creates them
//   [store]        title and store data for the promotion services
//   [lifecycle]    start-up and input subscriptions             game/GameScriptStartup.cpp
//                  the frame loop                               game/GameScriptFrame.cpp
//                  the push between overlapping units           units/FieldUnits.cpp
//   [economy]      energy and producer upgrades                 game/GameScriptEconomy.cpp
//   [outcome]      match end, progress, scene changes           game/GameScriptOutcome.cpp
//                  the end of a Zephra wave                     waves/WaveOutcome.cpp
//                  removeAllShips                               units/FieldUnits.cpp
//   [tutorial]     the tutorial and the unit bar's fold          game/GameScriptTutorial.cpp
//   [hints]        hints and the yes/no dialog                  game/GameScriptHints.cpp
//   [unlocking]    unit unlocking                               game/GameScriptUnlock.cpp
//                  initUnitButtons                              input/ButtonSelectUnit.cpp
//   [pause]        pause, game speed and the back button        game/GameScriptPause.cpp
//   [help]         the help screens                             game/GameScriptHelp.cpp
//   [front end]    the menu's skirmish screen                   ui/MenuButtons.cpp
//   [spawning]     launches and where they go                   ai/Spawning.cpp
//   [ai]           the computer opponent                        ai/StrategicAi.cpp
//   [input]        taps and drags                               input/TapInput.cpp
//                  the camera                                   input/BattleCamera.cpp
//                  selection and orders                         input/UnitSelection.cpp
//                  colourUnitButtons                            input/ButtonSelectUnit.cpp
//   [levels]       random levels                                levels/RandomLevels.cpp
//                  ground themes, setLevelTheme                 levels/LevelThemes.cpp
//                  the level file                               levels/LevelFiles.cpp
//                  Zephra's town row, placeTownsZephra          waves/TownRow.cpp
//   [vectors]      helpers the unit code steers by              input/VectorHelpers.cpp
//   [strike]       the god shot                                 weapons/GodShot.cpp
//                  its charge                                   waves/GameZephra.cpp
//   [waves]        Zephra's wave start                          waves/GameZephra.cpp
//   [effects]      effects, sounds and notifications            ui/Effects.cpp
//                  paidText                                     game/GameScript.cpp
//   [services]     cross-promotion                              services/MoreGames.cpp
//                  the feedback and share prompts               services/Prompts.cpp
//                  store data, advertising and title            services/ServiceSetup.cpp
//                  the build report                             services/BuildReport.cpp
//   [dump]         the fields the state dump shows              game/GameScriptDump.cpp
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "engine/Object.h"
#include "game/GameTypes.h"
#include "game/UnitCatalogue.h"

class AudioClip;
class AudioSource;
class ButtonSelectUnit;
class GameObject;
class GameShip;
class LevelConf;
class ObjectList;
class Prefab;
class ShipController;
class Transform;
class UILabel;
class UIRoot;
class UISprite;
class UpgradeButton;
class VectorLine;
struct DragInfo;
enum class Setting;

using ClipPtr = std::shared_ptr<const AudioClip>;

class GameScript : public Component {
  public:
    static constexpr int kUnitCount = kUnitKinds;  // ids 0-5 the basic units, 6-11 their heroes

    // [statics]
    static inline Ref<GameScript> s_Game;  // the manager of the current scene; may be null
    static inline bool releaseBuild = true;
    static inline BuildForStore buildForStore = BuildForStore::plovan;
    // The pointer is a mouse: the right-button box selection is on. Cleared by the start-up, then
    // taken from the input every frame.
    static inline bool useMouseInput = true;
    static inline bool DEBUG_BUILD = false;  // developer keys
    static inline WhichGame whichGame = WhichGame::Saltreign;
    static bool playing(WhichGame variant) { return whichGame == variant; }
    static inline BackButtonAction backButtonAction = BackButtonAction::quit;
    static inline float timeSinceAdShown = 1000000.0f;  // seconds since the last advertisement

    // Sends `fun` to every root object of the scene and all its descendants; no receiver needed.
    static void BroadcastToAll(std::string_view fun, const Value& msg = {});

    // [settings]
    bool adsEnabled = true;
    bool freeVersion = true;
    bool adTestMode = false;
    bool testAds = false;
    bool sharingEnabled = false;
    bool useNewDifficulty = true;  // per-level difficulty; false: the older adaptive model
    int maxTeams = 2;              // teams whose resources grow
    bool saveLevels = false;       // designer switch: write the scene's levels to the level file
    bool loadLevel = false;        // designer switch: read loadLevelName from the level file
    std::string loadLevelName;
    Color ambientLight = Color(0.4f, 0.4f, 0.45f, 1.0f);
    ClipPtr bgMusic1;              // main-menu music
    std::vector<ClipPtr> bgMusic;  // battle music, chosen by level number

    // [match]
    Ref<LevelConf> conf;
    std::string levelPrefix;  // campaign of the level: "first", "dmkA", "rand", "MainMenu", ...
    int levelNum = 0;         // 0 in the main menu and in skirmish
    bool firstTimePlayingLevel = false;
    float levelTime = 0.0f;  // scaled seconds since the level began
    int teamWon = 0;         // 0 while the match runs, else the winning team
    std::string endMessage;
    int difficulty = 0;  // older difficulty number, 0..5
    float AIScaleFactor = 1.0f;
    std::array<float, 2> energy{100.0f, 100.0f};  // by team - 1
    std::array<float, 2> energyRate{10.0f, 10.0f};
    float godShots = 0.0f;
    float maxShipsPerTeam = 18.0f;
    float xMin = -20.0f;
    float xMax = 20.0f;
    float zMin = 1.5f;
    float zMax = 70.0f;
    int tutorialStep = 0;  // 0: no tutorial runs
    float timeUntilNextTutorialStep = 0.0f;
    float lastNextButtonPress = -1.0f;  // real time the next button last advanced the tutorial
    int numHintsShownInLevel = 0;
    bool hasCheckedHint = false;
    float timeScaleBeforeHint = 1.0f;
    std::string confirmDialogYesFunc;
    int unitBeingUnlocked = 0;
    std::optional<float> farClipBeforeHelp;  // the menu camera's own, while the help hides it
    bool showedMessage = false;  // a start-up message was shown: the frame loop stops time once
    bool firstUpdate = true;
    float timeSincePeriodicUpdatesTasks = 0.0f;
    float soundsPlayedRolling = 0.0f;
    float timeSincePause = 0.0f;
    int camMovedFramesAgo = 0;
    float timeUntilHideNotifitcationLabel = 1000000000.0f;
    float timeSinceCombatVoice = 1000.0f;
    float timeSinceCannonSfx = 1000.0f;
    bool isMuted = false;
    int nextUniqueId = 1;
    LevelTheme levelTheme = LevelTheme::grass;
    Ref<ShipController> gameWinUnit;  // the structure whose capture ended the match

    // [catalogue] starts from the rows of game/UnitCatalogue.h
    std::array<std::string, kUnitCount> unitNames = catalogueNames();
    std::array<int, kUnitCount> unitCosts = catalogueCosts();
    std::array<int, kUnitCount> unitUnlockCosts = catalogueUnlockCosts();
    std::array<bool, kUnitCount> unitUnlocked{true, true, true, true, true, true,
                                              true, true, true, true, true, true};
    float heroCostFactor = kHeroCostFactor;
    std::string activeUnitType;  // the kind the player launches next
    int activeUnitLevel = 1;
    // The price shown and charged for unit `id`: heroes cost heroCostFactor times their base.
    float unitPrice(int id) const;

    // [kept]
    float timeSinceSpawn1 = 1.0f;
    float timeSinceSpawn2 = 1000.0f;
    float timeSinceTap = 0.0f;
    float lastAITime = 0.0f;
    int aiStratId = 0;
    int numAiShipsLaunched = 0;
    Ref<GameObject> AIBlockedBy;
    float AIBlockedLastTime = 1000.0f;
    Ref<ShipController> aiTarget;
    Ref<ShipController> targetBehindFronLineAI;
    bool finalEnemySent = false;
    int waveStructuresHeld = 0;  // Zephra: the most structures the player held at once this wave
    bool cancelTap = false;
    bool dragStarted = false;
    float totalDragDist = 0.0f;
    int prevTouchCount = 0;
    Vector3 dragStartPos{0.0f};
    Vector3 dragEndPos{0.0f};
    Vector2 dragStartPos2d{0.0f};
    Vector2 dragEndPos2d{0.0f};
    Ref<VectorLine> selectLine;
    std::vector<Ref<ShipController>> selectedUnits;
    int lastTapSeq = 0;
    int tapSeqLen = 0;
    int lastTapSeq2 = 0;
    int tapSeqLen2 = 0;
    bool inSettingsPanel = false;
    float zoom = 0.0f;
    Ref<GameObject> groundIndicator;
    float groundIndicatorTimeout = 0.0f;
    Ref<UpgradeButton> selectedUpgradeButton;

    // [references] Optional ones (tested before use): tutorialBackdrop2, newUi, confirmButton1,
    // unlockUnitPrompt, moreGamesUi, team2Bases, styxWorldGuide1, labelEndLevelMessage2,
    // panelInGame. Every other reference is the scene's configuration.
    Ref<GameObject> mainCam;
    const Prefab* ShipPrefab1 = nullptr;
    const Prefab* ShipPrefabBig1 = nullptr;
    const Prefab* EnemyPrefab1 = nullptr;
    const Prefab* EnemyPrefabBig1 = nullptr;
    const Prefab* LaunchIndicator = nullptr;
    const Prefab* LaunchIndicator2 = nullptr;
    const Prefab* SpawnShipFX = nullptr;
    const Prefab* UpgradeFX = nullptr;
    const Prefab* destroyedFX = nullptr;
    const Prefab* buildingDestroyedFX = nullptr;
    const Prefab* splashFX = nullptr;
    const Prefab* splashBigFX = nullptr;
    const Prefab* healthLabelPrefab = nullptr;
    const Prefab* hudPrefab = nullptr;
    const Prefab* uiLevelBeatenPrefab = nullptr;

    Ref<GameObject> panelPause, panelEndLevel, panelHint, panelPreview, panelDifficulty,
        panelFeedback, panelInGame;
    Ref<GameObject> askToSetDifficultyUi, startupMessageUi;
    Ref<UIRoot> uiRoot2d;
    Ref<UILabel> hintLabel, hintLabelInGame, labelEndLevelMessage, labelEndLevelMessage2,
        resourceLabel, resourceLabel2, notificationLabel;
    Ref<GameObject> hintButton, confirmButton1, confirmButton2, nextLevelButton, pauseButton,
        fastForwardButton, tutorialNextButton, world2Button, world3Button, world4Button;
    std::vector<Ref<ButtonSelectUnit>> unitButtons;  // twelve in Dunmarch, else empty
    Ref<GameObject> mainMenuNode, worldSelectNode, lockWorld2, lockWorld3, lockWorld4, panelWorld2,
        panelWorld3, panelWorld4, skirmishButton, skirmishModeFrontEndUi, moreGamesUi;
    Ref<GameObject> helpPanel, helpPanelMain, helpPanelBasics, helpPanelAdvanced, helpPanelUnits,
        unlockUnitPrompt;
    Ref<GameObject> tutorialBackdrop, tutorialBackdrop2, firstWorldGuide1, firstWorldGuide2,
        styxWorldGuide1, styxWorldGuide2;
    Ref<GameObject> newUi, buttonCancel, unitButtonsPanel, unitPanelButtonIcon, uiPanel;
    Ref<UISprite> resourceUpgradeIcon;
    Ref<GameObject> team2Bases, team1WideBases, team2WideBases, randLevelParent;
    std::vector<Ref<GameObject>> themeParents;  // by LevelTheme
    ClipPtr audioCannon1, audioCannon2, audioShipDestroyed, audioShipDestroyed2,
        audioShipDestroyed3, audioCombat, audioCombat2, audioCaptured, audioBuildingDestroyed,
        audioSpawnShip, audioSpawnShip2, audioBuildingUpgrade, audioWin, audioWin2, audioLose,
        audioStart, audioGameEnded;
    Ref<AudioSource> bgMusicSource;  // the sound source on the manager's own object

    // [store]
    std::string currentGameTitleBase, currentGameSimpleTitleBase, currentGameShortDescription,
        currentGameUrl, analyticsKey, reviewUrl, adsGameId, privacyUrl;

    // [lifecycle]
    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;      // guards UpdateSafe
    void LateUpdate() override;  // developer keys
    void UpdateSafe();           // the frame body
    // The frame's push that keeps units from standing inside each other.
    static void pushOverlappingUnits(float dt);

    // [economy]
    void updateEnergyGenRates();
    void updateResourceUpgradeButton();      // lit when the cheapest upgrade is strictly affordable
    void addEnergy(float amount, int team);  // team 1 or 2; no cap here
    // The cheapest upgrade open to the player: 200 with a level-1 producer, 500 with a level-2
    // one, else 0.
    float minCostToUpgradeResource() const;
    void buttonUpgradeResourceStructure();
    void upgradeBestResource();
    int numShipsOnTeam(int team) const;  // living mobile units

    // [outcome]
    void notifyTeamWon(int team);  // the first decision of a match stands
    // Records the win, opens levels and worlds; the unlock message or "".
    std::string checkUnlockLevel();
    void updateAIScaleFactor();  // the older adaptive difficulty's nudge
    void setNewDifficulty(int dif);
    void reloadLevel();  // restart the current scene
    void loadMainMenu();
    void loadSceneLoader();   // the loading scene, unless a feedback or share prompt is due
    void removeAllShips();    // every mobile unit leaves the field
    void checkWaveOutcome();  // Zephra: decides the wave once it is cleared or the towns fall
    void finishWonWave();     // Zephra: the victory line, and the next wave's number stored

    // [tutorial]
    void nextTutorialStep();
    // The next button: advances only a step that waits for it, one press per quarter second.
    void nextTutorialStepButtonPressed();
    bool waitsForNextButton() const;  // the current step is one the next button ends
    void showHideUnitButtons();       // folds or unfolds the unit bar

    // [hints] A hint stops the clock until its close button resumes through unpause.
    // Shows `message` once ever per key; Setting::force shows it every time.
    void showHint(Setting shownKey, const std::string& message);
    // Opens the hint panel over a stopped clock; the callers decide what to remember.
    void openHintPanel(const std::string& message);
    void checkShowHint();        // the level's three hints, on its first play only
    void updateHintLabelSize();  // narrows the panel on small screens
    // Asks yes or no; yes runs the manager's operation named `yesFunc` on the next frame.
    void showConfirmDialog(const std::string& message, const std::string& yesFunc);
    void confirmDialogYes();
    void confirmDialogNo();

    // [unlocking]
    void unlockUnit(int unitId);  // offers to spend unlock points on a locked unit
    void unlockUnitConfirmed();   // pays and unlocks, once per question
    void loadUnitUnlocks();       // unitUnlocked from the store; all open in a skirmish
    void initUnitButtons();       // unlock flags, prices and locks of the twelve buttons

    // [pause]
    void pause();
    void unpause();  // back to timeScaleBeforeHint, then forgets it
    void handleBackButton();
    // Flies the menu camera ("Main Camera") to `node`, a menu place; nothing outside the menu.
    static void flyMenuCamera(Transform* node);

    // [help] The main page of the help comes back with every opening; in the main menu the 3-D
    // scene behind it is clipped away while it is open.
    void showHelpPanel();
    void hideHelpPanel();         // the camera's own far clip back; back pauses or quits
    void helpPanelDonePressed();  // a topic page back to the main page, else closed
    void showHelpBasics();
    void showHelpAdvanced();
    void showHelpUnits();

    // [front end]
    void showSkirmishModeFrontEndUi();
    void hideSkirmishModeFrontEndUi();

    // [spawning]
    void spawnShip(Vector3 pos);  // the player's launch
    void spawnShip2(float spawnX, float spawnZ);
    void spawnShipEnemyZephra(float spawnX, float spawnZ);
    float findSpawnZForPos(Vector3 pos) const;  // the launch depth for a tapped point
    static float roundToMultiple(float n, float mult);
    // Whether a Zephra placement may go at `pos`; sells an own unit found there.
    bool canSpawnAtPosZephra(Vector3 pos);
    // What a Zephra placement of `kind` costs; none for "attack" and unknown kinds.
    static std::optional<float> zephraPlacementCost(std::string_view kind);
    // What the player's next Dunmarch launch (activeUnitType at activeUnitLevel) costs; none for
    // a kind the catalogue lacks.
    std::optional<int> dunmarchLaunchCost() const;
    void addLaunchIndicator(float spawnX);
    void addLaunchIndicator2(float spawnX);
    void addSpawnShipFX(Vector3 pos, ShipController& ship);
    float distToClosestShipController(Vector3 pos) const;  // 1000000 with no unit
    bool isTooCloseToFeature(Vector3 pos, const ObjectList& objectList) const;

    // [ai]
    void runAI();
    void updateAiTarget();
    float findSpawnZForAI(const GameObject* spawnHint);
    float findSpawnZForAIDmk(const GameObject* spawnHint);

    // [input]
    void Pressed(Vector2 pos);
    void dragging(const DragInfo& dragInfo);
    void updateSelectLine();
    void buttonPressed();  // the current touch was a button's, not the field's
    void clampCamPos();
    // World units the camera pans per pixel of drag, the same on every screen; 0 while the
    // screen reports no height.
    static float panPerDragPixel();
    void zoomIn();
    void zoomOut();
    void zoomInButtonPressed();
    void zoomOutButtonPressed();
    void panTowardLoser(float dt);  // the ending's camera, toward the losing side's home
    // Selection and orders (Dunmarch)
    void unitTapped(ShipController& ship);
    void selectUnit(ShipController& unit);  // own Dunmarch kinds only
    void selectUnitsBox();
    void deselectAllUnits();  // the shadows keep their own timers
    void deselectAllUnitsResetShadow();
    void validateSelectedUnits();  // drops units that are gone
    // The selection, or with none every mobile unit of the player, goes after `target`.
    void setTargetUnit(ShipController& target);
    static void setTargetUnit(ShipController& unit, ShipController& target);
    void sendSelectedUnitsTo(Vector3 pos);
    void sendOrder(Order order);  // the selection, or with none the whole army
    void orderSelectedUnits(Order order);
    void orderAllUnits(Order order);
    static void orderUnit(Order order, ShipController& unit);
    void setActiveUnitType(const std::string& unit);  // from the unit buttons
    void setActiveUnitLevel(int level);
    // Lights the unit buttons the player can afford and has unlocked.
    void colourUnitButtons();

    // [levels]
    void makeRandLevel();
    void makeRandLevelDmk();
    void placeTownsZephra();
    void setLevelTheme(LevelTheme newLevelTheme);
    // Through the scene's LevelLoader; with none, only a warning.
    static void readLevelFile(const std::string& levelId);
    static void saveLevelFile();

    // [vectors] helpers the unit code steers by
    // False, with a warning logged, when a component is NaN; infinities pass.
    static bool quatIsValid(Quaternion q);
    // Degrees from vec1 to vec2, positive turning right seen from above; opposite vectors give 0.
    static float angleBetweenSigned(Vector3 vec1, Vector3 vec2);
    // The side of fwd that targetDir lies on about `up`: 1, -1, or 0 when in line.
    static float AngleDir(Vector3 fwd, Vector3 targetDir, Vector3 up);

    // [strike]
    void fireGodShot(ShipController& ship);
    void godShotHit(Transform* cannonBall);
    void chargeGodShots(float dt);  // at the wave mode's rate

    // [waves] Zephra's wave start: called by the start-up after it has set the clock, so the
    // upgrade screen's stop holds. A front-end scene has no wave and starts none.
    void startWave();

    // [effects]
    void showNotification(const std::string& text);
    static std::string paidText(int price);  // the notification of a payment: "-200"
    void PlayClipAtPoint(const ClipPtr& clip, Vector3 position, float volume);
    void playSoundCannonBlast(Vector3 position, GameShip* unit);
    void createSplashFX(Vector3 position);
    GameObject* addHealthLabel();
    void addUpgradeFX(Vector3 position);
    void playSoundBuildingUpgrade(Vector3 position);
    void playSoundBuildingCaptured(Vector3 position);
    // The wreck's effect and sound; a unit with an animated model topples over instead.
    void createDestroyedFX(Vector3 position, ShipController& unit);
    void playSoundShipDestroyed(Vector3 position);
    void createSplashBigFX(Vector3 position);
    void audioMuteChanged();
    void musicMuteChanged();
    // A free file name for a screenshot of that size in the data folder, without the folder.
    static std::string ScreenShotName(int width, int height);

    // [services]
    void showMoreGames();
    // Between levels: each counts this use of the loading scene toward its prompt and tells
    // whether the prompt is due now (not yet answered, enough levels since, a won level outside
    // the menu).
    bool feedbackPromptDue();
    bool sharePromptDue();
    // Start-up: store data, service keys, advertising and title.
    void startServices();
    void reportBuild() const;  // the analytics event naming this build

    // [dump]
    void describe(FieldVisitor& fields) const override;
};
