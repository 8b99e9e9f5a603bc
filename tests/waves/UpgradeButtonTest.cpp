// The upgrade buttons: the first tap selects and describes, later taps buy while the money, the
// dependency and the levels left allow, and a purchase keeps the money and the level together.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "game/SettingKeys.h"
#include "support/ScratchDirectory.h"
#include "waves/WaveFixture.h"

namespace {

// Prices and shown values are checked by calling the button directly, purchases by tapping it in a
// loaded wave level. A test stores any levels already bought before the level loads, runs one
// frame so the buttons start from them, then stores the money and taps. Results are read back from
// the store, the button's fields, its lights and the info label.
class UpgradeButtonTest : public WaveTest {
  protected:
    // One defence button on the screen, started.
    UpgradeButton& startWithDefence(float currency) {
        // The callback fills this in while loadWave builds the screen, and the frame after that
        // starts the button. The money goes in last, so a purchase has to read the balance from
        // the store after the start.
        UpgradeButton* built = nullptr;
        loadWave([&](Transform& at) { built = &addButton(at, "shipDefenseLevel"); });
        runFrames(1);
        storeFloat(Setting::currency, currency);
        return *built;
    }
};

TEST(UpgradeButtonStats, TheDamageDefenceAndFireRateUpgradesShowTenTimesTheirFactor) {
    // The values fit 5 * (1 + level / 2)^2 without the fraction: level 1 gives 11.25 and shows 11,
    // level 3 gives 31.25 and shows 31.
    const int expected[] = {5, 11, 20, 31, 45, 61};
    for (const char* key : {"cannonDamageLevel", "shipDefenseLevel", "cannonFireRateLevel"})
        for (int level = 0; level <= 5; ++level)
            EXPECT_EQ(UpgradeButton::getPrettyStat(key, level), expected[level])
                << key << " at " << level;
    // Zero means the key has no value to show; the info label then gives the bare levels instead.
    EXPECT_EQ(UpgradeButton::getPrettyStat("initialGoldGenLevel", 3), 0);
    EXPECT_EQ(UpgradeButton::getPrettyStat("", 3), 0);
}

struct CostCase {
    int maxLevel;
    int level;
    float cost;
};

class UpgradeCostTest : public ::testing::TestWithParam<CostCase> {};

TEST_P(UpgradeCostTest, EachLevelCostsMoreByFiveHundredOverMaxLevel) {
    UpgradeButton upgrade;
    upgrade.maxLevel = GetParam().maxLevel;
    upgrade.upgradeLevel = GetParam().level;
    EXPECT_FLOAT_EQ(upgrade.getCostForUpgrade(), GetParam().cost);
}

// The price is 100 plus the level times 500 / maxLevel, divided in whole numbers: with three
// levels a step is 166, so level 2 costs 100 + 2 * 166 = 432, not 433.33. A maxLevel of zero must
// not be divided by, and leaves the base price of 100.
INSTANTIATE_TEST_SUITE_P(Costs, UpgradeCostTest,
                         ::testing::Values(CostCase{5, 0, 100.0f}, CostCase{5, 1, 200.0f},
                                           CostCase{5, 4, 500.0f}, CostCase{3, 2, 432.0f},
                                           CostCase{0, 0, 100.0f}, CostCase{0, 4, 100.0f},
                                           // Scene or store faults never make a level pay out.
                                           CostCase{-5, 3, 100.0f}, CostCase{5, -3, 100.0f}));

TEST_F(UpgradeButtonTest, TheFirstTapOnlySelectsAndDescribes) {
    UpgradeButton& defence = startWithDefence(150.0f);
    tap(defence);
    EXPECT_EQ(level.game->selectedUpgradeButton, &defence);
    EXPECT_EQ(desc->text, "about shipDefenseLevel");
    EXPECT_EQ(info->text, "Current:5   Next:11   Cost:100");
    EXPECT_FLOAT_EQ(storedFloat(Setting::currency), 150.0f);
    EXPECT_EQ(defence.upgradeLevel, 0);
}

TEST_F(UpgradeButtonTest, ASecondTapBuysALevelAndTheNextOneIsRefusedWhenShort) {
    // 150 covers the first level at 100 but leaves 50, short of the 200 for the second. The button
    // stays selected after a purchase, so the third tap is a real attempt to buy and not a new
    // selection.
    UpgradeButton& defence = startWithDefence(150.0f);
    tap(defence);
    tap(defence);
    EXPECT_FLOAT_EQ(storedFloat(Setting::currency), 50.0f);
    EXPECT_EQ(storedInt(Setting::shipDefenseLevel), 1);
    EXPECT_EQ(lit(defence), 1);
    EXPECT_EQ(info->text, "Current:11   Next:20   Cost:200");
    tap(defence);
    EXPECT_FLOAT_EQ(storedFloat(Setting::currency), 50.0f);
    EXPECT_EQ(storedInt(Setting::shipDefenseLevel), 1);
    EXPECT_EQ(lit(defence), 1);
}

TEST_F(UpgradeButtonTest, MoneyExactlyAtTheCostBuys) {
    // The balance may fall to zero: the price is compared with "at least", not "more than".
    UpgradeButton& defence = startWithDefence(100.0f);
    tap(defence);
    tap(defence);
    EXPECT_FLOAT_EQ(storedFloat(Setting::currency), 0.0f);
    EXPECT_EQ(defence.upgradeLevel, 1);
}

TEST_F(UpgradeButtonTest, AnUpgradeWithoutAValueOfItsOwnShowsItsLevels) {
    UpgradeButton* income = nullptr;
    // Stored before the level loads, because the button takes its level from the store when it
    // starts. At level 2 the next one costs 100 + 2 * 100 = 300.
    storeInt(Setting::initialGoldGenLevel, 2);
    loadWave([&](Transform& at) { income = &addButton(at, "initialGoldGenLevel"); });
    runFrames(1);
    tap(*income);
    EXPECT_EQ(info->text, "Current:2   Next:3   Cost:300");
}

TEST_F(UpgradeButtonTest, AFullyBoughtUpgradeShowsMaxAndSellsNoMore) {
    storeInt(Setting::shipDefenseLevel, 5);
    // There is money for any level, so only the level limit can be what refuses the second tap.
    UpgradeButton& defence = startWithDefence(5000.0f);
    EXPECT_EQ(lit(defence), 5);
    tap(defence);
    EXPECT_EQ(info->text, "Current:61   MAX");
    tap(defence);
    EXPECT_FLOAT_EQ(storedFloat(Setting::currency), 5000.0f);
    EXPECT_EQ(storedInt(Setting::shipDefenseLevel), 5);
}

TEST_F(UpgradeButtonTest, ADependencyOfMinusOneWaitsForEveryLevelOfTheOther) {
    UpgradeButton* ammo = nullptr;
    UpgradeButton* damage = nullptr;
    // One level short of the five lights addButton gives, so the dependency is not met yet.
    storeInt(Setting::bigCannonMaxAmmoLevel, 4);
    loadWave([&](Transform& at) {
        ammo = &addButton(at, "bigCannonMaxAmmoLevel");
        damage = &addButton(at, "bigCannonDamageLevel");
        // The required level is left at its default here; by the time of the check below it has
        // become 5.
        damage->dependentUpgrade = Ref<UpgradeButton>(ammo);
    });
    runFrames(1);
    storeFloat(Setting::currency, 1000.0f);
    tap(*damage);
    // Kept after the selecting tap, to show that the refused tap leaves the text alone.
    const std::string described = info->text;
    tap(*damage);
    EXPECT_EQ(damage->dependentUpgradeLevelRequired, 5) << "the length of the other's indOff";
    EXPECT_EQ(damage->upgradeLevel, 0);
    EXPECT_FLOAT_EQ(storedFloat(Setting::currency), 1000.0f);
    EXPECT_EQ(info->text, described) << "a refusal keeps the labels";

    // Tapping the other button moves the selection. The second tap buys its fifth level for 500,
    // leaving 500, and the damage button then needs a selecting tap of its own before it can buy
    // its first level for 100.
    tap(*ammo);
    tap(*ammo);
    ASSERT_EQ(ammo->upgradeLevel, 5);
    tap(*damage);
    tap(*damage);
    EXPECT_EQ(damage->upgradeLevel, 1);
}

TEST_F(UpgradeButtonTest, AButtonStartingAboveTheBoughtLevelIsDisabledAndSellsNothing) {
    UpgradeButton* later = nullptr;
    storeInt(Setting::cannonDamageLevel, 1);
    loadWave([&](Transform& at) {
        later = &addButton(at, "cannonDamageLevel");
        later->startLevel = 3;
    });
    runFrames(1);
    storeFloat(Setting::currency, 1000.0f);
    // The local level counts from startLevel: 1 bought less a start of 3 gives -2, and a negative
    // one lights nothing.
    EXPECT_EQ(later->upgradeLevelLocal, -2);
    EXPECT_FALSE(later->GetComponent<UIButton>()->isEnabled);
    EXPECT_EQ(lit(*later), 0);
    // The UI does not press it; a message that reaches it anyway must not sell either.
    tap(*later);
    tap(*later);
    EXPECT_EQ(level.game->selectedUpgradeButton, nullptr);
    EXPECT_FLOAT_EQ(storedFloat(Setting::currency), 1000.0f);
    EXPECT_EQ(storedInt(Setting::cannonDamageLevel), 1);
}

TEST_F(UpgradeButtonTest, APurchaseTellsTheOtherButtonsToRefresh) {
    UpgradeButton* bought = nullptr;
    UpgradeButton* mirror = nullptr;
    // Both buttons share one key, so they show the same stored level. The second is never tapped
    // and can only learn of the purchase from the first.
    loadWave([&](Transform& at) {
        bought = &addButton(at, "cannonFireRateLevel");
        mirror = &addButton(at, "cannonFireRateLevel");
    });
    runFrames(1);
    storeFloat(Setting::currency, 100.0f);
    tap(*bought);
    tap(*bought);
    EXPECT_EQ(mirror->upgradeLevel, 1);
    EXPECT_EQ(lit(*mirror), 1);
}

TEST_F(UpgradeButtonTest, ADamagedStoresLevelIsHeldInRange) {
    UpgradeButton* huge = nullptr;
    UpgradeButton* negative = nullptr;
    // One level is far too high and one below zero, to test both ends of the range. Unclamped,
    // either would feed straight into the wave's factors.
    storeInt(Setting::cannonDamageLevel, 2000000000);
    storeInt(Setting::shipDefenseLevel, -4);
    loadWave([&](Transform& at) {
        huge = &addButton(at, "cannonDamageLevel");
        negative = &addButton(at, "shipDefenseLevel");
    });
    runFrames(1);
    EXPECT_EQ(huge->upgradeLevel, GameZephra::kMaxUpgradeLevel);
    tap(*huge);
    // 1255005 is 5 * (1 + 1000 / 2)^2, the value at level 1000. The button has only five levels,
    // so anything above them also reads as MAX.
    EXPECT_EQ(info->text, "Current:1255005   MAX");
    EXPECT_EQ(negative->upgradeLevel, 0);
    EXPECT_FLOAT_EQ(waves->shipDefenseFactor, 0.5f);
    // The wave state holds the same levels in range: its factors are a tenth of the shown values,
    // 0.5 for level 0 and 125500.5 for level 1000.
    EXPECT_FLOAT_EQ(waves->cannonDamageFactor, 125500.5f);
}

TEST_F(UpgradeButtonTest, AKeyTheStoreDoesNotKeepAsALevelIsRefusedWithAWarning) {
    UpgradeButton* odd = nullptr;
    // Taken before the level loads, so warnings from the button's start count too. The start and
    // both taps together may log just one.
    const std::uint64_t mark = Debug::lastSequence();
    loadWave([&](Transform& at) { odd = &addButton(at, "currency"); });
    runFrames(1);
    storeFloat(Setting::currency, 300.0f);
    tap(*odd);
    tap(*odd);
    EXPECT_FLOAT_EQ(storedFloat(Setting::currency), 200.0f) << "the level is bought, not stored";
    EXPECT_EQ(loggedSince(mark, LogLevel::warning).size(), 1u);
}

// The store written once per purchase: reopening it from disk finds both halves.
TEST_F(UpgradeButtonTest, APurchaseIsOnDiskWithItsPriceWhenTheTapReturns) {
    const std::filesystem::path folder = testScratchDirectory("upgrade");
    std::filesystem::create_directories(folder);
    PlayerPrefs::open(folder);
    UpgradeButton& defence = startWithDefence(150.0f);
    // Puts the opening balance of 150 on disk. Nothing below saves again, so the reopened store
    // can show 50 and level 1 only if the purchase itself wrote them.
    PlayerPrefs::Save();
    tap(defence);
    tap(defence);
    PlayerPrefs::open(folder);
    EXPECT_FLOAT_EQ(storedFloat(Setting::currency), 50.0f);
    EXPECT_EQ(storedInt(Setting::shipDefenseLevel), 1);
    // The store must let go of the folder before it is deleted.
    PlayerPrefs::close();
    std::filesystem::remove_all(folder);
}

}  // namespace
