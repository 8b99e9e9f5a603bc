#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Prefab.h"
#include "engine/UIPopupList.h"
#include "game/DifficultyPopup.h"
#include "support/GameFixture.h"
#include "units/GameShip.h"
#include "units/ShipController.h"

namespace {

// Table rows print by name.
template <class Case>
requires requires(const Case& c) {
    c.name;
}
// The constraint limits this overload to row types with a name member; a plain struct such as Pref
// keeps GoogleTest's default printing.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// GoogleTest builds the full test name from this, so names in a table must be unique and consist
// of letters, digits and underscores.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

struct Pref {
    std::string key;
    int value;
};

void store(const std::vector<Pref>& prefs) {
    for (const Pref& pref : prefs)
        PlayerPrefs::SetInt(pref.key, pref.value);
}

// Stands in for the loading scene: one marker object shows that it was loaded.
constexpr const char* kLoaderMarker = "loaderStandIn";

// The scene name has to match the one the manager asks for. The builder runs when the scene is
// loaded, so registering alone leaves no marker behind.
void registerLoaderStandIn() {
    SceneManager::registerScene("SceneLoader", [] { GameObject::Create(kLoaderMarker); });
}

bool loaderLoaded() {
    return GameObject::Find(kLoaderMarker) != nullptr;
}

// Takes the prompts the manager hands to the prompt panel.
class PromptPanel : public Component {
  public:
    // The strings are the names senders use. Starting from Component's table keeps the inherited
    // messages, and the static local means the table is built once, on first use.
    static const MessageTable& messageTable() {
        static const MessageTable table =
            MessageTable(&Component::messageTable())
                .on<&PromptPanel::promptForFeedback>("promptForFeedback")
                .on<&PromptPanel::promptToShare>("promptToShare");
        return table;
    }
    const MessageTable& messages() const override { return messageTable(); }

    void promptForFeedback() { prompts.emplace_back("feedback"); }
    void promptToShare() { prompts.emplace_back("share"); }

    std::vector<std::string> prompts;
};

// Counts the destroyMe messages a unit's part gets.
class DestroyCounter : public Component {
  public:
    static const MessageTable& messageTable() {
        static const MessageTable table =
            MessageTable(&Component::messageTable()).on<&DestroyCounter::destroyMe>("destroyMe");
        return table;
    }
    const MessageTable& messages() const override { return messageTable(); }

    void destroyMe() { ++count; }

    int count = 0;
};

class OutcomeTest : public GameTest {
  protected:
    // A started battle (or, with levelType 0, menu) scene whose stored identity is prefix/level.
    GameScript& start(WhichGame variant, const std::string& prefix, int levelNum, int levelType = 1,
                      const std::function<void(TestLevel&)>& configure = {}) {
        // The identity goes in before loadLevel, because the level being built takes its prefix
        // and number from the store.
        PlayerPrefs::SetString("levelPrefix", prefix);
        PlayerPrefs::SetInt("levelNum", levelNum);
        // configure lets a test change the built objects before the frame below; the
        // older-difficulty tests switch useNewDifficulty off there, ahead of start-up.
        level = loadLevel(variant, levelType, kScene, configure);
        // One frame lets start-up finish, so values a test sets afterwards are not overwritten by
        // it.
        runFrames(1);
        return *level.game;
    }

    // The warnings logged since the test began.
    std::vector<std::string> warnings() const { return loggedSince(mLogStart, LogLevel::warning); }

    static constexpr const char* kScene = "level1";
    TestLevel level;

