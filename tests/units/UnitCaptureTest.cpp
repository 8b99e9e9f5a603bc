// Capture by presence: who counts around a structure, how a capture starts, fills and completes,
// what completion pays and triggers, owned structures repairing, and the capture lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Collider.h"
#include "engine/VectorLine.h"
#include "support/CaseNames.h"
#include "units/CaptureFixture.h"

namespace capture_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Counting ------------------------------------------------------------------------------------

struct StartCase {
    const char* name;
    std::vector<int> player;    // capture weights of the player's soldiers
    std::vector<int> computer;  // and of the computer's
    int captor;                 // 0: nobody starts
    // Ten health a second for each point by which one side outweighs the other: 4 against 2 gives
    // 20, and 17 against nobody gives 170.
    float fillPerSecond;
};

class CaptureStart : public CaptureTest, public ::testing::WithParamInterface<StartCase> {};

// Sets a neutral structure to zero health between two squads and runs one counting frame. That
// frame must choose the captor, lift the health to 5 and add the first step of filling; half a
// second more then shows that the rate holds. With equal weights or nobody near, it must stay
// neutral and at 0.
TEST_P(CaptureStart, TheHeavierSideTakesAShotDownStructureFromFive) {
    const StartCase& c = GetParam();
    makeManager(WhichGame::Dunmarch);
    TestUnit factory = addStructure("factory", kSite, 0);
    addSquad("player", c.player, 1, kSite.z - 4.0f);
    addSquad("computer", c.computer, 2, kSite.z + 4.0f);
    startUnits();
    // Done after startUnits, so the structure is brought down in a scene that is already running.
    setState(factory, 0, 0.0f, false);
    // The structure doesn't count units on every frame, so its frame count is set to make the next
    // one do it.
    countNextFrame(factory);

    runFrames(1);
    EXPECT_EQ(factory.body->team, c.captor);
    EXPECT_EQ(factory.body->beingCaptured, c.captor != 0);
    // For a lead of 2 this is 5 + 20 / 60, about 5.33, after a single frame.
    const float started = c.captor != 0 ? 5.0f + c.fillPerSecond * kDt : 0.0f;
    EXPECT_NEAR(factory.body->health.x, started, 1e-4f) << "restarts at 5 and fills at once";
    runFrames(30);
    // Thirty frames are half a second, so a fill of 20 a second adds 10 more.
    EXPECT_NEAR(factory.body->health.x, started + c.fillPerSecond * 0.5f, 1e-3f);
    EXPECT_EQ(factory.body->team, c.captor);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaptureStart,
    ::testing::Values(StartCase{"AHeroOutweighsTwoSoldiers", {1, 1}, {4}, 2, 20.0f},
                      StartCase{"ALoneSoldier", {1}, {}, 1, 10.0f},
                      StartCase{"ALevelThreeUnit", {}, {1, 16}, 2, 170.0f},
                      StartCase{"EqualWeights", {1, 1}, {2}, 0, 0.0f},
                      StartCase{"NobodyNear", {}, {}, 0, 0.0f}),
    caseName);

struct ProgressCase {
    const char* name;
    std::vector<int> player;  // the player is capturing
    std::vector<int> computer;
    // Follows the captor's lead, not its total weight: two soldiers against one fill at 10, the
    // rate of a lone soldier.
    float fillPerSecond;
};

class CaptureProgress : public CaptureTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(CaptureProgress, OnlyTheCaptorDominatingFillsAndNothingEmpties) {
    const ProgressCase& c = GetParam();
    makeManager(WhichGame::Dunmarch);
    TestUnit factory = addStructure("factory", kSite, 0);
    addSquad("player", c.player, 1, kSite.z - 4.0f);
    addSquad("computer", c.computer, 2, kSite.z + 4.0f);
    startUnits();
    // Starts in the middle of a capture by the player, at 40, which leaves room to see the health
    // move either way.
    setState(factory, 1, 40.0f, true);
    countNextFrame(factory);

