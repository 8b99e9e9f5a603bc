/*
 * Plays a list of matches in forked child processes, up to a given number at once, and brings
 * their results back to the parent through pipes. playMatches starts a run per order and calls
 * finishNext whenever the running list is full, then until it is empty. A child writes its result
 * as one text line, so resultLine and readResult have to agree on the fields and their order. The
 * rest serves programs built on this: process-wide set-up, which must come before playMatches
 * because children inherit it through fork, then option parsing, tallies and report printing.
 */
#include "MatchRuns.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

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

struct Run {
    pid_t pid;
    // Index into the caller's orders, needed because runs finish in a different order than they
    // start.
    std::size_t order;
    int output;  // the read end of the child's pipe
};

std::string resultLine(const MatchResult& r) {
    std::ostringstream line;
    line << r.winner << ' ' << r.seconds << ' ' << r.launched[0] << ' ' << r.launched[1] << ' '
         << r.captured[0] << ' ' << r.captured[1] << ' ' << r.zMax << ' ' << r.xRange << '\n';
    return line.str();
}

// Empty or truncated text fails the extraction and counts as a match without a result.
MatchEnd readResult(const std::string& text) {
    MatchResult r;
    std::istringstream in(text);
    in >> r.winner >> r.seconds >> r.launched[0] >> r.launched[1] >> r.captured[0] >>
        r.captured[1] >> r.zMax >> r.xRange;
    if (in.fail()) return std::nullopt;
    return r;
}

