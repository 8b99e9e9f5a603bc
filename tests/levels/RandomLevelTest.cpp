// Dunmarch's random levels: the seed, the field size, where the pool and the shipyards end up and
// who owns the placed structures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "game/LevelConf.h"
#include "levels/ObjectList.h"
#include "support/UnitFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

// Logs every team a pool piece is handed, in the order the generator hands them out.
class TeamRecorder : public Component {
  public:
    // The table is built once, at the first call, on top of Component's own, and ties the message
    // name "setTeam" to the method below.
    static const MessageTable& messageTable() {
        static const MessageTable table =
            MessageTable(&Component::messageTable()).on<&TeamRecorder::setTeam>("setTeam");
        return table;
    }
    const MessageTable& messages() const override { return messageTable(); }
    // An event reads like "structure3=1". The team test takes the kind from the start and the team
    // from the last character, so this form must stay, with teams of one digit.
    void setTeam(int team) { recordEvent(gameObject().name() + "=" + std::to_string(team)); }
};

// Where one piece ended up.
struct Piece {
    float x, z;
    bool active;
    int team;
    // Floats are compared exactly: a repeated map must have the same numbers, not merely similar
    // ones.
    bool operator==(const Piece&) const = default;
};

struct Map {
    float zMax, xRange;
    std::vector<Piece> pieces;
    bool operator==(const Map&) const = default;
};

// The default pool has 20 pieces, 12 + 2 + 6; the shipyards are kept in a list of their own. Tests
// override single fields by name.
struct PoolLayout {
    int structures = 12;  // capturable, no reward
    int rewards = 2;      // pay on capture
    int obstacles = 6;    // no controller
    int shipyards = 2;
};

class RandomLevelTest : public UnitTest {
  protected:
    void SetUp() override {
        UnitTest::SetUp();
        mMark = Debug::lastSequence();
    }

    // A scene with the generator's pool laid out off the field, as the battle scene keeps it.
    void buildScene(const PoolLayout& layout = {}) {
        game = &makeManager(WhichGame::Dunmarch);
        conf = &GameObject::Create("_Conf").AddComponent<LevelConf>();
        game->conf = Ref<LevelConf>(*conf);
        GameObject& parent = GameObject::Create("randLevelParent");
        // The pool hangs under an inactive parent. That is why the tests look at activeSelf(), a
        // piece's own flag, which does not depend on the parent.
        parent.SetActive(false);
        game->randLevelParent = Ref<GameObject>(parent);
        GameObject& rand = GameObject::Create("_rand", &parent.transform());
        list = &rand.AddComponent<ObjectList>();
        // One count runs through all three kinds, so names and starting places are unique:
        // structure0 to structure11, reward12, reward13, then rock14 to rock19 with the default
        // layout.
        int slot = 0;
        auto add = [&](const std::string& name, bool unit, float reward) {
            list->objs.emplace_back(
                addPiece(name + std::to_string(slot), offField(slot), unit, reward));
            ++slot;
        };
        for (int i = 0; i < layout.structures; ++i)
            add("structure", true, 0.0f);
        for (int i = 0; i < layout.rewards; ++i)
            add("reward", true, 50.0f);
        for (int i = 0; i < layout.obstacles; ++i)
            add("rock", false, 0.0f);
        // The shipyards start on the centre line at depths 70 and 140, apart from `objs`, and take
        // no slot.
        for (int i = 0; i < layout.shipyards; ++i)
            list->shipyards.emplace_back(addPiece("shipyard" + std::to_string(i),
                                                  Vector3(0.0f, 0.0f, 70.0f * float(i + 1)), true,
                                                  0.0f));
    }

    static Vector3 offField(int slot) {
        // Columns of ten: slot 0 lies at x -100, z 12, and slot 13 at x -105, z 27. All slots have
        // x at or below -100, which placed() uses to tell pieces that have not been moved.
        return Vector3(-100.0f - 5.0f * float(slot / 10), 0.0f, 12.0f + 5.0f * float(slot % 10));
    }

    Transform& addPiece(const std::string& name, Vector3 at, bool unit, float reward) {
        GameObject& piece = GameObject::Create(name, &list->transform());
        piece.transform().setPosition(at);
        piece.AddComponent<TeamRecorder>();
        if (unit) {
            piece.AddComponent<GameShip>();
            piece.AddComponent<ShipController>().rewardForCapture = reward;
        }
        return piece.transform();
    }

