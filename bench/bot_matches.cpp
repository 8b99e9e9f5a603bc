// Plays many headless matches of the player bot against the computer, one per seed, and reports
// how they end: wins per side, matches still undecided when the time ran out, and the median
// length of the decided ones. Each match runs in a child process of its own, since the game
// keeps one world per process, so the machine's cores share the work.
//
//   bench_bot_matches [saltreign|dunmarch|zephra] [FIRST_SEED LAST_SEED] [JOBS] [MAX_MINUTES]
//   (defaults: dunmarch, seeds 1 to 200, one job per core, 60 minutes of play)
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/BotMatch.h"
#include "content/Content.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/AudioDevice.h"
#include "engine/Debug.h"
#include "engine/Graphics.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "game/GameScript.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

struct Run {
    pid_t pid;
    int seed;
    int output;  // the read end of the child's pipe
};

// In the child: one match on a fresh settings store, its result written as one line.
[[noreturn]] void playOne(WhichGame variant, int seed, float maxSeconds, int output) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("bot-match-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    PlayerPrefs::open(dir);
    Random::setSeed(seed);
    const MatchResult r = playBotMatch(windowedStartScene(variant), maxSeconds, kFrameSeconds);
    std::ostringstream line;
    line << r.winner << ' ' << r.seconds << ' ' << r.launched[0] << ' ' << r.launched[1] << ' '
         << r.captured[0] << ' ' << r.captured[1] << '\n';
    const std::string text = line.str();
    const bool written =
        ::write(output, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    std::filesystem::remove_all(dir);
    ::_exit(written ? 0 : 1);
}

Run start(WhichGame variant, int seed, float maxSeconds) {
    int ends[2];
    if (::pipe(ends) != 0) {
        std::perror("pipe");
        std::exit(2);
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ends[0]);
        playOne(variant, seed, maxSeconds, ends[1]);
    }
    ::close(ends[1]);
    return {pid, seed, ends[0]};
}

// Waits for the run; false when the match crashed or threw its way out.
bool finish(const Run& run, MatchResult& result) {
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = ::read(run.output, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(run.output);
    int status = 0;
    ::waitpid(run.pid, &status, 0);
    std::istringstream in(text);
    in >> result.winner >> result.seconds >> result.launched[0] >> result.launched[1] >>
        result.captured[0] >> result.captured[1];
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && !in.fail();
}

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
    const int jobs = argc > 4 ? std::atoi(argv[4])
                              : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const float maxSeconds = 60.0f * (argc > 5 ? std::strtof(argv[5], nullptr) : 60.0f);

    const WhichGame variant = variantNamed(name);
    GameScript::whichGame = variant;
    Application::setHeadless(true);
    Audio::installDevice(std::make_unique<NullAudioDevice>());
    Graphics::setRenderer(std::make_unique<NullRenderer>());
    Screen::setSize(1280, 720);
    Debug::setEcho(false);
    registerContent(variant);

    std::vector<Run> running;
    std::map<int, MatchResult> results;
    int crashed = 0;
    auto collect = [&] {
        const Run run = running.front();
        running.erase(running.begin());
        MatchResult result;
        if (!finish(run, result)) {
            ++crashed;
            std::cout << "seed " << run.seed << ": the match did not finish cleanly\n";
            return;
        }
        results[run.seed] = result;
        std::cout << "seed " << run.seed << ": winner " << result.winner << " after "
                  << result.seconds << " s\n"
                  << std::flush;
    };
    for (int seed = first; seed <= last; ++seed) {
        if (static_cast<int>(running.size()) >= jobs) collect();
        running.push_back(start(variant, seed, maxSeconds));
    }
    while (!running.empty())
        collect();

    std::array<int, 3> wins{};
    std::vector<float> lengths;
    for (const auto& [seed, result] : results) {
        ++wins[static_cast<std::size_t>(std::clamp(result.winner, 0, 2))];
        if (result.winner != 0) lengths.push_back(result.seconds);
    }
    std::sort(lengths.begin(), lengths.end());
    const float median = lengths.empty() ? 0.0f : lengths[lengths.size() / 2];
    std::cout << name << ", seeds " << first << " to " << last << ": bot " << wins[1]
              << ", computer " << wins[2] << ", undecided after " << maxSeconds / 60.0f << " min "
              << wins[0] << ", crashed " << crashed << "; median decided match " << median
              << " s\n";
    return crashed == 0 ? 0 : 1;
}
