// Zephra's row of towns: nine slots across the near end, straight on odd waves, with a gap and
// towns pushed back on even ones, and always the same row for the same wave.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/LevelConf.h"
#include "game/SettingKeys.h"
#include "support/UnitFixture.h"
#include "waves/GameZephra.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

struct Spot {
    float x, z;
    bool operator==(const Spot&) const = default;
};

void PrintTo(const Spot& s, std::ostream* os) {
    *os << "(" << s.x << ", " << s.z << ")";
}

class TownRowTest : public UnitTest {
  protected:
    void SetUp() override {
        UnitTest::SetUp();
        game = &makeManager(WhichGame::Zephra);
        waves = &GameObject::Create("_Zephra").AddComponent<GameZephra>();
        waves->town = &PrefabLibrary::add("town", [](GameObject&) {});
        mMark = Debug::lastSequence();
    }

    std::vector<Spot> rowFor(int level) {
        for (GameObject* town : towns())
            Destroy(*town);
        runFrames(1);
        waves->level = level;
        game->placeTownsZephra();
        std::vector<Spot> spots;
        for (const GameObject* town : towns()) {
            const Vector3 at = town->transform().position();
            EXPECT_EQ(at.y, 0.0f);
            EXPECT_EQ(town->transform().rotation(), kIdentityRotation);
            spots.push_back({at.x, at.z});
        }
        return spots;
    }

    static std::vector<GameObject*> towns() {
        std::vector<GameObject*> found;
        for (GameObject* root : World::roots())
            if (root->name() == "town(Clone)" && !root->destroyRequested()) found.push_back(root);
        return found;
    }

    std::vector<std::string> warnings() const { return loggedSince(mMark, LogLevel::warning); }

    GameScript* game = nullptr;
    GameZephra* waves = nullptr;

  private:
    std::uint64_t mMark = 0;
};

TEST_F(TownRowTest, OddWavesStandInAStraightRowAtTheNearEnd) {
    const std::vector<Spot> straight = {{-20, 0}, {-15, 0}, {-10, 0}, {-5, 0}, {0, 0},
                                        {5, 0},   {10, 0},  {15, 0},  {20, 0}};
    for (int level : {1, 3, 51, 59})
        EXPECT_THAT(rowFor(level), ElementsAreArray(straight)) << "wave " << level;
}

// The expected rows are worked out by hand from the generator's stream for the wave's seed.
struct RowCase {
    int level;
    std::vector<Spot> row;
};

TEST_F(TownRowTest, EvenWavesLeaveAGapAndPushTownsBackWithinTheirBudget) {
    const RowCase cases[] = {
        // Gap at slot 2; budget 1, step 1: the draws 0.28, 0.60 and 0.14 give depths 0, 5 and 0,
        // and then the budget is spent.
        {2, {{-20, 0}, {-15, 0}, {-5, 0}, {0, 5}, {5, 0}, {10, 0}, {15, 0}, {20, 0}}},
        // Two-wide gap at slots 2 and 3; budget 5, step 3: 1.94, 2.88 and 2.03 go back 10, 15
        // and 10, after which the budget is spent.
        {16, {{-20, 0}, {-15, 10}, {0, 15}, {5, 0}, {10, 10}, {15, 0}, {20, 0}}},
        // Above wave 50 every town draws, with no coin toss first. Gap at 2 and 3; budget 14,
        // step 6: 1.83, 1.41 (7.03 rounds down), 3.69, 2.13, 3.45 (17.27), 1.20 and 1.18, the
        // last drawn while the sum is still 13.71.
        {52, {{-20, 10}, {-15, 5}, {0, 20}, {5, 10}, {10, 15}, {15, 5}, {20, 5}}},
    };
    for (const RowCase& c : cases)
        EXPECT_THAT(rowFor(c.level), ElementsAreArray(c.row)) << "wave " << c.level;
    EXPECT_THAT(warnings(), IsEmpty());
}

