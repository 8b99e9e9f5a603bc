// Random levels: Saltreign's random waters and Dunmarch's generated worlds and skirmishes.
#include "game/GameScript.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/LevelConf.h"
#include "game/SettingKeys.h"
#include "levels/ObjectList.h"
#include "units/ShipController.h"

namespace {

// Dunmarch's generated fields: the menu's sizes, depth by half width; "random" and anything
// unknown leave both to the draws.
struct SkirmishSize {
    const char* name;
    float zMax;
    float xRange;
};
constexpr SkirmishSize kSkirmishSizes[] = {{"small", 70.0f, 20.0f},
                                           {"wide", 70.0f, 55.0f},
                                           {"narrow", 210.0f, 20.0f},
                                           {"medium", 70.0f, 55.0f},
                                           {"large", 210.0f, 55.0f}};
constexpr std::size_t kMaxPool = 100;
constexpr int kMaxRejectedCandidates = 19;
constexpr int kMaxMisses = 50;
constexpr float kShipyardDepthSpread = 15.0f;
constexpr float kShipyardLaneMin = 1.0f;   // a feature in line with a shipyard is allowed
constexpr float kShipyardLaneMax = 16.0f;  // one just in front or behind would block it
constexpr float kLongRangeFireRange = 25.0f;
constexpr float kOutOfPlayX = 1000.0f;
constexpr float kThinOutBelow = 0.33f;
constexpr float kSeaClearance = 19.0f;  // from the nearest unit of any side
// The seeds stay positive ints: the restart button hands the last one back.
constexpr std::int64_t kSeedRange = 2147483647;

int levelNumOrNone() {
    return storedIntIfAny(Setting::levelNum).value_or(-1);
}

// Which generator takes a seed: they differ in the seed a new random level draws from the clock.
enum class Generator { sea, land };

// Whole seconds for the sea; hundredths added to the last seed on land, so that two skirmishes
// started in the same hundredth still differ.
std::int64_t clockSeed(Generator generator) {
    const float seconds = Time::realtimeSinceStartup();
    if (generator == Generator::sea) return static_cast<std::int64_t>(seconds);
    return storedInt(Setting::lastRandSeed) + static_cast<std::int64_t>(seconds * 100.0f);
}

// The seed waiting from a restart, else the campaign level's number, else the clock; kept for the
// restart button and given to the shared generator.
void takeSeed(Generator generator) {
    std::int64_t seed = storedInt(Setting::useRandSeed);
    if (seed != 0) {
        storeInt(Setting::useRandSeed, 0);
    } else if (levelNumOrNone() >= 1) {
        seed = levelNumOrNone();
        if (generator == Generator::land) storeString(Setting::skirmishSizeString, "");
    } else {
        seed = clockSeed(generator);
    }
    seed %= kSeedRange;
    if (seed < 0) seed += kSeedRange;
    if (seed == 0) seed = 1;
    storeInt(Setting::lastRandSeed, static_cast<int>(seed));
    Random::setSeed(static_cast<int>(seed));
}

void applySkirmishSize(LevelConf& conf) {
    const std::string size = storedString(Setting::skirmishSizeString);
    for (const SkirmishSize& known : kSkirmishSizes) {
        if (size != known.name) continue;
        conf.zMax = known.zMax;
        conf.xRange = known.xRange;
    }
}

// The campaign worlds draw their own size; a skirmish draws whatever its size left open.
void drawFieldSize(LevelConf& conf, const std::string& prefix) {
    if (prefix == "dmkrandA") {
        const bool narrow = Random::value() < 0.7f;
        conf.xRange = narrow ? 20.0f : 55.0f;
        conf.zMax = narrow && Random::value() >= 0.6f ? 140.0f : 70.0f;
        return;
    }
    if (prefix == "dmkrandB") {
        const bool narrow = Random::value() < 0.2f;
        conf.xRange = narrow ? 20.0f : 55.0f;
        conf.zMax = narrow || Random::value() >= 0.4f ? 210.0f : 140.0f;
        return;
    }
    if (conf.xRange == 0.0f) conf.xRange = Random::value() < 0.5f ? 20.0f : 55.0f;
    if (conf.zMax != 0.0f) return;
    const float u = Random::value();
    conf.zMax = u < 0.34f ? 70.0f : (u < 0.67f ? 140.0f : 210.0f);
}

// Where shipyards and candidates are drawn: across the field less 8 at each side, and from 12
// beyond the player's edge to 16 short of the far one. On a field too small for those margins a
// range would run backwards; its middle is taken instead, without a draw.
class DrawRanges {
  public:
    DrawRanges(const LevelConf& conf, const char* generator)
        : mXRange(conf.xRange),
          mAcrossSpan(2.0f * conf.xRange - 16.0f),
          mDeepest(conf.zMax - 16.0f) {
        if (mAcrossSpan >= 0.0f && mDeepest >= kNearestDepth) return;
        Debug::LogWarning(std::string(generator) + ": the field, " + std::to_string(conf.zMax) +
                          " deep and " + std::to_string(conf.xRange) +
                          " either side, is too small for its margins; pieces go to its middle");
    }

