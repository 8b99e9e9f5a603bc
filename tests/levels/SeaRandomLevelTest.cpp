// Saltreign's random waters: the seed, where the pool and the shipyards end up, and who owns the
// placed structures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "game/LevelConf.h"
#include "levels/ObjectList.h"
#include "support/UnitFixture.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// A snapshot of one pool unit, by value, so it outlives the scene it was taken from. The defaulted
// comparison is exact, floats included, which lets two whole maps be compared with == and demands
// identical results from equal seeds.
struct Piece {
    float x, z;
    int team;
    bool destroyed;
    bool operator==(const Piece&) const = default;
};

class SeaRandomLevelTest : public UnitTest {
  protected:
    static constexpr float kZMax = 120.0f;
    static constexpr float kXRange = 32.0f;
    static constexpr int kPoolSize = 16;

    struct FieldSizeForTest {
        float zMax, xRange;
    };

    void SetUp() override {
        UnitTest::SetUp();
        // Log entries up to this mark are ignored by warnings(). A test that checks several scenes
        // moves the mark itself.
        mMark = Debug::lastSequence();
    }

    // A sea level as the scene lays it out: both home shipyards beyond the edges, the pool far off
    // the field's side, two neutral shipyards on the middle line.
    void buildScene(FieldSizeForTest field = {kZMax, kXRange}, int shipyards = 2) {
        // The three pointers are replaced on each call and refer to the newest scene only. The
        // manager gets its field size through conf, which must be set before makeRandLevel runs.
        game = &makeManager(WhichGame::Saltreign);
        conf = &GameObject::Create("_Conf").AddComponent<LevelConf>();
        conf->zMax = field.zMax;
        conf->xRange = field.xRange;
        game->conf = Ref<LevelConf>(*conf);
        addUnit("home1", Vector3(0.0f, 0.0f, -3.0f), 1, nullptr);
        addUnit("home2", Vector3(0.0f, 0.0f, field.zMax + 3.0f), 2, nullptr);
        GameObject& rand = GameObject::Create("_rand");
        list = &rand.AddComponent<ObjectList>();
        // Integer division sets the pool out in columns of six: piece 7 stands at x -110, z 20,
        // and piece 15 at x -130, z 60. All start neutral, as team 0.
        for (int i = 0; i < kPoolSize; ++i)
            list->objs.emplace_back(
                addUnit("piece" + std::to_string(i),
                        Vector3(-90.0f - 20.0f * float(i / 6), 0.0f, 20.0f * float(i % 6)), 0,
                        &rand.transform()));
        // The default two stand at z 26 and 94, each 26 from its end of the 120 deep field. Asking
        // for one gives the broken scene of the last test.
        for (int i = 0; i < shipyards; ++i)
            list->shipyards.emplace_back(addUnit("shipyard" + std::to_string(i),
                                                 Vector3(0.0f, 0.0f, 26.0f + 68.0f * float(i)), 0,
                                                 &rand.transform()));
    }

    static Transform& addUnit(const std::string& name, Vector3 at, int team, Transform* parent) {
        GameObject& unit = GameObject::Create(name, parent);
        unit.transform().setPosition(at);
        unit.AddComponent<GameShip>().team = team;
        unit.AddComponent<ShipController>();
        return unit.transform();
    }

    // Order matters: reset clears the previous scene, the clock then runs with no units present,
    // and only after that is the scene built and the map made. The preferences set by a test
    // survive the reset, which is how levelNum and useRandSeed reach makeRandLevel.
    std::vector<Piece> generate(float seconds = 0.0f) {
        Application::reset();
        // The clock runs first: units left to run would be kept inside a field nobody set.
        runFrames(static_cast<int>(seconds / kFrameSeconds + 0.5f));
        buildScene();
        game->makeRandLevel();
        return pieces();
    }

