#include "ai/PlayerBot.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Ray.h"
#include "engine/Rect.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/UIControl.h"
#include "game/GameScript.h"
#include "game/LevelConf.h"
#include "game/UnitCatalogue.h"
#include "input/ButtonSelectUnit.h"
#include "units/GameShip.h"
#include "units/ShipController.h"

namespace {

constexpr float kThinkSeconds = 0.6f;   // level time between decisions
constexpr float kSquadInterval = 0.3f;  // between the launches of a squad: past the debounces
constexpr int kSquadSize = 4;
constexpr float kSquadBudget = 800.0f;         // dear kinds go out in smaller squads
constexpr float kGrowthPerFailedSquad = 0.5f;  // of the budget
constexpr int kLargestSquad = 8;
constexpr float kTanksAfter = 150.0f;     // seconds of play
constexpr float kOpeningSeconds = 45.0f;  // Saltreign: the race for the neutral ground
constexpr float kThreatRange = 18.0f;     // an enemy unit this near an own structure is answered
constexpr float kLaunchReserve = 100.0f;  // what an upgrade leaves in hand for the next launch
constexpr float kColumnSpread = 3.0f;
constexpr float kArmedDetour = 20.0f;   // how much nearer an unarmed structure is worth
constexpr float kIdleDetour = 12.0f;    // how much nearer a structure that pays nothing is worth
constexpr float kCaptureReach = 16.0f;  // units take a structure from this near
constexpr float kRandomColumnChance = 0.3f;
constexpr float kAheadOfBase = 1.5f;  // the first tap tried, in front of the base it launches from
constexpr float kLaunchTapStep = 2.0f;
constexpr int kLaunchTapSteps = 12;
constexpr float kLookAhead = 4.0f;  // ahead of its base, where a launch looked for comes to rest
constexpr int kSwipeSteps = 12;     // frames of movement
constexpr float kShortestSwipe = 60.0f;      // pixels: well past where a drag stops being a tap
constexpr float kLongestSwipeAcross = 0.7f;  // of the screen width
constexpr float kLongestSwipeUp = 0.6f;      // of the screen height
constexpr float kLookHeight = 0.45f;         // of the screen height: where a point looked for rests
constexpr float kSamePoint = 2.0f;           // field units within which two looks are for one point
constexpr float kCameraHeld = 0.5f;          // a swipe that moved the camera less met its bounds
constexpr float kLowestZoomIn = 15.0f;       // height below which zooming in no longer moves it
constexpr float kTapClearance = 12.0f;       // pixels round a tap that must show ground
constexpr float kEdgeMargin = 0.06f;         // of the screen width, kept clear at the sides
constexpr float kBarMargin = 0.16f;  // of the screen height, where the HUD and command bars sit
constexpr float kZephraRowDepth = 5.0f;
constexpr float kZephraClearance = 6.5f;  // a placement nearer an own unit would sell it
constexpr int kZephraRows = 9;
const char* const kZephraShipButton = "unitButton0";  // the broadside ship
const char* const kNextLevelButton = "nextLevelButton";
const char* const kRestartButton = "endRestartButton";

// The command bar's button for the basic kind `unitType`.
const UIControl* unitButtonFor(std::string_view unitType) {
    const std::optional<int> id = basicUnitId(unitType);
    return id ? UIControl::findByName("unitButton" + std::to_string(*id)) : nullptr;
}

bool shown(const Ref<GameObject>& panel) {
    return panel && panel->activeInHierarchy();
}

bool underControl(Vector2 at) {
    for (const Ref<UIControl>& control : UIControl::enabledControls()) {
        if (control && control->acceptsPointer() && control->hitRect().Contains(at)) return true;
    }
    return false;
}

// Where a field point shows on the screen, if it shows clear of the bars and buttons.
std::optional<Vector2> onScreen(Vector3 world) {
    const Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    const Vector3 point = camera->WorldToScreenPoint(world);
    const auto width = static_cast<float>(Screen::width());
    const auto height = static_cast<float>(Screen::height());
    const Vector2 at(point.x, point.y);
    if (point.z <= 0.0f || at.x < width * kEdgeMargin || at.x > width * (1.0f - kEdgeMargin) ||
        at.y < height * kBarMargin || at.y > height * (1.0f - kBarMargin))
        return std::nullopt;
    if (underControl(at)) return std::nullopt;
    return at;
}

// The point of the plane y = `height` that shows at screen point `at`.
std::optional<Vector3> groundUnder(Vector2 at, float height) {
    const Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    const Ray ray = camera->ScreenPointToRay(Vector3(at, 0.0f));
    if (std::abs(ray.direction.y) < 1e-4f) return std::nullopt;
    const float along = (height - ray.origin.y) / ray.direction.y;
    if (along <= 0.0f) return std::nullopt;
    return ray.GetPoint(along);
}

bool ownedBy(const GameShip& unit, int team) {
    return unit.team == team && unit.health.x > 0.0f && unit.mCtrl;
}

// The launch bases of the player, furthest first.
std::vector<const GameShip*> launchBases() {
    std::vector<const GameShip*> bases;
    for (const GameShip* unit : GameUnit::GetAll()) {
        if (ownedBy(*unit, 1) && unit->mCtrl->spawnPoint && !unit->beingCaptured)
            bases.push_back(unit);
    }
    std::stable_sort(bases.begin(), bases.end(), [](const GameShip* a, const GameShip* b) {
        return a->transform().position().z > b->transform().position().z;
    });
    return bases;
}

// The depths launches go ahead of: each base's, furthest first, or the field's near edge when the
// player has no base.
std::vector<float> launchFronts(const GameScript& game) {
    std::vector<float> fronts;
    for (const GameShip* base : launchBases())
        fronts.push_back(std::max(base->transform().position().z, game.zMin));
    if (fronts.empty()) fronts.push_back(game.zMin);
    return fronts;
}

// Whether a unit at the side of the field is near enough to take a structure at `x`: a generated
// field puts some beside its right-hand edge, and leaves the pieces it did not use far off it.
bool withinReach(const GameScript& game, float x) {
    return x >= game.xMin - kCaptureReach && x <= game.xMax + kCaptureReach;
}

// How much further off a structure counts as a target than it lies. One that shoots back costs
// ships; at sea, where gold comes only from towns, one that pays nothing waits its turn.
float detour(const ShipController& structure) {
    if (GameScript::whichGame != WhichGame::Saltreign)
        return structure.damage > 0.0f ? kArmedDetour : 0.0f;
    // Guns at sea are cannons, whose damage their balls carry: a structure shoots when it has
    // a range.
    if (structure.baseEnergyGenRate > 0.0f) return 0.0f;
    return structure.maxFireRange > 0.0f ? kArmedDetour : kIdleDetour;
}

// The column of the nearest structure the player does not own and can reach, from its furthest
// base; one that shoots back counts as further away.
std::optional<float> targetColumn(const GameScript& game, float fromZ) {
    std::optional<float> column;
    float nearest = 0.0f;
    for (const GameShip* unit : GameUnit::GetAll()) {
        if (unit->team == 1 || !unit->mCtrl || unit->mCtrl->unitType != "building") continue;
        const Vector3 at = unit->transform().position();
        if (!withinReach(game, at.x)) continue;
        const float away = std::abs(at.z - fromZ) + detour(*unit->mCtrl);
        if (column && away >= nearest) continue;
        column = at.x;
        nearest = away;
    }
    return column;
}

float launchPrice(const GameScript& game) {
    if (GameScript::whichGame == WhichGame::Zephra)
        return GameScript::zephraPlacementCost(game.activeUnitType).value_or(1e9f);
    if (GameScript::whichGame == WhichGame::Saltreign) return 100.0f;
    const std::optional<int> cost = game.dunmarchLaunchCost();
    return cost ? static_cast<float>(*cost) : 1e9f;
}

bool clearOfUnits(Vector3 at) {
    for (const GameShip* unit : GameUnit::GetAll()) {
        if (!unit->mCtrl || unit->health.x <= 0.0f) continue;
        if (glm::length(unit->transform().position() - at) < kZephraClearance) return false;
    }
    return true;
}

// A free point of the five-unit grid that shows on the screen, in the row nearest the player
// that has one.
std::optional<Vector2> zephraPlacement(const GameScript& game) {
    std::vector<Vector2> free;
    for (int row = 0; row < kZephraRows && free.empty(); ++row) {
        for (float x = std::ceil(game.xMin / 5.0f) * 5.0f; x <= game.xMax; x += 5.0f) {
            const Vector3 at(x, 0.0f, kZephraRowDepth * static_cast<float>(row));
            if (!clearOfUnits(at)) continue;
            if (const std::optional<Vector2> tapAt = onScreen(at)) free.push_back(*tapAt);
        }
    }
    if (free.empty()) return std::nullopt;
    return free[static_cast<std::size_t>(Random::range(0, static_cast<int>(free.size())))];
}

// The column of an enemy unit close to one of the player's structures, if any. At sea the
// structures carry guns and repair themselves, and a strait keeps enemy ships near them all the
// time: answering each one sends ships out one by one into a stronger fleet and leaves no gold
// for squads or upgrades, so a Saltreign player leaves the defence to them.
std::optional<float> threatColumn() {
    if (GameScript::whichGame == WhichGame::Saltreign) return std::nullopt;
    for (const GameShip* enemy : GameUnit::GetAll()) {
        if (!ownedBy(*enemy, 2) || !enemy->mCtrl->canMove) continue;
        const Vector3 at = enemy->transform().position();
        for (const GameShip* own : GameUnit::GetAll()) {
            if (!ownedBy(*own, 1) || own->mCtrl->unitType != "building") continue;
            if (glm::length(own->transform().position() - at) < kThreatRange) return at.x;
        }
    }
    return std::nullopt;
}

float chooseColumn(const GameScript& game) {
    const std::vector<const GameShip*> bases = launchBases();
    const float fromZ = bases.empty() ? game.zMin : bases.front()->transform().position().z;
    const std::optional<float> column = targetColumn(game, fromZ);
    if (column && Random::value() >= kRandomColumnChance) return *column;
    return Random::range(game.xMin + 2.0f, game.xMax - 2.0f);
}

// What a tap at `at` lands on: nothing (nullopt), the ground (nullptr) or a unit. A tap on a
// mobile unit selects it, and the taps after it would then send the selection instead of
// launching or upgrading.
std::optional<const GameShip*> tapLandsOn(Vector2 at) {
    const Camera* camera = Camera::main();
    RaycastHit hit;
    if (!camera || !Physics::Raycast(camera->ScreenPointToRay(Vector3(at, 0.0f)), hit) ||
        !hit.collider)
        return std::nullopt;
    return hit.collider->GetComponentInParent<GameShip>();
}

// Whether a tap at `at` lands on `target` (nullptr: the ground). The tap lands a frame after the
// bot looked, and a unit walking past can step into it in that frame, so the target must show
// all round the point, not only under it.
bool landsOn(Vector2 at, const GameShip* target) {
    for (const Vector2 offset :
         {Vector2(0.0f), Vector2(kTapClearance, 0.0f), Vector2(-kTapClearance, 0.0f),
          Vector2(0.0f, kTapClearance), Vector2(0.0f, -kTapClearance)}) {
        const std::optional<const GameShip*> hit = tapLandsOn(at + offset);
        if (!hit || *hit != target) return false;
    }
    return true;
}

// A tap at `x` ahead of the depth `front`, the nearest to it that shows on the screen clear of
// units. Any point ahead launches from the furthest base behind it.
std::optional<Vector2> launchTap(float x, float front) {
    for (int step = 0; step < kLaunchTapSteps; ++step) {
        const float z = front + kAheadOfBase + kLaunchTapStep * float(step);
        const std::optional<Vector2> at = onScreen(Vector3(x, 0.0f, z));
        if (at && landsOn(*at, nullptr)) return at;
    }
    return std::nullopt;
}

// Whether, in the opening of a Saltreign level, neutral structures still stand on the bot's half,
// nearer its furthest base than the computer's edge. The computer launches single ships from the
// first seconds, so near ground left open while a squad is saved for goes to it: each of the
// bot's ships then goes out on its own. Ground further off is the squads' work.
bool openGroundAtSea(const GameScript& game) {
    if (GameScript::whichGame != WhichGame::Saltreign || game.levelTime > kOpeningSeconds)
        return false;
    const float half = 0.5f * (launchFronts(game).front() + game.zMax);
    for (const GameShip* unit : GameUnit::GetAll()) {
        if (unit->team != 0 || !unit->mCtrl || unit->mCtrl->unitType != "building") continue;
        const Vector3 at = unit->transform().position();
        if (at.z < half && withinReach(game, at.x)) return true;
    }
    return false;
}

// Units in a squad of the kind the bot launches now, larger after each squad that took nothing:
// a defended line holds against the squad that failed there, not against twice its number.
int squadSize(const GameScript& game, int failedSquads) {
    if (openGroundAtSea(game)) return 1;
    const float budget = kSquadBudget * (1.0f + kGrowthPerFailedSquad * float(failedSquads));
    const int largest = std::min(kSquadSize + failedSquads, kLargestSquad);
    return std::clamp(static_cast<int>(budget / launchPrice(game)), 1, largest);
}

int ownStructures() {
    const std::vector<GameShip*>& units = GameUnit::GetAll();
    return static_cast<int>(std::count_if(units.begin(), units.end(), [](const GameShip* unit) {
        return ownedBy(*unit, 1) && unit->mCtrl->unitType == "building" && !unit->beingCaptured;
    }));
}

// Whether `unit` is an own producer the bot can upgrade and still launch after it.
bool affordableUpgrade(const GameScript& game, const GameShip& unit) {
    if (!ownedBy(unit, 1) || unit.beingCaptured) return false;
    const ShipController& ctrl = *unit.mCtrl;
    if (ctrl.unitType != "building" || ctrl.baseEnergyGenRate <= 0.0f) return false;
    if (ctrl.level >= ctrl.maxLevel || ctrl.level < 1) return false;
    const auto index = static_cast<std::size_t>(ctrl.level);
    if (index >= ctrl.costForLevel.size()) return false;
    // A level-2 town pays its price back in 40 s; at sea, holding back a launch's price as well
    // put every upgrade off past the computer's first push. The tutorial's upgrade lesson hands
    // out just the price, and no launch follows it.
    const bool keepReserve =
        GameScript::whichGame != WhichGame::Saltreign && game.tutorialStep == 0;
    const float reserve = keepReserve ? kLaunchReserve : 0.0f;
    return game.energy[0] >= static_cast<float>(ctrl.costForLevel[index]) + reserve;
}

}  // namespace

