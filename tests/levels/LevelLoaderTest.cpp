// Reading a block of the level file: which block, what it builds, and what a damaged record does.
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

// A block as the writer makes it, around the given record lines.
std::string block(const std::string& id, const std::string& records,
                  const std::string& conf = "conf:1:70:20:::\r\n") {
    // The id fills the first two lines of a block, the conf line is the third and the first record
    // the fourth; the damaged-record tests count on this. END follows `records` directly, so a
    // non-empty `records` has to end in its own line break.
    return id + "\r\n" + id + "\r\n" + conf + records + "END\r\n\r\n";
}

// std::to_string prints six decimals, so factoryAt(10) puts 10.000000 in the z place. The rest is
// fixed: an unturned factory with levels 1 and 3, which leaves z as the mark that tells one
// factory from another.
std::string factoryAt(float z) {
    return "StructureFactory:0.000,0.000," + std::to_string(z) + ":0.000,0.000,0.000,1.000:1:3\r\n";
}

// The checked at() throws when too few objects of the kind were built, so a wrong index ends the
// test instead of reading past the list.
float builtZ(const std::string& kind, std::size_t index = 0) {
    return built(kind).at(index)->transform().position().z;
}

// Which block -------------------------------------------------------------------------------------

TEST_F(LevelTest, AnIdMatchesAWholeLineOnlySoDmkA1SkipsTheBlockOfDmkA10) {
    LevelConf& conf = makeLevelScene();
    // The longer id comes first on purpose. A reader that accepted a line merely starting with
    // dmkA1 would stop at dmkA10 and give z 10 and zMax 150 instead of 1 and 70.
    readLevel(block("dmkA10", factoryAt(10), "conf:1:150:40:::\r\n") + block("dmkA1", factoryAt(1)),
              "dmkA1");

    ASSERT_THAT(built("StructureFactory"), SizeIs(1));
    EXPECT_FLOAT_EQ(builtZ("StructureFactory"), 1.0f);
    EXPECT_FLOAT_EQ(conf.zMax, 70.0f);
}

TEST_F(LevelTest, TheFirstOfTwoBlocksOfOneNameWins) {
    LevelConf& conf = makeLevelScene();
    // The blocks differ in each value checked below, so a mix of the two would show as well: z 3
    // against 33, zMax 90 against 120, "first" against "second". Reading on into the second block
    // would also make two factories.
    readLevel(block("dmkB3", factoryAt(3), "conf:1:90:25:first::\r\n") +
                  block("dmkB3", factoryAt(33), "conf:1:120:30:second::\r\n"),
              "dmkB3");

    ASSERT_THAT(built("StructureFactory"), SizeIs(1));
    EXPECT_FLOAT_EQ(builtZ("StructureFactory"), 3.0f);
    EXPECT_EQ(conf.hint1, "first");
    EXPECT_FLOAT_EQ(conf.zMax, 90.0f);
}

TEST_F(LevelTest, AnIdTheFileLacksBuildsNothingKeepsTheConfAndSaysNothing) {
    LevelConf& conf = makeLevelScene();
    // 55 is neither the depth in the file (150) nor the helper's default (70), so finding it again
    // proves that nothing was stored in the conf.
    conf.zMax = 55.0f;
    readLevel(block("dmkA2", factoryAt(2), "conf:1:150:40:::\r\n"), "dmkA7");

    EXPECT_THAT(builtKinds(), IsEmpty());
    EXPECT_FLOAT_EQ(conf.zMax, 55.0f);
    // A level missing from a readable file is an ordinary outcome and stays silent, whereas a
    // missing file is reported.
    EXPECT_THAT(warnings(), IsEmpty());
}

TEST_F(LevelTest, ABlockWithoutAnEndIsReadToTheEndOfTheText) {
    makeLevelScene();
    // The empty line between the two factories must not end the block either: without an END,
    // reading goes on to the last character, and both records count.
    readLevel("dmkA1\r\ndmkA1\r\nconf:1:70:20:::\r\n" + factoryAt(5) + "\r\n" + factoryAt(6),
              "dmkA1");

    EXPECT_THAT(built("StructureFactory"), SizeIs(2));
}

