// Plays the generated worlds with the player bot against the computer. Map s of a world is its
// level s, which the generator seeds with the level number, so a seed always gives the same map;
// levels past a world's last still generate, and the even ones start with their structures
// owned by the two sides. A table per world gives, by the field the maps came out with and for
// each difficulty, the wins of each side, the matches undecided when the time ran out or that
// crashed, and the median length of the decided ones. The exit status is 1 when any match crashed
// or stayed undecided, 2 on bad arguments or a world whose scene this build does not have.
//
//   bench_random_worlds [WORLD ...] [--seeds FIRST-LAST] [--jobs N] [--minutes M]
//   WORLD: dmkrandA, dmkrandB (Dunmarch), rand (Saltreign) (default: all three)
//   (defaults: seeds 1-50, one job per core, 60 minutes of play a match)
//
// A process sets up the headless game for one variant only, so the worlds of each variant are
// played in a child process of their own, one variant after the other.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "MatchRuns.h"
#include "app/BotMatch.h"
#include "content/BattleScenes.h"
#include "engine/SceneManager.h"
#include "game/SettingKeys.h"

namespace {

struct World {
    const char* prefix;
    WhichGame variant;
    const char* scene;
};
const std::array<World, 3> kWorlds{{{"dmkrandA", WhichGame::Dunmarch, kDunmarchBattleScene},
                                    {"dmkrandB", WhichGame::Dunmarch, kDunmarchBattleScene},
                                    {"rand", WhichGame::Saltreign, "rand1"}}};
constexpr std::array<int, 2> kDifficulties{3, 1};

constexpr int kFailed = 1;
constexpr int kCannotRun = 2;

struct Options : MatchOptions {
    std::vector<const World*> worlds;
};

[[noreturn]] void usage(const std::string& problem) {
    std::cerr << "bench_random_worlds: " << problem << "\n"
              << "usage: bench_random_worlds [WORLD ...] [--seeds FIRST-LAST] [--jobs N] "
                 "[--minutes M]\n"
              << "  WORLD: dmkrandA, dmkrandB, rand (default: all three)\n";
    std::exit(kCannotRun);
}

const World* worldNamed(const std::string& name) {
    const auto world = std::find_if(kWorlds.begin(), kWorlds.end(),
                                    [&](const World& w) { return name == w.prefix; });
    return world == kWorlds.end() ? nullptr : &*world;
}

Options readOptions(int argc, char** argv) {
    Options options;
    options.lastSeed = 50;
    for (int i = 1; i < argc; ++i) {
        if (readMatchOption(argc, argv, i, options, usage)) continue;
        const World* world = worldNamed(argv[i]);
        if (!world) usage("unknown world or option \"" + std::string(argv[i]) + "\"");
        if (std::find(options.worlds.begin(), options.worlds.end(), world) == options.worlds.end())
            options.worlds.push_back(world);
    }
    if (options.worlds.empty())
        for (const World& world : kWorlds)
            options.worlds.push_back(&world);
    return options;
}

using Tallies = std::array<MatchTally, kDifficulties.size()>;

// The matches of one world, a tally per difficulty: all of them, and by the field (depth, half
// width) of those that told it, which a crashed match did not.
struct WorldTallies {
    Tallies all;
    std::map<std::pair<float, float>, Tallies> byField;
};

int mapsIn(const MatchTally& tally) {
    return tally.wins[0] + tally.wins[1] + tally.wins[2] + tally.crashed;
}

void printRow(const std::string& title, const Tallies& tallies) {
    std::cout << std::left << std::setw(10) << title << std::right << std::setw(5)
              << mapsIn(tallies[0]) << "  ";
    for (const MatchTally& tally : tallies)
        printTally(std::cout, tally);
    std::cout << "\n";
}

void printTable(const World& world, const WorldTallies& tallies) {
    std::cout << "\n";
    printTallyTitles(std::cout, 17, world.prefix, "field     maps",
                     {kDifficulties.begin(), kDifficulties.end()});
    for (const auto& [field, byField] : tallies.byField) {
        std::ostringstream title;
        title << field.first << " x " << field.second;
        printRow(title.str(), byField);
    }
    printRow("all", tallies.all);
}

bool failed(const WorldTallies& tallies) {
    return std::any_of(tallies.all.begin(), tallies.all.end(), [](const MatchTally& tally) {
        return tally.crashed > 0 || tally.wins[0] > 0;
    });
}

MatchOrder orderFor(const World& world, int difficulty, int seed, float maxSeconds) {
    return {seed, [&world, difficulty, seed, maxSeconds] {
                storeString(Setting::levelPrefix, world.prefix);
                storeInt(Setting::levelNum, seed);
                return playBotMatch(world.scene, maxSeconds, kMatchFrameSeconds, difficulty);
            }};
}

// Plays `asked` of `variant` and prints their tables; the exit status of the whole.
int playVariant(WhichGame variant, const std::vector<const World*>& asked, const Options& options) {
    setUpHeadlessMatches(variant);
    int status = 0;
    std::vector<const World*> worlds;
    for (const World* world : asked) {
        if (SceneManager::hasScene(world->scene)) {
            worlds.push_back(world);
            continue;
        }
        std::cerr << "bench_random_worlds: " << world->prefix << ": this build has no scene \""
                  << world->scene << "\" to play it in\n";
        status = kCannotRun;
    }
    struct Slot {
        std::size_t world, difficulty;
    };
    std::vector<MatchOrder> orders;
    std::vector<Slot> slots;
    for (std::size_t w = 0; w < worlds.size(); ++w) {
        for (std::size_t d = 0; d < kDifficulties.size(); ++d) {
            for (int seed = options.firstSeed; seed <= options.lastSeed; ++seed) {
                orders.push_back(orderFor(*worlds[w], kDifficulties[d], seed, options.maxSeconds));
                slots.push_back({w, d});
            }
        }
    }
    std::vector<WorldTallies> tallies(worlds.size());
    std::size_t done = 0;
    playMatches(orders, options.jobs, [&](std::size_t i, const MatchEnd& end) {
        const Slot slot = slots[i];
        tallies[slot.world].all[slot.difficulty].add(end);
        if (end) tallies[slot.world].byField[{end->zMax, end->xRange}][slot.difficulty].add(end);
        std::cerr << "\r" << ++done << " of " << orders.size() << " matches played" << std::flush;
        if (end && end->winner != 0) return;
        // The maps to replay: a crash, or a match that never ends, is what needs looking into.
        std::cerr << "\n"
                  << worlds[slot.world]->prefix << orders[i].seed << " at difficulty "
                  << kDifficulties[slot.difficulty]
                  << (end ? ": undecided when the time ran out\n"
                          : ": the match did not finish cleanly\n");
    });
    if (!orders.empty()) std::cerr << "\n";
    for (std::size_t w = 0; w < worlds.size(); ++w) {
        printTable(*worlds[w], tallies[w]);
        if (failed(tallies[w])) status = std::max(status, kFailed);
    }
    return status;
}

// Runs `playVariant` in a child and waits for it.
int playVariantApart(WhichGame variant, const std::vector<const World*>& worlds,
                     const Options& options) {
    std::cout.flush();
    const pid_t pid = ::fork();
    if (pid < 0) {
        std::perror("fork");
        return kCannotRun;
    }
    if (pid == 0) {
        const int status = playVariant(variant, worlds, options);
        std::cout.flush();
        ::_exit(status);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        std::cerr << "bench_random_worlds: the matches of " << worlds.front()->prefix
                  << " and the other worlds of its game did not finish cleanly\n";
        return kFailed;
    }
    return WEXITSTATUS(status);
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = readOptions(argc, argv);
    int status = 0;
    bool missed = false;
    for (WhichGame variant : {WhichGame::Dunmarch, WhichGame::Saltreign}) {
        std::vector<const World*> worlds;
        for (const World* world : options.worlds)
            if (world->variant == variant) worlds.push_back(world);
        if (worlds.empty()) continue;
        const int played = playVariantApart(variant, worlds, options);
        missed = missed || played == kFailed;
        status = std::max(status, played);
    }
    if (missed) std::cout << "\nbar missed: a match crashed or stayed undecided\n";
    if (status == 0) std::cout << "\nbar met: no match crashed or stayed undecided\n";
    return status;
}