PlayerBot::PlayerBot(int difficulty) : mDifficulty(difficulty) {
    if (difficulty < 1 || difficulty > 5)
        throw std::invalid_argument("PlayerBot: difficulty " + std::to_string(difficulty) +
                                    " is not one of the panel's 1 to 5");
}

void PlayerBot::beforeFrame() {
    if (!mInput.empty()) {
        Input::queueEvent(mInput.front());
        mInput.pop_front();
        return;
    }
    GameScript* game = GameScript::s_Game.get();
    if (!game || !game->conf) return;
    if (mPlaying != game) {
        mPlaying = game;
        mLevel = {};
    }
    if (game->conf->levelType == 0) {
        startFromMenu();
        return;
    }
    if (game->conf->levelType != 1) return;
    mMenuStarted.reset();
    if (leaveEndPanel(*game) || shopForUpgrades(*game) || answerPanels(*game) ||
        followTutorial(*game))
        return;
    if (game->teamWon != 0 || Time::timeScale() < 0.05f) return;
    if (spendUnlockPoints(*game)) return;
    if (game->levelTime < mLevel.nextDecision) return;
    mLevel.nextDecision = game->levelTime + kThinkSeconds;
    if (massArmy(*game) || upgrade(*game)) return;
    launch(*game);
}