TEST_F(LevelTest, TheRecordsAfterEndBelongToNoLevel) {
    makeLevelScene();
    // The extra factory follows END and an empty line, with no id of its own. A reader that
    // ignored END would build two.
    readLevel(block("dmkA1", factoryAt(5)) + factoryAt(6), "dmkA1");

    EXPECT_THAT(built("StructureFactory"), SizeIs(1));
}

// The configuration line
// ---------------------------------------------------------------------------

TEST_F(LevelTest, TheConfLineSetsEverySettingOfTheLevel) {
    LevelConf& conf = makeLevelScene();
    // Starts at a value other than the 1 in the file, so the check of levelType sees a real
    // change.
    conf.levelType = 0;
    // Split at ":", the line has seven fields: conf, 1, 112.5, 27, the first hint, an empty second
    // hint and "last". The empty field has to be kept; if "::" were taken as one separator, "last"
    // would slide into hint2.
    readLevel(block("dmkA4", "", "conf:1:112.5:27:Take the bunker.\\nIt shoots back.::last\r\n"),
              "dmkA4");

    EXPECT_EQ(conf.levelType, 1);
    EXPECT_FLOAT_EQ(conf.zMax, 112.5f);
    EXPECT_FLOAT_EQ(conf.xRange, 27.0f);
    // In the file the break is a backslash followed by an n, two plain characters, and the reader
    // passes them on unchanged. A real line break would end the conf line.
    EXPECT_EQ(conf.hint1, "Take the bunker.\\nIt shoots back.");
    EXPECT_EQ(conf.hint2, "");
    EXPECT_EQ(conf.hint3, "last");
}

TEST_F(LevelTest, ABlockWithoutAConfLineKeepsTheSceneConfAndStillBuildsItsObjects) {
    LevelConf& conf = makeLevelScene();
    conf.zMax = 60.0f;
    conf.hint1 = "scene hint";
    // The first record stands directly after the ids, where a conf line would otherwise be. It has
    // to be treated as a record and not be swallowed as a bad configuration.
    readLevel("dmkA6\r\ndmkA6\r\n" + factoryAt(8) + "END\r\n\r\n", "dmkA6");

    EXPECT_FLOAT_EQ(conf.zMax, 60.0f);
    EXPECT_EQ(conf.hint1, "scene hint");
    EXPECT_THAT(built("StructureFactory"), SizeIs(1));
}

// What the records build
// ---------------------------------------------------------------------------

TEST_F(LevelTest, TheRotatedTurretRecordBuildsATurretTurnedAQuarterWithItsLevels) {
    makeLevelScene();
    // Rotations are written x, y, z, w. A turn of 90 degrees about y has the sine and cosine of 45
    // degrees, about 0.707, in y and w. The last two fields are the lowest and highest level.
    readLevel(block("dmkA1", "StructureTurret:1.500,0.000,30.000:0.000,0.707,0.000,0.707:2:4\r\n"),
              "dmkA1");

    ASSERT_THAT(built("StructureTurret"), SizeIs(1));
    const GameObject& turret = *built("StructureTurret")[0];
    EXPECT_TRUE(nearVector(turret.transform().position(), {1.5f, 0.0f, 30.0f}));
    EXPECT_TRUE(sameRotation(turret.transform().rotation(), euler(0.0f, 90.0f, 0.0f), 1e-3f));
    const auto* controller = turret.GetComponent<ShipController>();
    EXPECT_EQ(controller->minLevel, 2);
    EXPECT_EQ(controller->maxLevel, 4);
}

TEST_F(LevelTest, EveryKindBuildsItsOwnTemplate) {
    makeLevelScene();
    std::string records;
    // The records come from the loader's own table, so a kind added there is covered here as well.
    // Avoid zones have sizes but no rotation, so they get 1:1:1 after the position, where the
    // other kinds get a rotation and two levels.
    for (const LevelLoader::Kind& kind : LevelLoader::kinds()) {
        records += std::string(kind.name) + (kind.avoidZone ? ":0.000,0.000,5.000:1:1:1\r\n"
                                                            : ":0.000,0.000,5.000:0,0,0,1:1:1\r\n");
    }
    readLevel(block("dmkA1", records), "dmkA1");

    std::vector<std::string> expected;
    for (const LevelLoader::Kind& kind : LevelLoader::kinds())
        expected.emplace_back(kind.name);
    // The comparison includes the order: objects must be listed in the order of their records, one
    // for each kind.
    EXPECT_EQ(builtKinds(), expected);
}

