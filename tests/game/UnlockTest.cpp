// Unit unlocking in Dunmarch: the question or the not-enough-points hint, paying once from the
// points stored at the answer, the unit buttons' locks and prices, and bad unit ids.
#include <gtest/gtest.h>

#include <string>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "game/SettingKeys.h"
#include "support/CaseNames.h"
#include "support/GameFixture.h"

namespace {

// Also the index into unitButtons and unitUnlocked, and the number at the end of the stored key
// unitUnlocked4. The tank's hero is id 10.
constexpr int kTank = 4;  // unlock cost 3

class UnlockTest : public GameTest {
  protected:
    // Preferences that the set-up should see, such as stored unlocks, must be written before this
    // call. The callback adds locks and price labels while the level is being built, so the
    // buttons already have them when the battle fills them in.
    GameScript& start(const char* prefix = "dmkA") {
        PlayerPrefs::SetString("levelPrefix", prefix);
        level = startBattle(WhichGame::Dunmarch, 1, [](TestLevel& built) {
            GameScript& game = *built.game;
            built.game->confirmButton1 =
                Ref<GameObject>(GameObject::Create("confirmButton1", &game.panelHint->transform()));
            for (const Ref<ButtonSelectUnit>& button : game.unitButtons)
                addLockAndPrice(*button);
        });
        return *level.game;
    }

    static void addLockAndPrice(ButtonSelectUnit& button) {
        Transform& at = button.transform();
        button.lockedIcon = Ref<UISprite>(GameObject::Create("lock", &at).AddComponent<UISprite>());
        button.costLabel = Ref<UILabel>(GameObject::Create("cost", &at).AddComponent<UILabel>());
    }

    // Reads the icon's own flag, so a hidden parent doesn't count as an open lock.
    static bool lockShown(const GameScript& game, int id) {
        return game.unitButtons[static_cast<std::size_t>(id)]
            ->lockedIcon->gameObject()
            .activeSelf();
    }

    static int points() { return PlayerPrefs::GetInt("unlockPoints", 0); }

    TestLevel level;
};

TEST_F(UnlockTest, TheTankWithTwoPointsTellsWhatIsMissingEveryTime) {
    GameScript& game = start();
    PlayerPrefs::SetInt("unlockPoints", 2);
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Any value other than 0 would do; it makes the reset to 0 visible on each attempt.
        game.timeSinceTap = 5.0f;
        // Sent by name, which also checks that the message reaches the method with its id.
        game.gameObject().SendMessage("unlockUnit", kTank);
        EXPECT_TRUE(game.panelHint->activeSelf());
        EXPECT_EQ(game.hintLabel->text,
                  "You don't have enough Unlock-Points\nto unlock the Tank\nYou have 2 "
                  "Unlock-Points\nYou get one each time you win a campaign level");
        EXPECT_TRUE(game.hintButton->activeSelf()) << "a hint, not a question";
        EXPECT_EQ(game.timeSinceTap, 0.0f) << "the button's tap launches nothing";
        // Clears the hint, so the second attempt has to open it again by itself.
        game.unpause();
    }
    EXPECT_EQ(points(), 2);
}