bool PlayerBot::pressButton(std::string_view name) {
    const UIControl* control = UIControl::findByName(name);
    if (!control || !control->gameObject().activeInHierarchy()) return false;
    click(control->hitRect().center());
    return true;
}

// A player goes on to the next level after a win and plays the level again after a loss.
bool PlayerBot::leaveEndPanel(const GameScript& game) {
    if (mLevel.leftEndPanel || game.teamWon == 0 || !shown(game.panelEndLevel)) return false;
    const char* button = game.teamWon == 1 ? kNextLevelButton : kRestartButton;
    const UIControl* control = UIControl::findByName(button);
    if (!control) return false;
    mLevel.leftEndPanel = true;
    click(control->hitRect().center());
    return true;
}

bool PlayerBot::answerPanels(const GameScript& game) {
    std::string button;
    if (shown(game.panelDifficulty)) button = std::to_string(mDifficulty);
    if (shown(game.panelPreview)) button = "buttonStartLevel";
    // Yes only to the question its own tap on a locked unit raised; no to any other.
    if (shown(game.panelHint)) {
        const bool ownQuestion = std::exchange(mLevel.unlockAnswer, false);
        button = !shown(game.confirmButton2) ? "hintButton"
                 : ownQuestion               ? "confirmButton1"
                                             : "confirmButton2";
    }
    if (shown(game.unlockUnitPrompt)) button = "unlockUnitPromptOkButton";
    if (button.empty()) return false;
    const UIControl* control = UIControl::findByName(button);
    if (!control) return false;
    click(control->hitRect().center());
    return true;
}

