// The Saltreign level files: a good world reads whole, and each kind of bad entry leaves out just
// its level with one error that names the file and the entry.
#include "levels/SeaLevelFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/CaseNames.h"
#include "support/ScratchDirectory.h"

namespace {

using Json = nlohmann::json;
using ::testing::HasSubstr;

// The one look a level may name here. "bright" resolves, while the "murky" of the unknownLook case
// has no entry and must be refused.
const SeaLooks kLooks = {{"bright", SeaLook{}}};

// Level 1 is plain; level 2 has one of everything, so each case can spoil one piece of it.
Json goodWorld() {
    // Parsed afresh on each call, so a case can damage its copy without touching another's. The
    // island, rock and tree lie at x -20, 20 and 21, past the field's 12, on purpose: scenery may
    // stand beside the field where a structure may not. An entry that broke a rule here would add
    // a second error to every bad case, and each of those expects exactly one.
    return Json::parse(R"({"levels": [
      {"level": 1, "field": {"zMax": 40, "xRange": 12}, "look": "bright"},
      {"level": 2, "field": {"zMax": 60, "xRange": 12}, "look": "bright",
       "hints": ["first", "", "third"],
       "camera": {"y": 30, "pitch": 45},
       "guides": 12,
       "homeTowns": {"computer": {"x": 4, "z": 55}},
       "structures": [{"kind": "Town", "x": -6, "z": 20, "team": 0},
                      {"kind": "GuardTower", "x": 6, "z": 40, "team": 2}],
       "islands": [{"x": -20, "z": 10, "radius": 3, "tree": 2}],
       "rocks": [{"x": 20, "z": 30, "size": 1}],
       "trees": [{"x": 21, "z": 31, "height": 2}],
       "markers": [{"name": "Tut1", "x": 0, "z": 5}]}
    ]})");
}

// Gives each test a directory on disk, because the readers take a path rather than text.
// GoogleTest builds a new fixture for each test and calls SetUp and TearDown around its body, so
// the files of one test are gone before the next starts.
class SeaLevelFileTest : public ::testing::Test {
  protected:
    void SetUp() override { std::filesystem::create_directories(mDir); }
    void TearDown() override { std::filesystem::remove_all(mDir); }

    // Returns the full path, which the tests pass to the reader and also compare with the start of
    // its errors. The default name matters: the scene name "first2" is built from it.
    std::filesystem::path write(const std::string& text, const char* name = "first.json") {
        const std::filesystem::path file = mDir / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before any reader opens the file. Binary mode keeps line ends as they were written.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    std::filesystem::path mDir = testScratchDirectory("sea-level-file");
};

TEST_F(SeaLevelFileTest, AGoodWorldReadsWithItsDefaultsAndItsOverrides) {
    const SeaRead<std::vector<SeaLevel>> read = readSeaWorld(write(goodWorld().dump()), kLooks);
    // An assertion rather than an expectation, since the indexing below needs both levels to be
    // present.
    ASSERT_THAT(read.errors, ::testing::IsEmpty());
    ASSERT_EQ(read.value.size(), 2u);
    const SeaLevel& plain = read.value[0];
    EXPECT_EQ(plain.number, 1);
    // Level 1 names no towns, so both come from its field: x is half of xRange 12, negative for
    // the player and positive for the computer, and z is 8 from each end, giving 8 and 40 - 8 =
    // 32.
    EXPECT_EQ(plain.playerTown, Vector2(-6.0f, 8.0f)) << "halfway to its side, 8 from its end";
    EXPECT_EQ(plain.computerTown, Vector2(6.0f, 32.0f));
    EXPECT_EQ(plain.cameraPosition, Vector3(0.0f, 35.5f, -20.5f));
    EXPECT_EQ(plain.hints[0], "");
    const SeaLevel& full = read.value[1];
    EXPECT_EQ(full.zMax, 60.0f);
    EXPECT_EQ(full.hints[2], "third");
    // The file gives only "y" and "pitch", so the camera's z stays at the default -20.5 that level
    // 1 also has. Each camera field is overridden by itself.
    EXPECT_EQ(full.cameraPosition, Vector3(0.0f, 30.0f, -20.5f));
    EXPECT_EQ(full.cameraPitch, 45.0f);
    EXPECT_EQ(full.guideDepth, 12.0f);
    EXPECT_EQ(full.playerTown, Vector2(-6.0f, 8.0f)) << "only the computer's town is moved";
    // Without the override this town would stand at (6, 52), which is 8 short of zMax 60.
    EXPECT_EQ(full.computerTown, Vector2(4.0f, 55.0f));
    ASSERT_EQ(full.structures.size(), 2u);
    EXPECT_EQ(full.structures[1].kind, "GuardTower");
    EXPECT_EQ(full.structures[1].team, 2);
    ASSERT_EQ(full.islands.size(), 1u);
    EXPECT_EQ(full.islands[0].tree, 2.0f);
    EXPECT_EQ(full.rocks.at(0).size, 1.0f);
    EXPECT_EQ(full.trees.at(0).size, 2.0f);
    EXPECT_EQ(full.markers.at(0).name, "Tut1");
}

// One way to spoil the good world. The spoil function edits the parsed JSON before it is written,
// so each case holds a single fault and the rest of the file stays valid.
struct BadCase {
    const char* name;
    std::function<void(Json&)> spoil;
    std::vector<const char*> saying;  // what the one error says besides the file's name
};

// GoogleTest finds this by argument lookup when it prints a parameter. Without it a failure would
// show the raw bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* out) {
    *out << c.name;
}

