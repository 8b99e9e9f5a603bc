// Random level generation and ground themes.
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
#include "engine/World.h"
#include "game/LevelConf.h"
#include "game/NotBuiltYet.h"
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
// The seeds stay positive ints: the restart button hands the last one back.
constexpr std::int64_t kSeedRange = 2147483647;

int levelNumOrNone() {
    return storedIntIfAny(Setting::levelNum).value_or(-1);
}

// The seed waiting from a restart, else the campaign level's number, else the clock added to the
// last seed so that two skirmishes started in the same hundredth still differ.
int takeDunmarchSeed() {
    std::int64_t seed = storedInt(Setting::useRandSeed);
    if (seed != 0) {
        storeInt(Setting::useRandSeed, 0);
    } else if (levelNumOrNone() >= 1) {
        seed = levelNumOrNone();
        storeString(Setting::skirmishSizeString, "");
    } else {
        const auto hundredths = static_cast<std::int64_t>(Time::realtimeSinceStartup() * 100.0f);
        seed = storedInt(Setting::lastRandSeed) + hundredths;
    }
    seed %= kSeedRange;
    if (seed < 0) seed += kSeedRange;
    if (seed == 0) seed = 1;
    storeInt(Setting::lastRandSeed, static_cast<int>(seed));
    return static_cast<int>(seed);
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

float drawAcross(float xRange) {
    return Random::range(0.0f, 2.0f * xRange - 16.0f) - xRange + 8.0f;
}

void moveTo(Transform& t, float x, float z) {
    t.setPosition(Vector3(x, t.position().y, z));
}

// Scatters the special structures across the width, each near its laid-out depth.
void placeShipyards(const ObjectList& list, float xRange) {
    for (const Ref<Transform>& entry : list.shipyards) {
        Transform* shipyard = entry.get();
        if (!shipyard) continue;
        const float x = drawAcross(xRange);
        const float z0 = shipyard->position().z;
        moveTo(*shipyard, x, Random::range(z0 - kShipyardDepthSpread, z0 + kShipyardDepthSpread));
    }
}

// The first two shipyards, those that exist.
std::vector<const Transform*> laneShipyards(const ObjectList& list) {
    std::vector<const Transform*> lanes;
    for (std::size_t i = 0; i < list.shipyards.size() && i < 2; ++i)
        if (const Transform* t = list.shipyards[i].get()) lanes.push_back(t);
    return lanes;
}

bool blocksShipyardLane(float z, const ObjectList& list) {
    for (const Transform* shipyard : laneShipyards(list)) {
        const float dz = std::abs(z - shipyard->position().z);
        if (dz > kShipyardLaneMin && dz < kShipyardLaneMax) return true;
    }
    return false;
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
        : mGame(game), mConf(conf), mList(list), mKeepThreshold(keep) {}

    void run(float r1, float r2) {
        mThinOut = r1 >= mKeepThreshold;
        mDropLongRange = r2 < 0.4f;
        if (laneShipyards(mList).size() < 2)
            Debug::LogWarning("makeRandLevelDmk: the level lists fewer than two shipyards");
        placeShipyards(mList, mConf.xRange);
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
            takeOutOfPlay(object);
            return true;
        }
        const std::optional<Vector3> spot = findSpot();
        if (!spot) {
            takeOutOfPlay(object);
            return false;
        }
        place(object, *spot);
        return true;
    }

    // Thinned out at random, or a long-range piece on a level that has none.
    bool dropped(const Transform& object) const {
        if (mThinOut && Random::value() < 0.33f) return true;
        const ShipController* ctrl = controllerOf(object);
        return mDropLongRange && ctrl && ctrl->maxFireRange > kLongRangeFireRange;
    }

    std::optional<Vector3> findSpot() const {
        for (int rejected = 0;; ++rejected) {
            const Vector3 candidate = drawCandidate();
            if (rejected == kMaxRejectedCandidates) return std::nullopt;
            if (!mGame.isTooCloseToFeature(candidate, mList) &&
                !blocksShipyardLane(candidate.z, mList))
                return candidate;
        }
    }

    // One in five lands just either side of the field's right-hand edge.
    Vector3 drawCandidate() const {
        const float xRange = mConf.xRange;
        float x = 0.0f;
        if (Random::value() < 0.2f)
            x = Random::value() < 0.5f ? xRange - 4.0f : xRange + 4.0f;
        else
            x = drawAcross(xRange);
        return Vector3(x, 0.0f, Random::range(12.0f, mConf.zMax - 16.0f));
    }

    void place(Transform& object, Vector3 spot) {
        moveTo(object, spot.x, spot.z);
        GameObject& go = object.gameObject();
        if (mPreCaptured) go.BroadcastMessage("setTeam", mTeams.next(object));
        go.BroadcastMessage("setLevel", 1);
    }

    static void takeOutOfPlay(Transform& object) {
        moveTo(object, kOutOfPlayX, 0.0f);
        GameObject& go = object.gameObject();
        go.BroadcastMessage("setLevel", 1);
        go.BroadcastMessage("destroyMe");
        go.SetActive(false);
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
    const ObjectList& mList;
    float mKeepThreshold;
    bool mThinOut = false;
    bool mDropLongRange = false;
    bool mPreCaptured = storedInt(Setting::preCaptured) == 1 ||
                        (levelNumOrNone() >= 2 && levelNumOrNone() % 2 == 0);
    TeamToggle mTeams;
};

}  // namespace

void GameScript::makeRandLevel() {
    notBuiltYet("GameScript::makeRandLevel");
}

void GameScript::makeRandLevelDmk() {
    LevelConf* level = conf.get();
    if (!level) {
        Debug::LogWarning("makeRandLevelDmk: the scene has no level configuration");
        return;
    }
    Random::setSeed(takeDunmarchSeed());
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

void GameScript::setLevelTheme(LevelTheme newLevelTheme) {
    if (themeParents.empty()) return;
    levelTheme = newLevelTheme;
    const auto shown = static_cast<std::size_t>(newLevelTheme);
    if (shown >= themeParents.size())
        Debug::LogWarning("setLevelTheme: the scene has no scenery for the theme " +
                          std::string(toString(newLevelTheme)));
    for (std::size_t i = 0; i < themeParents.size(); ++i)
        if (GameObject* group = themeParents[i].get()) group->SetActive(i == shown);
    // Roots are copied first: a receiver may create or destroy objects.
    const std::vector<GameObject*> roots = World::roots();
    for (GameObject* root : roots)
        root->BroadcastMessage("setLevelThemeMsg", newLevelTheme);
}
