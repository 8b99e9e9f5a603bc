#include "app/ScenarioRunner.h"

#include <cmath>
#include <exception>
#include <fstream>

#include "app/DumpPath.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Prefab.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Vector.h"

namespace {

// Commands the reader knows whose facilities (input, UI, the player bot) are not built yet.
bool notAvailableYet(const std::string& name) {
    for (const char* pending :
         {"tap", "drag", "rdrag", "twofinger", "key", "wheel", "click", "autoplay"}) {
        if (name == pending) return true;
    }
    return false;
}

}  // namespace

ScenarioRunner::ScenarioRunner(std::string fileName, double frameSeconds, std::ostream& out,
                               std::ostream& err)
    : mFileName(std::move(fileName)), mFrameSeconds(frameSeconds), mOut(out), mErr(err) {}

int ScenarioRunner::run(const std::vector<ScriptCommand>& commands) {
    for (const auto& command : commands) {
        if (mStopped) break;
        try {
            execute(command);
        } catch (const ScriptError& error) {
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

void ScenarioRunner::fail(const ScriptCommand& command, const std::string& message) const {
    throw ScriptError(mFileName, command.line, command.name + ": " + message);
}

void ScenarioRunner::execute(const ScriptCommand& command) {
    const std::string& name = command.name;
    if (notAvailableYet(name)) fail(command, "not available yet");
    if (name == "pref") return pref(command);
    if (name == "scene") return scene(command);
    if (name == "frames") return runFrames(intArg(command, 0));
    if (name == "seconds") {
        // The small allowance keeps 0.5 s at 1/60 s from becoming 31 frames by rounding.
        return runFrames(
            static_cast<long>(std::ceil(doubleArg(command, 0) / mFrameSeconds - 1e-9)));
    }
    if (name == "timescale") return Time::setTimeScale(floatArg(command, 0));
    if (name == "send") return send(command);
    if (name == "spawn") return spawn(command);
    if (name == "watch") return mDump.watch(command.args.at(0));
    if (name == "dump") return dump(command);
    if (name == "expect") return expect(command);
    if (name == "quit") {
        mStopped = true;
        return;
    }
    fail(command, "unknown command");
}

void ScenarioRunner::runFrames(long count) {
    for (long i = 0; i < count && !mStopped; ++i) {
        Application::runFrame(mFrameSeconds);
        if (Application::quitRequested()) mStopped = true;
    }
}

void ScenarioRunner::pref(const ScriptCommand& command) {
    const std::string& kind = command.args.at(0);
    if (kind == "clear") {
        PlayerPrefs::DeleteAll();
    } else if (kind == "delete") {
        PlayerPrefs::DeleteKey(command.args.at(1));
    } else if (kind == "int") {
        PlayerPrefs::SetInt(command.args.at(1), intArg(command, 2));
    } else if (kind == "float") {
        PlayerPrefs::SetFloat(command.args.at(1), floatArg(command, 2));
    } else {
        PlayerPrefs::SetString(command.args.at(1), command.args.at(2));
    }
    PlayerPrefs::Save();
}

void ScenarioRunner::scene(const ScriptCommand& command) {
    const std::string& sceneName = command.args.at(0);
    if (!SceneManager::hasScene(sceneName)) fail(command, "no scene named \"" + sceneName + "\"");
    SceneManager::loadSceneNow(sceneName);
}

void ScenarioRunner::send(const ScriptCommand& command) {
    const std::string& objectName = command.args.at(0);
    GameObject* target = GameObject::Find(objectName);
    if (!target) fail(command, "no active object named \"" + objectName + "\"");
    Value argument;
    if (command.args.size() > 2) {
        std::visit([&](const auto& value) { argument = Value(value); }, messageArg(command, 2));
    }
    SendMessage(*target, command.args.at(1), argument, SendMessageOptions::RequireReceiver);
}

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
    if (spawned) spawned->SendMessage("preStart");
    if (spawned && command.args.size() > 5)
        spawned->BroadcastMessage("setLevel", intArg(command, 5));
}

void ScenarioRunner::dump(const ScriptCommand& command) {
    const std::string text = mDump.build(true).dump(2) + "\n";
    if (command.args.empty()) {
        mOut << text;
        return;
    }
    std::ofstream file(command.args[0]);
    if (!(file << text)) fail(command, "cannot write \"" + command.args[0] + "\"");
}

void ScenarioRunner::expect(const ScriptCommand& command) {
    const auto& args = command.args;
    const ExpectResult result =
        evaluateExpect(mDump.build(false), args.at(0), args.at(1), args.at(2));
    if (result.passed) return;
    mErr << "expect failed: " << command.line << ": " << args[0] << " = " << result.actual
         << ", wanted " << args[1] << ' ' << args[2] << '\n';
    mExpectFailed = true;
}