// Returns a reference into the given world, so edits made through it land in the document that is
// written out. Index 1 is the second entry, the one with every optional part.
Json& level2(Json& world) {
    return world["levels"][1];
}

// Messages count entries from 1 while the lambdas index from 0, so spoiling structures[1] must be
// reported as "structure 2". A structure's kind follows in brackets once it can be read; an entry
// that is not an object has only its position. A level whose own number is bad is likewise named
// by its place, "level entry 2". Some faults would upset other entries too: with xRange 2 the
// structures at x -6 and 6 are off the field, yet only the field may be reported.
const BadCase kBadCases[] = {
    {"unknownKind",
     [](Json& w) { level2(w)["structures"][1]["kind"] = "Lighthouse"; },
     {"level 2, structure 2 (Lighthouse)", "unknown kind \"Lighthouse\""}},
    {"missingFieldDepth",
     [](Json& w) { level2(w)["field"].erase("zMax"); },
     {"level 2, field", "missing field \"zMax\""}},
    {"missingLook",
     [](Json& w) { level2(w).erase("look"); },
     {"level 2", "missing field \"look\""}},
    {"unknownLook", [](Json& w) { level2(w)["look"] = "murky"; }, {"level 2", "unknown look"}},
    {"missingStructureTeam",
     [](Json& w) { level2(w)["structures"][0].erase("team"); },
     {"level 2, structure 1 (Town)", "missing field \"team\""}},
    {"structureOffTheField",
     [](Json& w) { level2(w)["structures"][0]["x"] = 13; },
     {"level 2, structure 1 (Town)", "x 13 is outside -12 to 12"}},
    {"structureBehindTheStart",
     [](Json& w) { level2(w)["structures"][1]["z"] = -1; },
     {"structure 2 (GuardTower)", "z -1 is outside 0 to 60"}},
    {"teamOutOfRange",
     [](Json& w) { level2(w)["structures"][1]["team"] = 3; },
     {"structure 2 (GuardTower)", "team 3 is not 0, 1 or 2"}},
    {"teamNotWhole",
     [](Json& w) { level2(w)["structures"][1]["team"] = 1.5; },
     {"structure 2 (GuardTower)", "team 1.5 is not 0, 1 or 2"}},
    {"fieldTooDeep",
     [](Json& w) { level2(w)["field"]["zMax"] = 1000; },
     {"level 2, field", "zMax 1000 is outside 20 to 400"}},
    {"fieldTooNarrow",
     [](Json& w) { level2(w)["field"]["xRange"] = 2; },
     {"level 2, field", "xRange 2 is outside 6 to 80"}},
    {"numberAsText",
     [](Json& w) { level2(w)["rocks"][0]["size"] = "big"; },
     {"level 2, rock 1", "\"size\" is not a number"}},
    {"misspeltField",
     [](Json& w) { level2(w)["islands"][0]["radious"] = 3; },
     {"level 2, island 1", "unknown field \"radious\""}},
    {"islandTooBig",
     [](Json& w) { level2(w)["islands"][0]["radius"] = 50; },
     {"level 2, island 1", "radius 50 is outside"}},
    {"sceneryFarOff",
     [](Json& w) { level2(w)["trees"][0]["x"] = 500; },
     {"level 2, tree 1", "x 500 is outside"}},
    {"homeTownOffTheField",
     [](Json& w) { level2(w)["homeTowns"]["computer"]["z"] = 70; },
     {"level 2, homeTowns computer", "z 70 is outside"}},
    {"fourHints",
     [](Json& w) { level2(w)["hints"].push_back("fourth"); },
     {"level 2", "more than three hints"}},
    {"hintNotText", [](Json& w) { level2(w)["hints"][1] = 7; }, {"level 2", "hint 2 is not text"}},
    {"namelessMarker",
     [](Json& w) { level2(w)["markers"][0]["name"] = ""; },
     {"level 2, marker 1", "the name is empty"}},
    {"structuresNotAList",
     [](Json& w) { level2(w)["structures"] = Json::object(); },
     {"level 2", "\"structures\" is not a list"}},
    {"structureNotAnObject",
     [](Json& w) { level2(w)["structures"][0] = 5; },
     {"level 2, structure 1", "is not an object"}},
    {"levelNumberNotWhole",
     [](Json& w) { level2(w)["level"] = 2.5; },
     {"level entry 2", "the level number is not a whole number"}},
    {"levelNumberZero",
     [](Json& w) { level2(w)["level"] = 0; },
     {"level entry 2", "level 0 is outside 1 to 999"}},
};