// Taps the first structure worth upgrading that shows, or looks toward the first that does not.
// The headquarters stand behind the opening view, and the first squad goes out before the bot
// turns to them: the neutral ground is taken early or not at all. The tutorial's upgrade lesson
// waits for it, so there it turns to them at once.
bool PlayerBot::upgrade(const GameScript& game) {
    const GameShip* hidden = nullptr;
    for (const GameShip* unit : GameUnit::GetAll()) {
        if (!affordableUpgrade(game, *unit)) continue;
        const Vector3 at = unit->transform().position();
        if (const auto tapAt = onScreen(at); tapAt && landsOn(*tapAt, unit)) {
            tap(*tapAt);
            return true;
        }
        if (!hidden && !knownOutOfView(at)) hidden = unit;
    }
    const bool turnToBases = mLevel.squadsSent > 0 || game.tutorialStep > 0;
    return hidden && turnToBases && look(game, hidden->transform().position());
}

bool PlayerBot::launch(GameScript& game) {
    if (GameScript::whichGame == WhichGame::Zephra && game.activeUnitType.empty()) {
        const UIControl* ships = UIControl::findByName(kZephraShipButton);
        if (!ships) return false;
        click(ships->hitRect().center());
        return true;
    }
    const float price = launchPrice(game);
    if (game.energy[0] < price) return false;
    const std::optional<Vector2> at = launchPoint(game);
    if (!at) return false;
    tap(*at);
    return true;
}

