/*
 * Plays a script's commands against the game, one after another. run passes each command to
 * execute, which finds its row in the command table and calls the handler. Handlers for time and
 * input end up in runFrames, where the game advances, while the others change or inspect the game
 * between frames. Handlers share the stop flag, the optional bot, the dump builder and the record
 * of a failed expect. A script error ends the run at once, but a failed expect only changes the
 * final status.
 */
#include "app/ScenarioRunner.h"

#include <cmath>
#include <exception>
#include <fstream>
#include <limits>
#include <string>

#include "app/DumpPath.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Prefab.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/UIAnchor.h"
#include "engine/UIControl.h"
#include "engine/Vector.h"
#include "engine/World.h"

namespace {

// Used when a script leaves out the optional fifth argument.
constexpr int kDefaultDragSteps = 10;
constexpr int kDefaultTwoFingerFrames = 5;

// Reads x at the given index and y at the one after it.
Vector2 pointArg(const ScriptCommand& command, std::size_t first) {
    return Vector2(floatArg(command, first), floatArg(command, first + 1));
}

}  // namespace

// The two streams are kept by reference and must outlive the runner.
ScenarioRunner::ScenarioRunner(std::string fileName, double frameSeconds, std::ostream& out,
                               std::ostream& err)
    : mFileName(std::move(fileName)), mFrameSeconds(frameSeconds), mOut(out), mErr(err) {}

int ScenarioRunner::run(const std::vector<ScriptCommand>& commands) {
    for (const auto& command : commands) {
        // Tested before each command, so after quit, or after the game asked to quit during a
        // frame, the rest of the script is skipped and the run still ends with the status of its
        // expects.
        if (mStopped) break;
        try {
            execute(command);
        } catch (const ScriptError& error) {
            // Printed as it stands, whereas other exceptions get the file, line and command name
            // put in front below.
            mErr << error.what() << '\n';
            return kScriptError;
        } catch (const std::exception& error) {
            mErr << mFileName << ':' << command.line << ": " << command.name
                 << ": the game threw: " << error.what() << '\n';
            return kScriptError;
        }
    }
    mOut.flush();
    return mExpectFailed ? kExpectFailed : kPassed;
}

// Does not return, and callers rely on that: they go on to use the pointer or value they have just
// tested.
void ScenarioRunner::fail(const ScriptCommand& command, const std::string& message) const {
    throw ScriptError(mFileName, command.line, command.name + ": " + message);
}

void ScenarioRunner::execute(const ScriptCommand& command) {
    const HarnessCommand* row = findHarnessCommand(command);
    if (!row) fail(command, "unknown command");
    (this->*row->handler)(command);
}

void ScenarioRunner::frames(const ScriptCommand& command) {
    runFrames(intArg(command, 0));
}

// Rounds up to whole frames: at 1/60 s, 0.51 s is 30.6 frames and runs 31. The length of a frame
// is the fixed mFrameSeconds, so timescale does not change the count.
void ScenarioRunner::seconds(const ScriptCommand& command) {
    // The small allowance keeps 0.5 s at 1/60 s from becoming 31 frames by rounding.
    const double count = std::ceil(doubleArg(command, 0) / mFrameSeconds - 1e-9);
    // No more than `frames` takes, which also keeps the count a number a long can hold.
    constexpr int kMostFrames = std::numeric_limits<int>::max();
    if (count > kMostFrames) {
        fail(command, "\"" + command.args[0] + "\" seconds are more than " +
                          std::to_string(kMostFrames) + " frames of " +
                          std::to_string(mFrameSeconds) + " s");
    }
    runFrames(static_cast<long>(count));
}

void ScenarioRunner::timescale(const ScriptCommand& command) {
    Time::setTimeScale(floatArg(command, 0));
}

void ScenarioRunner::watch(const ScriptCommand& command) {
    mDump.watch(command.args.at(0));
}

// While a bot is set, runFrames calls it ahead of each frame, including the frames that tap, drag
// and the other input commands run.
void ScenarioRunner::autoplay(const ScriptCommand& command) {
    // A fresh bot each time, so it takes up a new level without stale plans.
    if (command.args.at(0) == "on")
        mBot.emplace();
    else
        mBot.reset();
}

void ScenarioRunner::quit(const ScriptCommand&) {
    mStopped = true;
}

