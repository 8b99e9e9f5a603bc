#include "app/StateDump.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "app/UiDump.h"
#include "engine/Audio.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Vector.h"
#include "engine/VectorLine.h"
#include "game/GameScript.h"

using nlohmann::ordered_json;

double tidy(float value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    *end = '\0';
    return std::strtod(text, nullptr);
}

namespace {

ordered_json vectorJson(Vector3 v) {
    return ordered_json::array({tidy(v.x), tidy(v.y), tidy(v.z)});
}

class JsonFields final : public FieldVisitor {
  public:
    explicit JsonFields(ordered_json& out) : mOut(out) {}
    using FieldVisitor::field;

    void field(std::string_view name, bool value) override { set(name, value); }
    void field(std::string_view name, int value) override { set(name, value); }
    void field(std::string_view name, float value) override { set(name, tidy(value)); }
    void field(std::string_view name, std::string_view value) override {
        set(name, std::string(value));
    }
    void field(std::string_view name, Vector2 value) override {
        set(name, ordered_json::array({tidy(value.x), tidy(value.y)}));
    }
    void field(std::string_view name, Vector3 value) override { set(name, vectorJson(value)); }
    void field(std::string_view name, std::span<const int> values) override {
        set(name, ordered_json(std::vector<int>(values.begin(), values.end())));
    }
    void field(std::string_view name, std::span<const float> values) override {
        ordered_json list = ordered_json::array();
        for (float v : values)
            list.push_back(tidy(v));
        set(name, std::move(list));
    }
    void enumField(std::string_view name, std::string_view valueName) override {
        set(name, std::string(valueName));
    }
    void objectField(std::string_view name, const GameObject* object) override {
        if (!object) {
            set(name, nullptr);
            return;
        }
        set(name, ordered_json{{"name", object->name()}, {"active", object->activeInHierarchy()}});
    }

  private:
    void set(std::string_view name, ordered_json value) {
        mOut[std::string(name)] = std::move(value);
    }
    ordered_json& mOut;
};

ordered_json prefsJson() {
    ordered_json prefs = ordered_json::object();
    for (const auto& [key, value] : PlayerPrefs::all()) {
        std::visit(
            [&](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) {
                    prefs[key] = tidy(v);
                } else {
                    prefs[key] = v;
                }
            },
            value);
    }
    return prefs;
}

ordered_json gameJson() {
    GameScript* game = GameScript::s_Game.get();
    if (!game) return nullptr;
    ordered_json out = ordered_json::object();
    JsonFields fields(out);
    game->describe(fields);
    return out;
}

ordered_json objectJson(const GameObject* object) {
    if (!object) return nullptr;
    const Transform& t = object->transform();
    ordered_json out{{"active", object->activeInHierarchy()},
                     {"position", vectorJson(t.position())},
                     {"rotation", vectorJson(t.eulerAngles())},
                     {"scale", vectorJson(t.lossyScale())}};
    JsonFields fields(out);
    for (const auto& component : object->components())
        component->describe(fields);
    return out;
}

// Screen points are pixels on the screen's plane, so they show as [x, y].
ordered_json linePointsJson(const VectorLine& line) {
    ordered_json points = ordered_json::array();
    for (Vector3 p : line.points) {
        if (line.space() == LineSpace::screen) {
            points.push_back(ordered_json::array({tidy(p.x), tidy(p.y)}));
        } else {
            points.push_back(vectorJson(p));
        }
    }
    return points;
}

ordered_json linesJson() {
    ordered_json lines = ordered_json::array();
    for (const VectorLine* line : VectorLine::visibleLines()) {
        const Color& c = line->color;
        lines.push_back(
            {{"name", line->name()},
             {"space", lineSpaceName(line->space())},
             {"points", linePointsJson(*line)},
             {"color", ordered_json::array({tidy(c.r), tidy(c.g), tidy(c.b), tidy(c.a)})},
             {"width", tidy(line->width)}});
    }
    return lines;
}

// Only the null device keeps a record; a real output shows none.
const NullAudioDevice* audioRecord() {
    return dynamic_cast<const NullAudioDevice*>(Audio::device());
}

ordered_json audioJson(std::uint64_t after) {
    ordered_json starts = ordered_json::array();
    const NullAudioDevice* record = audioRecord();
    if (!record) return starts;
    for (const AudioStart& start : record->startsSince(after)) {
        starts.push_back({{"clip", start.clip},
                          {"volume", tidy(start.volume)},
                          {"position", vectorJson(start.position)}});
    }
    return starts;
}

ordered_json logJson(std::uint64_t after) {
    ordered_json lines = ordered_json::array();
    for (const auto& entry : Debug::entriesSince(after)) {
        lines.push_back({{"level", logLevelName(entry.level)}, {"text", entry.text}});
    }
    return lines;
}

}  // namespace

void StateDump::watch(std::string name) {
    if (std::find(mWatched.begin(), mWatched.end(), name) == mWatched.end()) {
        mWatched.push_back(std::move(name));
    }
}

ordered_json StateDump::build(bool consume) {
    ordered_json dump;
    dump["frame"] = Time::frameCount();
    dump["time"] = tidy(Time::time());
    dump["realtime"] = tidy(Time::realtimeSinceStartup());
    dump["timeScale"] = tidy(Time::timeScale());
    dump["scene"] = SceneManager::activeSceneName();
    dump["whichGame"] = std::string(toString(GameScript::whichGame));
    dump["game"] = gameJson();
    dump["prefs"] = prefsJson();
    ordered_json objects = ordered_json::object();
    for (const auto& name : mWatched)
        objects[name] = objectJson(GameObject::FindIncludingInactive(name));
    dump["objects"] = std::move(objects);
    dump["ui"] = uiJson();
    dump["audio"] = audioJson(mAudioSeen);
    dump["lines"] = linesJson();
    dump["log"] = logJson(mLogSeen);
    if (!consume) return dump;
    mLogSeen = Debug::lastSequence();
    if (const NullAudioDevice* record = audioRecord()) mAudioSeen = record->lastSequence();
    return dump;
}