TEST_F(TownRowTest, TheSameEvenWaveAlwaysGivesTheSameRow) {
    const std::vector<Spot> first = rowFor(24);
    Random::setSeed(977);
    Random::value();
    EXPECT_EQ(rowFor(24), first);
    EXPECT_NE(rowFor(26), first);
}

// The row draws from the game's one generator; afterwards the wave must not replay the row's
// stream, so the generator is left where the whole seconds of game time seed it.
TEST_F(TownRowTest, TheGeneratorIsReseededFromGameTimeAfterTheRow) {
    runFrames(200);
    const int seconds = static_cast<int>(Time::time());
    ASSERT_GE(seconds, 3);
    Random::setSeed(seconds);
    const float expected = Random::value();
    for (int level : {7, 8}) {
        Random::setSeed(12345);
        rowFor(level);
        EXPECT_EQ(Random::value(), expected) << "wave " << level;
    }
}

// The wave sea keeps the player's own structures beside the row and beyond its deepest towns,
// so the row must stay inside its slots and 30 deep on every wave the game can reach.
TEST_F(TownRowTest, EveryRowUpToWaveSixtyStaysOnItsSlotsAndThirtyDeep) {
    float deepest = 0.0f;
    for (int level = 1; level <= 60; ++level) {
        const std::vector<Spot> row = rowFor(level);
        const std::size_t gap = level % 2 != 0 ? 0 : (level < 16 ? 1 : 2);
        EXPECT_EQ(row.size(), 9 - gap) << "wave " << level;
        for (const Spot& town : row) {
            EXPECT_GE(town.x, -20.0f);
            EXPECT_LE(town.x, 20.0f);
            EXPECT_GE(town.z, 0.0f);
            EXPECT_LE(town.z, 30.0f) << "wave " << level;
            EXPECT_EQ(std::fmod(town.z, 5.0f), 0.0f) << "wave " << level;
            deepest = std::max(deepest, town.z);
        }
    }
    EXPECT_GE(deepest, 25.0f);
}

// A scene without the wave state or its town template has nowhere to take towns from.
TEST_F(TownRowTest, WithoutTheWaveStateOrItsTownTheRowIsLeftOutWithOneWarning) {
    waves->town = nullptr;
    EXPECT_THAT(rowFor(2), IsEmpty());
    EXPECT_THAT(warnings(), ElementsAre(HasSubstr("no town template")));

    const std::uint64_t mark = Debug::lastSequence();
    GameZephra::s_GameZephra = nullptr;
    game->placeTownsZephra();
    EXPECT_THAT(towns(), IsEmpty());
    EXPECT_THAT(loggedSince(mark, LogLevel::warning), ElementsAre(HasSubstr("no wave state")));
}

TEST_F(TownRowTest, TheMainMenuShowsTheWaveSeaWithoutTowns) {
    LevelConf& menu = GameObject::Create("_Conf").AddComponent<LevelConf>();
    menu.levelType = 0;
    game->conf = Ref<LevelConf>(menu);
    EXPECT_THAT(rowFor(1), IsEmpty());
    menu.levelType = 1;
    EXPECT_THAT(rowFor(1), SizeIs(9));
}

// The wave start takes the stored wave number; a first wave stores 1.
TEST_F(TownRowTest, TheWaveStateTakesTheStoredWaveNumberWhenItWakes) {
    struct Case {
        bool stored;
        int value;
        int level;
    };
    for (const Case c : {Case{false, 0, 1}, Case{true, 0, 1}, Case{true, 6, 6}}) {
        PlayerPrefs::DeleteAll();
        if (c.stored) storeInt(Setting::level, c.value);
        const GameZephra& woken = GameObject::Create("_Zephra").AddComponent<GameZephra>();
        EXPECT_EQ(woken.level, c.level);
        EXPECT_EQ(storedInt(Setting::level), c.level);
        EXPECT_EQ(GameZephra::s_GameZephra.get(), &woken);
    }
}

}  // namespace