    // Generates a level for the stored settings in a fresh scene, `seconds` after the program
    // started, and says where everything went.
    Map generate(const std::string& prefix, const PoolLayout& layout = {}, float seconds = 0.0f) {
        // The reset clears the scene of the previous run, so pointers into it must not be used
        // afterwards. The stored settings survive, which is why the tests write them before
        // calling this.
        Application::reset();
        clearEvents();
        buildScene(layout);
        // Adding a half before the cut to int rounds to the nearest number of frames, so a
        // quotient just below a whole number does not lose one. Zero seconds gives no frame at
        // all.
        runFrames(static_cast<int>(seconds / kFrameSeconds + 0.5f));
        game->levelPrefix = prefix;
        game->makeRandLevelDmk();
        return snapshot();
    }

    // Goes through the pool in list order and includes inactive pieces, so two maps are equal only
    // if each entry matches its counterpart. A piece without a GameShip gets team -1, which keeps
    // it apart from a neutral one with team 0. Empty entries are not allowed here.
    Map snapshot() const {
        Map map{conf->zMax, conf->xRange, {}};
        for (const Ref<Transform>& entry : list->objs) {
            const Transform& t = *entry;
            const GameShip* body = t.gameObject().GetComponent<GameShip>();
            map.pieces.push_back({t.position().x, t.position().z, t.gameObject().activeSelf(),
                                  body ? body->team : -1});
        }
        return map;
    }

    std::vector<const Transform*> placed() const {
        std::vector<const Transform*> on;
        // The limit of -90 lies between the left edge of the widest field, -55, and the pool at
        // -100 and beyond. Pieces taken out of play are inactive, so they drop out as well.
        for (const Ref<Transform>& entry : list->objs)
            if (entry && entry->gameObject().activeSelf() && entry->position().x > -90.0f)
                on.push_back(entry.get());
        return on;
    }

    bool destroyed(int shipyard) const {
        return list->shipyards[static_cast<std::size_t>(shipyard)]->gameObject().destroyRequested();
    }

    // The first seed whose opening draws satisfy `wanted`.
    static int seedWhere(const std::function<bool()>& wanted) {
        // The search starts at 1 because a stored seed of 0 means that none is given. The loop has
        // no upper limit, so `wanted` must describe draws that some seed does produce. Each try
        // sets the seed anew, so `wanted` sees that seed's first draws.
        for (int seed = 1;; ++seed) {
            Random::setSeed(seed);
            if (wanted()) return seed;
        }
    }

    // Level number 0 stands for a skirmish, and a seed of 0 asks for a new one. Any other seed is
    // used as it is.
    static void storeSkirmish(const std::string& size, int seed = 0) {
        PlayerPrefs::SetInt("levelNum", 0);
        PlayerPrefs::SetString("skirmishSizeString", size);
        PlayerPrefs::SetInt("useRandSeed", seed);
    }

    std::vector<std::string> warnings() const { return loggedSince(mMark, LogLevel::warning); }

    GameScript* game = nullptr;
    LevelConf* conf = nullptr;
    ObjectList* list = nullptr;

  private:
    std::uint64_t mMark = 0;
};

TEST_F(RandomLevelTest, ACampaignLevelIsSeededByItsNumberAndAlwaysGivesTheSameMap) {
    PlayerPrefs::SetInt("levelNum", 5);
    // A size left over from a skirmish: the campaign level has to clear it, as the check below
    // shows.
    PlayerPrefs::SetString("skirmishSizeString", "large");
    const Map first = generate("dmkrandA");
    EXPECT_EQ(PlayerPrefs::GetInt("lastRandSeed"), 5);
    EXPECT_EQ(PlayerPrefs::GetString("skirmishSizeString"), "");
    // The frames in between must make no difference, since the map depends on the level number
    // alone.
    runFrames(30);
    const Map second = generate("dmkrandA");

    EXPECT_EQ(first, second);
    EXPECT_THAT(placed(), Not(IsEmpty()));
    EXPECT_THAT(warnings(), IsEmpty());
}