  private:
    std::uint64_t mLogStart = Debug::lastSequence();
};

// World unlocks --------------------------------------------------------------------------------

struct UnlockCase {
    const char* name;
    WhichGame variant;
    const char* prefix;
    int levelNum;
    std::vector<Pref> before;
    const char* message;
    std::vector<Pref> after;  // 0 stands for a key that is missing or still 0
};

class WorldUnlocks : public OutcomeTest, public ::testing::WithParamInterface<UnlockCase> {};

// Plays a single win by team 1 against each row. The message is compared as a whole, so a win that
// announced two worlds at once, or an old one again, would fail.
TEST_P(WorldUnlocks, OpenTheNextLevelAndTheWorldsAtTheirMilestones) {
    const UnlockCase& c = GetParam();
    store(c.before);
    GameScript& game = start(c.variant, c.prefix, c.levelNum);

    game.notifyTeamWon(1);

    EXPECT_EQ(game.endMessage, c.message);
    for (const Pref& pref : c.after)
        EXPECT_EQ(PlayerPrefs::GetInt(pref.key), pref.value) << pref.key;
}

constexpr WhichGame kSalt = WhichGame::Saltreign;
// The rows for Dunmarch in the table below have their own milestones: level 5 of dmkA opens dmkB,
// level 21 opens dmkrandA, and level 16 of dmkB opens dmkrandB. Level 1 of dmkA announces the
// skirmish mode, unless levelsPlayeddmkA shows later play: with 3 stored there is no message.
// Level 21 of dmkA with dmkB still closed opens dmkB first and leaves dmkrandA at 0.
constexpr WhichGame kDmk = WhichGame::Dunmarch;

INSTANTIATE_TEST_SUITE_P(
    Outcome, WorldUnlocks,
    ::testing::Values(UnlockCase{"FirstLevel9",
                                 kSalt,
                                 "first",
                                 9,
                                 {},
                                 "",
                                 {{"levelsUnlockedfirst", 10}, {"levelsUnlockedstyx", 0}}},
                      UnlockCase{"FirstLevel10OpensStyx",
                                 kSalt,
                                 "first",
                                 10,
                                 {{"levelsUnlockedfirst", 10}},
                                 "Styx World\nUnlocked",
                                 {{"levelsUnlockedfirst", 11}, {"levelsUnlockedstyx", 1}}},
                      UnlockCase{"FirstLevel10Replayed",
                                 kSalt,
                                 "first",
                                 10,
                                 {{"levelsUnlockedfirst", 11}, {"levelsUnlockedstyx", 1}},
                                 "",
                                 {{"levelsUnlockedfirst", 11}, {"levelsUnlockedstyx", 1}}},
                      UnlockCase{"FirstLevel12StyxStillClosed",
                                 kSalt,
                                 "first",
                                 12,
                                 {{"levelsUnlockedstyx", 0}},
                                 "Styx World\nUnlocked",
                                 {{"levelsUnlockedfirst", 13}, {"levelsUnlockedstyx", 1}}},
                      UnlockCase{"FirstLevel20OpensSea",
                                 kSalt,
                                 "first",
                                 20,
                                 {{"levelsUnlockedstyx", 1}},
                                 "Open Sea World\nUnlocked",
                                 {{"levelsUnlockedfirst", 21}, {"levelsUnlockedsea", 1}}},
                      UnlockCase{"FirstLevel20StyxFirst",
                                 kSalt,
                                 "first",
                                 20,
                                 {},
                                 "Styx World\nUnlocked",
                                 {{"levelsUnlockedstyx", 1}, {"levelsUnlockedsea", 0}}},
                      UnlockCase{"FirstLevel19",
                                 kSalt,
                                 "first",
                                 19,
                                 {{"levelsUnlockedstyx", 1}},
                                 "",
                                 {{"levelsUnlockedfirst", 20}, {"levelsUnlockedsea", 0}}},
                      UnlockCase{"StyxLevel7OpensSea",
                                 kSalt,
                                 "styx",
                                 7,
                                 {{"levelsUnlockedstyx", 7}},
                                 "Open Sea World\nUnlocked",
                                 {{"levelsUnlockedstyx", 8}, {"levelsUnlockedsea", 1}}},
                      UnlockCase{"StyxLevel6",
                                 kSalt,
                                 "styx",
                                 6,
                                 {{"levelsUnlockedstyx", 6}},
                                 "",
                                 {{"levelsUnlockedstyx", 7}, {"levelsUnlockedsea", 0}}},
                      UnlockCase{"SeaOpenAlready",
                                 kSalt,
                                 "styx",
                                 9,
                                 {{"levelsUnlockedstyx", 9}, {"levelsUnlockedsea", 3}},
                                 "",
                                 {{"levelsUnlockedstyx", 10}, {"levelsUnlockedsea", 3}}},
                      UnlockCase{"SeaLevel18OpensRand",
                                 kSalt,
                                 "sea",
                                 18,
                                 {{"levelsUnlockedsea", 18}},
                                 "Chaos Ocean\nUnlocked",
                                 {{"levelsUnlockedsea", 19}, {"levelsUnlockedrand", 1}}},
                      UnlockCase{"SeaLevel17",
                                 kSalt,
                                 "sea",
                                 17,
                                 {{"levelsUnlockedsea", 17}},
                                 "",
                                 {{"levelsUnlockedsea", 18}, {"levelsUnlockedrand", 0}}},
                      UnlockCase{"RandOpenAlready",
                                 kSalt,
                                 "sea",
                                 18,
                                 {{"levelsUnlockedsea", 18}, {"levelsUnlockedrand", 2}},
                                 "",
                                 {{"levelsUnlockedsea", 19}, {"levelsUnlockedrand", 2}}},
                      UnlockCase{"DmkALevel4",
                                 kDmk,
                                 "dmkA",
                                 4,
                                 {{"levelsUnlockeddmkA", 4}},
                                 "",
                                 {{"levelsUnlockeddmkA", 5}, {"levelsUnlockeddmkB", 0}}},
                      UnlockCase{"DmkALevel5OpensDmkB",
                                 kDmk,
                                 "dmkA",
                                 5,
                                 {{"levelsUnlockeddmkA", 5}},
                                 "Scorched Warfare Campaign Unlocked",
                                 {{"levelsUnlockeddmkA", 6}, {"levelsUnlockeddmkB", 1}}},
                      UnlockCase{"DmkBLevel16OpensDmkrandB",
                                 kDmk,
                                 "dmkB",
                                 16,
                                 {{"levelsUnlockeddmkB", 16}},
                                 "Rocky Conquest Campaign Unlocked",
                                 {{"levelsUnlockeddmkB", 17}, {"levelsUnlockeddmkrandB", 1}}},
                      UnlockCase{"DmkBLevel15",
                                 kDmk,
                                 "dmkB",
                                 15,
                                 {{"levelsUnlockeddmkB", 15}},
                                 "",
                                 {{"levelsUnlockeddmkB", 16}, {"levelsUnlockeddmkrandB", 0}}},
                      UnlockCase{"DmkALevel21OpensDmkrandA",
                                 kDmk,
                                 "dmkA",
                                 21,
                                 {{"levelsUnlockeddmkA", 21}, {"levelsUnlockeddmkB", 1}},
                                 "Frozen Offensive Campaign Unlocked",
                                 {{"levelsUnlockeddmkA", 22}, {"levelsUnlockeddmkrandA", 1}}},
                      UnlockCase{"DmkALevel21DmkBFirst",
                                 kDmk,
                                 "dmkA",
                                 21,
                                 {{"levelsUnlockeddmkA", 21}},
                                 "Scorched Warfare Campaign Unlocked",
                                 {{"levelsUnlockeddmkB", 1}, {"levelsUnlockeddmkrandA", 0}}},
                      UnlockCase{"DmkALevel1Skirmish",
                                 kDmk,
                                 "dmkA",
                                 1,
                                 {},
                                 "Skirmish Mode Unlocked",
                                 {{"levelsUnlockeddmkA", 2}, {"levelsPlayeddmkA", 1}}},
                      UnlockCase{"DmkALevel1AfterLaterLevels",
                                 kDmk,
                                 "dmkA",
                                 1,
                                 {{"levelsPlayeddmkA", 3}},
                                 "",
                                 {{"levelsUnlockeddmkA", 2}}},
                      UnlockCase{
                          "ZephraKeepsNoLevels",
                          WhichGame::Zephra,
                          "zephra",
                          12,
                          {},
                          "Wave 1 cleared!",
                          {{"levelsUnlockedzephra", 0}, {"difBeatenzephra12", 1}, {"level", 2}}}),
    caseName<UnlockCase>);

// The integer stored on disk under `key` in the store of `dir`, read past the store's cache.
std::optional<int> intOnDisk(const std::filesystem::path& dir, const std::string& key) {
    // The query runs on a connection of its own, which sees what has been committed to the file
    // and nothing that PlayerPrefs still holds in memory.
    sqlite3* db = nullptr;
    std::optional<int> value;
    const std::string file = (dir / "settings.db").string();
    // Read-only mode does not create a missing file, so a store that was never written makes the
    // open fail and the result stays empty.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* row = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &row, nullptr);
        sqlite3_bind_text(row, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(row) == SQLITE_ROW) value = sqlite3_column_int(row, 0);
        // The statement goes before the connection: sqlite3_close refuses to close while one is
        // still open.
        sqlite3_finalize(row);
    }
    // Runs after a failed open too, because SQLite normally hands back a handle even then and it
    // has to be released.
    sqlite3_close(db);
    return value;
}

