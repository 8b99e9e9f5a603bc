// Writing the scene's hand-laid levels: the exact text, the way back, and what it refuses.
#include <functional>
#include <locale>
#include <string>
#include <vector>

#include "engine/Vector.h"
#include "levels/LevelFixture.h"
#include "support/CaseNames.h"

namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class LevelWriterTest : public LevelTest {
  protected:
    // The scene comes first because the loader belongs to it. Each test then starts with an empty
    // "Levels" object and a target path of its own.
    void SetUp() override {
        LevelTest::SetUp();
        makeLevelScene();
        loader().fileName = path("out.txt").string();
        mLevels = &GameObject::Create("Levels").transform();
    }

    // The level's name in the file is the name of its object, and blocks are expected in the order
    // in which the levels were added.
    LevelConf& addLevel(const std::string& name, float zMax, float xRange) {
        GameObject& level = GameObject::Create(name, mLevels);
        auto& conf = level.AddComponent<LevelConf>();
        conf.zMax = zMax;
        conf.xRange = xRange;
        return conf;
    }

    // A placed object with a unit controller when `levels` are given.
    static GameObject& place(LevelConf& level, const std::string& name, Vector3 position,
                             Quaternion rotation = kIdentityRotation, int minLevel = 0,
                             int maxLevel = 0) {
        GameObject& object = GameObject::Create(name, &level.transform());
        object.transform().setPosition(position);
        object.transform().setRotation(rotation);
        if (minLevel > 0) {
            auto& controller = object.AddComponent<ShipController>();
            controller.minLevel = minLevel;
            controller.maxLevel = maxLevel;
        }
        return object;
    }

    std::string written() const { return readFile("out.txt"); }

    Transform* mLevels = nullptr;
};

TEST_F(LevelWriterTest, WritesEachLevelAsABlockInTheFileFormat) {
    LevelConf& first = addLevel("dmkA1", 70.0f, 20.0f);
    // The hint holds a backslash and an n, not a line break, which the writer would refuse.
    first.hint1 = "Capture the factory.\\nTap it.";
    place(first, "StructureFactory", {0.0f, 0.0f, 35.0f}, kIdentityRotation, 1, 3);
    // The "(Clone)" suffix must not reach the file, since the reader does not know a kind of that
    // name.
    place(first, "StructureTurret(Clone)", {1.5f, 0.0f, -2.25f}, euler(0.0f, 90.0f, 0.0f), 2, 4);
    place(first, "ObstacleRock", {-3.0f, 0.0f, 12.0f});
    // An object without a name has no kind to write, so it is left out without making the save
    // fail.
    place(first, "", {5.0f, 0.0f, 5.0f});
    // A zone's kind comes from its collider, not from its name: a sphere writes AvoidZoneSphere
    // and its radius, a box AvoidZoneBox and its three sizes.
    place(first, "AvoidZone", {4.0f, 0.0f, 20.0f}).AddComponent<SphereCollider>().radius = 2.5f;
    place(first, "AvoidZoneBox(Clone)", {-4.0f, 0.0f, 30.0f}).AddComponent<BoxCollider>().size =
        Vector3(6.0f, 1.0f, 3.5f);
    // The name contains AvoidZone, but there is no collider to take a size from, so no record is
    // written.
    place(first, "NearAvoidZoneWithoutVolume", {0.0f, 0.0f, 0.0f});
    LevelConf& second = addLevel("dmkA2", 112.5f, 27.0f);
    second.levelType = 0;

    ASSERT_TRUE(loader().saveLevelFile());

    // Positions and rotations have three fixed decimals, so -2.25 becomes -2.250, while sizes and
    // conf numbers are as short as possible: 70, 112.5, 3.5. The rock has no controller and gets
    // levels 1:1, which keeps its record at the five fields the reader demands. Where no hints are
    // set, their fields stay empty between the colons.
    EXPECT_EQ(written(),
              "dmkA1\r\ndmkA1\r\n"
              "conf:1:70:20:Capture the factory.\\nTap it.::\r\n"
              "StructureFactory:0.000,0.000,35.000:0.000,0.000,0.000,1.000:1:3\r\n"
              "StructureTurret:1.500,0.000,-2.250:0.000,0.707,0.000,0.707:2:4\r\n"
              "ObstacleRock:-3.000,0.000,12.000:0.000,0.000,0.000,1.000:1:1\r\n"
              "AvoidZoneSphere:4.000,0.000,20.000:2.5\r\n"
              "AvoidZoneBox:-4.000,0.000,30.000:6:1:3.5\r\n"
              "END\r\n\r\n"
              "dmkA2\r\ndmkA2\r\n"
              "conf:0:112.5:27:::\r\n"
              "END\r\n\r\n");
}

TEST_F(LevelWriterTest, AnEmptyLevelsObjectWritesAnEmptyFileOverTheOldOne) {
    // The old content is a complete level, so an empty result proves that the file was replaced.
    // Having no levels counts as a success here.
    writeFile("out.txt", "dmkA1\r\ndmkA1\r\nEND\r\n\r\n");

    ASSERT_TRUE(loader().saveLevelFile());
    EXPECT_EQ(written(), "");
    EXPECT_FALSE(std::filesystem::exists(path("out.txt.tmp")));
}

