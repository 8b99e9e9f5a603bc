// Area buffs of structures, renewed every 10th frame for friends in range and lapsing a second
// after the last renewal, and the team-majority query of the registry.
#include <gtest/gtest.h>

#include <string>

#include "support/CaseNames.h"
#include "units/CaptureFixture.h"

namespace capture_test {
namespace {

enum class Buff { attack, production };

struct BuffState {
    bool buffed;
    // Seconds since the last renewal: close to zero right after one, then growing until the next.
    float time;
};

// Picks the flag and timer of one kind, so that the same test body can check both kinds.
BuffState buffOf(const TestUnit& unit, Buff buff) {
    const ShipController& c = *unit.ctrl;
    return buff == Buff::attack ? BuffState{c.attackBuffed, c.attackBuffedTime}
                                : BuffState{c.goldBuffed, c.goldBuffedTime};
}

// Returns a template for a structure that gives just one kind of buff. The lambda keeps its own
// copy of the kind, so it stays valid after this function returns.
UnitTemplate buffing(Buff buff) {
    return [buff](GameObject& root, GameShip& body, ShipController& ctrl) {
        building(root, body, ctrl);
        ctrl.attackBuff = buff == Buff::attack;
        ctrl.goldBuff = buff == Buff::production;
        ctrl.attackBuffRange = ctrl.goldBuffRange = 16.0f;  // a level-1 structure's
    };
}

class BuffTest : public CaptureTest, public ::testing::WithParamInterface<Buff> {
  protected:
    // A buff structure of the player's at the site.
    TestUnit addBuffer(Buff buff) { return add("buffer", kSite, 1, buffing(buff)); }
};

std::string buffName(const ::testing::TestParamInfo<Buff>& info) {
    return info.param == Buff::attack ? "Attack" : "Production";
}

TEST_P(BuffTest, ReachesFriendsInRangeStructuresIncludedOnTheTenthFrame) {
    const Buff buff = GetParam();
    makeManager(WhichGame::Dunmarch);
    TestUnit buffer = addBuffer(buff);
    // The distances are 10, exactly 16, and 16.5 against a range of 16, so the edge itself is
    // inside. The enemy is only 5 away and the factory 12, which leaves team and kind as what
    // those two test.
    TestUnit near = add("near", kSite - Vector3(0.0f, 0.0f, 10.0f), 1, still);
    TestUnit edge = add("edge", kSite - Vector3(16.0f, 0.0f, 0.0f), 1, still);
    TestUnit far = add("far", kSite - Vector3(16.5f, 0.0f, 0.0f), 1, still);
    TestUnit enemy = add("enemy", kSite + Vector3(0.0f, 0.0f, 5.0f), 2, still);
    TestUnit factory = add("factory", kSite + Vector3(12.0f, 0.0f, 0.0f), 1, building);
    startUnits();
    // The start frame may have renewed some already.
    for (const TestUnit& unit : {near, edge, far, enemy, factory})
        unit.ctrl->attackBuffed = unit.ctrl->goldBuffed = false;
    // From 8 the next two frames are numbers 9 and 10: the first must renew nothing, the second is
    // a multiple of ten and renews.
    buffer.ctrl->frameCount = 8;
    runFrames(1);
    EXPECT_FALSE(buffOf(near, buff).buffed) << "frame count 9";
    runFrames(1);
    EXPECT_TRUE(buffOf(near, buff).buffed) << "frame count 10";
    EXPECT_TRUE(buffOf(edge, buff).buffed);
    EXPECT_TRUE(buffOf(factory, buff).buffed);
    EXPECT_FALSE(buffOf(far, buff).buffed);
    EXPECT_FALSE(buffOf(enemy, buff).buffed);
    EXPECT_FALSE(buffOf(buffer, buff).buffed) << "not itself";
}

TEST_P(BuffTest, IsRenewedEveryTenthFrameAndLapsesASecondAfterTheLastRenewal) {
    const Buff buff = GetParam();
    makeManager(WhichGame::Dunmarch);
    TestUnit buffer = addBuffer(buff);
    TestUnit guy = add("guy", kSite - Vector3(0.0f, 0.0f, 10.0f), 1, still);
    startUnits();
    // Makes the very next frame a renewing one, so the frames below can be counted from a known
    // renewal.
    countNextFrame(buffer);
    runFrames(10);
    // The first of the ten frames renewed the buff and nine have passed since, so the time is near
    // nine steps. Another renewal on the way would have left it smaller.
    EXPECT_GT(buffOf(guy, buff).time, 8.5f * kDt) << "not renewed in between";
    runFrames(1);
    // The slack of a step and a half allows for the timer having advanced once after being reset,
    // whichever of the two units is updated first.
    EXPECT_LE(buffOf(guy, buff).time, 1.5f * kDt) << "renewed on the next tenth frame";

    guy.object->transform().setPosition(kSite - Vector3(0.0f, 0.0f, 20.0f));
    // A second is 60 frames. After 58 the buff must still hold and after 62 it must be gone; the
    // renewing frames in between pass the unit by, as it is 20 away.
    runFrames(58);
    EXPECT_TRUE(buffOf(guy, buff).buffed) << "kept outside the range for up to a second";
    runFrames(4);
    EXPECT_FALSE(buffOf(guy, buff).buffed);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BuffTest, ::testing::Values(Buff::attack, Buff::production),
                         buffName);

struct CapturedCase {
    const char* name;
    Buff buff;
    bool renewed;
};

class BuffWhileCaptured : public CaptureTest, public ::testing::WithParamInterface<CapturedCase> {};

TEST_P(BuffWhileCaptured, OnlyTheProductionBuffGoesOnDuringACapture) {
    const CapturedCase& c = GetParam();
    makeManager(WhichGame::Dunmarch);
    TestUnit buffer = add("buffer", kSite, 1, buffing(c.buff));
    TestUnit guy = add("guy", kSite - Vector3(0.0f, 0.0f, 5.0f), 1, still);
    startUnits();
    // The buffer stays on the player's team while it is being captured, so the soldier is still
    // its friend and the capture alone decides the outcome.
    setState(buffer, 1, 50.0f, true);
    guy.ctrl->attackBuffed = guy.ctrl->goldBuffed = false;
    countNextFrame(buffer);
    runFrames(1);
    EXPECT_EQ(buffOf(guy, c.buff).buffed, c.renewed);
}

INSTANTIATE_TEST_SUITE_P(Cases, BuffWhileCaptured,
                         ::testing::Values(CapturedCase{"Attack", Buff::attack, false},
                                           CapturedCase{"Production", Buff::production, true}),
                         caseName);

// Team majority -------------------------------------------------------------------------------

TEST_F(CaptureTest, TheMajorityQueryGivesLivingMobileUnitsOneVoteEach) {
    makeManager(WhichGame::Dunmarch);
    TestUnit bunker = add("bunker", kSite, 0, building);
    TestUnit guy1 = add("guy1", kSite - Vector3(0.0f, 0.0f, 5.0f), 1, still);
    add("guy2", kSite - Vector3(3.0f, 0.0f, 5.0f), 1, still);
    // Weighs 16 in a capture but has one vote here; if weights counted, the first query would go
    // to the computer.
    TestUnit hero = add("hero", kSite + Vector3(0.0f, 0.0f, 6.0f), 2, weighing(16));
    add("tower", kSite + Vector3(2.0f, 0.0f, 3.0f), 2, building);
    TestUnit dead = add("dead", kSite + Vector3(-2.0f, 0.0f, 4.0f), 2, still);
    TestUnit away = add("away", kSite + Vector3(0.0f, 0.0f, 10.5f), 2, still);
    startUnits();
    dead.body->health.x = 0.0f;
    // A value that a reset would visibly change, since the query sets the timer of the units it
    // counts back to 0.
    away.ctrl->timeSinceCapturing = 50.0f;

    // Two votes against one: the dead soldier and the tower have none, and the last unit is 10.5
    // away, outside a radius of 10.
    EXPECT_EQ(GameUnit::FindTeamWithMostUnits(bunker.body, 10.0f), 1);
    EXPECT_FLOAT_EQ(guy1.ctrl->timeSinceCapturing, 0.0f);
    EXPECT_FLOAT_EQ(hero.ctrl->timeSinceCapturing, 0.0f);
    EXPECT_FLOAT_EQ(away.ctrl->timeSinceCapturing, 50.0f) << "out of range";

    // The radius is inclusive, so the unit at exactly 10.5 now votes, and a tie gives 0.
    EXPECT_EQ(GameUnit::FindTeamWithMostUnits(bunker.body, 10.5f), 0) << "two against two";
    // Alive again, this soldier makes it three against two.
    dead.body->health.x = 50.0f;
    EXPECT_EQ(GameUnit::FindTeamWithMostUnits(bunker.body, 10.5f), 2);
    EXPECT_EQ(GameUnit::FindTeamWithMostUnits(away.body, 1.0f), 0) << "itself is no vote";
    // Without a unit to search around, the answer is the same 0 as for a tie.
    EXPECT_EQ(GameUnit::FindTeamWithMostUnits(nullptr, 10.0f), 0);
}

}  // namespace
}  // namespace capture_test