TEST_F(RandomLevelTest, ARestartedSkirmishRepeatsItsMapOnceAndANewOneDiffers) {
    storeSkirmish("large");
    const Map played = generate("dmkrand", {}, 0.5f);
    const int seed = PlayerPrefs::GetInt("lastRandSeed");
    EXPECT_GT(seed, 0);

    // The first game was generated after half a second and this one after none, so an equal map
    // shows that time plays no part once a seed is given.
    storeSkirmish("large", seed);
    EXPECT_EQ(generate("dmkrand"), played);
    // The seed is used up by the one restart; lastRandSeed keeps it, so another restart could ask
    // for it again.
    EXPECT_EQ(PlayerPrefs::GetInt("useRandSeed"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("lastRandSeed"), seed);

    storeSkirmish("large");
    // The time is the same half second as in the first game. The maps differ because the new seed
    // also builds on lastRandSeed.
    EXPECT_NE(generate("dmkrand", {}, 0.5f), played);
    EXPECT_NE(PlayerPrefs::GetInt("lastRandSeed"), seed);
}

TEST_F(RandomLevelTest, TheTimeSeedWrapsInsteadOfOverflowingAndZeroBecomesOne) {
    storeSkirmish("small");
    // This is the largest 32-bit int, so adding anything for the elapsed time would overflow. The
    // sum has to start again just above zero, hence the range from 1 to 99.
    PlayerPrefs::SetInt("lastRandSeed", 2147483647);
    generate("dmkrand", {}, 0.5f);
    const int wrapped = PlayerPrefs::GetInt("lastRandSeed");
    EXPECT_GT(wrapped, 0);
    EXPECT_LT(wrapped, 100);

    storeSkirmish("small");
    // Neither the last seed nor the time adds anything, so the sum is 0. It must not be stored as
    // such, because a restart would then read it as no seed.
    PlayerPrefs::SetInt("lastRandSeed", 0);
    generate("dmkrand");  // no time has passed since the reset
    EXPECT_EQ(PlayerPrefs::GetInt("lastRandSeed"), 1);
}

TEST_F(RandomLevelTest, TheSkirmishSizesGiveTheirFields) {
    struct Case {
        const char* size;
        float zMax, xRange;
    };
    // "wide" and "medium" give the same field; "narrow" has the depth of "large" with the width of
    // "small".
    for (const Case c : {Case{"small", 70, 20}, Case{"wide", 70, 55}, Case{"narrow", 210, 20},
                         Case{"medium", 70, 55}, Case{"large", 210, 55}}) {
        SCOPED_TRACE(c.size);
        storeSkirmish(c.size);
        const Map map = generate("dmkrand");
        EXPECT_FLOAT_EQ(map.zMax, c.zMax);
        EXPECT_FLOAT_EQ(map.xRange, c.xRange);
        // The margins differ from side to side. On the small field, with zMax 70 and xRange 20, x
        // must lie between -12 and 24 and z between 12 and 54.
        for (const Transform* piece : placed()) {
            EXPECT_LE(piece->position().x, c.xRange + 4.0f);
            EXPECT_GE(piece->position().x, -c.xRange + 8.0f);
            EXPECT_GE(piece->position().z, 12.0f);
            EXPECT_LE(piece->position().z, c.zMax - 16.0f);
        }
    }
}

TEST_F(RandomLevelTest, TheLargeFieldKeepsTheWholePoolWhereOthersThinItOut) {
    // The first two draws of a sized skirmish decide the thinning; pick one between the two
    // thresholds so that only the large field keeps everything.
    const int seed = seedWhere([] {
        const float r1 = Random::value();
        return r1 >= 0.4f && r1 < 0.6f;
    });
    // With rocks alone the count of placed pieces shows the thinning directly. The two shipyards
    // stay because a scene with fewer causes a warning.
    const PoolLayout rocks{.structures = 0, .rewards = 0, .obstacles = 8, .shipyards = 2};
    storeSkirmish("large", seed);
    generate("dmkrand", rocks);
    EXPECT_THAT(placed(), SizeIs(8));

    // The same seed gives the same opening draws, and the depth is 210 in both runs, so the
    // narrower width is what makes the difference.
    storeSkirmish("narrow", seed);
    generate("dmkrand", rocks);
    EXPECT_LT(placed().size(), 8u);
}

TEST_F(RandomLevelTest, ShortFieldsLoseTheFarShipyards) {
    // The second world draws its depth first: 140 takes u >= 0.2 and then a draw below 0.4.
    const int deep140 = seedWhere([] { return Random::value() >= 0.2f && Random::value() < 0.4f; });
    struct Case {
        const char* prefix;
        const char* size;
        int seed;
        float zMax;
        bool firstGone, secondGone;
    };
    // The shipyards start at depths 70 and 140 and go when the field does not reach beyond them: a
    // depth of 70 loses both, 140 loses the second and 210 keeps both. The middle case names no
    // size, so its depth is drawn, and the chosen seed makes it 140.
    for (const Case c : {Case{"dmkrand", "small", 0, 70, true, true},
                         Case{"dmkrandB", "", deep140, 140, false, true},
                         Case{"dmkrand", "large", 0, 210, false, false}}) {
        SCOPED_TRACE(c.zMax);
        storeSkirmish(c.size, c.seed);
        // This check generates the level, so it has to stand before destroyed(), which looks at
        // the scene just made.
        EXPECT_FLOAT_EQ(generate(c.prefix).zMax, c.zMax);
        EXPECT_EQ(destroyed(0), c.firstGone);
        EXPECT_EQ(destroyed(1), c.secondGone);
    }
}

TEST_F(RandomLevelTest, ShipyardsAreScatteredAcrossTheWidthNearTheirDepths) {
    storeSkirmish("large");
    generate("dmkrand");
    for (int i = 0; i < 2; ++i) {
        const Vector3 at = list->shipyards[static_cast<std::size_t>(i)]->position();
        // On the large field the shipyards keep 8 from the sides, so x lies between -47 and 47,
        // and their depths fall within 55 to 85 and 125 to 155.
        EXPECT_LE(std::abs(at.x), 55.0f - 8.0f);
        EXPECT_NEAR(at.z, 70.0f * float(i + 1), 15.0f);
    }
    // No placed piece stands just in front of or behind a shipyard.
    for (const Transform* piece : placed()) {
        for (const Ref<Transform>& shipyard : list->shipyards) {
            const float dz = std::abs(piece->position().z - shipyard->position().z);
            // A piece may share the shipyard's row, within 1, or keep at least 16 away in depth.
            // With a shipyard at z 72, a piece at 72.5 or 88 passes and one at 80 fails.
            EXPECT_TRUE(dz <= 1.0f || dz >= 16.0f) << piece->gameObject().name();
        }
    }
}

TEST_F(RandomLevelTest, PreCapturedStructuresAlternateTeamsSkippingRewardStructures) {
    PlayerPrefs::SetInt("preCaptured", 1);
    storeSkirmish("large");
    generate("dmkrand", {.structures = 10, .rewards = 4, .obstacles = 4, .shipyards = 2});

    int toggle = 1;
    int structuresSeen = 0;
    ASSERT_THAT(eventLog(), Not(IsEmpty()));
    for (const std::string& event : eventLog()) {
        SCOPED_TRACE(event);
        const int team = event.back() - '0';
        // Each piece in the log must have been handed the team whose turn it is. Only a structure
        // passes the turn on, by 3 - 1 = 2 or 3 - 2 = 1, so a reward piece between two structures
        // does not upset their alternation.
        EXPECT_EQ(team, toggle);
        if (event.starts_with("structure")) {
            toggle = 3 - toggle;
            ++structuresSeen;
        }
    }
    // With fewer than two structures in the log, the alternation would not have been tested at
    // all.
    EXPECT_GE(structuresSeen, 2);
    for (const Ref<Transform>& entry : list->objs) {
        if (entry->gameObject().name().starts_with("reward")) {
            // Whatever the generator sent them, the reward pieces must still be neutral at the
            // end, so that their reward can be earned.
            EXPECT_EQ(entry->gameObject().GetComponent<GameShip>()->team, 0);
        }
    }
}

TEST_F(RandomLevelTest, EvenCampaignLevelsStartOwnedAndOddOnesKeepTheirTeams) {
    for (const int level : {2, 3, 4, 7}) {
        SCOPED_TRACE(level);
        PlayerPrefs::SetInt("levelNum", level);
        generate("dmkrandB");
        const bool owned = level % 2 == 0;
        for (const Transform* piece : placed()) {
            const GameShip* body = piece->gameObject().GetComponent<GameShip>();
            // addPiece gives a piece either both components or neither, so testing for the
            // GameShip first also covers the controller read after it. Rocks and reward pieces are
            // skipped because the rule does not apply to them.
            if (!body || piece->gameObject().GetComponent<ShipController>()->rewardForCapture > 0)
                continue;
            EXPECT_EQ(body->team != 0, owned) << piece->gameObject().name();
        }
    }
}

TEST_F(RandomLevelTest, PiecesTakenOutOfPlayLeaveTheField) {
    storeSkirmish("small");
    generate("dmkrand", {.structures = 30, .rewards = 0, .obstacles = 10, .shipyards = 2});
    int out = 0;
    for (const Ref<Transform>& entry : list->objs) {
        const GameObject& piece = entry->gameObject();
        if (piece.activeSelf()) continue;
        ++out;
        // Pieces left over are parked at x 1000, far outside the widest field, besides being made
        // inactive.
        EXPECT_FLOAT_EQ(entry->position().x, 1000.0f);
        EXPECT_FLOAT_EQ(entry->position().z, 0.0f);
    }
    EXPECT_GT(out, 0);  // forty pieces do not fit on the smallest field
}

TEST_F(RandomLevelTest, ABrokenPoolIsReportedAndNeverReadPast) {
    struct Case {
        const char* name;
        PoolLayout layout;
        const char* warning;  // empty: none
    };
    // An empty pool is a valid scene and gives no warning. "too many" has to stay the last case,
    // because the check after the loop reads the list it leaves behind, entries 100 to 103.
    for (const Case& c : {Case{"empty pool", {.structures = 0, .rewards = 0, .obstacles = 0}, ""},
                          Case{"one shipyard", {.shipyards = 1}, "fewer than two shipyards"},
                          Case{"no shipyard", {.shipyards = 0}, "fewer than two shipyards"},
                          Case{"too many",
                               {.structures = 104, .rewards = 0, .obstacles = 0},
                               "only the first 100"}}) {
        SCOPED_TRACE(c.name);
        // The mark is set anew for each case, since the fixture's own mark would bring in the
        // warnings of the cases before.
        const std::uint64_t mark = Debug::lastSequence();
        storeSkirmish("large");
        generate("dmkrand", c.layout);
        const std::vector<std::string> said = loggedSince(mark, LogLevel::warning);
        if (*c.warning == '\0') {
            EXPECT_THAT(said, IsEmpty());
        } else {
            EXPECT_THAT(said, ElementsAre(HasSubstr(c.warning)));
        }
    }
    // Past the hundredth entry nothing is moved.
    for (std::size_t i = 100; i < list->objs.size(); ++i)
        EXPECT_FLOAT_EQ(list->objs[i]->position().x, offField(static_cast<int>(i)).x);
}

TEST_F(RandomLevelTest, EmptyEntriesAreSkipped) {
    storeSkirmish("large");
    // The steps of generate() are written out because the empty entries must go in between
    // building and generating, and because snapshot() would follow an empty reference.
    Application::reset();
    buildScene();
    list->objs.insert(list->objs.begin(), Ref<Transform>());
    list->shipyards.insert(list->shipyards.begin(), Ref<Transform>());
    game->levelPrefix = "dmkrand";
    game->makeRandLevelDmk();
    EXPECT_THAT(placed(), Not(IsEmpty()));
}

TEST_F(RandomLevelTest, AMissingSceneSetUpIsReportedAndNothingIsPlaced) {
    storeSkirmish("large");
    Application::reset();
    buildScene();
    game->levelPrefix = "dmkrand";
    // The generator looks for the pool under the name "_rand", so renaming the object hides it
    // while the pieces still exist.
    list->gameObject().setName("elsewhere");
    game->makeRandLevelDmk();
    EXPECT_THAT(placed(), IsEmpty());
    EXPECT_THAT(warnings(), ElementsAre(HasSubstr("no _rand object")));

    // The pool is still hidden at this point, yet the second warning is about the configuration
    // alone, so that is checked first and ends the call. The fixture's mark covers the whole test,
    // so both warnings are listed in order.
    game->conf = nullptr;
    game->makeRandLevelDmk();
    EXPECT_THAT(warnings(),
                ElementsAre(HasSubstr("no _rand object"), HasSubstr("no level configuration")));
}

}  // namespace
