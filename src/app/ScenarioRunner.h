// Runs a scenario script against the headless game: settings, scenes, frames, input, messages,
// templates, dumps and checks. The command table lists the commands and their handlers.
//
// Input commands queue platform events exactly as the window layer does, so the game sees them
// through Input and Gestures like a player's, and run the frames they need (positions in pixels,
// origin bottom left):
//   tap X Y                   2 frames: mouse button 0 down at (X, Y); up there
//   tap X Y touch             2 frames: finger 0 lands at (X, Y); lifts there
//   drag X1 Y1 X2 Y2 [N]      N + 2 frames (N = 10): button 0 down at the start; N frames each
//                             moving 1/N of the way, the last onto the end; up at the end
//   rdrag X1 Y1 X2 Y2 [N]     the same with button 1
//   twofinger X1 Y1 X2 Y2 [N] N + 1 frames (N = 5): fingers 0 and 1 land together and stay N
//                             frames, the landing frame included; both lift in one more
//   key NAME                  2 frames: the key down; up
//   wheel D                   1 frame: the "Mouse ScrollWheel" axis reads D
//   click NAME                2 frames: button 0 down at the centre of the hit area of the first
//                             active object NAME with a UI control; up there
// With `autoplay on` the player bot queues its own input before every frame the script runs.
#pragma once

#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ai/PlayerBot.h"
#include "app/HarnessCommands.h"
#include "app/ScriptReader.h"
#include "app/StateDump.h"
#include "engine/Input.h"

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
    // The handlers of the command table, one per row.
    friend const std::vector<HarnessCommand>& harnessCommands();
    void prefInt(const ScriptCommand& command);
    void prefFloat(const ScriptCommand& command);
    void prefString(const ScriptCommand& command);
    void prefDelete(const ScriptCommand& command);
    void prefClear(const ScriptCommand& command);
    void scene(const ScriptCommand& command);
    void frames(const ScriptCommand& command);
    // A script error when the seconds are more frames than `frames` can run.
    void seconds(const ScriptCommand& command);
    void timescale(const ScriptCommand& command);
    void tap(const ScriptCommand& command);
    void drag(const ScriptCommand& command);
    void rdrag(const ScriptCommand& command);
    void twoFinger(const ScriptCommand& command);
    void key(const ScriptCommand& command);
    void wheel(const ScriptCommand& command);
    void click(const ScriptCommand& command);
    void send(const ScriptCommand& command);
    void spawn(const ScriptCommand& command);
    void watch(const ScriptCommand& command);
    void dump(const ScriptCommand& command);
    void expect(const ScriptCommand& command);
    void autoplay(const ScriptCommand& command);
    void quit(const ScriptCommand& command);

    void execute(const ScriptCommand& command);
    void runFrames(long count);
    void dragWith(const ScriptCommand& command, int button);
    // Queues the events, then runs one frame.
    void frameWith(std::initializer_list<InputEvent> events);
    [[noreturn]] void fail(const ScriptCommand& command, const std::string& message) const;

    std::string mFileName;
    double mFrameSeconds;
    std::ostream& mOut;
    std::ostream& mErr;
    StateDump mDump;
    bool mStopped = false;
    bool mExpectFailed = false;
    std::optional<PlayerBot> mBot;
};
