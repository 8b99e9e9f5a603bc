// Plays campaign levels with the player bot against the computer, a match per seed at the easiest
// difficulty and at the normal one, and prints a table per level: its field, and
// for each difficulty the wins of each side, the matches undecided when the time ran out or that
// crashed, and the median length of the decided ones. The campaign is fair when no match crashes
// or stays undecided, the bot wins every level on the easiest difficulty in at least 3 of 10
// seeds, and no level is decided in under 90 s on median; the exit status is 1 when it is not.
// A Dunmarch level starts with the unlock points a player who won every earlier campaign level
// holds there, so each is played with the units it would be played with.
//
//   bench_campaign [LEVEL|WORLD ...] [--seeds FIRST-LAST] [--jobs N] [--minutes M]
//   LEVEL: dmkA1 to dmkA21, dmkB1 to dmkB16 (default: all 37), or a Saltreign level the shipped
//   data holds (first1, styx3, ...); WORLD: every level of one (dmkA, first, ...). One game a run.
//   (defaults: seeds 1-10, one job per core, 60 minutes of play a match)
#include <algorithm>
#include <array>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "MatchRuns.h"
#include "app/BotMatch.h"
#include "content/BattleScenes.h"
#include "game/SettingKeys.h"
#include "game/VariantTable.h"
#include "levels/SeaLevelFile.h"

namespace {

struct Campaign {
    const char* prefix;
    int levels;
};
constexpr std::array<Campaign, 2> kCampaigns{{{"dmkA", 21}, {"dmkB", 16}}};
constexpr std::array<int, 2> kDifficulties{1, 3};
constexpr int kEasiest = 1;
constexpr float kWinShareAtEasiest = 0.3f;  // of the seeds, on every level
constexpr float kShortestMedian = 90.0f;    // seconds of play

struct Level {
    WhichGame variant;
    std::string prefix;
    int number;
    std::string id() const { return prefix + std::to_string(number); }
    // Every Dunmarch level is built into its one battle scene; a Saltreign level has its own.
    std::string scene() const {
        return variant == WhichGame::Dunmarch ? kDunmarchBattleScene : id();
    }
};

struct Options : MatchOptions {
    std::vector<Level> levels;
};

// Every level of both games' campaigns.
std::vector<Level> knownLevels() {
    std::vector<Level> levels;
    for (const Campaign& campaign : kCampaigns)
        for (int number = 1; number <= campaign.levels; ++number)
            levels.push_back({WhichGame::Dunmarch, campaign.prefix, number});
    for (const SeaLevel& level : readShippedSeaLevels().value)
        levels.push_back({WhichGame::Saltreign, level.prefix, level.number});
    return levels;
}

// The levels `name` stands for: one level named as the game names it (dmkA7, first3), or every
// level of a world (dmkA, first).
std::vector<Level> levelsNamed(const std::string& name) {
    std::vector<Level> levels;
    for (const Level& level : knownLevels())
        if (level.id() == name || level.prefix == name) levels.push_back(level);
    return levels;
}

std::vector<Level> allDunmarchLevels() {
    std::vector<Level> levels = knownLevels();
    std::erase_if(levels, [](const Level& level) { return level.variant != WhichGame::Dunmarch; });
    return levels;
}

[[noreturn]] void usage(const std::string& problem) {
    std::cerr << "bench_campaign: " << problem << "\n"
              << "usage: bench_campaign [LEVEL|WORLD ...] [--seeds FIRST-LAST] [--jobs N] "
                 "[--minutes M]\n"
              << "  LEVEL: dmkA1 to dmkA21, dmkB1 to dmkB16 (default: all 37), or a Saltreign "
                 "level of the shipped data (first1, ...)\n"
              << "  WORLD: every level of dmkA, dmkB, first, styx or sea; one game a run\n";
    std::exit(2);
}

Options readOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (readMatchOption(argc, argv, i, options, usage)) continue;
        const std::vector<Level> named = levelsNamed(arg);
        if (named.empty()) usage("unknown level, world or option \"" + arg + "\"");
        options.levels.insert(options.levels.end(), named.begin(), named.end());
    }
    if (options.levels.empty()) options.levels = allDunmarchLevels();
    // Each process holds one game's templates and scenes.
    const WhichGame variant = options.levels.front().variant;
    if (std::any_of(options.levels.begin(), options.levels.end(),
                    [&](const Level& level) { return level.variant != variant; }))
        usage("the levels of one game a run");
    return options;
}

// The matches of one level at one difficulty.
struct Cell {
    MatchTally tally;
    std::optional<MatchResult> any;  // a finished match, for the field it was played on
};

std::string field(const std::array<Cell, 2>& cells) {
    for (const Cell& cell : cells) {
        if (!cell.any) continue;
        std::ostringstream text;
        text << cell.any->zMax << " x " << cell.any->xRange;
        return text.str();
    }
    return "?";
}

void printTable(const Options& options, const std::vector<std::array<Cell, 2>>& cells) {
    printTallyTitles(std::cout, 19, "", "level   field",
                     {kDifficulties.begin(), kDifficulties.end()});
    for (std::size_t l = 0; l < options.levels.size(); ++l) {
        std::cout << std::left << std::setw(8) << options.levels[l].id() << std::setw(11)
                  << field(cells[l]);
        for (const Cell& cell : cells[l])
            printTally(std::cout, cell.tally);
        std::cout << "\n";
    }
}