TEST_F(LevelWriterTest, PositionsAreWorldPositionsRoundedToThreeDecimalsWithoutMinusZero) {
    // The level stands at x = 10 and the hill at local x = -10.0001, so its world x is about
    // -0.0001. Rounded to three decimals that would print as -0.000, and the sign has to go.
    // Writing the local position would give -10.000 instead. The z of 2.0004 rounds to 2.000.
    LevelConf& level = addLevel("dmkB1", 70.0f, 20.0f);
    level.transform().setPosition({10.0f, 0.0f, 0.0f});
    place(level, "ObstacleHill", {0.0f, 0.0f, 0.0f})
        .transform()
        .setLocalPosition({-10.0001f, 0.0f, 2.0004f});

    ASSERT_TRUE(loader().saveLevelFile());
    EXPECT_THAT(written(), HasSubstr("ObstacleHill:0.000,0.000,2.000:"));
}

// What the writer writes, the reader builds again: every named object where it stood (to the
// three decimals written), turned as it was, with its levels, and each level's configuration.
TEST_F(LevelWriterTest, AWrittenSceneReadsBackToThreeDecimals) {
    LevelConf& first = addLevel("dmkA1", 84.0f, 22.5f);
    first.hint2 = "Bunkers hold.";
    place(first, "StructureBunker", {-7.1234f, 0.0f, 41.9876f}, euler(0.0f, 33.0f, 0.0f), 2, 3);
    place(first, "ObstacleWallWide", {3.3333f, 0.5f, 18.25f}, euler(0.0f, -60.0f, 0.0f));
    place(first, "AvoidZone", {1.0f, 0.0f, 9.0f}).AddComponent<BoxCollider>().size =
        Vector3(2.0f, 3.0f, 4.25f);
    // dmkA10 begins with the name of the level read back. Its loot must not turn up in the list of
    // built kinds.
    LevelConf& second = addLevel("dmkA10", 150.0f, 40.0f);
    place(second, "StructureLoot", {12.0f, 0.0f, 75.0f}, kIdentityRotation, 1, 1);
    ASSERT_TRUE(loader().saveLevelFile());
    const std::string text = written();

    // This is the conf of the running game, which the reader fills. It is separate from the
    // LevelConf components on the hand-laid levels, so the values below really come from the text.
    LevelConf& conf = *GameScript::s_Game->conf;
    readLevel(text, "dmkA1");

    EXPECT_FLOAT_EQ(conf.zMax, 84.0f);
    EXPECT_FLOAT_EQ(conf.xRange, 22.5f);
    EXPECT_EQ(conf.hint2, "Bunkers hold.");
    EXPECT_THAT(builtKinds(), ElementsAre("StructureBunker", "ObstacleWallWide", "AvoidZoneBox"));
    const GameObject& bunker = *built("StructureBunker")[0];
    // The tolerance is finer than the rounding, so the rounded numbers are expected: -7.1234 was
    // written as -7.123 and 41.9876 as 41.988.
    EXPECT_TRUE(nearVector(bunker.transform().position(), {-7.123f, 0.0f, 41.988f}, 1e-4f));
    EXPECT_TRUE(sameRotation(bunker.transform().rotation(), euler(0.0f, 33.0f, 0.0f), 1e-3f));
    EXPECT_EQ(bunker.GetComponent<ShipController>()->minLevel, 2);
    EXPECT_EQ(bunker.GetComponent<ShipController>()->maxLevel, 3);
    const GameObject& wall = *built("ObstacleWallWide")[0];
    EXPECT_TRUE(nearVector(wall.transform().position(), {3.333f, 0.5f, 18.25f}, 1e-4f));
    EXPECT_TRUE(sameRotation(wall.transform().rotation(), euler(0.0f, -60.0f, 0.0f), 1e-3f));
    EXPECT_TRUE(nearVector(built("AvoidZoneBox")[0]->GetComponent<BoxCollider>()->size,
                           {2.0f, 3.0f, 4.25f}));
}

// Streams and the C library would follow a locale like this one and write "1,500".
struct DecimalComma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string is a list of group sizes, so "\3" means groups of three digits: 1234.25 would
    // come out as 1.234,25.
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(LevelWriterTest, NumbersReadAndWriteAlikeUnderALocaleWithADecimalComma) {
    // The locale takes over the facet made with new and deletes it when no locale uses it any
    // more. Setting the global locale returns the previous one, which is kept for putting back.
    const std::locale before =
        std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
    // Four digits before the point and a fraction after it let both faults show: a comma for the
    // point and a separator between the thousands.
    LevelConf& level = addLevel("dmkA1", 1250.5f, 20.0f);
    place(level, "ObstacleRock", {1.5f, 0.0f, 1234.25f});
    const bool saved = loader().saveLevelFile();
    const std::string text = written();
    LevelConf& conf = *GameScript::s_Game->conf;
    readLevel(text, "dmkA1");
    // Both saving and reading are done by now, and no assertion stands before this line: a failed
    // ASSERT leaves the function and would pass the comma locale on to later tests.
    std::locale::global(before);

    ASSERT_TRUE(saved);
    EXPECT_THAT(text, HasSubstr("conf:1:1250.5:20:"));
    EXPECT_THAT(text, HasSubstr("ObstacleRock:1.500,0.000,1234.250:"));
    EXPECT_FLOAT_EQ(conf.zMax, 1250.5f);
    ASSERT_THAT(built("ObstacleRock"), SizeIs(1));
    EXPECT_TRUE(
        nearVector(built("ObstacleRock")[0]->transform().position(), {1.5f, 0.0f, 1234.25f}));
}

