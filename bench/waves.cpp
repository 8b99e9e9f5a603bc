// Plays Zephra waves with the player bot, a wave per seed at each wave number, and prints a table
// per wave: the wins of each side, the waves undecided when the time ran out or that crashed, and
// the median length of the decided ones. The waves are fair when none crashes or stays
// undecided, the bot clears the first wave in all but at most one seed, and the last wave asked
// for is lost more often than the first; the exit status is 1 when they are not.
//
//   bench_waves [--waves FIRST-LAST] [--seeds FIRST-LAST] [--jobs N] [--minutes M]
//   (defaults: waves 1-10, seeds 1-5, one job per core, 15 minutes of play a wave)
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "MatchRuns.h"
#include "app/BotMatch.h"
#include "content/BattleScenes.h"
#include "engine/Random.h"
#include "game/SettingKeys.h"

namespace {

constexpr int kFirstSeeds = 5;
constexpr int kLastWave = 10;
constexpr float kWaveMinutes = 15.0f;  // a wave ends in a few minutes; this is far past it
constexpr int kFirstWaveLossesAllowed = 1;

struct Options : MatchOptions {
    int firstWave = 1;
    int lastWave = kLastWave;
};

[[noreturn]] void usage(const std::string& problem) {
    std::cerr << "bench_waves: " << problem << "\n"
              << "usage: bench_waves [--waves FIRST-LAST] [--seeds FIRST-LAST] [--jobs N] "
                 "[--minutes M]\n";
    std::exit(2);
}

Options readOptions(int argc, char** argv) {
    Options options;
    options.lastSeed = kFirstSeeds;
    options.maxSeconds = 60.0f * kWaveMinutes;
    for (int i = 1; i < argc; ++i) {
        if (readMatchOption(argc, argv, i, options, usage)) continue;
        if (std::string(argv[i]) != "--waves" || i + 1 >= argc)
            usage("unknown option \"" + std::string(argv[i]) + "\"");
        const char* value = argv[++i];
        if (std::sscanf(value, "%d-%d", &options.firstWave, &options.lastWave) != 2 ||
            options.firstWave < 1 || options.firstWave > options.lastWave)
            usage("--waves wants FIRST-LAST from 1, got \"" + std::string(value) + "\"");
    }
    return options;
}

void printTable(const Options& options, const std::vector<MatchTally>& tallies) {
    std::cout << std::left << std::setw(6) << "wave"
              << "|  bot  cpu  und crash  median\n";
    for (std::size_t w = 0; w < tallies.size(); ++w) {
        std::cout << std::left << std::setw(6) << options.firstWave + static_cast<int>(w);
        printTally(std::cout, tallies[w]);
        std::cout << "\n";
    }
}

std::vector<std::string> missed(const Options& options, const std::vector<MatchTally>& tallies) {
    std::vector<std::string> reasons;
    for (std::size_t w = 0; w < tallies.size(); ++w) {
        const MatchTally& t = tallies[w];
        const std::string wave = "wave " + std::to_string(options.firstWave + static_cast<int>(w));
        if (t.crashed > 0) reasons.push_back(wave + ": " + std::to_string(t.crashed) + " crashed");
        if (t.wins[0] > 0)
            reasons.push_back(wave + ": " + std::to_string(t.wins[0]) + " undecided");
    }
    const MatchTally& first = tallies.front();
    if (first.wins[2] + first.crashed > kFirstWaveLossesAllowed)
        reasons.push_back("the first wave was lost " + std::to_string(first.wins[2]) + " times");
    if (tallies.size() > 1 && tallies.back().wins[2] <= first.wins[2])
        reasons.push_back("the last wave was lost no more often than the first");
    return reasons;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = readOptions(argc, argv);
    setUpHeadlessMatches(WhichGame::Zephra);

    std::vector<MatchOrder> orders;
    std::vector<std::size_t> waveOf;
    for (int wave = options.firstWave; wave <= options.lastWave; ++wave) {
        for (int seed = options.firstSeed; seed <= options.lastSeed; ++seed) {
            orders.push_back({seed, [wave, seed, &options] {
                                  // The wave number a player reaches by clearing the ones before.
                                  storeInt(Setting::level, wave);
                                  // The town row reseeds from the clock, which reads the same in
                                  // every headless run: the seed takes over after it.
                                  return playBotMatch(kZephraBattleScene, options.maxSeconds,
                                                      kMatchFrameSeconds,
                                                      PlayerBot::kDefaultDifficulty,
                                                      [seed] { Random::setSeed(seed); });
                              }});
            waveOf.push_back(static_cast<std::size_t>(wave - options.firstWave));
        }
    }
    std::vector<MatchTally> tallies(
        static_cast<std::size_t>(options.lastWave - options.firstWave + 1));
    std::size_t done = 0;
    playMatches(orders, options.jobs, [&](std::size_t i, const MatchEnd& end) {
        tallies[waveOf[i]].add(end);
        std::cerr << "\r" << ++done << " of " << orders.size() << " waves played" << std::flush;
        if (end && end->winner != 0) return;
        std::cerr << "\nwave " << options.firstWave + static_cast<int>(waveOf[i]) << ", seed "
                  << orders[i].seed
                  << (end ? ": undecided when the time ran out\n"
                          : ": the wave did not finish cleanly\n");
    });
    std::cerr << "\n";

    printTable(options, tallies);
    const std::vector<std::string> reasons = missed(options, tallies);
    return reportBar(std::cout, reasons,
                     "every wave decided, the first cleared in all but at most one seed, "
                     "the last lost more often than the first");
}