TEST_F(UnlockTest, TheTankWithThreePointsAsksAndYesPaysOnce) {
    GameScript& game = start();
    PlayerPrefs::SetInt("unlockPoints", 3);
    game.unlockUnitPrompt = Ref<GameObject>(GameObject::Create("unlockUnitPrompt"));
    EXPECT_TRUE(lockShown(game, kTank));

    game.unlockUnit(kTank);
    EXPECT_EQ(
        game.hintLabel->text,
        "Do you want to pay 3 Unlock-Points\nto unlock the Tank?\n(You have 3 unlock points)");
    EXPECT_FALSE(game.unlockUnitPrompt->activeSelf());
    EXPECT_TRUE(game.confirmButton2->activeSelf());
    game.confirmDialogYes();
    // The payment is checked after the frames below, so both answers are given before its result
    // is looked at.
    game.confirmDialogYes();  // a second Yes before the frame runs
    runFrames(2);

    EXPECT_EQ(points(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("unitUnlocked4", 0), 1);
    EXPECT_TRUE(game.unitUnlocked[kTank]);
    EXPECT_FALSE(lockShown(game, kTank));
    // Once open, the label shows the launch price in place of the unlock cost.
    EXPECT_EQ(game.unitButtons[kTank]->costLabel->text, "400");

    // The balance of 0 could also come from a second payment refused for lack of points. With 5
    // points another payment of 3 would be affordable and leave 2, so an unchanged 5 shows that
    // the used answer is what blocks it.
    PlayerPrefs::SetInt("unlockPoints", 5);
    game.unlockUnitConfirmed();
    EXPECT_EQ(points(), 5) << "the answer was used";
}

// The question showed the points of its moment; the payment takes those stored at the answer.
TEST_F(UnlockTest, PointsSpentMeanwhileAreNotSpentTwice) {
    GameScript& game = start();
    PlayerPrefs::SetInt("unlockPoints", 3);
    game.unlockUnit(kTank);
    // One point short of the cost of 3. The payment must be refused whole: nothing is taken and
    // the tank stays locked.
    PlayerPrefs::SetInt("unlockPoints", 2);
    game.confirmDialogYes();
    runFrames(2);
    EXPECT_EQ(points(), 2);
    EXPECT_FALSE(game.unitUnlocked[kTank]);
}

TEST_F(UnlockTest, BadUnitIdsAreRefused) {
    GameScript& game = start();
    // Plenty of points, so none of the refusals below can be for lack of them.
    PlayerPrefs::SetInt("unlockPoints", 100);
    // Written after the battle was set up, so the refusal of id 2 has to come from the stored
    // value and not from the flags filled in at the start.
    PlayerPrefs::SetInt("unitUnlocked2", 1);
    // One below the range, the first id past the last kind (ids run from 0 to 11), one far
    // outside, and a unit that is already unlocked.
    for (const int id : {-1, 12, 1000, 2}) {
        SCOPED_TRACE(id);
        game.unlockUnit(id);
        EXPECT_FALSE(game.panelHint->activeSelf());
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
    // Sets the id without going through unlockUnit, so the confirmation has to check the range
    // itself.
    game.unitBeingUnlocked = 12;
    game.unlockUnitConfirmed();
    EXPECT_EQ(points(), 100);
}

struct ButtonsCase {
    const char* name;
    const char* prefix;
    bool tankOpen;
    bool heroTankOpen;
};

class UnitButtonsSetUp : public UnlockTest, public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(UnitButtonsSetUp, FollowTheStoredUnlocksExceptInASkirmish) {
    const ButtonsCase& c = GetParam();
    // Stored before the battle starts, because the buttons take their state from it during set-up.
    // It opens the tank but not its hero.
    PlayerPrefs::SetInt("unitUnlocked4", 1);
    GameScript& game = start(c.prefix);
    EXPECT_TRUE(game.unitUnlocked[0]) << "the first unit is always open";
    EXPECT_EQ(game.unitUnlocked[kTank], c.tankOpen);
    EXPECT_EQ(game.unitUnlocked[10], c.heroTankOpen);
    EXPECT_EQ(lockShown(game, 10), !c.heroTankOpen);
    // A hero's price is the factor times its base; a locked button shows its unlock cost.
    EXPECT_EQ(game.unitButtons[10]->costLabel->text, c.heroTankOpen ? "1600" : "6");
}

// Both rows have the same stored unlock. In the skirmish the hero tank is open without one of its
// own, while the campaign keeps it locked.
INSTANTIATE_TEST_SUITE_P(Unlock, UnitButtonsSetUp,
                         ::testing::Values(ButtonsCase{"Campaign", "dmkA", true, false},
                                           ButtonsCase{"Skirmish", "dmkrand", true, true}),
                         caseName);

TEST_F(UnlockTest, AShortCommandBarIsSetUpAsFarAsItGoes) {
    GameScript& game = start();
    // Three buttons with an empty one in the middle. Set-up has to skip the gap and still reach
    // button 2, and it must not index past the end for the other kinds.
    game.unitButtons.resize(3);
    game.unitButtons[1] = Ref<ButtonSelectUnit>();
    game.initUnitButtons();
    EXPECT_TRUE(lockShown(game, 2));
    EXPECT_FALSE(game.unitUnlocked[kTank]) << "the flags cover every kind";
}

}  // namespace