    float across() const {
        if (mAcrossSpan < 0.0f) return 0.0f;
        return Random::range(0.0f, mAcrossSpan) - mXRange + 8.0f;
    }
    float depth() const {
        if (mDeepest < kNearestDepth) return 0.5f * (kNearestDepth + mDeepest);
        return Random::range(kNearestDepth, mDeepest);
    }
    float xRange() const { return mXRange; }

  private:
    static constexpr float kNearestDepth = 12.0f;
    float mXRange;
    float mAcrossSpan;
    float mDeepest;
};

void moveTo(Transform& t, float x, float z) {
    t.setPosition(Vector3(x, t.position().y, z));
}

// The first two shipyards, those that exist.
std::vector<const Transform*> laneShipyards(const ObjectList& list) {
    std::vector<const Transform*> lanes;
    for (std::size_t i = 0; i < list.shipyards.size() && i < 2; ++i)
        if (const Transform* t = list.shipyards[i].get()) lanes.push_back(t);
    return lanes;
}

// Scatters the special structures across the width, each near its laid-out depth.
void placeShipyards(const ObjectList& list, const DrawRanges& ranges, const char* generator) {
    if (laneShipyards(list).size() < 2)
        Debug::LogWarning(std::string(generator) + ": the level lists fewer than two shipyards");
    for (const Ref<Transform>& entry : list.shipyards) {
        Transform* shipyard = entry.get();
        if (!shipyard) continue;
        const float x = ranges.across();
        const float z0 = shipyard->position().z;
        moveTo(*shipyard, x, Random::range(z0 - kShipyardDepthSpread, z0 + kShipyardDepthSpread));
    }
}

bool blocksShipyardLane(float z, const ObjectList& list) {
    for (const Transform* shipyard : laneShipyards(list)) {
        const float dz = std::abs(z - shipyard->position().z);
        if (dz > kShipyardLaneMin && dz < kShipyardLaneMax) return true;
    }
    return false;
}

// Up to 19 candidates are tested; the one drawn after the nineteenth rejection is not.
template <class Draw, class Rejects>
std::optional<Vector3> findSpot(Draw draw, Rejects rejects) {
    for (int rejected = 0;; ++rejected) {
        const Vector3 candidate = draw();
        if (rejected == kMaxRejectedCandidates) return std::nullopt;
        if (!rejects(candidate)) return candidate;
    }
}

// Placed structures start owned on request, and on every even level of a random campaign.
bool placedStartOwned() {
    return storedInt(Setting::preCaptured) == 1 ||
           (levelNumOrNone() >= 2 && levelNumOrNone() % 2 == 0);
}

void place(Transform& object, Vector3 spot, std::optional<int> team) {
    moveTo(object, spot.x, spot.z);
    GameObject& go = object.gameObject();
    if (team) go.BroadcastMessage("setTeam", *team);
    go.BroadcastMessage("setLevel", 1);
}

// Far off the field and destroyed at the end of the frame; on land it is also hidden at once.
void takeOutOfPlay(Transform& object, Generator generator) {
    moveTo(object, kOutOfPlayX, 0.0f);
    GameObject& go = object.gameObject();
    go.BroadcastMessage("setLevel", 1);
    go.BroadcastMessage("destroyMe");
    if (generator == Generator::land) go.SetActive(false);
}

const ShipController* controllerOf(const Transform& t) {
    return t.gameObject().GetComponent<ShipController>();
}

// Alternates the two sides over the placed structures; reward structures keep their own team.
class TeamToggle {
  public:
    int next(const Transform& placed) {
        const int team = mTeam;
        const ShipController* ctrl = controllerOf(placed);
        if (ctrl && ctrl->rewardForCapture == 0.0f) mTeam = 3 - mTeam;
        return team;
    }