std::optional<Vector2> PlayerBot::launchPoint(const GameScript& game) {
    if (GameScript::whichGame == WhichGame::Zephra) return zephraPlacement(game);
    if (mLevel.squadLeft > 0) {
        const std::optional<Vector2> at = aimLaunch(game, mLevel.squadColumn);
        if (at) {
            if (--mLevel.squadLeft == 0) ++mLevel.squadsSent;
            mLevel.nextDecision = game.levelTime + kSquadInterval;
        }
        return at;
    }
    if (const std::optional<float> threat = threatColumn()) return aimLaunch(game, *threat);
    if (GameScript::whichGame == WhichGame::Dunmarch && chooseKind(game)) return std::nullopt;
    if (walkingUp(game)) return std::nullopt;
    const int owned = ownStructures();
    const int failed =
        mLevel.squadsSent > 0 && owned <= mLevel.ownedAtLastSquad ? mLevel.failedSquads + 1 : 0;
    const int size = squadSize(game, failed);
    if (game.energy[0] < static_cast<float>(size) * launchPrice(game)) return std::nullopt;
    mLevel.failedSquads = failed;
    mLevel.ownedAtLastSquad = owned;
    mLevel.squadColumn = chooseColumn(game);
    mLevel.squadLeft = size;
    return launchPoint(game);
}

// A tap in `column` ahead of the furthest base. When none shows the bot looks toward it, and once
// the camera cannot bring it into view, launches ahead of the furthest base that shows instead.
std::optional<Vector2> PlayerBot::aimLaunch(const GameScript& game, float column) {
    const float x = std::clamp(column + Random::range(-kColumnSpread, kColumnSpread),
                               game.xMin + 1.0f, game.xMax - 1.0f);
    const std::vector<float> fronts = launchFronts(game);
    if (const auto at = launchTap(x, fronts.front())) return at;
    const float lookX = std::clamp(column, game.xMin + 1.0f, game.xMax - 1.0f);
    if (look(game, Vector3(lookX, 0.0f, fronts.front() + kAheadOfBase + kLookAhead)))
        return std::nullopt;
    for (std::size_t i = 1; i < fronts.size(); ++i) {
        if (const auto at = launchTap(x, fronts[i])) return at;
    }
    return std::nullopt;
}

