// Shared ground for the tests of every folder: a clean world for every test, a frame driver, and a
// component that writes each callback it gets into one log, so a test can assert the exact order
// in which the engine calls things.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "support/VectorAssertions.h"

inline constexpr double kFrameSeconds = 1.0 / 60.0;

// "<who>.<what>" entries in the order they happened, shared by every Recorder.
inline std::vector<std::string>& eventLog() {
    static std::vector<std::string> log;
    return log;
}
inline void recordEvent(std::string entry) {
    eventLog().push_back(std::move(entry));
}
inline void clearEvents() {
    eventLog().clear();
}

// The logged events whose part after the last '.' is one of `callbacks`, in order.
inline std::vector<std::string> eventsFor(std::initializer_list<std::string_view> callbacks) {
    std::vector<std::string> picked;
    for (const std::string& entry : eventLog()) {
        const std::string_view callback = std::string_view(entry).substr(entry.rfind('.') + 1);
        if (std::find(callbacks.begin(), callbacks.end(), callback) != callbacks.end()) {
            picked.push_back(entry);
        }
    }
    return picked;
}

// Logs every lifecycle callback, and the "ping" message, as "<label>.<Callback>". The label is
// the object's name unless one is given, to tell two recorders on one object apart.
class Recorder : public Component {
  public:
    Recorder() = default;
    explicit Recorder(std::string label) : mLabel(std::move(label)) {}

    static const MessageTable& messageTable() {
        static const MessageTable table =
            MessageTable(&Component::messageTable()).on<&Recorder::ping>("ping");
        return table;
    }
    const MessageTable& messages() const override { return messageTable(); }

    std::string label() const { return mLabel.empty() ? name() : mLabel; }
    void ping() { record("ping"); }

    void Awake() override { record("Awake"); }
    void OnEnable() override { record("OnEnable"); }
    void Start() override { record("Start"); }
    void FixedUpdate() override { record("FixedUpdate"); }
    void Update() override { record("Update"); }
    void LateUpdate() override { record("LateUpdate"); }
    void OnDisable() override { record("OnDisable"); }
    void OnDestroy() override { record("OnDestroy"); }

  protected:
    void record(std::string_view callback) const {
        recordEvent(label() + "." + std::string(callback));
    }

  private:
    std::string mLabel;
};

// A turn about +y; positive degrees take +z toward +x.
inline Quaternion yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), Vector3(0.0f, 1.0f, 0.0f));
}

// The texts of the `level` lines logged since `mark`, a Debug::lastSequence() taken earlier.
inline std::vector<std::string> loggedSince(std::uint64_t mark, LogLevel level) {
    std::vector<std::string> texts;
    for (const LogEntry& entry : Debug::entriesSince(mark))
        if (entry.level == level) texts.push_back(entry.text);
    return texts;
}

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::setEcho(false);
        resetEngine();
        Application::addHook(FramePhase::tweens, [this] { runMidFrame(); });
        mLogMark = Debug::lastSequence();
    }

    void TearDown() override {
        EXPECT_THAT(takeErrors(), ::testing::IsEmpty()) << "errors the test did not expect";
        resetEngine();
    }

    static void runFrames(int count) {
        for (int i = 0; i < count; ++i)
            Application::runFrame(kFrameSeconds);
    }

    // Runs one frame that calls `midFrame` after every Update and before any LateUpdate.
    void runFrameCalling(std::function<void()> midFrame) {
        mMidFrame = std::move(midFrame);
        runFrames(1);
    }

    // The errors logged since the last call or the test's start; taking them marks them expected.
    std::vector<std::string> takeErrors() {
        std::vector<std::string> errors = loggedSince(mLogMark, LogLevel::error);
        mLogMark = Debug::lastSequence();
        return errors;
    }

  private:
    static void resetEngine() {
        Application::reset();
        clearEvents();
    }

    void runMidFrame() {
        if (!mMidFrame) return;
        std::exchange(mMidFrame, nullptr)();
    }

    std::function<void()> mMidFrame;
    std::uint64_t mLogMark = 0;
};
