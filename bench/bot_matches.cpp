// Plays many headless matches of the player bot against the computer, one per seed, and reports
// how they end: wins per side, matches still undecided when the time ran out, and the median
// length of the decided ones.
//
//   bench_bot_matches [saltreign|dunmarch|zephra] [FIRST_SEED LAST_SEED] [JOBS] [MAX_MINUTES]
//   (defaults: dunmarch, seeds 1 to 200, one job per core, 60 minutes of play)
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "MatchRuns.h"
#include "app/BotMatch.h"
#include "app/StartLevel.h"
#include "content/BattleScenes.h"

namespace {

WhichGame variantNamed(const std::string& name) {
    if (name == "saltreign") return WhichGame::Saltreign;
    if (name == "zephra") return WhichGame::Zephra;
    return WhichGame::Dunmarch;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string name = argc > 1 ? argv[1] : "dunmarch";
    const int first = argc > 3 ? std::atoi(argv[2]) : 1;
    const int last = argc > 3 ? std::atoi(argv[3]) : 200;
    const int jobs = argc > 4 ? std::atoi(argv[4]) : coreCount();
    const float maxSeconds = 60.0f * (argc > 5 ? std::strtof(argv[5], nullptr) : 60.0f);

    const WhichGame variant = variantNamed(name);
    setUpHeadlessMatches(variant);

    std::vector<MatchOrder> orders;
    for (int seed = first; seed <= last; ++seed) {
        orders.push_back({seed, [variant, maxSeconds] {
                              // The level a first run of the game opens.
                              chooseStartLevel(variant, std::nullopt);
                              return playBotMatch(battleSceneName(variant), maxSeconds,
                                                  kMatchFrameSeconds);
                          }});
    }
    MatchTally tally;
    playMatches(orders, jobs, [&](std::size_t i, const MatchEnd& end) {
        tally.add(end);
        if (!end) {
            std::cout << "seed " << orders[i].seed << ": the match did not finish cleanly\n";
            return;
        }
        std::cout << "seed " << orders[i].seed << ": winner " << end->winner << " after "
                  << end->seconds << " s\n"
                  << std::flush;
    });

    std::cout << name << ", seeds " << first << " to " << last << ": bot " << tally.wins[1]
              << ", computer " << tally.wins[2] << ", undecided after " << maxSeconds / 60.0f
              << " min " << tally.wins[0] << ", crashed " << tally.crashed
              << "; median decided match " << tally.medianDecided() << " s\n";
    return tally.crashed == 0 ? 0 : 1;
}