// The reasons the campaign misses its bar, none when it meets it.
std::vector<std::string> missed(const Options& options,
                                const std::vector<std::array<Cell, 2>>& cells) {
    const int seeds = options.lastSeed - options.firstSeed + 1;
    const auto wanted = static_cast<int>(kWinShareAtEasiest * static_cast<float>(seeds) + 0.999f);
    std::vector<std::string> reasons;
    for (std::size_t l = 0; l < options.levels.size(); ++l) {
        const std::string id = options.levels[l].id();
        for (std::size_t d = 0; d < kDifficulties.size(); ++d) {
            const MatchTally& t = cells[l][d].tally;
            const std::string at = id + " at " + std::to_string(kDifficulties[d]);
            if (t.crashed > 0)
                reasons.push_back(at + ": " + std::to_string(t.crashed) + " crashed");
            if (t.wins[0] > 0)
                reasons.push_back(at + ": " + std::to_string(t.wins[0]) + " undecided");
            if (!t.decidedSeconds.empty() && t.medianDecided() < kShortestMedian)
                reasons.push_back(at + ": decided in " +
                                  std::to_string(static_cast<int>(t.medianDecided())) +
                                  " s on median");
            if (kDifficulties[d] == kEasiest && t.wins[1] < wanted)
                reasons.push_back(at + ": the bot won " + std::to_string(t.wins[1]) + " of " +
                                  std::to_string(seeds));
        }
    }
    return reasons;
}

// The unlock points of a player who won every campaign level before this one, worlds in the
// order the game opens them; none where the game has no unit unlocks.
int unlockPointsOnArrival(const Level& level) {
    if (level.variant != WhichGame::Dunmarch) return 0;
    const VariantConstants& game = variantConstants(level.variant);
    int earlier = 0;
    for (const char* world : {game.firstWorld, game.lockedWorlds[0]}) {
        if (level.prefix == world) return earlier + level.number - 1;
        earlier += campaignLevels(level.variant, world).value_or(0);
    }
    return 0;
}

MatchOrder orderFor(const Level& level, int difficulty, int seed, float maxSeconds) {
    return {seed, [level, difficulty, maxSeconds] {
                storeString(Setting::levelPrefix, level.prefix);
                storeInt(Setting::levelNum, level.number);
                // The bot spends them through the unit buttons as the level starts.
                if (level.variant == WhichGame::Dunmarch)
                    storeInt(Setting::unlockPoints, unlockPointsOnArrival(level));
                // A first play of first1 runs at difficulty 3 whatever is asked; a replay plays
                // the difficulty the bot picks, which is what the table measures.
                if (level.variant == WhichGame::Saltreign)
                    storeInt(SettingKey(Setting::levelsPlayed, level.prefix), level.number);
                return playBotMatch(level.scene(), maxSeconds, kMatchFrameSeconds, difficulty);
            }};
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = readOptions(argc, argv);
    setUpHeadlessMatches(options.levels.front().variant);

    struct Slot {
        std::size_t level, difficulty;
    };
    std::vector<MatchOrder> orders;
    std::vector<Slot> slots;
    for (std::size_t l = 0; l < options.levels.size(); ++l) {
        for (std::size_t d = 0; d < kDifficulties.size(); ++d) {
            for (int seed = options.firstSeed; seed <= options.lastSeed; ++seed) {
                orders.push_back(
                    orderFor(options.levels[l], kDifficulties[d], seed, options.maxSeconds));
                slots.push_back({l, d});
            }
        }
    }
    if (options.levels.front().variant == WhichGame::Dunmarch)
        std::cout << "unit unlocks: each level starts with the points of a player who won every "
                     "earlier campaign level (dmkA n: n - 1, dmkB n: 21 + n - 1), which the bot "
                     "spends through the unit buttons\n";
    std::vector<std::array<Cell, 2>> cells(options.levels.size());
    std::size_t done = 0;
    playMatches(orders, options.jobs, [&](std::size_t i, const MatchEnd& end) {
        Cell& cell = cells[slots[i].level][slots[i].difficulty];
        cell.tally.add(end);
        if (end) cell.any = end;
        std::cerr << "\r" << ++done << " of " << orders.size() << " matches played" << std::flush;
        if (end && end->winner != 0) return;
        // The seeds to replay: a crash, or a match that never ends, is what needs looking into.
        std::cerr << "\n"
                  << options.levels[slots[i].level].id() << " at difficulty "
                  << kDifficulties[slots[i].difficulty] << ", seed " << orders[i].seed
                  << (end ? ": undecided when the time ran out\n"
                          : ": the match did not finish cleanly\n");
    });
    std::cerr << "\n";

    printTable(options, cells);
    const std::vector<std::string> reasons = missed(options, cells);
    return reportBar(std::cout, reasons,
                     "no crash or undecided match, the bot wins every level at difficulty "
                     "1 in 3 of 10 seeds, no level decided in under 90 s on median");
}