  private:
    int mTeam = 1;
};

// One generation of a Dunmarch field: the draws are made in a fixed order so that a seed always
// gives the same map.
class DunmarchLevelDraw {
  public:
    DunmarchLevelDraw(GameScript& game, LevelConf& conf, const ObjectList& list, float keep)
        : mGame(game),
          mConf(conf),
          mRanges(conf, "makeRandLevelDmk"),
          mList(list),
          mKeepThreshold(keep) {}

    void run(float r1, float r2) {
        mThinOut = r1 >= mKeepThreshold;
        mDropLongRange = r2 < 0.4f;
        placeShipyards(mList, mRanges, "makeRandLevelDmk");
        placePool();
        removeShipyardsBeyondField();
    }

  private:
    void placePool() {
        std::size_t count = mList.objs.size();
        if (count == 0) return;
        if (count > kMaxPool) {
            Debug::LogWarning("makeRandLevelDmk: the pool holds " + std::to_string(count) +
                              " entries; only the first " + std::to_string(kMaxPool) + " are used");
            count = kMaxPool;
        }
        std::vector<bool> used(count, false);
        for (int misses = 0; misses < kMaxMisses;) {
            const auto k = static_cast<std::size_t>(Random::range(0, static_cast<int>(count)));
            Transform* object = used[k] ? nullptr : mList.objs[k].get();
            used[k] = true;
            misses = object && pick(*object) ? 0 : misses + 1;
        }
    }

    // False when the pick counts as a miss: no free spot was found.
    bool pick(Transform& object) {
        if (dropped(object)) {
            takeOutOfPlay(object, Generator::land);
            return true;
        }
        const std::optional<Vector3> spot =
            findSpot([this] { return drawCandidate(); },
                     [this](Vector3 candidate) {
                         return mGame.isTooCloseToFeature(candidate, mList) ||
                                blocksShipyardLane(candidate.z, mList);
                     });
        if (!spot) {
            takeOutOfPlay(object, Generator::land);
            return false;
        }
        place(object, *spot, mPreCaptured ? std::optional<int>(mTeams.next(object)) : std::nullopt);
        return true;
    }

    // Thinned out at random, or a long-range piece on a level that has none.
    bool dropped(const Transform& object) const {
        if (mThinOut && Random::value() < kThinOutBelow) return true;
        const ShipController* ctrl = controllerOf(object);
        return mDropLongRange && ctrl && ctrl->maxFireRange > kLongRangeFireRange;
    }

    // One in five lands just either side of the field's right-hand edge.
    Vector3 drawCandidate() const {
        const float xRange = mRanges.xRange();
        float x = 0.0f;
        if (Random::value() < 0.2f)
            x = Random::value() < 0.5f ? xRange - 4.0f : xRange + 4.0f;
        else
            x = mRanges.across();
        return Vector3(x, 0.0f, mRanges.depth());
    }

