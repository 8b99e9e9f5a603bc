// ApplyDamage: the reduction and the clamp, young and destroyed bodies, destruction and the
// messages a hit sends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "units/CombatFixture.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

namespace {

// Each row holds the inputs and expected outcome of one ApplyDamage call. The table-driven test
// writes the inputs onto a started victim, deals a single hit, then compares the returned damage,
// the health left, the destroyed flag and the messages heard, in order. Three separate tests cover
// what a row cannot express: the controller's reaction to a hit, a body with nothing to receive
// the message, and the destroy animation.
struct DamageCase {
    const char* name;
    float val;
    float reduction;
    float health;
    bool capturable;
    float age;
    bool destroyedBefore;
    bool withAttacker;
    float dealt;
    float healthAfter;
    bool destroyed;
    std::vector<std::string> heard;
};

// Googletest finds this overload by argument-dependent lookup, so it has to stay in DamageCase's
// namespace; a failing row then prints its sentence.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

// The order counts, since ElementsAreArray compares position by position. Without an attacker,
// only Damaged is expected, even for a kill.
const std::vector<std::string> kHit{"Damaged", "DamagedBy"};
const std::vector<std::string> kKill{"Damaged", "DamagedBy", "OnDestroyedBy"};
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class ApplyDamageTest : public CombatTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(ApplyDamageTest, DealsTheReducedClampedDamageAndSendsItsMessages) {
    const DamageCase& c = GetParam();
    TestUnit victim = add("victim", Vector3(0, 0, 10), 2, [](GameObject& root, GameShip&, auto&) {
        root.AddComponent<DamageListener>();
    });
    TestUnit attacker = add("attacker", Vector3(0, 0, 0), 1);
    startUnits();
    GameShip& body = *victim.body;
    // Written after startUnits, so nothing done at start-up can replace the row's values before
    // the hit.
    body.damageReduction = c.reduction;
    body.health.x = c.health;
    body.capturable = c.capturable;
    body.timeSinceSpawn = c.age;
    body.mDestroyed = c.destroyedBefore;

    const float dealt = body.ApplyDamage(c.val, c.withAttacker ? attacker.object : nullptr);

    // NaN compares unequal to everything, so one that leaked into the result or the health would
    // fail here.
    EXPECT_FLOAT_EQ(dealt, c.dealt);
    EXPECT_FLOAT_EQ(body.health.x, c.healthAfter);
    EXPECT_EQ(body.mDestroyed, c.destroyed);
    const auto& listener = *victim.object->GetComponent<DamageListener>();
    EXPECT_THAT(listener.heard, ElementsAreArray(c.heard));
    if (c.withAttacker && !c.heard.empty()) {
        EXPECT_EQ(listener.attacker.get(), attacker.object);
    }
    // The death clock is checked only when this hit did the destroying; a body destroyed
    // beforehand has no new death to time.
    if (c.destroyed && !c.destroyedBefore) {
        EXPECT_FLOAT_EQ(body.timeSinceDeath, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyDamageTest,
    ::testing::Values(DamageCase{"half of 30 is more than the 10 left", 30, 0.5f, 10, false, 10,
                                 false, true, 10, 0, true, kKill},
                      DamageCase{"a reduced hit", 8, 0.25f, 100, false, 10, false, true, 6, 94,
                                 false, kHit},
                      DamageCase{"negative damage deals nothing but still counts as a hit", -5, 0,
                                 50, false, 10, false, true, 0, 50, false, kHit},
                      DamageCase{"not a number deals nothing", kNaN, 0, 50, false, 10, false, true,
                                 0, 50, false, kHit},
                      DamageCase{"a reduction above 1 never heals", 10, 1.5f, 50, false, 10, false,
                                 true, 0, 50, false, kHit},
                      DamageCase{"a unit spawned 1.9 s ago is spared",
                                 30,
                                 0,
                                 50,
                                 false,
                                 1.9f,
                                 false,
                                 true,
                                 0,
                                 50,
                                 false,
                                 {}},
                      DamageCase{"exactly 2 s old takes it", 30, 0, 50, false, 2.0f, false, true,
                                 30, 20, false, kHit},
                      DamageCase{"a destroyed body takes nothing more",
                                 30,
                                 0,
                                 50,
                                 false,
                                 10,
                                 true,
                                 true,
                                 0,
                                 50,
                                 true,
                                 {}},
                      DamageCase{"a capturable structure at 0 waits to be captured", 80, 0, 50,
                                 true, 10, false, true, 50, 0, false, kHit},
                      DamageCase{"a kill without an attacker names nobody",
                                 80,
                                 0,
                                 50,
                                 false,
                                 10,
                                 false,
                                 false,
                                 50,
                                 0,
                                 true,
                                 {"Damaged"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(CombatTest, AHitRestartsTheAttackClockAndTheComputerUnitTurnsOnItsAttacker) {
    TestUnit victim = add("victim", Vector3(0, 0, 10), 2);
    TestUnit attacker = add("attacker", Vector3(0, 0, 0), 1);
    startUnits();
    // Starts far from zero, so the 0 expected below can only come from the hit.
    victim.ctrl->timeSinceAttacked = 50.0f;

    victim.body->ApplyDamage(5.0f, attacker.object);

    EXPECT_FLOAT_EQ(victim.ctrl->timeSinceAttacked, 0.0f);
    EXPECT_EQ(victim.ctrl->targetUnit.get(), attacker.ctrl);
}

// The object is built by hand and holds only a GameShip, so no component handles the message. The
// damage is still dealt in full, and exactly one error is logged.
TEST_F(CombatTest, ABodyWithNothingToReceiveDamagedIsReported) {
    GameObject& object = GameObject::Create("lonely");
    GameShip& body = object.AddComponent<GameShip>();
    // Past the 2 s in which a new body is spared; otherwise the hit would return 0 and send
    // nothing.
    body.timeSinceSpawn = 10.0f;

    EXPECT_FLOAT_EQ(body.ApplyDamage(5.0f, nullptr), 5.0f);

    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("Damaged has no receiver")));
}

TEST_F(CombatTest, DestructionPlaysTheDestroyAnimation) {
    TestUnit victim =
        add("victim", Vector3(0, 0, 10), 2, [](GameObject& root, GameShip& body, auto&) {
            // The Animation sits on a child object, so the body has to reach it through
            // destroyAnimation.
            auto& animation =
                GameObject::Create("wreck", &root.transform()).AddComponent<Animation>();
            animation.AddClip(AnimationClip{"destroy", 1.0f, WrapMode::once, {}});
            body.destroyAnimation = Ref<Animation>(animation);
        });
    startUnits();

    // This hit leaves the body alive and shows that damage alone does not start the clip; the 1000
    // that follows is the one that destroys.
    victim.body->ApplyDamage(10.0f, nullptr);
    EXPECT_FALSE(victim.body->destroyAnimation->isPlaying()) << "alive: nothing plays";
    victim.body->ApplyDamage(1000.0f, nullptr);

    EXPECT_TRUE(victim.body->destroyAnimation->IsPlaying("destroy"));
}

}  // namespace
