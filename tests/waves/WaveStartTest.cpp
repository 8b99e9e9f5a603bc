// The wave start: the wave number from the store, the money it brings, the factors the bought
// upgrades give, and the upgrade screen holding the clock until the player is done.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/SettingKeys.h"
#include "waves/WaveButtons.h"
#include "waves/WaveFixture.h"

namespace {

// Checks what a wave start works out from the stored settings and how the upgrade screen holds the
// clock. A test writes its settings to the store, calls loadWave, which fills in waves, banner,
// screen and level, and runs a frame before it reads the results. The settings must be written
// first, because the start reads them during that frame; a later change needs another startWave.
// The time scale stays at zero until pressDone closes the screen, so tests that need play time
// press it first.
class WaveStartTest : public WaveTest {
  protected:
    // The done button, pressed after its debounce.
    void pressDone() {
        // These frames pass before the button exists, and it is clicked with no frame of its own,
        // so the wait cannot be counted from the button's creation.
        runFrames(7);
        ButtonZephraUpgradesDone& done =
            GameObject::Create("ButtonZephraUpgradesDone").AddComponent<ButtonZephraUpgradesDone>();
        done.OnClick();
    }
};

TEST_F(WaveStartTest, FirstStartWithNoStoredLevelIsWaveOneOnTheUpgradeScreen) {
    loadWave();
    runFrames(1);
    EXPECT_EQ(waves->level, 1);
    EXPECT_EQ(storedInt(Setting::level), 1);
    EXPECT_FLOAT_EQ(storedFloat(Setting::currency), 100.0f);
    EXPECT_EQ(banner->text, "Wave 1");
    EXPECT_TRUE(banner->gameObject().activeSelf());
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_FALSE(level.game->panelEndLevel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

struct StoredLevelCase {
    int stored;
    int level;    // the wave played and stored
    float money;  // the currency handed out
};

class StoredLevelTest : public WaveStartTest,
                        public ::testing::WithParamInterface<StoredLevelCase> {};

// The money is 100 * level + 5 * level * (level - 1) / 2. Level 10 gives 1000 + 225 = 1225, and
// the 777 put in the store is replaced rather than added to.
TEST_P(StoredLevelTest, TheWaveNumberIsHeldInRangeAndPaysTheClosedForm) {
    storeInt(Setting::level, GetParam().stored);
    storeFloat(Setting::currency, 777.0f);  // what the last wave left is not carried
    loadWave();
    runFrames(1);
    EXPECT_EQ(waves->level, GetParam().level);
    EXPECT_EQ(storedInt(Setting::level), GetParam().level);
    EXPECT_FLOAT_EQ(storedFloat(Setting::currency), GetParam().money);
    EXPECT_EQ(banner->text, "Wave " + std::to_string(GetParam().level));
}

// The last three cases lie outside the range: 0 and -7 are raised to 1, and 2000000000 is cut to
// 1000, which pays 100000 + 2497500 = 2597500. The corrected number is also written back to the
// store.
INSTANTIATE_TEST_SUITE_P(
    Levels, StoredLevelTest,
    ::testing::Values(StoredLevelCase{1, 1, 100.0f}, StoredLevelCase{2, 2, 205.0f},
                      StoredLevelCase{3, 3, 315.0f}, StoredLevelCase{10, 10, 1225.0f},
                      StoredLevelCase{0, 1, 100.0f}, StoredLevelCase{-7, 1, 100.0f},
                      StoredLevelCase{2000000000, 1000, 2597500.0f}));

// Adds the payments one by one as a check on the closed form: level 3 is 100 + 105 + 110 = 315.
// The sums are small whole numbers, so the float additions lose nothing.
TEST(WaveCurrency, IsTheSumOfOneHundredPlusFivePerEarlierWave) {
    for (int level = 1; level <= 40; ++level) {
        float sum = 0.0f;
        for (int i = 0; i < level; ++i)
            sum += 100.0f + 5.0f * float(i);
        EXPECT_FLOAT_EQ(GameZephra::currencyForLevel(level), sum) << "level " << level;
    }
}

struct FactorCase {
    Setting key;
    // A pointer to member, so that one test body can read a different field of the wave object for
    // each case.
    float GameZephra::*factor;
    float atZero;
    float atThree;
};

class UpgradeFactorTest : public WaveStartTest, public ::testing::WithParamInterface<FactorCase> {};

TEST_P(UpgradeFactorTest, EachFactorFollowsItsBoughtLevel) {
    const FactorCase& c = GetParam();
    loadWave();
    runFrames(1);
    EXPECT_FLOAT_EQ(waves->*c.factor, c.atZero);
    // The wave has already started with nothing bought, so the new level shows up only after
    // startWave reads the store again.
    storeInt(c.key, 3);
    waves->startWave();
    EXPECT_FLOAT_EQ(waves->*c.factor, c.atThree);
    EXPECT_FLOAT_EQ(waves->townGenRate, 1.0f);
}

// From level 0 to level 3 the values grow by one of two ratios: 6.25 times, as in 0.5 to 3.125 and
// 0.75 to 4.6875, or 1.3 times, as in 3.5 to 4.55 and 5 to 6.5.
INSTANTIATE_TEST_SUITE_P(
    Factors, UpgradeFactorTest,
    ::testing::Values(
        FactorCase{Setting::shipDefenseLevel, &GameZephra::shipDefenseFactor, 0.5f, 3.125f},
        FactorCase{Setting::cannonFireRateLevel, &GameZephra::cannonFireRateFactor, 0.5f, 3.125f},
        FactorCase{Setting::cannonDamageLevel, &GameZephra::cannonDamageFactor, 0.5f, 3.125f},
        FactorCase{Setting::initialGoldGenLevel, &GameZephra::initialGoldGen, 3.5f, 4.55f},
        FactorCase{Setting::bigCannonMaxAmmoLevel, &GameZephra::bigCannonMaxAmmo, 5.0f, 6.5f},
        FactorCase{Setting::bigCannonGenRateLevel, &GameZephra::bigCannonGenRateFactor, 0.5f,
                   0.65f},
        FactorCase{Setting::bigCannonDamageLevel, &GameZephra::bigCannonDamageFactor, 0.75f,
                   4.6875f}));

struct StrengthCase {
    int level;
    float difficulty, alienRate, alienTimeFactor, attack;
};

class AlienStrengthTest : public WaveStartTest,
                          public ::testing::WithParamInterface<StrengthCase> {};

TEST_P(AlienStrengthTest, TheWaveNumberSetsTheAliensStrengthCappedAtTwoAndAHalf) {
    const StrengthCase& c = GetParam();
    storeInt(Setting::level, c.level);
    loadWave();
    runFrames(1);
    EXPECT_FLOAT_EQ(waves->difficultyFactor, c.difficulty);
    EXPECT_FLOAT_EQ(waves->alienInitialGoldRate, c.alienRate);
    EXPECT_FLOAT_EQ(waves->alienGoldRateTimeFactor, c.alienTimeFactor);
    EXPECT_FLOAT_EQ(waves->enemyAttackPower, c.attack);
    EXPECT_EQ(waves->alienUnitLevels, c.level);
}

// Level 15 lands exactly on the cap of 2.5. Level 30 lies beyond it: the gold values stay at 35
// and 0.1, while the difficulty goes on to 4 and the attack to 2.
INSTANTIATE_TEST_SUITE_P(Levels, AlienStrengthTest,
                         ::testing::Values(StrengthCase{1, 1.1f, 15.4f, 0.044f, 0.55f},
                                           StrengthCase{2, 1.2f, 16.8f, 0.048f, 0.6f},
                                           StrengthCase{15, 2.5f, 35.0f, 0.1f, 1.25f},
                                           StrengthCase{30, 4.0f, 35.0f, 0.1f, 2.0f}));

// Wave 2 has a difficulty of 1.2, and here it scales the player's values too: 3.5 * 1.2 = 4.2 gold
// and 5 * 1.2 = 6 rounds. The stored defense level 4 leaves its factor at 0.5 * 1.2 = 0.6, and the
// store holds 8000 instead of the 205 a release build pays.
TEST_F(WaveStartTest, ADevelopmentBuildIgnoresTheUpgradesAndGivesMoneyToTryThem) {
    GameScript::releaseBuild = false;
    storeInt(Setting::level, 2);
    storeInt(Setting::shipDefenseLevel, 4);
    loadWave([](Transform& at) { addButton(at, "shipDefenseLevel"); });
    runFrames(1);
    EXPECT_FLOAT_EQ(waves->cannonDamageFactor, 1.2f);
    EXPECT_FLOAT_EQ(waves->cannonFireRateFactor, 0.6f);
    EXPECT_FLOAT_EQ(waves->shipDefenseFactor, 0.6f);
    EXPECT_FLOAT_EQ(waves->bigCannonGenRateFactor, 0.6f);
    EXPECT_FLOAT_EQ(waves->initialGoldGen, 4.2f);
    EXPECT_FLOAT_EQ(waves->bigCannonDamageFactor, 0.9f);
    EXPECT_FLOAT_EQ(waves->bigCannonMaxAmmo, 6.0f);
    EXPECT_FLOAT_EQ(waves->enemyAttackPower, 0.6f);
    EXPECT_FLOAT_EQ(storedFloat(Setting::currency), 8000.0f);
}

// The manager's start-up sets the clock running; the upgrade screen must still hold it.
TEST_F(WaveStartTest, TheUpgradeScreenHoldsTheClockUntilDoneIsPressed) {
    loadWave();
    // The frame that loads the scene runs at the scale it found; the stop counts from the next.
    runFrames(1);
    const float started = level.game->levelTime;
    EXPECT_LE(started, 1.0f / 60.0f + 1e-6f);
    runFrames(30);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Exact equality is meant: with the scale at zero, thirty frames must add nothing at all.
    EXPECT_EQ(level.game->levelTime, started);
    pressDone();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(screen->activeSelf());
    runFrames(10);
    EXPECT_GT(level.game->levelTime, 0.1f);
}

TEST_F(WaveStartTest, ResumingFromThePausePanelLeavesTheClockToTheUpgradeScreen) {
    loadWave();
    runFrames(2);
    level.game->pause();
    level.game->unpause();
    // Read after unpause and before the next frame, since that one frame may still run at the
    // resumed scale before the upgrade screen stops the clock again.
    const float before = level.game->levelTime;
    runFrames(10);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_LE(level.game->levelTime, before + 1.0f / 60.0f + 1e-6f) << "one frame at the most";
}

TEST_F(WaveStartTest, TheBannerStaysUpForThreeSecondsOfPlay) {
    loadWave();
    // Two seconds of frames with the clock stopped. Together with the 2.95 s of play below they
    // exceed three seconds, so a banner timed by frames instead of play time would already be gone
    // at the second check.
    runFrames(120);
    EXPECT_TRUE(banner->gameObject().activeSelf()) << "up for as long as the player shops";
    pressDone();
    // This loop ends only because pressDone set the clock running. It stops less than a frame past
    // 2.95 s, and the six frames after it add 0.1 s, enough to cross 3 s.
    while (level.game->levelTime < 2.95f)
        runFrames(1);
    EXPECT_TRUE(banner->gameObject().activeSelf());
    runFrames(6);
    EXPECT_GT(level.game->levelTime, 3.0f);
    EXPECT_FALSE(banner->gameObject().activeSelf());
}

TEST_F(WaveStartTest, TheMoneyReadoutFollowsTheStore) {
    loadWave();
    UILabel* money = nullptr;
    runFrames(1);
    money = &GameObject::Create("LabelCurrency").AddComponent<UILabel>();
    waves->currencyLabel = Ref<UILabel>(money);
    storeFloat(Setting::currency, 42.0f);
    // The clock is still stopped here, so the readout has to be refreshed even in frames where no
    // play time passes.
    runFrames(1);
    EXPECT_EQ(money->text, "Currency: 42");
}

TEST_F(WaveStartTest, TheMainMenuOpensNoUpgradeScreen) {
    GameScript::whichGame = WhichGame::Zephra;
    // Builds the menu scene directly and wires the wave object inside the callback, so that the
    // panel is in place before the first frame.
    level = loadLevel(WhichGame::Zephra, 0, "MainMenu", [&](TestLevel& built) {
        built.game->mainCam = Ref<GameObject>(built.camera);
        waves = GameObject::Find("_Zephra")->GetComponent<GameZephra>();
        screen = &GameObject::Create("upgradePanel");
        // Starts hidden, so finding it active later would mean that the wave object had opened it.
        screen->SetActive(false);
        waves->upgradePanel = Ref<GameObject>(screen);
    });
    runFrames(2);
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