// Every win that opens something is written at once: left in the store's cache, it would be lost
// to a crash before the platform writes it.
TEST_F(OutcomeTest, AWinThatOpensSomethingIsOnDiskAtOnce) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("outcome-store-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    PlayerPrefs::open(dir);
    for (const char* prefix : {"dmkA", "dmkB"}) {
        SCOPED_TRACE(prefix);
        // Both levels open something: level 1 of dmkA the skirmish mode, level 16 of dmkB the next
        // campaign. Building a std::string makes this compare the text instead of two pointers.
        const int levelNum = prefix == std::string("dmkA") ? 1 : 16;
        GameScript& game = start(kDmk, prefix, levelNum);

        game.notifyTeamWon(1);

        EXPECT_NE(game.endMessage, "");
        // Read while the store is still open, so closing it cannot be what wrote the value; 2 and
        // 17 are expected.
        EXPECT_EQ(intOnDisk(dir, "levelsUnlocked" + std::string(prefix)), levelNum + 1);
    }
    // The store is closed before its directory is removed. The checks above are EXPECTs, so a
    // failure still gets this far.
    PlayerPrefs::close();
    PlayerPrefs::DeleteAll();
    std::filesystem::remove_all(dir);
}

// Records ----------------------------------------------------------------------------------------

struct RecordCase {
    const char* name;
    std::optional<int> before;
    std::optional<int> newDifficulty;
    // Stores levelsUnlockedfirst as 12, so that level 7 lies well behind the player's progress.
    bool replay;
    int after;
};

class Records : public OutcomeTest, public ::testing::WithParamInterface<RecordCase> {};

// The record after a win is the larger of the old record and the chosen difficulty: 5 then 4 stays
// 5, 2 then 4 becomes 4. A replay must still be able to raise it, even with later levels already
// open. With no choice stored, the win is recorded as 1.
TEST_P(Records, KeepTheHardestDifficultyEachLevelWasWonAt) {
    const RecordCase& c = GetParam();
    if (c.before) PlayerPrefs::SetInt("difBeatenfirst7", *c.before);
    if (c.newDifficulty) PlayerPrefs::SetInt("newDifficulty", *c.newDifficulty);
    if (c.replay) PlayerPrefs::SetInt("levelsUnlockedfirst", 12);
    GameScript& game = start(kSalt, "first", 7);

    game.notifyTeamWon(1);

    EXPECT_EQ(PlayerPrefs::GetInt("difBeatenfirst7"), c.after);
}

INSTANTIATE_TEST_SUITE_P(Outcome, Records,
                         ::testing::Values(RecordCase{"FirstWin", std::nullopt, 3, false, 3},
                                           RecordCase{"EasierReplay", 5, 4, true, 5},
                                           RecordCase{"HarderReplay", 2, 4, true, 4},
                                           RecordCase{"SameAgain", 3, 3, true, 3},
                                           RecordCase{"NoChoiceStored", std::nullopt, std::nullopt,
                                                      false, 1}),
                         caseName<RecordCase>);

// Switching the newer model off stops the record but not progress: level 7 still opens level 8.
TEST_F(OutcomeTest, TheOlderDifficultyKeepsNoRecords) {
    PlayerPrefs::SetInt("newDifficulty", 4);
    GameScript& game =
        start(kSalt, "first", 7, 1, [](TestLevel& built) { built.game->useNewDifficulty = false; });

    game.notifyTeamWon(1);

    EXPECT_FALSE(PlayerPrefs::HasKey("difBeatenfirst7"));
    EXPECT_EQ(PlayerPrefs::GetInt("levelsUnlockedfirst"), 8);
}

// Results and counters ---------------------------------------------------------------------------

const std::vector<Pref> kStreaks{{"wonInARow", 2}, {"lostInARow", 3}, {"restartedInARow", 4},
                                 {"totalWon", 10}, {"totalLost", 20}, {"unlockPoints", 5}};