    runFrames(60);
    // Sixty frames are one second, so the rate is added as it stands. A lead of 3 for the other
    // side neither drains the 40 nor takes the capture over.
    EXPECT_NEAR(factory.body->health.x, 40.0f + c.fillPerSecond, 1e-3f);
    EXPECT_EQ(factory.body->team, 1);
    EXPECT_TRUE(factory.body->beingCaptured);
}

INSTANTIATE_TEST_SUITE_P(Cases, CaptureProgress,
                         ::testing::Values(ProgressCase{"CaptorAhead", {1, 1}, {1}, 10.0f},
                                           ProgressCase{"EqualWeights", {1}, {1}, 0.0f},
                                           ProgressCase{"OtherSideAhead", {1}, {4}, 0.0f}),
                         caseName);

struct RangeCase {
    const char* name;
    float distance;
    bool counted;
};

class CaptureRange : public CaptureTest, public ::testing::WithParamInterface<RangeCase> {};

// Places one soldier at a given distance from a damaged enemy structure and reads the count
// straight from the controller. Sixteen is still in range and 16.01 is not, while a unit 0.05 away
// is too close to count.
TEST_P(CaptureRange, CountsUnitsUpToSixteenAwayButNotOnTopOfTheStructure) {
    makeManager(WhichGame::Dunmarch);
    TestUnit bunker = addStructure("bunker", kSite, 2);
    add("guy", kSite + Vector3(GetParam().distance, 0.0f, 0.0f), 1, still);
    startUnits();
    // Damaged but not being captured, which is enough for the structure to count. A full-health
    // structure would skip the count and leave both fields at 0.
    setState(bunker, 2, 50.0f, false);
    countNextFrame(bunker);
    runFrames(1);
    EXPECT_EQ(bunker.ctrl->teamWithMostCloseUnits, GetParam().counted ? 1 : 0);
    EXPECT_EQ(bunker.ctrl->numNetCloseUnits, GetParam().counted ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CaptureRange,
                         ::testing::Values(RangeCase{"Inside", 10.0f, true},
                                           RangeCase{"ExactlySixteen", 16.0f, true},
                                           RangeCase{"JustOutside", 16.01f, false},
                                           RangeCase{"OnTop", 0.05f, false}),
                         caseName);

TEST_F(CaptureTest, StructuresOutsideACaptureOnlyCountWhileDamagedAndKeepTheLastCount) {
    makeManager(WhichGame::Dunmarch);
    TestUnit bunker = addStructure("bunker", kSite, 2);
    TestUnit guy = add("guy", kSite - Vector3(0.0f, 0.0f, 5.0f), 1, still);
    startUnits();
    // A soldier stands 5 away, well in range, so a count of 0 here comes from the full health
    // alone.
    setState(bunker, 2, 100.0f, false);
    countNextFrame(bunker);
    runFrames(1);
    EXPECT_EQ(bunker.ctrl->teamWithMostCloseUnits, 0) << "at full health nothing is counted";

    setState(bunker, 2, 50.0f, false);
    countNextFrame(bunker);
    runFrames(1);
    EXPECT_EQ(bunker.ctrl->teamWithMostCloseUnits, 1);
    // The timer starts near 1000 and falls back when the unit takes part in a capture. Being
    // counted by a structure that is merely damaged must leave it alone.
    EXPECT_GT(guy.ctrl->timeSinceCapturing, 999.0f)
        << "a unit is only capturing while a capture runs";

    setState(bunker, 2, 100.0f, false);
    // The soldier is now 40 away, so a fresh count would give 0. Finding 1 below shows that no
    // count took place.
    guy.object->transform().setPosition(kSite + Vector3(0.0f, 0.0f, 40.0f));
    countNextFrame(bunker);
    runFrames(1);
    EXPECT_EQ(bunker.ctrl->teamWithMostCloseUnits, 1) << "the last count stands";
}

struct ImmobileCase {
    const char* name;
    // Runs while the unit is being built, before the first frame; the dead unit's health is
    // instead zeroed by the test after the start.
    UnitTemplate configure;
};

class NotCounted : public CaptureTest, public ::testing::WithParamInterface<ImmobileCase> {};

TEST_P(NotCounted, OnlyLivingMobileUnitsCount) {
    makeManager(WhichGame::Dunmarch);
    TestUnit bunker = addStructure("bunker", kSite, 2);
    TestUnit other = add("other", kSite - Vector3(0.0f, 0.0f, 5.0f), 1, GetParam().configure);
    startUnits();
    setState(bunker, 2, 50.0f, false);
    // This row shares its template with ordinary soldiers, so it is recognised by its name.
    // Renaming the row would leave the soldier alive and make the test fail.
    if (std::string(GetParam().name) == "Dead") other.body->health.x = 0.0f;
    countNextFrame(bunker);
    runFrames(1);
    EXPECT_EQ(bunker.ctrl->teamWithMostCloseUnits, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NotCounted,
    ::testing::Values(ImmobileCase{"Dead", still}, ImmobileCase{"AStructure", building},
                      ImmobileCase{"AGunThatCannotMove",
                                   [](GameObject& root, GameShip& body, ShipController& ctrl) {
                                       still(root, body, ctrl);
                                       // Otherwise an ordinary soldier, so this flag is what keeps
                                       // the gun out of the count.
                                       ctrl.canMove = false;
                                   }},
                      ImmobileCase{"NoKind",
                                   [](GameObject& root, GameShip& body, ShipController& ctrl) {
                                       still(root, body, ctrl);
                                       // Cleared after still has run, so that nothing it sets can
                                       // give the unit a kind again.
                                       ctrl.unitType.clear();
                                   }}),
    caseName);

struct SightCase {
    const char* name;
    WhichGame variant;
    bool wall;
    bool counted;
};

class CaptureSight : public CaptureTest, public ::testing::WithParamInterface<SightCase> {};

// Puts a soldier 6 away from a damaged structure, with or without a wall between them. The two
// land variants lose sight of the soldier, while Saltreign counts it through the wall.
TEST_P(CaptureSight, AWallHidesAUnitExceptAtSea) {
    const SightCase& c = GetParam();
    makeManager(c.variant);
    TestUnit bunker = addStructure("bunker", kSite, 2);
    add("guy", kSite - Vector3(0.0f, 0.0f, 6.0f), 1, still);
    if (c.wall) {
        // The box stands halfway between the two, 6 wide and 6 high but only 0.5 thick, so it
        // crosses the line between them without reaching either.
        auto& box = GameObject::Create("Wall").AddComponent<BoxCollider>();
        box.transform().setPosition(kSite - Vector3(0.0f, 0.0f, 3.0f));
        box.size = Vector3(6.0f, 6.0f, 0.5f);
    }
    startUnits();
    setState(bunker, 2, 50.0f, false);
    countNextFrame(bunker);
    runFrames(1);
    EXPECT_EQ(bunker.ctrl->teamWithMostCloseUnits, c.counted ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaptureSight,
    ::testing::Values(SightCase{"DunmarchBehindAWall", WhichGame::Dunmarch, true, false},
                      SightCase{"DunmarchInTheOpen", WhichGame::Dunmarch, false, true},
                      SightCase{"ZephraBehindAWall", WhichGame::Zephra, true, false},
                      SightCase{"SaltreignBehindAWall", WhichGame::Saltreign, true, true}),
    caseName);

// Completion ----------------------------------------------------------------------------------

// Takes every notifyTeamWon the manager's object receives.
class WinListener : public Component {
  public:
    // Adds one entry to the table of the base class, so messages that Component handles still find
    // their handler. The table is a function-local static and is built once, on first use.
    static const MessageTable& messageTable() {
        static const MessageTable table = MessageTable(&Component::messageTable())
                                              .on<&WinListener::notifyTeamWon>("notifyTeamWon");
        return table;
    }
    // Gives code that knows this object only as a Component the table with notifyTeamWon in it.
    const MessageTable& messages() const override { return messageTable(); }
    void notifyTeamWon(int team) { teams.push_back(team); }

    // Kept as a list instead of a flag, so that a second notice for the same win would show.
    std::vector<int> teams;
};

struct RewardCase {
    const char* name;
    int quality;
    int framesToVanish;  // after the completing frame
};

class CaptureReward : public CaptureTest, public ::testing::WithParamInterface<RewardCase> {};

// Lets a capture finish on a known frame, then follows the structure until it is removed. The
// reward must be paid on the completing frame and not again while the object lingers, and the
// object must go after a delay that depends on the quality setting.
TEST_P(CaptureReward, PaysOnceTurnsInvulnerableAndVanishes) {
    const RewardCase& c = GetParam();
    GameScript& game = makeManager(WhichGame::Dunmarch);
    // The delay follows this setting: 30 frames, half a second, at 5, and 60 frames, a full
    // second, at 3.
    QualityScript::s_qualityNum = c.quality;
    TestUnit loot = addStructure(
        "loot", kSite, 0,
        [](GameObject&, GameShip&, ShipController& ctrl) { ctrl.rewardForCapture = 150.0f; });
    add("guy", kSite - Vector3(0.0f, 0.0f, 5.0f), 1, still);
    startUnits();
    // One soldier adds 10 / 60, about 0.17, in a frame, so starting from 99.9 the capture passes
    // 100 on the next frame.
    setState(loot, 1, 99.9f, true);
    countNextFrame(loot);
    const float energyBefore = game.energy[0];

    runFrames(1);
    EXPECT_FLOAT_EQ(game.energy[0], energyBefore + 150.0f);
    // Zeroing the reward leaves nothing to pay on later frames, which the second energy check
    // relies on.
    EXPECT_FLOAT_EQ(loot.ctrl->rewardForCapture, 0.0f);
    EXPECT_TRUE(loot.ctrl->invulnerable) << "which also hides its label";
    EXPECT_FALSE(loot.body->beingCaptured);
    EXPECT_EQ(loot.body->team, 1);
    // Ten times the 100 that completes a capture, and set on the same frame as the
    // invulnerability.
    EXPECT_FLOAT_EQ(loot.body->health.x, 1000.0f);

    // Stops one frame short of the removal, where the object must still exist. Two more frames
    // then go one past the expected moment, which allows for removal taking effect a frame later.
    runFrames(c.framesToVanish - 1);
    EXPECT_NE(GameObject::Find("loot"), nullptr);
    EXPECT_FLOAT_EQ(game.energy[0], energyBefore + 150.0f) << "paid once";
    runFrames(2);
    EXPECT_EQ(GameObject::Find("loot"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, CaptureReward,
                         ::testing::Values(RewardCase{"HighestQuality", 5, 30},
                                           RewardCase{"MediumQuality", 3, 60}),
                         caseName);

struct EdgeCase {
    const char* name;
    int captor;
    float structureZ;
    float captorZ;
    bool wins;
};

class CaptureAtTheEdge : public CaptureTest, public ::testing::WithParamInterface<EdgeCase> {};

// Finishes a capture close to one end of the field. The new owner's strip must light up whether or
// not the match is won; the win needs the structure to lie beyond the opponent's edge, and it must
// be announced once.
TEST_P(CaptureAtTheEdge, ShowsTheOwnersStripAndWinsBeyondTheOpponentsEdge) {
    const EdgeCase& c = GetParam();
    GameScript& game = makeManager(WhichGame::Dunmarch);
    // The computer's edge. A structure at exactly 60 doesn't win and one at 60.5 does; at the
    // player's end -0.5 doesn't win and -0.6 does.
    game.zMax = 60.0f;
    game.mainCam = Ref<GameObject>(GameObject::Create("MainCamera"));  // the match-end sound's
    WinListener& listener = game.gameObject().AddComponent<WinListener>();
    // Filled in by the template below, which captures the array by reference and runs while the
    // structure is being built.
    MeshRenderer* strips[2] = {};
    TestUnit base =
        addStructure("base", Vector3(0.0f, 0.0f, c.structureZ), 0,
                     [&](GameObject& root, GameShip&, ShipController&) {
                         strips[0] = &addRendererAt("HazardStrip1/plane", root.transform());
                         strips[1] = &addRendererAt("HazardStrip2/plane", root.transform());
                     });
    // Stands to the side and 5 to 5.6 away along z, inside the range of 16, so this one unit
    // completes the capture for its team.
    add("guy", Vector3(2.0f, 0.0f, c.captorZ), c.captor, still);
    startUnits();
    setState(base, c.captor, 99.9f, true);
    // Both strips are switched off first, so one found enabled afterwards was enabled by the
    // capture.
    strips[0]->setEnabled(false);
    strips[1]->setEnabled(false);
    countNextFrame(base);

    runFrames(1);
    EXPECT_FALSE(base.body->beingCaptured);
    EXPECT_EQ(strips[0]->enabled(), c.captor == 1);
    EXPECT_EQ(strips[1]->enabled(), c.captor == 2);
    if (c.wins) {
        EXPECT_EQ(game.gameWinUnit, base.ctrl);
        EXPECT_THAT(listener.teams, ElementsAre(c.captor));
    } else {
        EXPECT_EQ(game.gameWinUnit, nullptr);
        EXPECT_THAT(listener.teams, IsEmpty());
    }
    // The base stays captured on these frames, so a notice tied to that state and not to the
    // moment of completion would add more entries.
    runFrames(5);
    EXPECT_EQ(listener.teams.size(), c.wins ? 1u : 0u) << "only the completing frame tells";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaptureAtTheEdge,
    ::testing::Values(EdgeCase{"PlayerBeyondTheComputersEdge", 1, 60.5f, 55.0f, true},
                      EdgeCase{"PlayerOnTheComputersEdge", 1, 60.0f, 55.0f, false},
                      EdgeCase{"ComputerBeyondThePlayersEdge", 2, -0.6f, 5.0f, true},
                      EdgeCase{"ComputerAtThePlayersEdge", 2, -0.5f, 5.0f, false}),
    caseName);

// Repair --------------------------------------------------------------------------------------

struct RepairCase {
    const char* name;
    WhichGame variant;
    int owner;
    std::vector<int> friends;  // the player's weights nearby
    std::vector<int> enemies;
    // Health regained in a second. In Saltreign a lead of 1 gives 3 and a lead of 2, from 5
    // against 3, gives 5. An enemy lead in Dunmarch leaves the 0.75 of an undisturbed structure
    // and doesn't lower it.
    float perSecond;
};

class Repair : public CaptureTest, public ::testing::WithParamInterface<RepairCase> {};

// Leaves a damaged structure alone with its surroundings for one second and measures what it
// regained. No capture is running, so the health can change through repair alone; neutral
// structures and those in Zephra must stay at 60.
TEST_P(Repair, OwnedStructuresMendFasterWithTheirOwnersUnitsAhead) {
    const RepairCase& c = GetParam();
    makeManager(c.variant);
    TestUnit factory = addStructure("factory", kSite, c.owner);
    addSquad("friend", c.friends, 1, kSite.z - 4.0f);
    addSquad("enemy", c.enemies, 2, kSite.z + 4.0f);
    startUnits();
    setState(factory, c.owner, 60.0f, false);
    countNextFrame(factory);
    runFrames(60);
    EXPECT_NEAR(factory.body->health.x, 60.0f + c.perSecond, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Repair,
    ::testing::Values(RepairCase{"DunmarchAlone", WhichGame::Dunmarch, 1, {}, {}, 0.75f},
                      RepairCase{"DunmarchOneFriend", WhichGame::Dunmarch, 1, {1}, {}, 2.0f},
                      RepairCase{"DunmarchEnemyAhead", WhichGame::Dunmarch, 1, {}, {1}, 0.75f},
                      RepairCase{"SaltreignOneFriend", WhichGame::Saltreign, 1, {1}, {}, 3.0f},
                      RepairCase{"SaltreignNetTwo", WhichGame::Saltreign, 1, {1, 4}, {3}, 5.0f},
                      RepairCase{"ZephraNever", WhichGame::Zephra, 1, {1}, {}, 0.0f},
                      RepairCase{"NeutralNever", WhichGame::Dunmarch, 0, {1}, {}, 0.0f}),
    caseName);

TEST_F(CaptureTest, RepairStopsAtTheMaximum) {
    makeManager(WhichGame::Dunmarch);
    TestUnit factory = addStructure("factory", kSite, 1);
    addSquad("friend", {16}, 1, kSite.z - 4.0f);
    startUnits();
    // One point is missing. Half a second at the 2 a second of a single friend would already cover
    // it, and the lead here is 16.
    setState(factory, 1, 99.0f, false);
    countNextFrame(factory);
    runFrames(30);
    EXPECT_FLOAT_EQ(factory.body->health.x, 100.0f);
}

// Capture lines -------------------------------------------------------------------------------

const LineIndicator* slotFor(const TestUnit& structure, const TestUnit& unit) {
    for (const LineIndicator& slot : structure.ctrl->lines) {
        // An inactive slot can still hold its former target, so the flag has to be tested too. A
        // unit with a capture point of its own isn't found here, because its slot targets that
        // point's object.
        if (slot.active && slot.target == unit.object) return &slot;
    }
    // Null means that no line runs to the unit. The other result points into the structure's own
    // slots, so it shows later changes to them.
    return nullptr;
}

// Counts the slots in use, whatever they point at, and so also notices a second slot taken for the
// same unit.
int activeSlots(const TestUnit& structure) {
    int active = 0;
    for (const LineIndicator& slot : structure.ctrl->lines)
        active += slot.active ? 1 : 0;
    return active;
}

// Sets a structure under capture and one that is merely damaged at equal distances from the same
// two units. Both count on the same frame, but just the first may draw, in a colour that depends
// on the team of the unit at the far end.
TEST_F(CaptureTest, ACaptureDrawsBlueLinesToPlayerUnitsAndRedOnesToComputerUnits) {
    makeManager(WhichGame::Dunmarch);
    // Ten to the side and 3 along z make about 10.4 to either unit, so both units are in range of
    // both structures.
    TestUnit captured = addStructure("captured", kSite + Vector3(-10.0f, 0.0f, 0.0f), 0);
    TestUnit damaged = addStructure("damaged", kSite + Vector3(10.0f, 0.0f, 0.0f), 2);
    TestUnit guy = add("guy", kSite - Vector3(0.0f, 0.0f, 3.0f), 1, still);
    TestUnit enemy = add("enemy", kSite + Vector3(0.0f, 0.0f, 3.0f), 2, still);
    startUnits();
    setState(captured, 1, 50.0f, true);
    setState(damaged, 2, 50.0f, false);
    countNextFrame(captured);
    countNextFrame(damaged);
    runFrames(1);

    const LineIndicator* blue = slotFor(captured, guy);
    const LineIndicator* red = slotFor(captured, enemy);
    // Fatal checks, since the lines below dereference both pointers.
    ASSERT_NE(blue, nullptr);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(blue->vectorLine->color, Color(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(red->vectorLine->color, Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(blue->usedOnFrame, Time::frameCount());
    EXPECT_TRUE(blue->vectorLine->visible());
    EXPECT_FLOAT_EQ(blue->vectorLine->width, 5.0f);
    ASSERT_EQ(blue->vectorLine->points.size(), 2u);
    // The near end sits 0.2 above the structure's position.
    EXPECT_TRUE(nearVector(blue->vectorLine->points[0], kSite + Vector3(-10.0f, 0.2f, 0.0f)));
    // Drawn to 1 above the unit, then the late step keeps the end 0.5 above it.
    EXPECT_TRUE(nearVector(blue->vectorLine->points[1], kSite + Vector3(0.0f, 0.5f, -3.0f)));
    EXPECT_LE(guy.ctrl->timeSinceCapturing, kDt) << "capturing this frame";
    // This structure had the same units in range, so the missing capture is what keeps its slots
    // empty.
    EXPECT_EQ(activeSlots(damaged), 0) << "no capture, no lines";
}

// Calls addLine directly to test how slots are handed out: one for a new target while there is
// room, the same one for a known target, and a freed one for the next newcomer.
TEST_F(CaptureTest, ALineSlotServesOneTargetAndAtMostTenAreInUse) {
    makeManager(WhichGame::Dunmarch);
    TestUnit factory = addStructure("factory", kSite, 1);
    // One soldier more than there are slots.
    std::vector<TestUnit> squad = addSquad("guy", std::vector<int>(11, 1), 1, kSite.z - 3.0f);
    startUnits();
    for (const TestUnit& guy : squad)
        factory.ctrl->addLine(*guy.object, Color::blue());
    EXPECT_EQ(activeSlots(factory), 10);
    EXPECT_EQ(slotFor(factory, squad[10]), nullptr) << "no slot left for the eleventh";

    const LineIndicator* first = slotFor(factory, squad[0]);
    const VectorLine* line = first->vectorLine.get();
    // Moves the frame number on, so that the check of usedOnFrame can tell a refreshed slot from
    // one still marked with the earlier frame.
    runFrames(1);
    // Asks for red on a slot that is already blue: the call must renew the frame mark and leave
    // the colour.
    factory.ctrl->addLine(*squad[0].object, Color::red());
    EXPECT_EQ(slotFor(factory, squad[0]), first) << "the same slot again";
    EXPECT_EQ(first->usedOnFrame, Time::frameCount());
    EXPECT_EQ(line->color, Color::blue()) << "a refresh keeps the colour";

    // A reference, so that clearing the flag frees the structure's own slot and not a copy.
    LineIndicator& freed = factory.ctrl->lines[3];
    const VectorLine* kept = freed.vectorLine.get();
    freed.active = false;
    // All the other slots are in use, so the eleventh soldier must get the freed one. A new target
    // brings its own colour, unlike a refresh, while the line object is used again.
    factory.ctrl->addLine(*squad[10].object, Color::red());
    EXPECT_EQ(slotFor(factory, squad[10]), &freed);
    EXPECT_EQ(freed.vectorLine.get(), kept) << "a slot keeps its line object";
    EXPECT_EQ(kept->color, Color::red());
}

TEST_F(CaptureTest, ALineRunsToTheCapturersOwnPointWhenItHasOne) {
    makeManager(WhichGame::Dunmarch);
    TestUnit factory = addStructure("factory", kSite, 1);
    // Set by the template, so the test can compare the line's end with the point that was created
    // there.
    Transform* point = nullptr;
    TestUnit chopper = add("chopper", kSite - Vector3(0.0f, 0.0f, 4.0f), 1,
                           [&](GameObject& root, GameShip& body, ShipController& ctrl) {
                               still(root, body, ctrl);
                               GameObject& hook = GameObject::Create("hook", &root.transform());
                               hook.transform().setLocalPosition(Vector3(0.0f, 3.0f, 0.0f));
                               ctrl.captureFromPos = Ref<Transform>(hook.transform());
                               point = &hook.transform();
                           });
    startUnits();
    factory.ctrl->addLine(*chopper.object, Color::blue());
    // The second call must recognise the target by its capture point. If slots were matched
    // against the unit itself, this would take a second slot.
    factory.ctrl->addLine(*chopper.object, Color::blue());
    ASSERT_EQ(activeSlots(factory), 1);
    // Read by index, as slotFor compares targets with the unit's own object and this slot holds
    // the hook's.
    const LineIndicator& slot = factory.ctrl->lines[0];
    EXPECT_EQ(slot.target, &point->gameObject());
    // The end lies on the point itself, without the height that is added above a unit that has no
    // such point.
    EXPECT_TRUE(nearVector(slot.vectorLine->points[1], point->position()));
}

TEST_F(CaptureTest, LineColoursAreClampedAndKeptAtEightBitsAChannel) {
    makeManager(WhichGame::Dunmarch);
    TestUnit factory = addStructure("factory", kSite, 1);
    TestUnit guy = add("guy", kSite - Vector3(0.0f, 0.0f, 4.0f), 1, still);
    startUnits();
    // One channel for each case: 0.5 falls between two steps, 1.5 is cut to 1, -0.25 is raised to
    // 0, and 0.2 is exactly 51 of 255.
    factory.ctrl->addLine(*guy.object, Color(0.5f, 1.5f, -0.25f, 0.2f));
    EXPECT_EQ(factory.ctrl->lines[0].vectorLine->color,
              Color(128.0f / 255.0f, 1.0f, 0.0f, 51.0f / 255.0f))
        << "127.5 rounds to the even 128";
}

}  // namespace
}  // namespace capture_test
