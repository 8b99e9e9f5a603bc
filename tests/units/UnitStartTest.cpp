// How a unit comes to life: its start steps, its team, and the bar display of Dunmarch.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/Animation.h"
#include "support/UnitFixture.h"
#include "units/StructureHud.h"

namespace {

// Stands in for the parts of a unit that recolour themselves when its team changes.
class TeamListener : public Component {
  public:
    // The table is built once, on the first call, on top of Component's own table, so messages
    // handled by the base stay reachable. Without the setTeamMsg entry the listener would record
    // nothing.
    static const MessageTable& messageTable() {
        static const MessageTable table =
            MessageTable(&Component::messageTable()).on<&TeamListener::setTeamMsg>("setTeamMsg");
        return table;
    }
    const MessageTable& messages() const override { return messageTable(); }
    void setTeamMsg(int team) { teams.push_back(team); }

    std::vector<int> teams;
};

// The listener goes on a child of the root, not on the root itself, so a recorded team shows that
// the message travelled down the tree.
TeamListener* addListener(GameObject& root) {
    return &GameObject::Create("flag", &root.transform()).AddComponent<TeamListener>();
}

class UnitStartTest : public UnitTest {};

TEST_F(UnitStartTest, SetTeamReachesTheBodyAndTheWholeTreeBeforeStart) {
    makeManager(WhichGame::Saltreign);
    TeamListener* flag = nullptr;
    // The test runs no frame after the launch, so the team, the link to the body and the message
    // must all be in place by the time launchUnit returns.
    TestUnit ship =
        launchUnit("ship", Vector3(0.0f), 2, 0,
                   [&](GameObject& root, GameShip&, ShipController&) { flag = addListener(root); });
    EXPECT_EQ(ship.body->team, 2);
    EXPECT_EQ(ship.ctrl->mStats, ship.body);
    // The exact list also demands that the message arrives once: a second broadcast of the same
    // team would give 2, 2 and fail.
    EXPECT_THAT(flag->teams, ::testing::ElementsAre(2));
}

TEST_F(UnitStartTest, ARewardStructureKeepsItsTeam) {
    makeManager(WhichGame::Dunmarch);
    TeamListener* flag = nullptr;
    // Team 1 is asked for at launch, but a building with a capture reward above zero must stay on
    // team 0, and its parts must hear no team message at all.
    TestUnit loot = launchUnit("loot", Vector3(0.0f), 1, 0,
                               [&](GameObject& root, GameShip&, ShipController& ctrl) {
                                   ctrl.unitType = "building";
                                   ctrl.rewardForCapture = 500.0f;
                                   flag = addListener(root);
                               });
    EXPECT_EQ(loot.body->team, 0);
    EXPECT_TRUE(flag->teams.empty());
}

TEST_F(UnitStartTest, StartPreparesKindTimersBarriersAndTheAimAnimation) {
    GameScript& game = makeManager(WhichGame::Saltreign);
    TestUnit wall =
        placeUnit("wall", Vector3(0.0f), [](GameObject& root, GameShip&, ShipController& ctrl) {
            ctrl.unitType = "building";
            ctrl.blockShips = true;
            ctrl.baseEnergyGenRate = 4.0f;
            // Starts at zero so that the later check for more than 1000 can pass only if starting
            // the unit raised the value, which lets a new unit count as long ready to fire.
            ctrl.timeSinceFired = 0.0f;
            GameObject::Create("Shadow", &root.transform());
            for (auto* trans : {&ctrl.trans1, &ctrl.trans2, &ctrl.trans3}) {
                GameObject& part = GameObject::Create("barrier", &root.transform());
                *trans = Ref<Transform>(part.transform());
            }
            // The first two barrier parts get different places and the third is not moved. Start
            // must bring all three to the first one's x and z at height 0.05: (3, 2, 7) gives (3,
            // 0.05, 7), and the second part's -5 is dropped.
            ctrl.trans1->setPosition(Vector3(3.0f, 2.0f, 7.0f));
            ctrl.trans2->setPosition(Vector3(-5.0f, 1.0f, 0.0f));
            GameObject& model = GameObject::Create("model", &root.transform());
            auto& animation = model.AddComponent<Animation>();
            // The clip loops, so it is still playing when the test looks at it after the frame.
            animation.AddClip(AnimationClip{"aim", 1.0f, WrapMode::loop, {}});
            ctrl.animatable = Ref<Transform>(model.transform());
        });
    runFrames(1);
    const ShipController& ctrl = *wall.ctrl;
    EXPECT_FALSE(ctrl.canMove);
    EXPECT_EQ(ctrl.shadow.get(), wall.object->transform().find("Shadow"));
    EXPECT_EQ(ctrl.lines.size(), 10u);
    EXPECT_EQ(ctrl.gameScript, &game);
    // The rate was set on the controller as baseEnergyGenRate; start has to carry it over to the
    // body.
    EXPECT_FLOAT_EQ(wall.body->energyGenRate, 4.0f);
    EXPECT_GT(ctrl.timeSinceFired, 1000.0f);
    // The counter is checked against the range 0 to 19 and not against one value, so the test does
    // not depend on where in that range a unit begins.
    EXPECT_GE(ctrl.frameCount, 0);
    EXPECT_LT(ctrl.frameCount, 20);
    for (const auto& part : {ctrl.trans1, ctrl.trans2, ctrl.trans3})
        EXPECT_TRUE(nearVector(part->position(), Vector3(3.0f, 0.05f, 7.0f)));
    EXPECT_TRUE(ctrl.animatable->gameObject().GetComponent<Animation>()->IsPlaying("aim"));
}

TEST_F(UnitStartTest, DunmarchVariesFireRatesAroundTheTemplate) {
    makeManager(WhichGame::Dunmarch);
    std::vector<ShipController*> squad;
    // Forty units give the spread check at the end enough samples; with two or three, close rates
    // could turn up by chance. They stand 1 apart along x.
    for (int i = 0; i < 40; ++i) {
        squad.push_back(placeUnit("guy", Vector3(static_cast<float>(i), 0.0f, 0.0f),
                                  [](GameObject&, GameShip& body, ShipController& ctrl) {
                                      body.health = Vector2(80.0f);
                                      ctrl.fireRate = 1.0f;
                                  })
                            .ctrl);
    }
    runFrames(1);
    // Both starting values lie on the wrong side of the expected rates, so the first unit replaces
    // them: with a rate of 1.01, lowest falls from 2 to 1.01 and highest rises from 0 to 1.01.
    float lowest = 2.0f;
    float highest = 0.0f;
    for (const ShipController* guy : squad) {
        // The base values must keep the template's numbers exactly. The variation goes into
        // fireRate alone, so anything computed from the base later does not inherit it.
        EXPECT_FLOAT_EQ(guy->baseFireRate, 1.0f);
        EXPECT_FLOAT_EQ(guy->baseHealth, 80.0f);
        lowest = std::min(lowest, guy->fireRate);
        highest = std::max(highest, guy->fireRate);
    }
    // The rate may differ from the template's 1.0 by 2 percent either way; the extra 1e-6 allows
    // for float rounding at the two ends.
    EXPECT_GE(lowest, 0.98f - 1e-6f);
    EXPECT_LE(highest, 1.02f + 1e-6f);
    EXPECT_GT(highest - lowest, 0.01f) << "units of one kind must not fire in step";
}

TEST_F(UnitStartTest, OtherVariantsKeepTheTemplateFireRate) {
    makeManager(WhichGame::Zephra);
    TestUnit bug =
        placeUnit("bug", Vector3(0.0f),
                  [](GameObject&, GameShip&, ShipController& ctrl) { ctrl.fireRate = 1.0f; });
    runFrames(1);
    EXPECT_FLOAT_EQ(bug.ctrl->fireRate, 1.0f);
    // The base rate stays 3 although the template set fireRate to 1, so outside Dunmarch it is not
    // taken from fireRate, unlike in the test above.
    EXPECT_FLOAT_EQ(bug.ctrl->baseFireRate, 3.0f) << "the template's own level-1 value";
}

// One row of the bar display table: the three fields after the name are set on the controller, and
// the last three are what the finished display must show.
struct HudCase {
    const char* what;
    const char* unitType;
    bool canMoveWhileInteracting;
    const char* deathType;
    Vector3 localPosition;
    float localScale;
    HudType hudType;
};

// GoogleTest finds this by argument lookup and prints the row's name in failure messages instead
// of the raw bytes of the struct.
void PrintTo(const HudCase& c, std::ostream* os) {
    *os << c.what;
}

class UnitHudTest : public UnitTest, public ::testing::WithParamInterface<HudCase> {};

TEST_P(UnitHudTest, DunmarchUnitsCarryABarDisplay) {
    const HudCase& c = GetParam();
    GameScript& game = makeManager(WhichGame::Dunmarch);
    // The template is assigned before the unit is placed, so it is there whenever the unit starts
    // and builds its display.
    game.hudPrefab = &PrefabLibrary::add(
        "hudPrefab", [](GameObject& root) { root.AddComponent<StructureHud>(); });
    TestUnit unit = placeUnit("unit", Vector3(4.0f, 0.0f, 9.0f),
                              [&](GameObject&, GameShip&, ShipController& ctrl) {
                                  ctrl.unitType = c.unitType;
                                  ctrl.canMoveWhileInteracting = c.canMoveWhileInteracting;
                                  ctrl.deathType = c.deathType;
                              });
    runFrames(1);
    // An assertion that ends the test, because the next line dereferences the reference.
    ASSERT_TRUE(unit.ctrl->hud);
    const StructureHud& hud = *unit.ctrl->hud;
    EXPECT_EQ(hud.ship, unit.ctrl);
    EXPECT_EQ(hud.hudType, c.hudType);
    EXPECT_EQ(hud.transform().parent(), &unit.object->transform());
    // The unit stands at (4, 0, 9), away from the origin, so a display placed in world instead of
    // local coordinates would fail here.
    EXPECT_TRUE(nearVector(hud.transform().localPosition(), c.localPosition));
    EXPECT_TRUE(nearVector(hud.transform().localScale(), Vector3(c.localScale)));
}

// Structures carry their bar low and at scale 1, units higher and enlarged. The raised 1.5 needs
// both the chopper death type and the ability to move while interacting; a chopper that halts
// drops to height 1 and scale 2, not the 3 of a soldier.
INSTANTIATE_TEST_SUITE_P(
    Kinds, UnitHudTest,
    ::testing::Values(
        HudCase{"structure", "building", true, "", {0, 0.5f, 0}, 1, HudType::structure},
        HudCase{"soldier", "ship", true, "", {0, 1, 0}, 3, HudType::unit},
        HudCase{"chopper", "ship", true, "chopper", {0, 1.5f, 0}, 3, HudType::unit},
        HudCase{"halting chopper", "ship", false, "chopper", {0, 1, 0}, 2, HudType::unit}));

TEST_F(UnitStartTest, WithoutAHudTemplateUnitsPlayOnWithoutBars) {
    makeManager(WhichGame::Dunmarch);
    TestUnit base =
        placeUnit("base", Vector3(0.0f),
                  [](GameObject&, GameShip&, ShipController& ctrl) { ctrl.unitType = "building"; });
    // A building and an ordinary unit are both tried, since the two kinds get different displays
    // and each has to cope without a template.
    TestUnit guy = placeUnit("guy", Vector3(0.0f));
    runFrames(2);
    EXPECT_FALSE(base.ctrl->hud);
    EXPECT_FALSE(guy.ctrl->hud);
}

TEST_F(UnitStartTest, OnlyDunmarchBuildsBars) {
    GameScript& game = makeManager(WhichGame::Saltreign);
    // The same template as in the Dunmarch test is supplied, so a missing bar here comes from the
    // game variant and not from a missing template.
    game.hudPrefab = &PrefabLibrary::add(
        "hudPrefab", [](GameObject& root) { root.AddComponent<StructureHud>(); });
    TestUnit town =
        placeUnit("town", Vector3(0.0f),
                  [](GameObject&, GameShip&, ShipController& ctrl) { ctrl.unitType = "building"; });
    runFrames(1);
    EXPECT_FALSE(town.ctrl->hud);
    // The child count also catches a display that was created under the unit but not stored in
    // hud.
    EXPECT_EQ(town.object->transform().childCount(), 0);
}

TEST_F(UnitStartTest, AControllerWithoutABodyIsReportedAndStaysInert) {
    makeManager(WhichGame::Saltreign);
    GameObject& object = GameObject::Create("broken");
    object.AddComponent<ShipController>();
    // Three frames are run but exactly one error is expected, so the fault must be reported once
    // and the controller must not repeat it or fail in later frames.
    runFrames(3);
    EXPECT_THAT(takeErrors(), ::testing::ElementsAre(::testing::HasSubstr("has no GameShip body")));
}

}  // namespace