// The values in kStreaks all differ, so a change to the wrong key would show. A win adds one to
// wonInARow (2 to 3), totalWon and unlockPoints, clears the losing and restart streaks, and leaves
// totalLost at 20.
TEST_F(OutcomeTest, AVictoryCountsAWinAndAnUnlockPoint) {
    store(kStreaks);
    GameScript& game = start(kDmk, "dmkrandA", 3);

    game.notifyTeamWon(1);

    EXPECT_EQ(game.teamWon, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("wonInARow"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("lostInARow"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("restartedInARow"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("totalWon"), 11);
    EXPECT_EQ(PlayerPrefs::GetInt("totalLost"), 20);
    EXPECT_EQ(PlayerPrefs::GetInt("unlockPoints"), 6);
}

constexpr int kMostInt = std::numeric_limits<int>::max();

// A store that has counted as far as an int goes keeps its counts there instead of wrapping.
TEST_F(OutcomeTest, CountsAtTheLargestIntStayThere) {
    struct Case {
        int team;
        std::vector<std::string> counted;
    };
    const Case cases[] = {{1, {"wonInARow", "totalWon", "unlockPoints"}},
                          {2, {"lostInARow", "totalLost"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("team " + std::to_string(c.team) + " wins");
        for (const std::string& key : c.counted)
            PlayerPrefs::SetInt(key, kMostInt);
        start(kDmk, "dmkA", 3).notifyTeamWon(c.team);
        for (const std::string& key : c.counted)
            EXPECT_EQ(PlayerPrefs::GetInt(key), kMostInt) << key;
    }
}

// Level 10 of first is a level whose win would open styx, so the missing keys show that a loss
// skips unlocks and records altogether. The streaks swap roles: lostInARow goes from 3 to 4 and
// wonInARow to 0, while the restart streak is cleared as after a win.
TEST_F(OutcomeTest, ADefeatCountsALossAndOpensNothing) {
    store(kStreaks);
    GameScript& game = start(kSalt, "first", 10);

    game.notifyTeamWon(2);

    EXPECT_EQ(game.teamWon, 2);
    EXPECT_EQ(game.endMessage, "");
    EXPECT_EQ(PlayerPrefs::GetInt("wonInARow"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("lostInARow"), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("restartedInARow"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("totalWon"), 10);
    EXPECT_EQ(PlayerPrefs::GetInt("totalLost"), 21);
    EXPECT_EQ(PlayerPrefs::GetInt("unlockPoints"), 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("levelsUnlockedfirst"));
    EXPECT_FALSE(PlayerPrefs::HasKey("levelsUnlockedstyx"));
    EXPECT_FALSE(PlayerPrefs::HasKey("difBeatenfirst10"));
}

// Prefix dmkrand with level 0 is the skirmish. Its win feeds the streak and the total, but
// unlockPoints stays at 5, and the stored difficulty of 5 leaves no record.
TEST_F(OutcomeTest, ASkirmishWinOnlyCountsAsAWin) {
    store(kStreaks);
    PlayerPrefs::SetInt("newDifficulty", 5);
    GameScript& game = start(kDmk, "dmkrand", 0);

    game.notifyTeamWon(1);

    EXPECT_EQ(game.endMessage, "");
    EXPECT_EQ(PlayerPrefs::GetInt("wonInARow"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("totalWon"), 11);
    EXPECT_EQ(PlayerPrefs::GetInt("unlockPoints"), 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("levelsUnlockeddmkrand"));
    EXPECT_FALSE(PlayerPrefs::HasKey("difBeatendmkrand0"));
}

// Later calls must change nothing, whichever team they name. One win moves the factor from 1.0 to
// 1.03; counting the second win would take it further, and counting the loss would reset
// wonInARow.
TEST_F(OutcomeTest, TheFirstDecisionOfAMatchStands) {
    store(kStreaks);
    // Picks an adaptive difficulty by its stored name before start-up, since a balanced match
    // would write no factor.
    PlayerPrefs::SetString("difficulty", "Normal (Adaptive)");
    GameScript& game = start(kSalt, "first", 10);
    game.AIScaleFactor = 1.0f;

    game.notifyTeamWon(1);
    game.notifyTeamWon(2);
    game.notifyTeamWon(1);

    EXPECT_EQ(game.teamWon, 1);
    EXPECT_EQ(game.endMessage, "Styx World\nUnlocked");
    EXPECT_EQ(PlayerPrefs::GetInt("wonInARow"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("lostInARow"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("totalWon"), 11);
    EXPECT_EQ(PlayerPrefs::GetInt("totalLost"), 20);
    EXPECT_EQ(PlayerPrefs::GetInt("unlockPoints"), 6);
    EXPECT_EQ(PlayerPrefs::GetInt("levelsUnlockedfirst"), 11);
    EXPECT_NEAR(PlayerPrefs::GetFloat("AIScaleFactor"), 1.03f, 1e-5f);
    EXPECT_THAT(warnings(), ::testing::Contains(::testing::HasSubstr("already won")));
}

// The same rule from the other side: a later win for level 10 must not pay out its unlock after a
// loss.
TEST_F(OutcomeTest, ALossCannotBeTurnedIntoAWin) {
    GameScript& game = start(kSalt, "first", 10);

    game.notifyTeamWon(2);
    game.notifyTeamWon(1);

    EXPECT_EQ(game.teamWon, 2);
    EXPECT_EQ(game.endMessage, "");
    EXPECT_EQ(PlayerPrefs::GetInt("totalWon"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("unlockPoints"), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("levelsUnlockedstyx"));
}

// Values on both sides of the valid pair are refused. Absent totals show that nothing was counted,
// and teamWon stays 0, the value of an undecided match.
TEST_F(OutcomeTest, OnlyThePlayerOrTheComputerCanWin) {
    GameScript& game = start(kSalt, "first", 10);

    for (int team : {0, 3, -1})
        game.notifyTeamWon(team);

    EXPECT_EQ(game.teamWon, 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("totalLost"));
    EXPECT_FALSE(PlayerPrefs::HasKey("totalWon"));
    EXPECT_THAT(warnings(), ::testing::Contains(::testing::HasSubstr("only team 1 or 2")));
}

// Goes in by object name and message name instead of a direct call, so a handler missing from the
// manager's table fails here.
TEST_F(OutcomeTest, TheCaptureReachesTheManagerByMessage) {
    GameScript& game = start(kSalt, "first", 3);

    EXPECT_TRUE(SendMessage(*GameObject::Find("_Game"), "notifyTeamWon", Value(1)));

    EXPECT_EQ(game.teamWon, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("levelsUnlockedfirst"), 4);
}

// The adaptive factor --------------------------------------------------------------------------

struct AdaptCase {
    const char* name;
    int difficulty;
    float factor;
    int wonInARowBefore;
    int winner;
    std::optional<float> stored;
};

class AdaptiveFactor : public OutcomeTest, public ::testing::WithParamInterface<AdaptCase> {};

TEST_P(AdaptiveFactor, FollowsThePlayersResults) {
    const AdaptCase& c = GetParam();
    PlayerPrefs::SetInt("wonInARow", c.wonInARowBefore);
    GameScript& game = start(kSalt, "first", 4);
    // Both are set on the running manager, so a row does not depend on how start-up derives them
    // from the store.
    game.difficulty = c.difficulty;
    game.AIScaleFactor = c.factor;

    game.notifyTeamWon(c.winner);

    if (c.stored)
        EXPECT_NEAR(PlayerPrefs::GetFloat("AIScaleFactor"), *c.stored, 1e-5f);
    else
        EXPECT_FALSE(PlayerPrefs::HasKey("AIScaleFactor"));
    EXPECT_EQ(game.AIScaleFactor, c.factor) << "the running level keeps its factor";
}

// Normal (3) adds 0.03 for a win and takes 0.075 for a loss. At a low factor the gain is 1.2 times
// as large (0.7 to 0.736), and from the fourth win in a row 1.5 times (1.0 to 1.045); together
// they give 0.03 x 1.2 x 1.5 = 0.054. Harder (5) gains 0.05, and 0.075 from the second win in a
// row, but loses just 0.02. Easy (2) gains a flat 0.02 even at a low factor or in a streak.
// Difficulty 0 writes nothing.
INSTANTIATE_TEST_SUITE_P(
    Outcome, AdaptiveFactor,
    ::testing::Values(AdaptCase{"NormalLowWin", 3, 0.7f, 0, 1, 0.736f},
                      AdaptCase{"NormalWin", 3, 0.9f, 0, 1, 0.93f},
                      AdaptCase{"NormalThirdWinInARow", 3, 1.0f, 2, 1, 1.03f},
                      AdaptCase{"NormalFourthWinInARow", 3, 1.0f, 3, 1, 1.045f},
                      AdaptCase{"NormalLowStreak", 3, 0.7f, 3, 1, 0.754f},
                      AdaptCase{"NormalLoss", 3, 1.0f, 5, 2, 0.925f},
                      AdaptCase{"EasyLowWin", 2, 0.7f, 0, 1, 0.72f},
                      AdaptCase{"EasyStreakWin", 2, 1.0f, 9, 1, 1.02f},
                      AdaptCase{"EasiestLoss", 1, 1.0f, 0, 2, 0.875f},
                      AdaptCase{"HardLoss", 4, 1.0f, 0, 2, 0.95f},
                      AdaptCase{"HarderWin", 5, 1.0f, 0, 1, 1.05f},
                      AdaptCase{"HarderSecondWinInARow", 5, 1.0f, 1, 1, 1.075f},
                      AdaptCase{"HarderLoss", 5, 1.0f, 0, 2, 0.98f},
                      AdaptCase{"BalancedWin", 0, 1.0f, 0, 1, std::nullopt},
                      AdaptCase{"BalancedLoss", 0, 1.0f, 0, 2, std::nullopt}),
    caseName<AdaptCase>);

// The restart penalty ----------------------------------------------------------------------------

struct RestartCase {
    const char* name;
    int teamWon;
    int levelType;
    int difficulty;
    float factor;
    // Seconds the match had run, which decides between the small and the full penalty.
    float levelTime;
    std::optional<float> stored;
};

class RestartPenalty : public OutcomeTest, public ::testing::WithParamInterface<RestartCase> {};

// Only an undecided battle is penalised: a finished match has already had its adjustment in
// notifyTeamWon, and a second one would count the result twice.
TEST_P(RestartPenalty, EasesTheComputerOffWhenARunningMatchIsRestarted) {
    const RestartCase& c = GetParam();
    GameScript& game = start(kSalt, "first", 4, c.levelType);
    PlayerPrefs::DeleteKey("AIScaleFactor");  // the menu's start-up writes its default
    game.teamWon = c.teamWon;
    game.difficulty = c.difficulty;
    game.AIScaleFactor = c.factor;
    game.levelTime = c.levelTime;

    game.reloadLevel();

    if (c.stored)
        EXPECT_NEAR(PlayerPrefs::GetFloat("AIScaleFactor"), *c.stored, 1e-5f);
    else
        EXPECT_FALSE(PlayerPrefs::HasKey("AIScaleFactor"));
}

// Past one minute the full loss step of the difficulty applies: 1.0 to 0.925 on Normal, 1.0 to
// 0.98 on Harder. At 60 seconds or less a quarter of it applies: 0.075 / 4 = 0.01875 gives
// 0.98125, and Easiest gives 0.8 - 0.125 / 4 = 0.76875. With the factor at 0.75 nothing is
// written, and the same holds for a balanced match, a decided one and the main menu.
INSTANTIATE_TEST_SUITE_P(
    Outcome, RestartPenalty,
    ::testing::Values(RestartCase{"QuickRestart", 0, 1, 3, 1.0f, 30.0f, 0.98125f},
                      RestartCase{"LongRestart", 0, 1, 3, 1.0f, 90.0f, 0.925f},
                      RestartCase{"AtOneMinute", 0, 1, 3, 1.0f, 60.0f, 0.98125f},
                      RestartCase{"HarderLongRestart", 0, 1, 5, 1.0f, 90.0f, 0.98f},
                      RestartCase{"EasiestQuickRestart", 0, 1, 1, 0.8f, 5.0f, 0.76875f},
                      RestartCase{"AtTheFloor", 0, 1, 3, 0.75f, 90.0f, std::nullopt},
                      RestartCase{"Balanced", 0, 1, 0, 1.0f, 90.0f, std::nullopt},
                      RestartCase{"AfterAWin", 1, 1, 3, 1.0f, 90.0f, std::nullopt},
                      RestartCase{"AfterALoss", 2, 1, 3, 1.0f, 90.0f, std::nullopt},
                      RestartCase{"MainMenu", 0, 0, 3, 1.0f, 90.0f, std::nullopt}),
    caseName<RestartCase>);

TEST_F(OutcomeTest, ARestartResumesAndLoadsTheSameSceneAgain) {
    GameScript& game = start(kSalt, "first", 4);
    // With the clock stopped at 0, the restart has to bring back the scale saved before the hint,
    // 2 here, and not a fixed 1.
    game.timeScaleBeforeHint = 2.0f;
    Time::setTimeScale(0.0f);
    game.panelPause->SetActive(true);
    game.pauseButton->SetActive(false);
    // The scene name now builds something different, so finding rebuilt proves a fresh load and
    // not a leftover of the first.
    SceneManager::registerScene(kScene, [] { GameObject::Create("rebuilt"); });

    game.reloadLevel();

    EXPECT_EQ(Time::timeScale(), 2.0f);
    EXPECT_EQ(GameScript::backButtonAction, BackButtonAction::pause);
    EXPECT_FALSE(game.panelPause->activeSelf());
    EXPECT_TRUE(game.pauseButton->activeSelf());
    // The panel and time changes above are immediate, but the scene is swapped on the next frame.
    // The old manager is gone by then, so game must not be used after this.
    runFrames(1);
    EXPECT_NE(GameObject::Find("rebuilt"), nullptr);
    EXPECT_EQ(GameObject::Find("_Game"), nullptr);
    EXPECT_EQ(SceneManager::activeSceneName(), kScene);
}

// Difficulty choice ------------------------------------------------------------------------------

struct DifficultyCase {
    const char* name;
    WhichGame variant;
    float xRange;
    float zMax;
    int dif;
    float factor;
};

class DifficultyTable : public OutcomeTest, public ::testing::WithParamInterface<DifficultyCase> {};

TEST_P(DifficultyTable, SetsTheFactorByVariantAndFieldSize) {
    const DifficultyCase& c = GetParam();
    GameScript& game = start(c.variant, "dmkA", 3);
    level.conf->xRange = c.xRange;
    level.conf->zMax = c.zMax;

    game.setNewDifficulty(c.dif);

    EXPECT_FLOAT_EQ(game.AIScaleFactor, c.factor);
    // The choice is stored even for rows whose number is unknown or whose variant keeps the
    // factor.
    EXPECT_EQ(PlayerPrefs::GetInt("newDifficulty"), c.dif);
}

constexpr WhichGame kZep = WhichGame::Zephra;

INSTANTIATE_TEST_SUITE_P(
    Outcome, DifficultyTable,
    ::testing::Values(DifficultyCase{"Salt1", kSalt, 50.0f, 250.0f, 1, 0.7f},
                      DifficultyCase{"Salt2", kSalt, 20.0f, 70.0f, 2, 0.92f},
                      DifficultyCase{"Salt3", kSalt, 50.0f, 250.0f, 3, 1.0f},
                      DifficultyCase{"Salt4Small", kSalt, 20.0f, 250.0f, 4, 1.06f},
                      DifficultyCase{"Salt4Medium", kSalt, 46.0f, 136.0f, 4, 1.08f},
                      DifficultyCase{"Salt4Large", kSalt, 46.0f, 201.0f, 4, 1.1f},
                      DifficultyCase{"Salt5Small", kSalt, 46.0f, 135.0f, 5, 1.12f},
                      DifficultyCase{"Salt5Medium", kSalt, 46.0f, 200.0f, 5, 1.16f},
                      DifficultyCase{"Salt5Large", kSalt, 50.0f, 250.0f, 5, 1.2f},
                      DifficultyCase{"Dmk1", kDmk, 50.0f, 250.0f, 1, 0.8f},
                      DifficultyCase{"Dmk2", kDmk, 50.0f, 250.0f, 2, 0.92f},
                      DifficultyCase{"Dmk3", kDmk, 20.0f, 60.0f, 3, 1.0f},
                      DifficultyCase{"Dmk4Small", kDmk, 45.0f, 250.0f, 4, 1.1f},
                      DifficultyCase{"Dmk4Medium", kDmk, 46.0f, 150.0f, 4, 1.11f},
                      DifficultyCase{"Dmk4Large", kDmk, 46.0f, 201.0f, 4, 1.13f},
                      DifficultyCase{"Dmk5NarrowField", kDmk, 40.0f, 250.0f, 5, 1.2f},
                      DifficultyCase{"Dmk5Medium", kDmk, 46.0f, 200.0f, 5, 1.22f},
                      DifficultyCase{"Dmk5Large", kDmk, 50.0f, 250.0f, 5, 1.3f},
                      DifficultyCase{"ZephraStoresOnly", kZep, 50.0f, 250.0f, 5, 1.0f},
                      DifficultyCase{"UnknownLow", kDmk, 50.0f, 250.0f, 0, 1.0f},
                      DifficultyCase{"UnknownHigh", kSalt, 50.0f, 250.0f, 6, 1.0f}),
    caseName<DifficultyCase>);

TEST_F(OutcomeTest, AnUnknownDifficultyIsReported) {
    GameScript& game = start(kSalt, "first", 3);

    game.setNewDifficulty(9);

    EXPECT_THAT(warnings(), ::testing::Contains(::testing::HasSubstr("setNewDifficulty(9)")));
}

TEST_F(OutcomeTest, ChoosingADifficultyOpensThePreview) {
    GameScript& game = start(kDmk, "dmkA", 3);
    game.panelDifficulty->SetActive(true);
    // A child of the preview panel named start; the choice has to show this button along with the
    // panel, so it begins hidden.
    GameObject& startButton = GameObject::Create("start", &game.panelPreview->transform());
    startButton.SetActive(false);

    game.setNewDifficulty(2);

    EXPECT_FALSE(game.panelDifficulty->activeSelf());
    EXPECT_TRUE(game.panelPreview->activeSelf());
    EXPECT_TRUE(startButton.activeSelf());
}

TEST_F(OutcomeTest, TheFirstPlayOfTheFirstLevelLeavesThePanelsAlone) {
    GameScript& game = start(kSalt, "first", 1);
    // A fresh store with level 1 of first makes this a first play; were it not, the panel checks
    // below would be testing the ordinary path, hence ASSERT.
    ASSERT_TRUE(game.firstTimePlayingLevel);
    game.panelDifficulty->SetActive(true);

    game.setNewDifficulty(3);

    EXPECT_EQ(PlayerPrefs::GetInt("newDifficulty"), 3);
    EXPECT_TRUE(game.panelDifficulty->activeSelf());
    EXPECT_FALSE(game.panelPreview->activeSelf());
}

// The older model keeps its own factor: neither the key nor AIScaleFactor changes, but the preview
// still opens so the player can go on.
TEST_F(OutcomeTest, TheOlderModelStoresNoLevelDifficulty) {
    GameScript& game =
        start(kDmk, "dmkA", 3, 1, [](TestLevel& built) { built.game->useNewDifficulty = false; });
    game.AIScaleFactor = 0.9f;

    game.setNewDifficulty(5);

    EXPECT_FALSE(PlayerPrefs::HasKey("newDifficulty"));
    EXPECT_EQ(game.AIScaleFactor, 0.9f);
    EXPECT_TRUE(game.panelPreview->activeSelf());
}

// Messages reach the manager by name at any time, also before its first frame or after parts of
// its scene are gone.
TEST_F(OutcomeTest, ADifficultyBeforeTheManagerStartedChangesNothing) {
    GameScript& game = *loadLevel(kDmk, 1).game;

    game.setNewDifficulty(3);

    EXPECT_THAT(warnings(), ::testing::ElementsAre(
                                ::testing::AllOf(::testing::HasSubstr("setNewDifficulty(3)"),
                                                 ::testing::HasSubstr("has not started yet"))));
    EXPECT_FALSE(PlayerPrefs::HasKey("newDifficulty"));
}

TEST_F(OutcomeTest, ManagerOperationsWithAPartOfTheSceneGoneAreRefusedWithOneWarning) {
    struct Case {
        const char* part;
        std::function<Ref<GameObject>(GameScript&)> partOf;
        std::function<void(GameScript&)> call;
        const char* warning;
        const char* untouchedKey;
    };
    const Case cases[] = {
        {"camera", [](GameScript& g) { return g.mainCam; },
         [](GameScript& g) { g.notifyTeamWon(1); }, "notifyTeamWon(1)", "totalWon"},
        {"preview", [](GameScript& g) { return g.panelPreview; },
         [](GameScript& g) { g.setNewDifficulty(2); }, "setNewDifficulty(2)", "newDifficulty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        GameScript& game = start(kDmk, "dmkA", 3);
        Destroy(*c.partOf(game));
        World::flushDestroyed();
        const std::uint64_t before = Debug::lastSequence();

        c.call(game);

        std::vector<std::string> texts;
        for (const LogEntry& entry : Debug::entriesSince(before))
            texts.push_back(entry.text);
        EXPECT_THAT(texts, ::testing::ElementsAre(::testing::HasSubstr(c.warning)));
        EXPECT_EQ(game.teamWon, 0);
        EXPECT_FALSE(PlayerPrefs::HasKey(c.untouchedKey));
    }
}

// Leaving the level ----------------------------------------------------------------------------

TEST_F(OutcomeTest, TheMainMenuGoesThroughTheLoadingSceneWithTheLevelFrozen) {
    registerLoaderStandIn();
    GameScript& game = start(kSalt, "first", 4);
    game.panelPause->SetActive(true);

    game.loadMainMenu();

    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(GameScript::backButtonAction, BackButtonAction::pause);
    EXPECT_FALSE(game.panelPause->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetString("levelPrefix"), "MainMenu");
    runFrames(1);
    EXPECT_TRUE(loaderLoaded());
    EXPECT_NE(GameObject::Find("_Game"), nullptr) << "the loading scene goes on top";
}

struct PromptCase {
    const char* name;
    std::vector<Pref> before;
    // Each entry is a preference key, so the share prompt is answered under shared although the
    // panel records it as share.
    std::vector<std::string> answered;  // the prompts already answered
    bool sharing;
    int winner;
    const char* prefix;
    std::vector<std::string> prompts;
    std::vector<Pref> after;  // 0 stands for a key that is missing or still 0
};

class Prompts : public OutcomeTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(Prompts, OpenBetweenLevelsOnlyAfterEnoughWonLevels) {
    const PromptCase& c = GetParam();
    registerLoaderStandIn();
    store(c.before);
    for (const std::string& prompt : c.answered)
        PlayerPrefs::SetString(prompt, "never");
    GameScript& game = start(kDmk, "dmkA", 3);
    // The message needs a receiver on this panel; without one the manager goes on to load the
    // scene, as the test below the table shows.
    PromptPanel& panel = game.panelFeedback->AddComponent<PromptPanel>();
    game.sharingEnabled = c.sharing;
    game.teamWon = c.winner;
    game.levelPrefix = c.prefix;

    game.loadSceneLoader();
    runFrames(1);

    EXPECT_EQ(panel.prompts, c.prompts);
    // One or the other: a prompt holds the load back, and without a prompt the loading scene must
    // be there after the frame.
    EXPECT_EQ(loaderLoaded(), c.prompts.empty());
    for (const Pref& pref : c.after)
        EXPECT_EQ(PlayerPrefs::GetInt(pref.key), pref.value) << pref.key;
}

const char* const kFeedback = "levelSinceFeedbackPrompt";
const char* const kShared = "levelSinceSharedPrompt";
using Names = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(
    Outcome, Prompts,
    ::testing::Values(
        PromptCase{"FreshInstall", {}, {}, false, 1, "dmkA", {}, {{kFeedback, 1}}},
        PromptCase{"FifthUse", {{kFeedback, 4}}, {}, false, 1, "dmkA", {}, {{kFeedback, 5}}},
        PromptCase{"SixthUseAfterAWin",
                   {{kFeedback, 5}},
                   {},
                   false,
                   1,
                   "dmkA",
                   Names{"feedback"},
                   {{kFeedback, 6}}},
        PromptCase{
            "SixthUseAfterALoss", {{kFeedback, 5}}, {}, false, 2, "dmkA", {}, {{kFeedback, 6}}},
        PromptCase{
            "FromTheMenu", {{kFeedback, 9}}, {}, false, 1, "MainMenu", {}, {{kFeedback, 10}}},
        PromptCase{"CountAtTheLargestInt",
                   {{kFeedback, kMostInt}},
                   {},
                   false,
                   1,
                   "dmkA",
                   Names{"feedback"},
                   {{kFeedback, kMostInt}}},
        PromptCase{"FeedbackAnswered",
                   {{kFeedback, 9}},
                   {"feedback"},
                   false,
                   1,
                   "dmkA",
                   {},
                   {{kFeedback, 9}}},
        PromptCase{"SharingOff", {}, {"feedback"}, false, 1, "dmkA", {}, {{kShared, 0}}},
        PromptCase{
            "SeventhShare", {{kShared, 6}}, {"feedback"}, true, 1, "dmkA", {}, {{kShared, 7}}},
        PromptCase{"EighthShare",
                   {{kShared, 7}},
                   {"feedback"},
                   true,
                   1,
                   "dmkA",
                   Names{"share"},
                   {{kShared, 8}}},
        PromptCase{
            "ShareAfterALoss", {{kShared, 7}}, {"feedback"}, true, 2, "dmkA", {}, {{kShared, 8}}},
        PromptCase{"ShareAnswered",
                   {{kShared, 7}},
                   {"feedback", "shared"},
                   true,
                   1,
                   "dmkA",
                   {},
                   {{kShared, 7}}},
        PromptCase{"FeedbackBeforeShare",
                   {{kFeedback, 5}, {kShared, 7}},
                   {},
                   true,
                   1,
                   "dmkA",
                   Names{"feedback"},
                   {{kFeedback, 6}, {kShared, 7}}}),
    caseName<PromptCase>);

TEST_F(OutcomeTest, APromptNobodyShowsDoesNotStrandThePlayer) {
    registerLoaderStandIn();
    PlayerPrefs::SetInt("levelSinceFeedbackPrompt", 7);
    // No PromptPanel is added this time, so the message has no receiver although the count is past
    // the limit; the manager must notice and load.
    GameScript& game = start(kDmk, "dmkA", 3);
    game.teamWon = 1;

    game.loadSceneLoader();
    runFrames(1);

    EXPECT_TRUE(loaderLoaded());
    EXPECT_THAT(warnings(), ::testing::Contains(::testing::HasSubstr("promptForFeedback")));
}

TEST_F(OutcomeTest, TheButtonsReachTheSceneOperationsByName) {
    registerLoaderStandIn();
    start(kSalt, "first", 4);

    EXPECT_TRUE(SendMessage(*GameObject::Find("_Game"), "loadSceneLoader"));
    // The loading scene is added on top, so _Game can still be found for the next two calls.
    runFrames(1);
    EXPECT_TRUE(loaderLoaded());
    EXPECT_TRUE(SendMessage(*GameObject::Find("_Game"), "loadMainMenu"));
    EXPECT_EQ(PlayerPrefs::GetString("levelPrefix"), "MainMenu");
    SceneManager::registerScene(kScene, [] {});
    EXPECT_TRUE(SendMessage(*GameObject::Find("_Game"), "reloadLevel"));
}

// Clearing the field -----------------------------------------------------------------------------

class RemoveAllShips : public OutcomeTest {
  protected:
    GameObject& addUnit(const std::string& name, bool structure) {
        const Prefab& prefab = PrefabLibrary::add(name, [structure](GameObject& root) {
            root.AddComponent<GameShip>();
            ShipController& ctrl = root.AddComponent<ShipController>();
            if (structure) {
                ctrl.unitType = "building";
                ctrl.canMove = false;
            }
            // The counter sits on a child, so a count shows that the message reached the unit's
            // parts and not just its root.
            GameObject::Create("part", &root.transform()).AddComponent<DestroyCounter>();
        });
        GameObject& unit = Instantiate(prefab, Vector3(0.0f, 0.0f, 10.0f));
        // Replaces the clone name, so that Find with the plain name works below.
        unit.setName(name);
        return unit;
    }

    static int destroyMessages(const GameObject& unit) {
        return unit.GetComponentInChildren<DestroyCounter>()->count;
    }
};

// Dunmarch units are told through destroyMe, once per part, and are gone a frame later; the
// factory gets no message and stays.
TEST_F(RemoveAllShips, TakesEveryMobileDunmarchUnitAndLeavesTheStructures) {
    start(kDmk, "dmkA", 3);
    GameObject& soldier = addUnit("soldier", false);
    GameObject& tank = addUnit("tank", false);
    GameObject& factory = addUnit("factory", true);
    runFrames(1);

    level.game->removeAllShips();

    EXPECT_EQ(destroyMessages(soldier), 1);
    EXPECT_EQ(destroyMessages(tank), 1);
    EXPECT_EQ(destroyMessages(factory), 0);
    runFrames(1);
    EXPECT_EQ(GameObject::Find("soldier"), nullptr);
    EXPECT_EQ(GameObject::Find("tank"), nullptr);
    EXPECT_NE(GameObject::Find("factory"), nullptr);
}

// At sea the unit is marked as destroyed instead: mDestroyed is set at once, no destroyMe is sent,
// and two frames later the object is gone.
TEST_F(RemoveAllShips, SinksEveryShipOfTheSeaVariants) {
    for (WhichGame variant : {kSalt, kZep}) {
        SCOPED_TRACE(toString(variant));
        start(variant, "first", 3);
        GameObject& ship = addUnit("ship", false);
        GameObject& town = addUnit("town", true);
        runFrames(1);

        level.game->removeAllShips();

        EXPECT_TRUE(ship.GetComponent<GameShip>()->mDestroyed);
        EXPECT_FALSE(town.GetComponent<GameShip>()->mDestroyed);
        EXPECT_EQ(destroyMessages(ship), 0) << "the body's own frame step removes it";
        runFrames(2);
        EXPECT_EQ(GameObject::Find("ship"), nullptr);
        EXPECT_NE(GameObject::Find("town"), nullptr);
    }
}

// The older difficulty menu ----------------------------------------------------------------------

class DifficultyMenu : public GameTest {
  protected:
    // The list and its items must be in place before the frame that starts DifficultyPopup, which
    // picks up the list on its own object and selects the stored name in it. The items run from
    // Balanced through five adaptive names in rising order.
    DifficultyPopup& addPopup() {
        GameObject& object = GameObject::Create("difficultyPopup");
        UIPopupList& list = object.AddComponent<UIPopupList>();
        list.items = {"Balanced",          "Easiest (Adaptive)", "Easy (Adaptive)",
                      "Normal (Adaptive)", "Hard (Adaptive)",    "Harder (Adaptive)"};
        DifficultyPopup& popup = object.AddComponent<DifficultyPopup>();
        runFrames(1);
        return popup;
    }

    // Selects through the list, as a user would, so the notification from list to popup is part of
    // the test.
    static void pick(DifficultyPopup& popup, const std::string& name) {
        popup.popup->setSelection(name);
    }
};

TEST_F(DifficultyMenu, StartsFromTheDefaultsAndShowsTheStoredName) {
    DifficultyPopup& popup = addPopup();

    ASSERT_TRUE(popup.popup);
    EXPECT_EQ(popup.popup->selection(), "Normal (Adaptive)");
    EXPECT_EQ(PlayerPrefs::GetString("difficulty"), "Normal (Adaptive)");
    EXPECT_EQ(PlayerPrefs::GetString("prevDifficulty"), "Normal (Adaptive)");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("AIScaleFactor"), 0.98f);
}

// Showing the stored name must not count as a step by the player: 1.1 stays 1.1.
TEST_F(DifficultyMenu, ShowsAStoredChoiceWithoutMovingTheFactor) {
    PlayerPrefs::SetString("difficulty", "Hard (Adaptive)");
    PlayerPrefs::SetString("prevDifficulty", "Hard (Adaptive)");
    PlayerPrefs::SetFloat("AIScaleFactor", 1.1f);

    DifficultyPopup& popup = addPopup();

    EXPECT_EQ(popup.popup->selection(), "Hard (Adaptive)");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("AIScaleFactor"), 1.1f);
}

TEST_F(DifficultyMenu, AStepBetweenAdaptiveNamesMovesTheFactor) {
    DifficultyPopup& popup = addPopup();

    pick(popup, "Harder (Adaptive)");
    EXPECT_NEAR(PlayerPrefs::GetFloat("AIScaleFactor"), 1.28f, 1e-5f);
    EXPECT_EQ(PlayerPrefs::GetString("difficulty"), "Harder (Adaptive)");
    EXPECT_EQ(PlayerPrefs::GetString("prevDifficulty"), "Harder (Adaptive)");

    pick(popup, "Easiest (Adaptive)");
    EXPECT_NEAR(PlayerPrefs::GetFloat("AIScaleFactor"), 0.68f, 1e-5f);
}

// Balanced has no place on the adaptive scale, so prevDifficulty keeps Normal while it is chosen.
// Coming back is then a move of zero steps; storing Balanced there would lose the point to measure
// from.
TEST_F(DifficultyMenu, BalancedAndBackKeepsTheFactor) {
    DifficultyPopup& popup = addPopup();

    pick(popup, "Balanced");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("AIScaleFactor"), 0.98f);
    EXPECT_EQ(PlayerPrefs::GetString("difficulty"), "Balanced");
    EXPECT_EQ(PlayerPrefs::GetString("prevDifficulty"), "Normal (Adaptive)");

    pick(popup, "Normal (Adaptive)");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("AIScaleFactor"), 0.98f);
    EXPECT_EQ(PlayerPrefs::GetString("difficulty"), "Normal (Adaptive)");
}

// With no UIPopupList on the object, a direct call has nothing to act on and must leave the name
// and factor at their defaults.
TEST_F(DifficultyMenu, DoesNothingWithoutItsList) {
    GameObject& object = GameObject::Create("difficultyPopup");
    DifficultyPopup& popup = object.AddComponent<DifficultyPopup>();
    runFrames(1);

    popup.OnSelectionChange("Harder (Adaptive)");

    EXPECT_EQ(PlayerPrefs::GetString("difficulty"), "Normal (Adaptive)");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("AIScaleFactor"), 0.98f);
}

}  // namespace
