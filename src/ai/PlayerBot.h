// The built-in player: plays team 1 through the same input a person gives, so headless matches
// run the whole road from the first tap to the end panel. It answers the start-of-level panels
// (the difficulty it was made with, then start) and hints, launches ahead of its furthest base
// whenever it can pay, in the column of the nearest structure it does not own, and taps its
// producing structures to upgrade them while it keeps enough in hand for a launch. Lone units die
// to the first gun they meet, so it saves up and launches squads into one column, a larger one
// after each squad that took nothing, except to answer an enemy unit close to its own
// structures. A field larger than the screen is scrolled with a swipe toward the point the bot
// wants to tap, zooming in when the camera stands high at its bounds and the point still does
// not show; one the camera cannot bring into view is given up, and a launch then goes from the
// furthest base that does show. Structures beyond a unit's reach of the field are no targets.
// At sea (Saltreign) the opening is a race: while neutral structures stand on its half it sends
// its ships out one at a time as it can pay; it leaves its structures to defend themselves with
// their guns, upgrades without holding back the price of a launch, and takes a structure that
// pays before a nearer one that does not, counting one with a range as armed.
// A tutorial it plays through, doing what each step asks. It spends its unit-unlock points at
// once, through the locked unit buttons and the yes of their question. While the tank is locked
// in Dunmarch it gathers its foot soldiers short of the computer's guns with the order buttons and
// sends them on together. A Zephra wave it opens by spending the wave's money on the upgrade
// screen, defence and damage first.
// Every decision comes from the shared random generator and the field, so a seed replays a match
// exactly.
//
// It also walks the front end: on the end panel it presses the next-level button after a win and
// restart after a loss, and in the main menu it starts the next unlocked level of the current
// world through the world and level buttons (Zephra: the play button). Each new level's manager
// starts its plans afresh.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "engine/MathTypes.h"
#include "engine/Object.h"

class GameObject;
class GameScript;

class PlayerBot {
  public:
    static constexpr int kDefaultDifficulty = 3;

    // `difficulty` is the button it presses on the start-of-level panel, 1 (easiest) to 5;
    // throws std::invalid_argument for any other.
    explicit PlayerBot(int difficulty = kDefaultDifficulty);

    // Call before each frame: queues this frame's input, one step of a tap, click or swipe.
    void beforeFrame();

    // Dunmarch without tanks: the depth its units gather at, short of the reach of the computer's
    // nearest gun (none while the computer has no gun), and how many go on together from there.
    static std::optional<float> gatherLine(const GameScript& game);
    static int strikeSize(const GameScript& game);

  private:
    struct Swipe {
        Vector3 toward;        // the field point it was to bring into view
        Vector3 cameraBefore;  // where the camera stood when it began
        bool whole;            // long enough to bring the point to the middle of the screen
    };

    // In the main menu (ai/PlayerBotMenu.cpp): the next unlocked level of the current world.
    void startFromMenu();
    bool startLevel(GameObject* button, const std::string& level);
    bool pressMenuButton(GameObject* button);
    bool leaveEndPanel(const GameScript& game);
    // Between Zephra waves (ai/PlayerBotWaves.cpp): the upgrade screen.
    bool shopForUpgrades(const GameScript& game);
    void noteRefusedPress(const GameScript& game);
    bool refusedUpgrade(std::string_view name) const;
    bool answerPanels(const GameScript& game);
    // Unit unlocks (ai/PlayerBotUnlock.cpp): true when it tapped a locked unit button.
    bool spendUnlockPoints(const GameScript& game);
    // In a tutorial (ai/PlayerBotTutorial.cpp): false when none runs.
    bool followTutorial(GameScript& game);
    bool actOnTutorialStep(GameScript& game);
    // Without tanks (ai/PlayerBotMassing.cpp): true when it pressed an order button.
    bool massArmy(const GameScript& game);
    bool holdAtLine(const GameScript& game);
    // Gathering: units are on their way to the line, and the next squad waits for them, as the
    // hold that stops them at the line would stop it on the way.
    bool walkingUp(const GameScript& game);
    bool pressButton(std::string_view name);  // an active button, by its name
    bool upgrade(const GameScript& game);
    bool launch(GameScript& game);
    std::optional<Vector2> launchPoint(const GameScript& game);
    std::optional<Vector2> aimLaunch(const GameScript& game, float column);
    bool chooseKind(const GameScript& game);
    bool look(const GameScript& game, Vector3 toward);
    bool knownOutOfView(Vector3 point) const;
    void click(Vector2 at);
    void tap(Vector2 at);
    void swipe(Vector2 from, Vector2 to);
    void send(const std::vector<InputEvent>& events);

    // A tap on an upgrade button: the first selects it, the next buys a level.
    struct UpgradePress {
        std::string name;
        bool selected = false;  // already selected: the tap buys
        int levelBefore = 0;
    };

    // What it knows of the level it plays; a new level's manager starts it afresh.
    struct LevelPlans {
        float nextDecision = 0.0f;  // level time
        int squadLeft = 0;          // launches still to come in the squad's column
        float squadColumn = 0.0f;
        int squadsSent = 0;
        int failedSquads = 0;      // squads in a row after which the bot owned no more than before
        int ownedAtLastSquad = 0;  // own structures when the last squad began
        std::optional<Swipe> lastSwipe;
        std::vector<Vector3> outOfView;   // points a swipe did not bring into view
        bool leftEndPanel = false;        // pressed its button there once, the load is on its way
        bool pressedLevelButton = false;  // in this menu: a load on its way or a tap not taken
        float nextMenuPress = 0.0f;       // real time
        float nextTutorialAct = 0.0f;     // real time
        int tutorialStepActed = 0;        // the tutorial step of its last action
        float tutorialRetryAt = 0.0f;     // real time: that step is tried again from here
        float nextUpgradePress = 0.0f;    // real time
        std::optional<UpgradePress> lastUpgradePress;  // checked at the next press
        std::vector<std::string> refusedUpgrades;      // refused this wave: not asked for again
        int unlockAsked = -1;                          // the locked unit it last tapped; -1: none
        bool unlockAnswer = false;  // the open question is the one its tap raised
        bool striking = false;      // its gathered army went on; it gathers no more
    };

    int mDifficulty;
    std::deque<InputEvent> mInput;  // the coming frames' input, one event a frame
    Ref<GameScript> mPlaying;       // the manager of the scene it last looked at
    LevelPlans mLevel;
    // The level it last started from the menu, until a level plays: back in the menu without one,
    // that level has no scene, and the bot stops starting levels from the menu.
    std::optional<std::string> mMenuStarted;
    bool mMenuGaveUp = false;
};