// Infantry takes the neutral ground early; later tanks break into a defended base, where this
// level has them unlocked. True when the bot pressed a unit button this decision.
bool PlayerBot::chooseKind(const GameScript& game) {
    const UIControl* tanks = unitButtonFor("tank");
    const ButtonSelectUnit* tankKind = tanks ? tanks->GetComponent<ButtonSelectUnit>() : nullptr;
    const bool late = game.levelTime > kTanksAfter && tankKind && tankKind->unlocked;
    const char* wanted = late ? "tank" : "infantry";
    if (game.activeUnitType == wanted) return false;
    const UIControl* button = late ? tanks : unitButtonFor("infantry");
    if (!button) return false;
    click(button->hitRect().center());
    return true;
}

// Swipes the field so that `toward` comes to rest near the middle of the screen, or as far as one
// swipe goes. False when it cannot help: the point did not come into view after the last swipe
// toward it, or it already lies under the middle and is hidden by the bars or a button.
bool PlayerBot::look(const GameScript& game, Vector3 toward) {
    if (!game.mainCam || knownOutOfView(toward)) return false;
    const Vector3 camera = game.mainCam->transform().position();
    if (mLevel.lastSwipe && glm::length(mLevel.lastSwipe->toward - toward) < kSamePoint &&
        (mLevel.lastSwipe->whole ||
         glm::length(camera - mLevel.lastSwipe->cameraBefore) < kCameraHeld)) {
        mLevel.lastSwipe.reset();
        // Held at a bound, a camera high up looks past the ground just inside it, where the
        // headquarters stand; the start of a narrow deep field leaves it there. Closer in, the
        // next swipe may show the point.
        if (camera.y > kLowestZoomIn) {
            send({InputEvent::wheel(Vector2(0.0f, 1.0f))});
            return true;
        }
        mLevel.outOfView.push_back(toward);
        return false;
    }
    const auto width = static_cast<float>(Screen::width());
    const auto height = static_cast<float>(Screen::height());
    const std::optional<Vector3> under =
        groundUnder(Vector2(0.5f * width, kLookHeight * height), toward.y);
    const float perPixel = GameScript::panPerDragPixel();
    if (!under || perPixel == 0.0f) return false;
    // The camera follows the finger's movement, so the swipe is the camera's way in pixels.
    Vector2 pixels = Vector2(toward.x - under->x, toward.z - under->z) / perPixel;
    if (glm::length(pixels) < kShortestSwipe) return false;
    const float fit = std::min({1.0f, kLongestSwipeAcross * width / std::abs(pixels.x),
                                kLongestSwipeUp * height / std::abs(pixels.y)});
    pixels *= fit;
    const Vector2 middle(0.5f * width, 0.5f * height);
    const Vector2 from = middle - 0.5f * pixels;
    if (underControl(from)) return false;
    mLevel.lastSwipe = Swipe{toward, camera, fit >= 1.0f};
    swipe(from, middle + 0.5f * pixels);
    return true;
}

bool PlayerBot::knownOutOfView(Vector3 point) const {
    return std::any_of(mLevel.outOfView.begin(), mLevel.outOfView.end(),
                       [&](Vector3 known) { return glm::length(known - point) < kSamePoint; });
}

void PlayerBot::click(Vector2 at) {
    send({InputEvent::mouseDown(0, at), InputEvent::mouseUp(0, at)});
}

void PlayerBot::tap(Vector2 at) {
    send({InputEvent::touchBegan(0, at), InputEvent::touchEnded(0, at)});
}

// One finger down, moved in even steps, then lifted where it stopped.
void PlayerBot::swipe(Vector2 from, Vector2 to) {
    std::vector<InputEvent> events{InputEvent::touchBegan(0, from)};
    for (int step = 1; step <= kSwipeSteps; ++step) {
        const float done = static_cast<float>(step) / static_cast<float>(kSwipeSteps);
        events.push_back(InputEvent::touchMoved(0, from + (to - from) * done));
    }
    events.push_back(InputEvent::touchEnded(0, to));
    send(events);
}

// The first event goes to this frame, the rest to the frames after it.
void PlayerBot::send(const std::vector<InputEvent>& events) {
    Input::queueEvent(events.front());
    mInput.insert(mInput.end(), events.begin() + 1, events.end());
}
