// The level a run opens while no menu leads into one: the one asked for, else the last one
// stored, else the first level of the first campaign in Dunmarch; a Saltreign level only when
// one is asked for, its scene being the level.
#include "app/StartLevel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/PlayerPrefs.h"
#include "support/EngineFixture.h"

namespace {

class StartLevelTest : public EngineTest {};

TEST_F(StartLevelTest, TheLevelStoredForTheBattleFollowsWhatWasAskedAndWhatWasPlayed) {
    struct Case {
        const char* name;
        WhichGame variant;
        std::optional<std::string> storedPrefix;
        std::optional<LevelId> asked;
        std::string prefix;  // stored afterwards; empty: nothing
        int number;
    };
    const Case cases[] = {
        {"a first run opens the first level", WhichGame::Dunmarch, std::nullopt, std::nullopt,
         "dmkA", 1},
        {"a run goes on with the level played last", WhichGame::Dunmarch, "dmkB", std::nullopt,
         "dmkB", 5},
        {"the menu is no level to open", WhichGame::Dunmarch, "MainMenu", std::nullopt, "dmkA", 1},
        {"the level asked for wins", WhichGame::Dunmarch, "dmkB", LevelId{"dmkA", 12}, "dmkA", 12},
        {"Saltreign's levels are scenes", WhichGame::Saltreign, std::nullopt, std::nullopt, "", 0},
        {"a Saltreign level asked for is stored for its scene", WhichGame::Saltreign, "styx",
         LevelId{"first", 3}, "first", 3},
        {"Zephra has no levels", WhichGame::Zephra, std::nullopt, LevelId{"first", 3}, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        if (c.storedPrefix) {
            PlayerPrefs::SetString("levelPrefix", *c.storedPrefix);
            PlayerPrefs::SetInt("levelNum", 5);
        }
        chooseStartLevel(c.variant, c.asked);
        EXPECT_EQ(PlayerPrefs::GetString("levelPrefix", ""), c.prefix);
        EXPECT_EQ(PlayerPrefs::GetInt("levelNum", 0), c.number);
    }
}

}  // namespace
