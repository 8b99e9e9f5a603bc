// Structures and the units around them for the capture and buff tests: everything stands still
// (input comes from the untouched keys, no unit has a gun), and the structure's counting and
// buff cadences are put on the frame a test wants.
#pragma once

#include <string>
#include <vector>

#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "support/StartedUnits.h"

namespace capture_test {

inline constexpr float kDt = static_cast<float>(kFrameSeconds);
inline constexpr Vector3 kSite{0.0f, 0.0f, 30.0f};  // where the structure under test stands

inline void still(GameObject&, GameShip&, ShipController& ctrl) {
    ctrl.controlledByInput = true;
}

inline void building(GameObject& root, GameShip& body, ShipController& ctrl) {
    still(root, body, ctrl);
    ctrl.unitType = "building";
    body.capturable = true;
}

inline UnitTemplate weighing(int captureFactor) {
    return [captureFactor](GameObject& root, GameShip& body, ShipController& ctrl) {
        still(root, body, ctrl);
        ctrl.captureFactor = captureFactor;
    };
}

class CaptureTest : public StartedUnitsTest {
  protected:
    TestUnit addStructure(const std::string& name, Vector3 at, int team,
                          const UnitTemplate& extra = {}) {
        return add(name, at, team, [extra](GameObject& root, GameShip& body, ShipController& ctrl) {
            building(root, body, ctrl);
            if (extra) extra(root, body, ctrl);
        });
    }

    // One soldier per weight, in a row across `z`.
    std::vector<TestUnit> addSquad(const std::string& name, const std::vector<int>& weights,
                                   int team, float z) {
        std::vector<TestUnit> squad;
        for (std::size_t i = 0; i < weights.size(); ++i) {
            const Vector3 at(2.0f * float(i) - float(weights.size()), 0.0f, z);
            squad.push_back(add(name + std::to_string(i), at, team, weighing(weights[i])));
        }
        return squad;
    }

    // The structure's next frame is one on which it counts, at any quality, and renews its buffs.
    static void countNextFrame(const TestUnit& structure) { structure.ctrl->frameCount = 19; }

    // The structure stands at `health` of 100 for `team`, captured by it or not, as if it had
    // always been so: no fall to zero is pending.
    static void setState(const TestUnit& structure, int team, float health, bool beingCaptured) {
        structure.body->team = team;
        structure.body->health = Vector2(health, 100.0f);
        structure.body->beingCaptured = beingCaptured;
        structure.ctrl->hpLastUpdate = health;
    }
};

}  // namespace capture_test