class BadSeaLevel : public SeaLevelFileTest, public ::testing::WithParamInterface<BadCase> {};

// Runs once for each entry of kBadCases. The count of exactly one error also checks that a fault
// does not set off further messages about the same level.
TEST_P(BadSeaLevel, LeavesOutItsLevelWithOneErrorNamingTheFileAndTheEntry) {
    Json world = goodWorld();
    GetParam().spoil(world);
    // The indent of 2 spreads the JSON over many lines; the other tests write it on a single line.
    const std::filesystem::path file = write(world.dump(2));
    const SeaRead<std::vector<SeaLevel>> read = readSeaWorld(file, kLooks);
    ASSERT_EQ(read.errors.size(), 1u);
    const std::string& error = read.errors[0].text;
    // The path must come first and in full, followed by a colon, so the message can be traced to
    // its file.
    EXPECT_THAT(error, ::testing::StartsWith(file.string() + ": "));
    for (const char* part : GetParam().saying)
        EXPECT_THAT(error, HasSubstr(part));
    // Level 1 comes before the spoiled entry and must survive it: a fault costs one level, not the
    // world.
    ASSERT_EQ(read.value.size(), 1u) << "the good level still reads";
    EXPECT_EQ(read.value[0].number, 1);
}

INSTANTIATE_TEST_SUITE_P(EachKindOfFault, BadSeaLevel, ::testing::ValuesIn(kBadCases), caseName);

TEST_F(SeaLevelFileTest, TheErrorTellsWhichLevelItLeavesOut) {
    Json world = goodWorld();
    level2(world)["structures"][0]["team"] = 9;
    const SeaRead<std::vector<SeaLevel>> read = readSeaWorld(write(world.dump()), kLooks);
    ASSERT_EQ(read.errors.size(), 1u);
    // The scene name is the file name without its extension followed by the level number, here
    // "first" and 2. The number is usable because the fault lies in a structure, not in the number
    // itself.
    EXPECT_EQ(read.errors[0].scene, "first2") << "the world is the file's name";
}

TEST_F(SeaLevelFileTest, ATwiceUsedLevelNumberKeepsTheFirstLevelAndNamesTheSecond) {
    Json world = goodWorld();
    // The copy of level 1 becomes the third entry, so level 2 stands between the two uses of the
    // number. A check of neighbours alone would miss it.
    world["levels"].push_back(world["levels"][0]);
    world["levels"][2]["look"] = "bright";
    const SeaRead<std::vector<SeaLevel>> read = readSeaWorld(write(world.dump()), kLooks);
    ASSERT_EQ(read.errors.size(), 1u);
    EXPECT_THAT(read.errors[0].text, HasSubstr("level 1: the level number is used twice"));
    // Levels 1 and 2 remain; only the later copy is dropped.
    EXPECT_EQ(read.value.size(), 2u);
}