TEST_F(LevelTest, ABoxZoneTakesAllThreeSizesAndASphereZoneItsRadiusUnturned) {
    makeLevelScene();
    // The box's sizes are x, y and z in that order, all different, so two swapped axes would fail.
    // The sphere's single number is its radius.
    readLevel(block("dmkA1",
                    "AvoidZoneBox:2.000,0.000,40.000:6:1.5:3\r\n"
                    "AvoidZoneSphere:-4.000,0.000,20.000:2.5\r\n"),
              "dmkA1");

    ASSERT_THAT(built("AvoidZoneBox"), SizeIs(1));
    ASSERT_THAT(built("AvoidZoneSphere"), SizeIs(1));
    const GameObject& box = *built("AvoidZoneBox")[0];
    const GameObject& sphere = *built("AvoidZoneSphere")[0];
    EXPECT_TRUE(nearVector(box.transform().position(), {2.0f, 0.0f, 40.0f}));
    EXPECT_TRUE(nearVector(box.GetComponent<BoxCollider>()->size, {6.0f, 1.5f, 3.0f}));
    EXPECT_TRUE(nearVector(sphere.transform().position(), {-4.0f, 0.0f, 20.0f}));
    EXPECT_FLOAT_EQ(sphere.GetComponent<SphereCollider>()->radius, 2.5f);
    // A zone record has no rotation field, so the object must end up with the identity rotation
    // rather than something left from its template.
    EXPECT_TRUE(sameRotation(sphere.transform().rotation(), kIdentityRotation));
}

TEST_F(LevelTest, ObstaclesWithoutAControllerIgnoreTheLevelFields) {
    makeLevelScene();
    // A rock's record needs its five fields like a structure's, so 1:1 is there although no
    // controller can take it. The two numbers are dropped without a warning.
    readLevel(block("dmkA1", "ObstacleRock:3.000,0.000,12.000:0.000,0.000,0.000,1.000:1:1\r\n"),
              "dmkA1");

    ASSERT_THAT(built("ObstacleRock"), SizeIs(1));
    EXPECT_TRUE(nearVector(built("ObstacleRock")[0]->transform().position(), {3.0f, 0.0f, 12.0f}));
    EXPECT_THAT(warnings(), IsEmpty());
}

TEST_F(LevelTest, UnknownKindsAndEmptyLinesInsideABlockAreSkippedQuietly) {
    makeLevelScene();
    // The reader compares kind names as they stand: "StructureFactory(Clone)" is unknown to it,
    // although the writer strips that suffix. An unknown kind is passed over silently, unlike a
    // known kind with bad fields.
    readLevel(block("dmkA1", "HomeBase:0.000,0.000,-3.000:0.000,0.000,0.000,1.000:1:1\r\n\r\n" +
                                 factoryAt(9) + "StructureFactory(Clone):0,0,1:0,0,0,1:1:1\r\n"),
              "dmkA1");

    EXPECT_THAT(builtKinds(), ElementsAre("StructureFactory"));
    EXPECT_THAT(warnings(), IsEmpty());
}

// Line ends, byte-order mark, locale
// ---------------------------------------------------------------

struct TextCase {
    const char* name;
    std::string text;
};

class LevelFileText : public LevelTest, public ::testing::WithParamInterface<TextCase> {};

// The last field of a line is a hint: a "\r" left on it would show in the game.
TEST_P(LevelFileText, ReadsTheSameBlock) {
    LevelConf& conf = makeLevelScene();
    // The texts differ in line ends, byte-order mark and ending, but each describes one level:
    // depth 80, third hint "last" and a single factory whose highest level is 3.
    readLevel(GetParam().text, "dmkA1");

    EXPECT_EQ(conf.hint3, "last");
    EXPECT_FLOAT_EQ(conf.zMax, 80.0f);
    ASSERT_THAT(built("StructureFactory"), SizeIs(1));
    // maxLevel is the last field of its record, so it touches the line end, or the end of the
    // whole text in the last case. A "\r" left on it would make "3\r", which is not a whole
    // number.
    EXPECT_EQ(built("StructureFactory")[0]->GetComponent<ShipController>()->maxLevel, 3);
}

