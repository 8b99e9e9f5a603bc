// Runs a scenario script against the headless game: settings, scenes, frames, messages,
// templates, dumps and checks. See the script reader for the commands it accepts.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/ScriptReader.h"
#include "app/StateDump.h"

class ScenarioRunner {
  public:
    // Exit statuses of a run.
    static constexpr int kPassed = 0;
    static constexpr int kExpectFailed = 1;
    static constexpr int kScriptError = 2;

    ScenarioRunner(std::string fileName, double frameSeconds, std::ostream& out, std::ostream& err);

    // Runs the commands in order until the end, `quit`, the game quitting or a script error.
    int run(const std::vector<ScriptCommand>& commands);

  private:
    void execute(const ScriptCommand& command);
    void runFrames(long count);
    void pref(const ScriptCommand& command);
    void scene(const ScriptCommand& command);
    void send(const ScriptCommand& command);
    void spawn(const ScriptCommand& command);
    void dump(const ScriptCommand& command);
    void expect(const ScriptCommand& command);
    [[noreturn]] void fail(const ScriptCommand& command, const std::string& message) const;

    std::string mFileName;
    double mFrameSeconds;
    std::ostream& mOut;
    std::ostream& mErr;
    StateDump mDump;
    bool mStopped = false;
    bool mExpectFailed = false;
};
