// How a Zephra wave ends: cleared once the final enemy has been sent and no alien is left, lost
// when the player holds no structure, and five minutes in decided by how much of the row still
// stands; an alien breaking through the row to the near edge takes the nearest structure down
// with it. The stored wave number moves on by one only for a cleared wave.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "game/LevelConf.h"
#include "game/SettingKeys.h"
#include "support/UnitFixture.h"
#include "waves/GameZephra.h"

namespace {

// Each test sets up a field with one player town, changes the units, the clock or the final enemy
// flag by hand, and calls checkWaveOutcome directly. The verdict is read from teamWon, where 0 is
// undecided, 1 the player and 2 the aliens, and from the stored wave number and totals. Few frames
// run, so the units stay where they were put.
class WaveOutcomeTest : public UnitTest {
  protected:
    void SetUp() override {
        UnitTest::SetUp();
        game = &makeManager(WhichGame::Zephra);
        game->conf = Ref<LevelConf>(GameObject::Create("conf").AddComponent<LevelConf>());
        game->conf->levelType = 1;
        game->mainCam = Ref<GameObject>(GameObject::Create("Main Camera"));
        game->zMin = -20.0f;
        // Must come before the wave state is added, since that reads its wave number from the
        // store as it wakes.
        storeInt(Setting::level, 3);
        waves = &GameObject::Create("_Zephra").AddComponent<GameZephra>();
        town = townAt(0.0f);
        runFrames(1);
    }

    TestUnit townAt(float x) { return launchUnit("town", Vector3(x, 0.0f, 0.0f), 1, 0, building); }

    // Past the first seconds in which a new unit takes no damage.
    static void age(const TestUnit& unit) { unit.body->timeSinceSpawn = 10.0f; }

    // Handed to launchUnit to mark the unit as a structure. Without this type a town would count
    // as an ordinary unit.
    static void building(GameObject&, GameShip&, ShipController& ctrl) {
        ctrl.unitType = "building";
    }

    // A loss leaves the stored wave at the 3 from SetUp, so the player tries the same wave again,
    // and it is counted once.
    void expectLost() const {
        EXPECT_EQ(game->teamWon, 2);
        EXPECT_EQ(storedInt(Setting::level), 3);
        EXPECT_EQ(storedInt(Setting::totalLost), 1);
    }

    // The frame lets the alien start before the outcome is checked.
    TestUnit alienAt(float z, float x = 0.0f) {
        TestUnit alien = launchUnit("bug4", Vector3(x, 0.0f, z), 2);
        runFrames(1);
        return alien;
    }

    // Six towns stand, then `fallen` of them fall; the wave as it stands five minutes in, with
    // an alien still about.
    int winnerFiveMinutesInWithFallen(int fallen) {
        // The copy refers to the same body as town, so the first to fall is the town from SetUp.
        std::vector<TestUnit> towns{town};
        for (int i = 1; i < 6; ++i)
            towns.push_back(townAt(5.0f * float(i)));
        alienAt(30.0f);
        // Run while all six stand, so the later check has a full row to measure the losses
        // against.
        game->checkWaveOutcome();
        for (int i = 0; i < fallen; ++i)
            towns[static_cast<std::size_t>(i)].body->health.x = 0.0f;
        // The clock and the flag change only after the towns have fallen, so the next check sees
        // the whole situation at once.
        game->finalEnemySent = true;
        game->levelTime = 300.0f;
        game->checkWaveOutcome();
        return game->teamWon;
    }