// The byte-order mark is a string literal of its own because "d" is a hexadecimal digit: written
// together, the escape \xBF would swallow the d of dmkA1. The literals are joined after the
// escapes have been read. The "mixed" case also ends right after END, without a line break.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelFileText,
    ::testing::Values(
        TextCase{"crlf", "dmkA1\r\ndmkA1\r\nconf:1:80:20:::last\r\n" + factoryAt(4) + "END\r\n"},
        TextCase{"lf",
                 "dmkA1\ndmkA1\nconf:1:80:20:::last\nStructureFactory:0,0,4:0,0,0,1:1:3\nEND\n"},
        TextCase{"bom",
                 "\xEF\xBB\xBF"
                 "dmkA1\r\ndmkA1\r\nconf:1:80:20:::last\r\n" +
                     factoryAt(4) + "END\r\n"},
        TextCase{"mixed", "dmkA1\ndmkA1\r\nconf:1:80:20:::last\n" + factoryAt(4) + "END"},
        TextCase{"no_final_line_end",
                 "dmkA1\r\ndmkA1\r\nconf:1:80:20:::last\r\n"
                 "StructureFactory:0,0,4:0,0,0,1:1:3"}),
    caseName);

// Damaged records
// ----------------------------------------------------------------------------------

struct BadRecord {
    const char* name;
    const char* record;
    const char* problem;  // part of the warning
};

class DamagedRecord : public LevelTest, public ::testing::WithParamInterface<BadRecord> {};

// The damaged record sits between two good factories, on line 5: it alone is lost.
TEST_P(DamagedRecord, IsSkippedWithOneWarningAndTheLevelStillLoads) {
    LevelConf& conf = makeLevelScene();
    // Two id lines, the conf line and the first good factory make four lines, which puts the
    // damaged record on the fifth. The second factory shows that reading goes on after it.
    readLevel(block("dmkA1",
                    "StructureFactory:0,0,2:0,0,0,1:1:3\r\n" + std::string(GetParam().record) +
                        "\r\n" + "StructureFactory:0,0,8:0,0,0,1:1:3\r\n",
                    "conf:1:90:20:::\r\n"),
              "dmkA1");

    EXPECT_THAT(builtKinds(), ElementsAre("StructureFactory", "StructureFactory"));
    // Some cases put a second, broken conf line here, and the depth must stay at 90.
    // "conf:1:120:-5:::" has a good depth before its bad width, so a line must be checked as a
    // whole before any of its values is stored.
    EXPECT_FLOAT_EQ(conf.zMax, 90.0f);
    // ElementsAre with one matcher demands exactly one warning, and that one must name the file,
    // the level, the line and the problem.
    EXPECT_THAT(warnings(),
                ElementsAre(AllOf(HasSubstr(path("levels.txt").string()), HasSubstr("level dmkA1"),
                                  HasSubstr("line 5"), HasSubstr(GetParam().problem))));
}

// The field count is checked as well as the content. "1,5" with a decimal comma reads as two
// position parts, so it fails like "1,3". "1:1:" does have five fields, but the last is empty.
// 1e999 exceeds the range of a float, and nan and inf are refused although common number parsers
// accept them. A rotation of four zeros has no length to divide by, so it cannot be made a unit
// rotation.
INSTANTIATE_TEST_SUITE_P(
    Levels, DamagedRecord,
    ::testing::Values(
        BadRecord{"structure_without_levels", "StructureTurret:1,0,3:0,0,0,1", "needs 5 fields"},
        BadRecord{"kind_alone", "ObstacleWall", "needs 5 fields"},
        BadRecord{"two_position_parts", "StructureTurret:1,3:0,0,0,1:1:1", "position \"1,3\""},
        BadRecord{"four_part_position", "StructureTurret:1,0,3,7:0,0,0,1:1:1",
                  "position \"1,0,3,7\""},
        BadRecord{"decimal_comma", "StructureTurret:1,5:0,0,0,1:1:1", "position \"1,5\""},
        BadRecord{"word_in_position", "StructureBunker:1,zero,3:0,0,0,1:1:1", "position"},
        BadRecord{"number_with_trailing_text", "StructureBunker:1,0,3m:0,0,0,1:1:1", "position"},
        BadRecord{"not_a_number", "StructureBunker:1,nan,3:0,0,0,1:1:1", "position"},
        BadRecord{"infinite", "StructureBunker:1,0,inf:0,0,0,1:1:1", "position"},
        BadRecord{"huge", "StructureBunker:1,0,1e999:0,0,0,1:1:1", "position"},
        BadRecord{"three_part_rotation", "StructureMortar:1,0,3:0,0,1:1:1", "rotation"},
        BadRecord{"zero_rotation", "StructureMortar:1,0,3:0,0,0,0:1:1", "rotation"},
        BadRecord{"level_not_whole", "StructureMortar:1,0,3:0,0,0,1:1.5:3", "minLevel"},
        BadRecord{"level_missing", "StructureMortar:1,0,3:0,0,0,1:1:", "maxLevel"},
        BadRecord{"box_with_two_sizes", "AvoidZoneBox:1,0,3:4:4", "needs 5 fields"},
        BadRecord{"sphere_without_radius", "AvoidZoneSphere:1,0,3", "needs 3 fields"},
        BadRecord{"radius_not_a_number", "AvoidZoneSphere:1,0,3:wide", "size \"wide\""},
        BadRecord{"conf_short", "conf:1:120:30", "needs 7 fields"},
        BadRecord{"conf_type_not_whole", "conf:one:120:30:::", "level type"},
        BadRecord{"conf_zero_depth", "conf:1:0:30:::", "zMax \"0\""},
        BadRecord{"conf_negative_width", "conf:1:120:-5:::", "xRange \"-5\""},
        BadRecord{"conf_depth_not_a_number", "conf:1:nan:30:::", "zMax"}),
    caseName);