    // Read straight after generation, before another frame runs, so units with a pending destroy
    // request can still be inspected.
    std::vector<Piece> pieces() const {
        std::vector<Piece> all;
        for (const Ref<Transform>& entry : list->objs)
            all.push_back({entry->position().x, entry->position().z,
                           entry->gameObject().GetComponent<GameShip>()->team,
                           entry->gameObject().destroyRequested()});
        return all;
    }

    static std::vector<Piece> onField(const std::vector<Piece>& all) {
        std::vector<Piece> on;
        for (const Piece& p : all)
            if (!p.destroyed) on.push_back(p);
        return on;
    }

    std::vector<std::string> warnings() const { return loggedSince(mMark, LogLevel::warning); }

    GameScript* game = nullptr;
    LevelConf* conf = nullptr;
    ObjectList* list = nullptr;
    std::uint64_t mMark = 0;
};

TEST_F(SeaRandomLevelTest, ALevelIsSeededByItsNumberAndAlwaysGivesTheSameMap) {
    PlayerPrefs::SetInt("levelNum", 7);
    const std::vector<Piece> first = generate();
    EXPECT_EQ(PlayerPrefs::GetInt("lastRandSeed"), 7);
    // Three seconds on the clock must change nothing, since a numbered level takes its seed from
    // its number and not from the time.
    EXPECT_EQ(generate(3.0f), first);
    PlayerPrefs::SetInt("levelNum", 9);
    EXPECT_NE(generate(), first);
}

TEST_F(SeaRandomLevelTest, ARestartRepeatsTheMapOnceAndANewSkirmishTakesWholeSeconds) {
    PlayerPrefs::SetInt("levelNum", 0);
    // With levelNum 0 the seed comes from the clock, cut to whole seconds: 2.7 gives 2.
    const std::vector<Piece> first = generate(2.7f);
    EXPECT_EQ(PlayerPrefs::GetInt("lastRandSeed"), 2);
    // A stored seed beats the clock, so the map of seed 2 returns at 9 seconds. It is set back to
    // 0 once used, and the next call at the same time takes seed 9 instead.
    PlayerPrefs::SetInt("useRandSeed", 2);
    EXPECT_EQ(generate(9.0f), first);
    EXPECT_EQ(PlayerPrefs::GetInt("useRandSeed"), 0);
    EXPECT_NE(generate(9.0f), first);
    EXPECT_EQ(PlayerPrefs::GetInt("lastRandSeed"), 9);
    generate(0.0f);
    // At time zero the seed is 1, not 0.
    EXPECT_EQ(PlayerPrefs::GetInt("lastRandSeed"), 1);
}

// Over many maps every piece is either on the field, clear of every unit and out of the
// shipyards' lanes, or taken out of play far off the field, still there until the frame ends.
TEST_F(SeaRandomLevelTest, EveryPieceIsPlacedClearOfTheOthersOrTakenOutOfPlay) {
    int placed = 0;
    // Odd numbers from 1 to 25 make 13 maps, the 13 in the final count, which asks for more than
    // three placed pieces per map on average.
    for (int level = 1; level <= 25; level += 2) {
        PlayerPrefs::SetInt("levelNum", level);
        const std::vector<Piece> all = generate();
        // Starts with the two home shipyards, then gains the neutral ones and each accepted piece.
        // Every piece is therefore measured against all units before it, and each pair is checked
        // once.
        std::vector<Vector3> units{{0.0f, 0.0f, -3.0f}, {0.0f, 0.0f, kZMax + 3.0f}};
        for (const Ref<Transform>& shipyard : list->shipyards) {
            const Vector3 at = shipyard->position();
            EXPECT_LE(std::abs(at.x), kXRange - 8.0f);
            units.push_back(at);
        }
        for (const Piece& p : all) {
            if (p.destroyed) {
                EXPECT_EQ(p.x, 1000.0f);
                EXPECT_EQ(p.z, 0.0f);
                continue;
            }
            ++placed;
            // The margins on this field: x within 32 - 8 = 24 of the middle, and z from 12 to 120
            // - 16 = 104.
            EXPECT_LE(std::abs(p.x), kXRange - 8.0f);
            EXPECT_GE(p.z, 12.0f);
            EXPECT_LE(p.z, kZMax - 16.0f);
            for (const Vector3& other : units)
                EXPECT_GE(distance(Vector3(p.x, 0.0f, p.z), other), 19.0f) << "level " << level;
            for (const Ref<Transform>& shipyard : list->shipyards) {
                const float dz = std::abs(p.z - shipyard->position().z);
                // A piece is either level with a shipyard, within 1 in z, or at least 16 ahead of
                // or behind it. The gap between would put it in the way of ships leaving.
                EXPECT_TRUE(dz <= 1.0f || dz >= 16.0f) << "level " << level;
            }
            units.push_back(Vector3(p.x, 0.0f, p.z));
        }
    }
    EXPECT_GT(placed, 13 * 3) << "the maps are too bare";
}