// The flag is tested before each frame, so a quit request lets the current frame finish and then
// ends this loop as well as the script. A count of zero or less runs nothing.
void ScenarioRunner::runFrames(long count) {
    for (long i = 0; i < count && !mStopped; ++i) {
        if (mBot) mBot->beforeFrame();
        Application::runFrame(mFrameSeconds);
        if (Application::quitRequested()) mStopped = true;
    }
}

// The events are queued before the frame runs, so those passed together arrive in the same frame.
// Gestures are built from several calls, one for each state the game should see.
void ScenarioRunner::frameWith(std::initializer_list<InputEvent> events) {
    for (const InputEvent& event : events)
        Input::queueEvent(event);
    runFrames(1);
}

// Press and release go into separate frames, so a tap takes two and the game gets a frame with the
// button or finger down.
void ScenarioRunner::tap(const ScriptCommand& command) {
    const Vector2 at = pointArg(command, 0);
    if (command.args.size() > 2) {
        frameWith({InputEvent::touchBegan(0, at)});
        return frameWith({InputEvent::touchEnded(0, at)});
    }
    frameWith({InputEvent::mouseDown(0, at)});
    frameWith({InputEvent::mouseUp(0, at)});
}

void ScenarioRunner::drag(const ScriptCommand& command) {
    dragWith(command, 0);
}

void ScenarioRunner::rdrag(const ScriptCommand& command) {
    dragWith(command, 1);
}

// Takes steps + 2 frames: the press, one for each move, and the release, so 12 with the default of
// 10. Dragging from x 100 to 200 in 10 steps puts the third move at 130.
void ScenarioRunner::dragWith(const ScriptCommand& command, int button) {
    const Vector2 from = pointArg(command, 0);
    const Vector2 to = pointArg(command, 2);
    const int steps = intArgOr(command, 4, kDefaultDragSteps);
    frameWith({InputEvent::mouseDown(button, from)});
    for (int step = 1; step <= steps; ++step) {
        const float t = static_cast<float>(step) / static_cast<float>(steps);
        // The last move uses the end point itself, as the interpolated one could miss it by a
        // rounding error and differ from the release.
        frameWith({InputEvent::mouseMove(step == steps ? to : from + (to - from) * t)});
    }
    frameWith({InputEvent::mouseUp(button, to)});
}

void ScenarioRunner::twoFinger(const ScriptCommand& command) {
    const Vector2 first = pointArg(command, 0);
    const Vector2 second = pointArg(command, 2);
    const int frames = intArgOr(command, 4, kDefaultTwoFingerFrames);
    frameWith({InputEvent::touchBegan(0, first), InputEvent::touchBegan(1, second)});
    // The frame of the touch already counts as one. With 5, four more follow, so both fingers are
    // down for five frames and lift in a sixth; with 1, none are added.
    runFrames(frames - 1);
    frameWith({InputEvent::touchEnded(0, first), InputEvent::touchEnded(1, second)});
}

void ScenarioRunner::key(const ScriptCommand& command) {
    const KeyCode pressed = keyCodeFromName(command.args.at(0));
    if (pressed == KeyCode::None) fail(command, "unknown key \"" + command.args[0] + "\"");
    frameWith({InputEvent::keyDown(pressed)});
    frameWith({InputEvent::keyUp(pressed)});
}

void ScenarioRunner::wheel(const ScriptCommand& command) {
    // The script gives a scroll axis value, while the event carries wheel notches.
    const float notches = floatArg(command, 0) / Input::kScrollAxisPerNotch;
    frameWith({InputEvent::wheel(Vector2(0.0f, notches))});
}

void ScenarioRunner::click(const ScriptCommand& command) {
    const std::string& objectName = command.args.at(0);
    // Anchors place themselves each frame; one that has not had a frame yet places itself now.
    UIAnchor::applyAll();
    const UIControl* control = UIControl::findByName(objectName);
    if (!control) {
        fail(command, "no active object named \"" + objectName +
                          "\" with a button, check box or pop-up list");
    }
    // The rectangle is read after the anchors are applied, or it could be out of date. The point
    // is worked out before any frame runs, so the control is not touched again if the press makes
    // it go away.
    const Rect area = control->hitRect();
    if (area.width() <= 0.0f || area.height() <= 0.0f)
        fail(command, "\"" + objectName + "\" has no hit area on the screen");
    const Vector2 at = area.center();
    frameWith({InputEvent::mouseDown(0, at)});
    frameWith({InputEvent::mouseUp(0, at)});
}

