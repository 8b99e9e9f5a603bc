// Headless matches of the player bot against the computer, each in a child process of its own on
// a fresh settings store, since the game keeps one world per process; the machine's cores share
// the work. Shared by the benchmark programs that play many whole matches.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/BotMatch.h"
#include "game/GameTypes.h"

// One frame of a headless match, as the harness runs it.
constexpr double kMatchFrameSeconds = 1.0 / 60.0;

// Readies this process for headless matches of `variant`: no window, no sound, no log echo, the
// harness's screen, the variant's templates and scenes. Call once, before any match starts.
void setUpHeadlessMatches(WhichGame variant);

// What one match plays, in its child: called with the fresh settings store open and the shared
// generator seeded with `seed`.
struct MatchOrder {
    int seed = 1;
    std::function<MatchResult()> play;
};

// How a match ended; empty when it crashed or threw its way out.
using MatchEnd = std::optional<MatchResult>;

// Plays every order, `jobs` at a time, and returns their ends in the orders' order. `ended` hears
// of each, in this process, as it ends.
std::vector<MatchEnd> playMatches(const std::vector<MatchOrder>& orders, int jobs,
                                  const std::function<void(std::size_t, const MatchEnd&)>& ended);

// The wins of each side and the lengths of the decided matches among many.
struct MatchTally {
    std::array<int, 3> wins{};  // by winner: 0 undecided, 1 the bot, 2 the computer
    int crashed = 0;
    std::vector<float> decidedSeconds;

    void add(const MatchEnd& end);
    float medianDecided() const;  // seconds; 0 when no match was decided
};

// One job per core.
int coreCount();

// The options of every program here that plays many matches: --seeds FIRST-LAST, --jobs N,
// --minutes M.
struct MatchOptions {
    int firstSeed = 1;
    int lastSeed = 10;
    int jobs = coreCount();
    float maxSeconds = 60.0f * 60.0f;  // as long as the game's own bot match plays
};

// Reads the option at argv[i] into `options`, moving `i` onto its value; false when argv[i] is
// none of these options. A bad value goes to `usage`, which must not return.
bool readMatchOption(int argc, char** argv, int& i, MatchOptions& options,
                     const std::function<void(const std::string&)>& usage);

// A table of tallies, a group of columns per difficulty after `width` characters of the row's
// own: the two title lines, with `over` and `under` in the row's own part, then one row's cells
// for one difficulty.
void printTallyTitles(std::ostream& out, int width, const std::string& over,
                      const std::string& under, const std::vector<int>& difficulties);
void printTally(std::ostream& out, const MatchTally& tally);

// Prints "bar met: `met`" when there are no `reasons`, else each reason the bar was missed by;
// the exit status for it.
int reportBar(std::ostream& out, const std::vector<std::string>& reasons, const std::string& met);