    GameScript* game = nullptr;
    GameZephra* waves = nullptr;
    TestUnit town;
};

TEST_F(WaveOutcomeTest, RunsOnWhileAliensAreStillToComeOrOnTheField) {
    game->checkWaveOutcome();
    EXPECT_EQ(game->teamWon, 0) << "the final enemy has not been sent";
    game->finalEnemySent = true;
    alienAt(30.0f);
    game->checkWaveOutcome();
    EXPECT_EQ(game->teamWon, 0) << "an alien is still on the field";
}

TEST_F(WaveOutcomeTest, TheFinalEnemyHoldsTheWaveOpenFromTheFrameItIsLaunched) {
    // No frame runs after the launch, unlike in alienAt: a unit that has not started yet must
    // already count as an alien on the field.
    launchUnit("bug1", Vector3(0.0f, 0.0f, 50.0f), 2);
    game->finalEnemySent = true;
    game->checkWaveOutcome();
    EXPECT_EQ(game->teamWon, 0);
}

TEST_F(WaveOutcomeTest, ClearedWaveWinsOnceAndMovesTheWaveNumberOnByOne) {
    game->finalEnemySent = true;
    TestUnit alien = alienAt(30.0f);
    // Zero health is enough for the alien to count as gone; its object need not be removed first.
    alien.body->health.x = 0.0f;
    game->checkWaveOutcome();
    EXPECT_EQ(game->teamWon, 1);
    EXPECT_EQ(game->endMessage, "Wave 3 cleared!");
    EXPECT_EQ(storedInt(Setting::level), 4);
    // Another check and a direct report both arrive after the win. Neither may move the wave on to
    // 5 or count a second win.
    game->checkWaveOutcome();
    game->notifyTeamWon(1);
    EXPECT_EQ(storedInt(Setting::level), 4) << "a second report of the same wave";
    EXPECT_EQ(storedInt(Setting::totalWon), 1);
}

TEST_F(WaveOutcomeTest, ATownTheAliensTookDoesNotHoldTheWaveOpen) {
    // This town is on team 2 but is a structure, so it is not an alien left to beat. The player's
    // own town still stands, which rules out a loss.
    launchUnit("town", Vector3(5.0f, 0.0f, 0.0f), 2, 0, building);
    runFrames(1);
    game->finalEnemySent = true;
    game->checkWaveOutcome();
    EXPECT_EQ(game->teamWon, 1);
}

TEST_F(WaveOutcomeTest, TakenStructuresLoseAndKeepTheWaveNumber) {
    // This check sees the player holding a town. Losing it afterwards is a defeat, while a wave
    // that never had one stays undecided.
    game->checkWaveOutcome();
    EXPECT_EQ(game->teamWon, 0);
    town.body->team = 2;
    game->checkWaveOutcome();
    expectLost();
}

TEST_F(WaveOutcomeTest, AnAlienBreakingThroughTakesTheNearestTownDownWithIt) {
    TestUnit farTown = townAt(10.0f);
    // At the near edge with x = 2, the alien is 2 across from the town at 0 and 8 from the one at
    // 10.
    TestUnit alien = alienAt(game->zMin, 2.0f);
    // Both towns are made old enough to take damage, so the far one survives because it was not
    // chosen and not because it is new.
    age(town);
    age(farTown);
    game->checkWaveOutcome();
    EXPECT_EQ(game->teamWon, 0) << "a town still stands";
    EXPECT_EQ(town.body->health.x, 0.0f);
    EXPECT_GT(farTown.body->health.x, 0.0f);
    EXPECT_EQ(alien.body->health.x, 0.0f) << "the alien is spent in the crash";
    game->checkWaveOutcome();
    EXPECT_GT(farTown.body->health.x, 0.0f) << "one alien costs one town";
}

TEST_F(WaveOutcomeTest, AnAlienBreakingThroughToTheLastTownLosesTheWave) {
    alienAt(game->zMin);
    age(town);
    // The crash and the defeat come from the same check: the last town falls and the wave is lost
    // at once.
    game->checkWaveOutcome();
    expectLost();
}

TEST_F(WaveOutcomeTest, AnAlienThatSailedPastBesideTheRowNeitherLosesNorHoldsTheWaveOpen) {
    // 20 to the side of the only town, too far to crash into it. Being past the edge, it no longer
    // counts as an alien on the field.
    alienAt(game->zMin, 20.0f);
    game->finalEnemySent = true;
    game->checkWaveOutcome();
    EXPECT_EQ(game->teamWon, 1);
}

TEST_F(WaveOutcomeTest, TownsHeldFiveMinutesIntoTheWaveClearItWithAliensLeft) {
    alienAt(30.0f);
    game->finalEnemySent = true;
    // Just short of the limit the alien still holds the wave open; at exactly 300 seconds the time
    // rule decides.
    game->levelTime = 299.9f;
    game->checkWaveOutcome();
    EXPECT_EQ(game->teamWon, 0);
    game->levelTime = 300.0f;
    game->checkWaveOutcome();
    EXPECT_EQ(game->teamWon, 1);
}

TEST_F(WaveOutcomeTest, FiveMinutesInARowWithHalfLeftStillClearsTheWave) {
    // Three of six left is exactly half, which still wins; the next test leaves two of six and
    // loses.
    EXPECT_EQ(winnerFiveMinutesInWithFallen(3), 1);
}

TEST_F(WaveOutcomeTest, FiveMinutesInARowOverrunBeyondHalfLosesTheWave) {
    EXPECT_EQ(winnerFiveMinutesInWithFallen(4), 2);
    expectLost();
}

TEST_F(WaveOutcomeTest, AWaveThatNeverHadStructuresIsNotLostForThat) {
    // The town goes before the first explicit check, so the player is never seen holding a
    // structure.
    Destroy(*town.object);
    runFrames(1);
    game->checkWaveOutcome();
    EXPECT_EQ(game->teamWon, 0);
}

TEST_F(WaveOutcomeTest, OtherVariantsAndTheMenuAreNeverDecidedHere) {
    // With the final enemy sent and no aliens about, this wave would be won, so only the menu
    // level type, and then the absent wave state, can keep it undecided.
    game->finalEnemySent = true;
    game->conf->levelType = 0;
    game->checkWaveOutcome();
    EXPECT_EQ(game->teamWon, 0);
    game->conf->levelType = 1;
    GameZephra::s_GameZephra = {};
    game->checkWaveOutcome();
    EXPECT_EQ(game->teamWon, 0) << "no wave state in the scene";
}

}  // namespace