// In the child: one match on a fresh settings store, its result written as one line.
[[noreturn]] void playOne(const MatchOrder& order, int output) {
    // The process id keeps children that run at the same time out of one another's settings.
    const auto dir =
        std::filesystem::temp_directory_path() / ("bot-match-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    PlayerPrefs::open(dir);
    Random::setSeed(order.seed);
    const std::string text = resultLine(order.play());
    // A short write gives exit status 1, which finishNext reports as a match without a result.
    const bool written =
        ::write(output, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // Removed by hand before _exit, which runs no destructors or exit handlers and leaves output
    // buffers copied from the parent unflushed, so nothing prints twice.
    std::filesystem::remove_all(dir);
    ::_exit(written ? 0 : 1);
}

// Fork copies the whole process, so the child can call the order's closure directly. The parent
// closes its copy of the write end; otherwise readAll would never see end of file.
Run start(const std::vector<MatchOrder>& orders, std::size_t index) {
    int ends[2];
    if (::pipe(ends) != 0) {
        std::perror("pipe");
        std::exit(2);
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        std::perror("fork");
        std::exit(2);
    }
    // playOne never returns, so the child cannot fall through into the parent's code below.
    if (pid == 0) {
        ::close(ends[0]);
        playOne(orders[index], ends[1]);
    }
    ::close(ends[1]);
    return {pid, index, ends[0]};
}

// Takes over the descriptor: reads until end of file or an error, then closes it.
std::string readAll(int input) {
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = ::read(input, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(input);
    return text;
}

// Waits for whichever run ends first. The child's one line fits the pipe's buffer, so it never
// waits on a reader and its pipe is read once it has gone.
std::pair<std::size_t, MatchEnd> finishNext(std::vector<Run>& running) {
    int status = 0;
    const pid_t pid = ::waitpid(-1, &status, 0);
    const auto run = std::find_if(running.begin(), running.end(),
                                  [&](const Run& candidate) { return candidate.pid == pid; });
    // Also catches a failed waitpid, since no run has the pid -1.
    if (run == running.end()) {
        std::perror("waitpid");
        std::exit(2);
    }
    // Copied out first, because the erase below invalidates `run`.
    const std::size_t order = run->order;
    // Read even when the child failed, so that the descriptor is closed either way.
    const std::string text = readAll(run->output);
    running.erase(run);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {order, std::nullopt};
    return {order, readResult(text)};
}

}  // namespace

void setUpHeadlessMatches(WhichGame variant) {
    GameScript::whichGame = variant;
    Application::setHeadless(true);
    Audio::installDevice(std::make_unique<NullAudioDevice>());
    Graphics::setRenderer(std::make_unique<NullRenderer>());
    Screen::setSize(1280, 720);
    Debug::setEcho(false);
    registerContent(variant);
}

std::vector<MatchEnd> playMatches(const std::vector<MatchOrder>& orders, int jobs,
                                  const std::function<void(std::size_t, const MatchEnd&)>& ended) {
    std::vector<MatchEnd> ends(orders.size());
    std::vector<Run> running;
    const auto collect = [&] {
        auto [order, end] = finishNext(running);
        ended(order, end);
        // Moved only after `ended` has seen it; the slot is the order's own, whatever the
        // finishing sequence.
        ends[order] = std::move(end);
    };
    for (std::size_t i = 0; i < orders.size(); ++i) {
        // At least one job, since with 0 the first pass would wait for a child when none is
        // running.
        if (static_cast<int>(running.size()) >= std::max(1, jobs)) collect();
        running.push_back(start(orders, i));
    }
    while (!running.empty())
        collect();
    return ends;
}

void MatchTally::add(const MatchEnd& end) {
    if (!end) {
        ++crashed;
        return;
    }
    // Clamped so that an unexpected winner value cannot index outside the three counters.
    ++wins[static_cast<std::size_t>(std::clamp(end->winner, 0, 2))];
    if (end->winner != 0) decidedSeconds.push_back(end->seconds);
}

float MatchTally::medianDecided() const {
    if (decidedSeconds.empty()) return 0.0f;
    std::vector<float> sorted = decidedSeconds;
    std::sort(sorted.begin(), sorted.end());
    // With an even count this is the upper of the two middle values: 100, 200, 300, 400 gives
    // index 2, so 300.
    return sorted[sorted.size() / 2];
}

int coreCount() {
    // hardware_concurrency may return 0 when the count is unknown.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

bool readMatchOption(int argc, char** argv, int& i, MatchOptions& options,
                     const std::function<void(const std::string&)>& usage) {
    const std::string arg = argv[i];
    if (arg != "--seeds" && arg != "--jobs" && arg != "--minutes") return false;
    if (i + 1 >= argc) usage(arg + " wants a value");
    const char* value = argv[++i];
    if (arg == "--seeds") {
        // Both numbers must be read, so "7" is refused, and so is a reversed range such as "5-3".
        if (std::sscanf(value, "%d-%d", &options.firstSeed, &options.lastSeed) != 2 ||
            options.firstSeed > options.lastSeed)
            usage("--seeds wants FIRST-LAST, got \"" + std::string(value) + "\"");
    } else if (arg == "--jobs") {
        options.jobs = std::atoi(value);
        // atoi gives 0 for text that is not a number, so that is refused here too.
        if (options.jobs < 1) usage("--jobs wants a count of at least 1");
    } else {
        options.maxSeconds = 60.0f * std::strtof(value, nullptr);
        // Written as a negation so that NaN, which strtof accepts as "nan", is refused as well.
        if (!(options.maxSeconds > 0.0f)) usage("--minutes wants a time above 0");
    }
    return true;
}

void printTallyTitles(std::ostream& out, int width, const std::string& over,
                      const std::string& under, const std::vector<int>& difficulties) {
    // The alignment persists on a stream while setw lasts for one item, so left is set again here
    // after any printTally.
    out << std::left << std::setw(width) << over;
    for (int difficulty : difficulties)
        out << "| difficulty " << std::setw(18) << difficulty;
    out << "\n" << std::setw(width) << under;
    for (std::size_t d = 0; d < difficulties.size(); ++d)
        out << "|  bot  cpu  und crash  median  ";
    out << "\n";
}

void printTally(std::ostream& out, const MatchTally& tally) {
    out << std::right << "| " << std::setw(4) << tally.wins[1] << std::setw(5) << tally.wins[2]
        << std::setw(5) << tally.wins[0] << std::setw(6) << tally.crashed << std::setw(6)
        << static_cast<int>(tally.medianDecided() + 0.5f) << " s ";
}

int reportBar(std::ostream& out, const std::vector<std::string>& reasons, const std::string& met) {
    if (reasons.empty()) {
        out << "bar met: " << met << "\n";
        return 0;
    }
    out << "bar missed (" << reasons.size() << "):";
    for (const std::string& reason : reasons)
        out << "\n  " << reason;
    out << "\n";
    return 1;
}
