// Units placed for one situation: all started in a single frame, then put back exactly where
// the test placed them, so the frame step cannot have moved, turned or aged any of them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Transform.h"
#include "support/UnitFixture.h"

class StartedUnitsTest : public UnitTest {
  protected:
    // A unit launched for `team`, facing `yawDegrees` or its team's way (computer units 180).
    TestUnit add(const std::string& name, Vector3 at, int team, const UnitTemplate& configure = {},
                 std::optional<float> yawDegrees = std::nullopt) {
        TestUnit unit = launchUnit(name, at, team, 0, configure);
        const float facing = yawDegrees.value_or(team == 2 ? 180.0f : 0.0f);
        mPlaced.push_back({unit, at, facing});
        return unit;
    }

    // Starts everything added so far, then restores the placements and ages every unit past
    // the 2 s in which it is no target.
    void startUnits() {
        runFrames(1);
        for (const Placed& placed : mPlaced) {
            placed.unit.object->transform().setPositionAndRotation(placed.at, yaw(placed.yaw));
            placed.unit.body->timeSinceSpawn = 10.0f;
        }
        mPlaced.clear();
    }

    static float yawOfUnit(const TestUnit& unit) {
        return unit.object->transform().eulerAngles().y;
    }

  private:
    struct Placed {
        TestUnit unit;
        Vector3 at;
        float yaw;
    };
    std::vector<Placed> mPlaced;
};