    // A short field has no room for the far shipyards.
    void removeShipyardsBeyondField() const {
        const float zMax = mConf.zMax;
        auto destroy = [&](std::size_t i) {
            if (i < mList.shipyards.size())
                if (Transform* t = mList.shipyards[i].get())
                    t->gameObject().BroadcastMessage("destroyMe");
        };
        if (zMax < 150.0f) destroy(1);
        if (zMax < 100.0f) destroy(0);
    }

    GameScript& mGame;
    LevelConf& mConf;
    DrawRanges mRanges;
    const ObjectList& mList;
    float mKeepThreshold;
    bool mThinOut = false;
    bool mDropLongRange = false;
    bool mPreCaptured = placedStartOwned();
    TeamToggle mTeams;
};

// Saltreign's random waters: every pool entry in list order is thinned out, placed clear of every
// unit, or taken out of play.
void placeSeaPool(const GameScript& game, const LevelConf& conf, const ObjectList& list, float r0) {
    const DrawRanges ranges(conf, "makeRandLevel");
    placeShipyards(list, ranges, "makeRandLevel");
    const bool thinOut = r0 >= kThinOutBelow;
    const bool owned = placedStartOwned();
    auto draw = [&ranges] {
        const float x = ranges.across();
        return Vector3(x, 0.0f, ranges.depth());
    };
    auto rejects = [&](Vector3 candidate) {
        return game.distToClosestShipController(candidate) < kSeaClearance ||
               blocksShipyardLane(candidate.z, list);
    };
    for (const Ref<Transform>& entry : list.objs) {
        Transform* object = entry.get();
        if (!object) continue;
        if (thinOut && Random::value() < kThinOutBelow) {
            takeOutOfPlay(*object, Generator::sea);
            continue;
        }
        const std::optional<Vector3> spot = findSpot(draw, rejects);
        if (!spot) {
            takeOutOfPlay(*object, Generator::sea);
            continue;
        }
        const auto team = owned ? std::optional<int>(Random::value() < 0.5f ? 1 : 2) : std::nullopt;
        place(*object, *spot, team);
    }
}

}  // namespace

void GameScript::makeRandLevel() {
    takeSeed(Generator::sea);
    GameObject* rand = GameObject::Find("_rand");
    const ObjectList* list = rand ? rand->GetComponent<ObjectList>() : nullptr;
    if (!list) {
        Debug::LogWarning("makeRandLevel: the scene has no _rand object with an ObjectList");
        return;
    }
    const LevelConf* level = conf.get();
    if (!level) {
        Debug::LogWarning("makeRandLevel: the scene has no level configuration");
        return;
    }
    const float r0 = Random::value();
    placeSeaPool(*this, *level, *list, r0);
}

void GameScript::makeRandLevelDmk() {
    LevelConf* level = conf.get();
    if (!level) {
        Debug::LogWarning("makeRandLevelDmk: the scene has no level configuration");
        return;
    }
    takeSeed(Generator::land);
    level->zMax = 0.0f;
    level->xRange = 0.0f;
    applySkirmishSize(*level);
    drawFieldSize(*level, levelPrefix);
    if (GameObject* parent = randLevelParent.get()) parent->SetActive(true);
    GameObject* rand = GameObject::Find("_rand");
    if (!rand) {
        Debug::LogWarning("makeRandLevelDmk: the scene has no _rand object");
        return;
    }
    const bool large = level->zMax == 210.0f && level->xRange == 55.0f;
    const float keep = large ? 0.66f : 0.33f;
    const float r1 = Random::value();
    const float r2 = Random::value();
    const ObjectList* list = rand->GetComponent<ObjectList>();
    if (!list) {
        Debug::LogWarning("makeRandLevelDmk: _rand has no ObjectList");
        return;
    }
    DunmarchLevelDraw(*this, *level, *list, keep).run(r1, r2);
}
