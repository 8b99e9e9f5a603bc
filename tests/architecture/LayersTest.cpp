// The source tree keeps its layers: every include under src/ points down, or along one of the
// listed sideways edges, or is one of the exceptions below. The exceptions may only shrink.
#include <gtest/gtest.h>

#include "architecture/IncludeRule.h"

namespace {

const LayerRule kRule{{{"engine"},
                       {"game"},
                       {"units", "weapons"},
                       {"ai", "input", "levels", "waves", "ui", "services"},
                       {"content"},
                       {"app"}},
                      {
                          // A weapon acts on the unit that carries it and on the unit it hits.
                          {"weapons", "units"},
                          // The computer opponent and the bot play through the command bar, the
                          // level's feature list and the wave settings, as the player does.
                          {"ai", "input"},
                          {"ai", "levels"},
                          {"ai", "waves"},
                          // The bot starts levels through the menu's world panels and buttons.
                          {"ai", "ui"},
                      }};

const std::vector<LayerException> kExceptions{
    {"game", "input", "game/GameScriptDump.cpp",
     "the state dump names the objects of every widget the manager refers to, the command bar's "
     "buttons among them"},
    {"game", "units", "game/GameScriptDump.cpp",
     "the state dump lists the ids of the selected units"},
    {"game", "waves", "game/GameScriptDump.cpp",
     "the state dump names the selected wave-mode upgrade button"},
    {"game", "units", "game/GameScriptEconomy.cpp",
     "production and the upgrade button total the producing structures, which only the unit "
     "code knows"},
    {"game", "waves", "game/GameScriptEconomy.cpp",
     "the wave mode scales production by a factor it keeps on GameZephra"},
    {"weapons", "waves", "",
     "cannons, hulls and the strike scale damage by the wave mode's factors, kept on GameZephra"},
};

TEST(Layers, EveryIncludeUnderSrcKeepsTheRule) {
    const auto edges = readIncludes(std::filesystem::path(GAME_SOURCE_DIR) / "src");
    ASSERT_FALSE(edges.empty()) << "no includes read under " << GAME_SOURCE_DIR << "/src";
    std::string report;
    for (const std::string& problem : checkLayers(kRule, edges, kExceptions))
        report += problem + "\n";
    EXPECT_EQ(report, "");
}

}  // namespace