// In the pref commands argument 0 is the kind, such as "int", so the key is at 1 and the value at
// 2. Each one saves straight after its change.
void ScenarioRunner::prefInt(const ScriptCommand& command) {
    PlayerPrefs::SetInt(command.args.at(1), intArg(command, 2));
    PlayerPrefs::Save();
}

void ScenarioRunner::prefFloat(const ScriptCommand& command) {
    PlayerPrefs::SetFloat(command.args.at(1), floatArg(command, 2));
    PlayerPrefs::Save();
}

void ScenarioRunner::prefString(const ScriptCommand& command) {
    PlayerPrefs::SetString(command.args.at(1), command.args.at(2));
    PlayerPrefs::Save();
}

void ScenarioRunner::prefDelete(const ScriptCommand& command) {
    PlayerPrefs::DeleteKey(command.args.at(1));
    PlayerPrefs::Save();
}

void ScenarioRunner::prefClear(const ScriptCommand&) {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
}

void ScenarioRunner::scene(const ScriptCommand& command) {
    const std::string& sceneName = command.args.at(0);
    // Checked first so that a misspelled name is reported as a script error with its line.
    if (!SceneManager::hasScene(sceneName)) fail(command, "no scene named \"" + sceneName + "\"");
    SceneManager::loadSceneNow(sceneName);
}

void ScenarioRunner::send(const ScriptCommand& command) {
    const std::string& objectName = command.args.at(0);
    GameObject* target = GameObject::Find(objectName);
    if (!target) fail(command, "no active object named \"" + objectName + "\"");
    // Stays a default Value when the script gives no third argument. Otherwise the visit wraps
    // whichever type messageArg chose for the text.
    Value argument;
    if (command.args.size() > 2) {
        std::visit([&](const auto& value) { argument = Value(value); }, messageArg(command, 2));
    }
    SendMessage(*target, command.args.at(1), argument, SendMessageOptions::RequireReceiver);
}

// The arguments are a template, x, y, z and then optionally a team and a level. Without a team the
// object is only created, with no messages sent. Team 2 is turned by 180 degrees; others keep the
// identity rotation.
void ScenarioRunner::spawn(const ScriptCommand& command) {
    const std::string& templateName = command.args.at(0);
    const Prefab* prefab = PrefabLibrary::find(templateName);
    if (!prefab) fail(command, "no template named \"" + templateName + "\"");
    const Vector3 position(floatArg(command, 1), floatArg(command, 2), floatArg(command, 3));
    const bool hasTeam = command.args.size() > 4;
    const int team = hasTeam ? intArg(command, 4) : 0;
    const Quaternion facing = team == 2 ? euler(0.0f, 180.0f, 0.0f) : kIdentityRotation;
    GameObject& unit = Instantiate(*prefab, position, facing);
    if (!hasTeam) return;
    // The order of a launch: team first, then the start message, then the level.
    Ref<GameObject> spawned(unit);
    spawned->BroadcastMessage("setTeam", team);
    // The reference is tested again before each further message, since handling the previous one
    // may have destroyed the unit.
    if (spawned) spawned->SendMessage("preStart");
    if (spawned && command.args.size() > 5)
        spawned->BroadcastMessage("setLevel", intArg(command, 5));
}

void ScenarioRunner::dump(const ScriptCommand& command) {
    // A stored setting or a label may hold bytes that are not UTF-8; they show as U+FFFD, so the
    // document stays valid and the run goes on.
    const std::string text =
        mDump.build(true).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) +
        "\n";
    if (command.args.empty()) {
        mOut << text;
        return;
    }
    std::ofstream file(command.args[0]);
    // One test covers both failures: if the file could not be opened, the stream is already in a
    // failed state and the write does nothing.
    if (!(file << text)) fail(command, "cannot write \"" + command.args[0] + "\"");
}

// Builds a fresh document for each check, so it compares the state after the frames run so far. A
// failure is reported and remembered but does not throw, so later commands still run and one run
// can report several failures.
void ScenarioRunner::expect(const ScriptCommand& command) {
    const auto& args = command.args;
    const ExpectResult result =
        evaluateExpect(mDump.build(false), args.at(0), args.at(1), args.at(2));
    if (result.passed) return;
    mErr << "expect failed: " << command.line << ": " << args[0] << " = " << result.actual
         << ", wanted " << args[1] << ' ' << args[2] << '\n';
    mExpectFailed = true;
}
