// The include checker on small trees written to a scratch folder: what it reads, what it lets
// through and what it reports.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "architecture/IncludeRule.h"
#include "support/CaseNames.h"
#include "support/ScratchDirectory.h"

namespace fs = std::filesystem;

namespace {

// Four layers, from engine at 0 to app at 3. units and weapons share layer 2, and only weapons may
// include units.
const LayerRule kRule{{{"engine"}, {"game"}, {"units", "weapons"}, {"app"}},
                      {{"weapons", "units"}}};

// Each test writes a small tree under `root` and compares the problems found there. The headers
// named in the includes mostly do not exist, since the checker reads include lines and never opens
// what they name.
class IncludeRuleTest : public ::testing::Test {
  protected:
    fs::path root = testScratchDirectory("include-rule");

    void SetUp() override {
        // Clears what a run that was cut short may have left, as stray files would add edges.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // A stream does not create folders, so the parents come first. The temporary stream closes at
    // the end of its statement, so the text is on disk before `check` reads it.
    void write(const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    }

    // Goes the whole way from files to problems. The defaults leave a test to name only what
    // differs: its exceptions or its own rule.
    std::vector<std::string> check(const std::vector<LayerException>& exceptions = {},
                                   const LayerRule& rule = kRule) {
        return checkLayers(rule, readIncludes(root), exceptions);
    }
};

using ::testing::ElementsAre;

// Of the six lines in Manager.cpp only the first and fifth count. <vector> is not quoted,
// "Local.h" names no folder and the last line starts with a comment. notes.txt is not a source
// file, so its include is ignored too.
TEST_F(IncludeRuleTest, ReadsQuotedFolderIncludesWithTheirFileAndLine) {
    write("game/Manager.cpp",
          "#include \"game/Manager.h\"\n"
          "\n"
          "#include <vector>\n"
          "#include \"Local.h\"\n"
          "  #  include \"engine/Time.h\"  // indented, with a comment\n"
          "// #include \"app/Main.h\" is only mentioned\n");
    write("units/parts/Hull.h", "#pragma once\n#include \"engine/Object.h\"\n");
    write("units/notes.txt", "#include \"app/Main.h\"\n");

    const auto edges = readIncludes(root);
    // The count must be right before the entries are looked at. They come in path order, so game
    // stands before units.
    ASSERT_EQ(edges.size(), 3u);
    EXPECT_EQ(edges[0].file, "game/Manager.cpp");
    EXPECT_EQ(edges[0].line, 1);
    EXPECT_EQ(edges[0].to, "game");
    EXPECT_EQ(edges[1].line, 5);
    EXPECT_EQ(edges[1].from, "game");
    EXPECT_EQ(edges[1].to, "engine");
    EXPECT_EQ(edges[1].header, "engine/Time.h");
    EXPECT_EQ(edges[2].file, "units/parts/Hull.h");
    // The top folder, not "units/parts".
    EXPECT_EQ(edges[2].from, "units");
}

// Covers the four allowed kinds: a folder's own header, the next layer down, a jump over several
// layers (app to engine) and the listed sideways edge from weapons to units.
TEST_F(IncludeRuleTest, PassesATreeThatIncludesDownwardAndAlongTheListedDirection) {
    write("engine/Time.h", "#include \"engine/Object.h\"\n");
    write("game/Manager.cpp", "#include \"game/Manager.h\"\n#include \"engine/Time.h\"\n");
    write("weapons/Cannon.cpp", "#include \"units/Ship.h\"\n#include \"game/Manager.h\"\n");
    write("app/main.cpp", "#include \"weapons/Cannon.h\"\n#include \"engine/Time.h\"\n");

    EXPECT_TRUE(check().empty());
}

// `file` and `text` make the wrong source file and `report` is the complete line expected for it,
// not a part of it.
struct WrongInclude {
    const char* name;
    const char* file;
    const char* text;
    const char* report;
};

class WrongIncludeTest : public IncludeRuleTest,
                         public ::testing::WithParamInterface<WrongInclude> {};

TEST_P(WrongIncludeTest, IsReportedWithItsFileAndLine) {
    const WrongInclude& c = GetParam();
    // Every tree also holds this correct file. ElementsAre with one element then checks that the
    // wrong include is reported and nothing else.
    write("engine/Time.h", "#include \"engine/Object.h\"\n");
    write(c.file, c.text);
    EXPECT_THAT(check(), ElementsAre(c.report));
}

// The first three break the direction of the layers; the last two name a folder the rule does not
// know. unknownSource includes only engine, the lowest layer, and is still reported, because the
// including folder needs a layer as well.
INSTANTIATE_TEST_SUITE_P(
    Trees, WrongIncludeTest,
    ::testing::Values(
        WrongInclude{"upward", "game/Frame.cpp",
                     "#include \"game/Manager.h\"\n#include \"units/Ship.h\"\n",
                     "game/Frame.cpp:2: game includes units/Ship.h; game may include engine"},
        WrongInclude{"engineToGame", "engine/Loop.cpp", "#include \"game/Manager.h\"\n",
                     "engine/Loop.cpp:1: engine includes game/Manager.h; engine may include "
                     "nothing but itself"},
        WrongInclude{"againstTheSidewaysDirection", "units/Ship.cpp",
                     "#include \"weapons/Cannon.h\"\n",
                     "units/Ship.cpp:1: units includes weapons/Cannon.h; units may include "
                     "engine, game"},
        WrongInclude{"unknownTarget", "game/Manager.cpp", "#include \"tools/Helper.h\"\n",
                     "game/Manager.cpp:1: folder tools is in no layer"},
        WrongInclude{"unknownSource", "tools/Helper.cpp", "#include \"engine/Time.h\"\n",
                     "tools/Helper.cpp:1: folder tools is in no layer"}),
    caseName);

// With only weapons to units listed, the other half of the pair is the one reported.
TEST_F(IncludeRuleTest, AMutualPairInOneLayerFails) {
    write("units/Ship.cpp", "#include \"weapons/Cannon.h\"\n");
    write("weapons/Cannon.cpp", "#include \"units/Ship.h\"\n");
    EXPECT_THAT(check(), ElementsAre("units/Ship.cpp:1: units includes weapons/Cannon.h; units "
                                     "may include engine, game"));

    // Listing both directions does not make the pair acceptable.
    LayerRule bothWays = kRule;
    // Both edges are now allowed one by one, so the single problem left comes from the rule
    // itself, and it is given once for the pair.
    bothWays.sideways.emplace_back("units", "weapons");
    EXPECT_THAT(check({}, bothWays),
                ElementsAre("sideways edges units <-> weapons go both ways; choose one direction"));
}

// The tree is empty, so this shows that the rule is checked even when there is no include to hold
// against it.
TEST_F(IncludeRuleTest, ASidewaysEdgeAcrossLayersIsAWrongRule) {
    LayerRule across = kRule;
    across.sideways.emplace_back("game", "app");
    EXPECT_THAT(check({}, across),
                ElementsAre("sideways edge game -> app joins folders of different layers"));
}

TEST_F(IncludeRuleTest, ExceptionsExcuseTheirEdgesOnlyAndMustStillMatch) {
    write("game/Dump.cpp", "#include \"units/Ship.h\"\n#include \"weapons/Cannon.h\"\n");
    write("game/Frame.cpp", "#include \"units/Ship.h\"\n");

    // One exception is tied to a file and the other, with an empty file, covers the whole folder.
    // The units include in Frame.cpp is therefore still reported, while both includes in Dump.cpp
    // are excused.
    const LayerException dumpReadsUnits{"game", "units", "game/Dump.cpp", "the dump"};
    const LayerException gameReadsWeapons{"game", "weapons", "", "every weapon"};
    EXPECT_THAT(check({dumpReadsUnits, gameReadsWeapons}),
                ElementsAre("game/Frame.cpp:1: game includes units/Ship.h; game may include "
                            "engine"));

    const LayerException gone{"game", "app", "", "no longer needed"};
    // The weapons include in Dump.cpp does not keep this one alive, because the file differs.
    // Stale exceptions follow the wrong edges, in the order they were passed.
    const LayerException goneFromFile{"game", "weapons", "game/Frame.cpp", "cut already"};
    EXPECT_THAT(check({dumpReadsUnits, gameReadsWeapons, gone, goneFromFile}),
                ElementsAre("game/Frame.cpp:1: game includes units/Ship.h; game may include "
                            "engine",
                            "exception game -> app matches no include any more; remove it",
                            "exception game -> weapons in game/Frame.cpp matches no include any "
                            "more; remove it"));
}

}  // namespace