TEST_F(SeaRandomLevelTest, EvenLevelsHandThePlacedPiecesToBothSidesAndOddOnesKeepThemNeutral) {
    // Teams are gathered over the six maps from 2 to 12, so no single map has to show both sides.
    std::vector<int> evenTeams;
    for (int level = 2; level <= 12; level += 2) {
        PlayerPrefs::SetInt("levelNum", level);
        for (const Piece& p : onField(generate()))
            evenTeams.push_back(p.team);
    }
    EXPECT_THAT(evenTeams, Contains(1));
    EXPECT_THAT(evenTeams, Contains(2));
    EXPECT_THAT(evenTeams, Not(Contains(0)));

    PlayerPrefs::SetInt("levelNum", 3);
    for (const Piece& p : onField(generate()))
        EXPECT_EQ(p.team, 0);
    // The same odd level as above: preCaptured alone must turn its neutral pieces into owned ones.
    PlayerPrefs::SetInt("preCaptured", 1);
    for (const Piece& p : onField(generate()))
        EXPECT_NE(p.team, 0);
}

TEST_F(SeaRandomLevelTest, ABrokenSceneIsReportedAndNothingIsReadPast) {
    PlayerPrefs::SetInt("levelNum", 4);
    Application::reset();
    game = &makeManager(WhichGame::Saltreign);
    // Only the manager exists here, with no field settings and no object list. The seed is still
    // chosen and stored before the missing list is reported.
    game->makeRandLevel();
    EXPECT_THAT(warnings(), Contains(HasSubstr("_rand")));
    EXPECT_EQ(PlayerPrefs::GetInt("lastRandSeed"), 4);

    // Moved forward so that the warning expected next cannot be met by one from the scene before.
    mMark = Debug::lastSequence();
    Application::reset();
    buildScene({kZMax, kXRange}, 1);
    // An entry that refers to nothing, added to the pool beside the missing shipyard.
    list->objs.emplace_back();
    game->makeRandLevel();
    EXPECT_THAT(warnings(), Contains(HasSubstr("fewer than two shipyards")));

    // A field narrower and shorter than the margins puts its pieces on its middle line.
    mMark = Debug::lastSequence();
    Application::reset();
    // Here the margins cross: 6 - 8 leaves less than nothing in x, so x becomes 0, and z would run
    // from 12 down to 20 - 16 = 4, whose middle is 8.
    buildScene({20.0f, 6.0f});
    game->makeRandLevel();
    EXPECT_THAT(warnings(), Contains(HasSubstr("too small")));
    for (const Ref<Transform>& shipyard : list->shipyards)
        EXPECT_EQ(shipyard->position().x, 0.0f);
    for (const Piece& p : onField(pieces())) {
        EXPECT_EQ(p.x, 0.0f);
        EXPECT_EQ(p.z, 8.0f);
    }
    EXPECT_THAT(loggedSince(mMark, LogLevel::error), IsEmpty());
}

}  // namespace