TEST_F(LevelTest, ARotationOfAnyLengthIsMadeUnitLength) {
    makeLevelScene();
    // The quaternion 0,2,0,2 has the length √8, about 2.828. Divided by it, y and w become 0.707
    // each, which is a quarter turn about y.
    readLevel(block("dmkA1", "StructureTurret:0,0,5:0,2,0,2:1:1\r\n"), "dmkA1");

    ASSERT_THAT(built("StructureTurret"), SizeIs(1));
    const Quaternion rotation = built("StructureTurret")[0]->transform().rotation();
    EXPECT_NEAR(glm::length(rotation), 1.0f, 1e-5f);
    EXPECT_TRUE(sameRotation(rotation, euler(0.0f, 90.0f, 0.0f)));
}

TEST_F(LevelTest, AKindWhoseTemplateTheSceneLacksIsSkippedWithAWarning) {
    makeLevelScene();
    // This is the template behind the kind StructureMortar. Clearing it once the scene stands
    // leaves the other kinds usable, so the factory that follows must still be built.
    loader().prefabMortarTurret = nullptr;
    readLevel(block("dmkA1", "StructureMortar:0,0,5:0,0,0,1:1:1\r\n" + factoryAt(7)), "dmkA1");

    EXPECT_THAT(builtKinds(), ElementsAre("StructureFactory"));
    EXPECT_THAT(warnings(), ElementsAre(HasSubstr("no template for StructureMortar")));
}

TEST_F(LevelTest, AMissingFileIsReportedAndBuildsNothing) {
    LevelConf& conf = makeLevelScene();
    // `text` holds the path that the reader opens, so this points it at a file that was not
    // created.
    loader().text = path("absent.txt");
    loader().readLevelFile("dmkA1");

    EXPECT_THAT(builtKinds(), IsEmpty());
    // Nothing in this test sets the depth, so 70 is what the scene's conf starts with, and a
    // failed read has to leave it alone.
    EXPECT_FLOAT_EQ(conf.zMax, 70.0f);
    EXPECT_THAT(warnings(), ElementsAre(AllOf(HasSubstr("absent.txt"), HasSubstr("dmkA1"))));
}

TEST_F(LevelTest, TheShippedFileIsFoundInTheShippedDataFolder) {
    // The variable has to be set before the scene is made, because the loader's path is settled
    // there. The final 1 replaces any value that the environment already holds.
    setenv("SHIPPED_DATA_DIR", path("").c_str(), 1);
    writeFile("levels.txt", block("dmkB2", factoryAt(12)));
    makeLevelScene();
    // The variable belongs to the whole process, so it is cleared before any check can fail and
    // leave it to later tests. The file must still be found afterwards, from the path taken
    // earlier.
    unsetenv("SHIPPED_DATA_DIR");
    loader().readLevelFile("dmkB2");

    EXPECT_THAT(built("StructureFactory"), SizeIs(1));
}

}  // namespace