// A fault in the file as a whole, given as raw text because some of these cannot be built as a
// JSON value.
struct BrokenFileCase {
    const char* name;
    const char* text;
    const char* saying;
};

void PrintTo(const BrokenFileCase& c, std::ostream* out) {
    *out << c.name;
}

class BrokenSeaWorld : public SeaLevelFileTest,
                       public ::testing::WithParamInterface<BrokenFileCase> {};

// Unlike a bad level entry, these faults leave nothing to keep: the value is empty and a single
// error explains it.
TEST_P(BrokenSeaWorld, ReadsNoLevelAndSaysWhy) {
    const std::filesystem::path file = write(GetParam().text);
    const SeaRead<std::vector<SeaLevel>> read = readSeaWorld(file, kLooks);
    EXPECT_TRUE(read.value.empty());
    ASSERT_EQ(read.errors.size(), 1u);
    EXPECT_THAT(read.errors[0].text, ::testing::StartsWith(file.string() + ": "));
    EXPECT_THAT(read.errors[0].text, HasSubstr(GetParam().saying));
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenSeaWorld,
    ::testing::Values(BrokenFileCase{"notJson", "{\"levels\": [\n  {\"level\": 1,,}\n]}", "line 2"},
                      BrokenFileCase{"empty", "", "line 1"},
                      BrokenFileCase{"notAnObject", "[1, 2]", "the top level is not an object"},
                      BrokenFileCase{"noLevels", "{}", "missing field \"levels\""},
                      BrokenFileCase{"levelsNotAList", "{\"levels\": 3}", "not a list"},
                      BrokenFileCase{"unknownTopField", "{\"levels\": [], \"worlds\": []}",
                                     "unknown field \"worlds\""}),
    caseName);

TEST_F(SeaLevelFileTest, AMissingWorldFileIsAnErrorNotACrash) {
    // SetUp has made the directory but nothing was written in it, so the path is well formed and
    // only the file is absent.
    const SeaRead<std::vector<SeaLevel>> read = readSeaWorld(mDir / "absent.json", kLooks);
    EXPECT_TRUE(read.value.empty());
    ASSERT_EQ(read.errors.size(), 1u);
    EXPECT_THAT(read.errors[0].text, HasSubstr("cannot be read"));
}

TEST_F(SeaLevelFileTest, ALookWithABadColourIsLeftOutByName) {
    // The good look uses both 0 and 1, so the ends of the colour range are allowed. "bad" differs
    // from it in one number, the 2 in "deep". "short" gives two numbers where three are needed and
    // lacks the other colours as well.
    const std::filesystem::path file = write(R"({
      "good": {"deep": [0, 0, 0], "shallow": [0, 0, 0], "sky": [1, 1, 1], "ambient": [0.5, 0.5, 0.5],
               "sand": [1, 1, 0], "grass": [0, 1, 0], "leaves": [0, 0.5, 0]},
      "bad": {"deep": [0, 0, 2], "shallow": [0, 0, 0], "sky": [1, 1, 1], "ambient": [0.5, 0.5, 0.5],
              "sand": [1, 1, 0], "grass": [0, 1, 0], "leaves": [0, 0.5, 0]},
      "short": {"deep": [0, 0]}
    })",
                                             "looks.json");
    const SeaRead<SeaLooks> read = readSeaLooks(file);
    EXPECT_EQ(read.value.size(), 1u);
    EXPECT_TRUE(read.value.contains("good"));
    // One error for each bad look, so "short" is reported for its "deep" alone and not again for
    // each colour it lacks.
    ASSERT_EQ(read.errors.size(), 2u);
    EXPECT_THAT(read.errors[0].text, HasSubstr("look \"bad\": deep 2 is outside 0 to 1"));
    EXPECT_THAT(read.errors[1].text,
                HasSubstr("look \"short\": \"deep\" is not [red, green, blue]"));
}

}  // namespace