// Refused scenes ----------------------------------------------------------------------------------

struct Refusal {
    const char* name;
    // Receives a level that could be saved as it stands and breaks it in one way.
    std::function<void(LevelConf& level)> spoil;
    const char* culprit;  // what the warning names
};

class RefusedScene : public LevelWriterTest, public ::testing::WithParamInterface<Refusal> {};

// A ":" or a line break would split a record or a block; the designer's old file stays whole.
TEST_P(RefusedScene, LeavesTheOldFileAndNamesTheObject) {
    writeFile("out.txt", "old");
    LevelConf& level = addLevel("dmkA1", 70.0f, 20.0f);
    // A valid object comes first, so the level has something to write before the fault is met. A
    // writer that wrote straight into the target would have lost "old" by then.
    place(level, "StructureFactory", {0.0f, 0.0f, 35.0f}, kIdentityRotation, 1, 3);
    GetParam().spoil(level);

    EXPECT_FALSE(loader().saveLevelFile());
    EXPECT_EQ(written(), "old");
    EXPECT_THAT(warnings(), ElementsAre(AllOf(HasSubstr(GetParam().culprit), HasSubstr("out.txt"),
                                              HasSubstr("not written"))));
    EXPECT_FALSE(std::filesystem::exists(path("out.txt.tmp")));
}

// "Note: tanks" as a third hint would make the conf line eight fields long instead of seven. A
// carriage return counts as a line break too. The level without a conf is created beside dmkA1,
// under the same parent, so one bad level stops the whole file, including the good one.
INSTANTIATE_TEST_SUITE_P(
    Levels, RefusedScene,
    ::testing::Values(
        Refusal{"object_name_with_colon",
                [](LevelConf& level) { GameObject::Create("Wall:2", &level.transform()); },
                "\"Wall:2\""},
        Refusal{"object_name_with_line_break",
                [](LevelConf& level) { GameObject::Create("Wall\n", &level.transform()); },
                "\"Wall\n\""},
        Refusal{"hint_with_colon", [](LevelConf& level) { level.hint3 = "Note: tanks"; },
                "hint3 \"Note: tanks\""},
        Refusal{"hint_with_carriage_return", [](LevelConf& level) { level.hint1 = "a\rb"; },
                "hint1"},
        Refusal{"level_name_with_line_break",
                [](LevelConf& level) { level.gameObject().setName("dmkA1\r\n"); }, "level"},
        Refusal{"level_without_conf",
                [](LevelConf& level) { GameObject::Create("dmkA2", level.transform().parent()); },
                "\"dmkA2\" has no LevelConf"}),
    caseName);

TEST_F(LevelWriterTest, ASceneWithoutLevelsWritesNothing) {
    // The writer finds the levels by this name. Without the object the file stays untouched,
    // whereas a "Levels" object with no children empties it.
    GameObject::Find("Levels")->setName("Designs");
    writeFile("out.txt", "old");

    EXPECT_FALSE(loader().saveLevelFile());
    EXPECT_EQ(written(), "old");
    EXPECT_THAT(warnings(), ElementsAre(HasSubstr("\"Levels\"")));
}

TEST_F(LevelWriterTest, ATargetThatCannotBeReplacedIsLeftAsItWasWithNoTemporaryFile) {
    addLevel("dmkA1", 70.0f, 20.0f);
    // The target is now a folder with something in it, which a file cannot replace. The save
    // therefore fails at the last step, and the temporary file has to be removed again.
    std::filesystem::create_directories(path("out.txt") / "occupied");

    EXPECT_FALSE(loader().saveLevelFile());
    EXPECT_TRUE(std::filesystem::exists(path("out.txt") / "occupied"));
    EXPECT_FALSE(std::filesystem::exists(path("out.txt.tmp")));
    EXPECT_THAT(warnings(), ElementsAre(HasSubstr("cannot be replaced")));
}

TEST_F(LevelWriterTest, AFolderThatDoesNotExistIsReported) {
    addLevel("dmkA1", 70.0f, 20.0f);
    loader().fileName = path("missing/out.txt").string();

    EXPECT_FALSE(loader().saveLevelFile());
    // The writer reports the missing folder and does not create it.
    EXPECT_FALSE(std::filesystem::exists(path("missing")));
    EXPECT_THAT(warnings(), ElementsAre(HasSubstr("cannot be written")));
}

}  // namespace
