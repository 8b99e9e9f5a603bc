/*
 * Builds a JSON picture of the running game for scripts to print or test. StateDump::build gathers
 * one section per helper; game objects describe themselves through JsonFields, a visitor that
 * writes each field they name into a JSON object. Floats pass through tidy so that they read as
 * short decimals. Most sections show the present moment, but audio and log list what happened
 * since a remembered sequence number, which build moves forward only when asked to consume. Keys
 * appear in the order they are first set, because ordered_json keeps insertion order.
 */
#include "app/StateDump.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <optional>

#include "app/UiDump.h"
#include "engine/Audio.h"
#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/UILabel.h"
#include "engine/Vector.h"
#include "engine/VectorLine.h"
#include "engine/World.h"
#include "game/GameScript.h"
#include "units/GameShip.h"
#include "units/ShipController.h"

using nlohmann::ordered_json;

// Widening 0.1f directly would give 0.10000000149011612. to_chars writes the shortest text that
// reads back as the same float, "0.1", and parsing that as a double gives a value that prints as
// 0.1. The shortest form of a float is well under 32 characters, which leaves room for the
// terminator.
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

// An absent value becomes an explicit null, so the key or list position is still there.
ordered_json optionalJson(std::optional<int> value) {
    return value ? ordered_json(*value) : ordered_json(nullptr);
}

// Shows a referenced object by name and state only. Its own fields are not followed, so objects
// that refer to each other cannot make the dump endless.
ordered_json objectRefJson(const GameObject* object) {
    if (!object) return nullptr;
    return ordered_json{{"name", object->name()}, {"active", object->activeInHierarchy()}};
}

// Writes into the JSON object given to the constructor, which must outlive the visitor. Several
// describe calls may share one target; a name used twice keeps its first position but takes the
// later value.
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
    // Built item by item, since each float has to go through tidy.
    void field(std::string_view name, std::span<const float> values) override {
        ordered_json list = ordered_json::array();
        for (float v : values)
            list.push_back(tidy(v));
        set(name, std::move(list));
    }
    void field(std::string_view name, std::span<const bool> values) override {
        set(name, ordered_json(std::vector<bool>(values.begin(), values.end())));
    }
    void field(std::string_view name, std::span<const std::string> values) override {
        set(name, ordered_json(std::vector<std::string>(values.begin(), values.end())));
    }
    void field(std::string_view name, std::optional<int> value) override {
        set(name, optionalJson(value));
    }
    // Empty entries stay in the list as null, so indexes in the dump match those in the game.
    void field(std::string_view name, std::span<const std::optional<int>> values) override {
        ordered_json list = ordered_json::array();
        for (const std::optional<int>& v : values)
            list.push_back(optionalJson(v));
        set(name, std::move(list));
    }
    void field(std::string_view name, std::optional<std::string_view> value) override {
        set(name, value ? ordered_json(std::string(*value)) : ordered_json(nullptr));
    }
    void enumField(std::string_view name, std::string_view valueName) override {
        set(name, std::string(valueName));
    }
    void objectField(std::string_view name, const GameObject* object) override {
        set(name, objectRefJson(object));
    }
    // Null pointers become null entries and are not dropped, which keeps the positions of the
    // others.
    void objectListField(std::string_view name,
                         std::span<const GameObject* const> objects) override {
        ordered_json list = ordered_json::array();
        for (const GameObject* object : objects)
            list.push_back(objectRefJson(object));
        set(name, std::move(list));
    }
    void labelField(std::string_view name, const UILabel* label) override {
        if (!label) {
            set(name, nullptr);
            return;
        }
        // Starts from the plain object reference and adds the text, so a label shows name, active
        // and text together.
        ordered_json out = objectRefJson(&label->gameObject());
        out["text"] = label->text;
        set(name, std::move(out));
    }
    void poseField(std::string_view name, const Transform* transform) override {
        if (!transform) {
            set(name, nullptr);
            return;
        }
        set(name, ordered_json{{"position", vectorJson(transform->position())},
                               {"rotation", vectorJson(transform->eulerAngles())}});
    }

  private:
    // All the field methods end here. Assigning through the key adds a new field or replaces the
    // value of an existing one.
    void set(std::string_view name, ordered_json value) {
        mOut[std::string(name)] = std::move(value);
    }
    ordered_json& mOut;
};

ordered_json prefsJson() {
    // Created as an object so that an empty store shows as {} and not as null.
    ordered_json prefs = ordered_json::object();
    for (const auto& [key, value] : PlayerPrefs::all()) {
        std::visit(
            [&](const auto& v) {
                // Preferences hold values of different types. Only floats need tidying, and they
                // stay floating-point in the JSON: a float 3 prints as 3.0, an int 3 as 3.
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

// Gives null while no GameScript exists, so a dump can be taken in scenes without one.
ordered_json gameJson() {
    GameScript* game = GameScript::s_Game.get();
    if (!game) return nullptr;
    ordered_json out = ordered_json::object();
    JsonFields fields(out);
    game->describe(fields);
    return out;
}

// Where a behaviour field shares a name with a body field (their spawn timers), the body's shows:
// it is the one that decides whether the unit can be hit or targeted.
ordered_json unitJson(const GameShip& body) {
    // A unit may have no controller; it then shows a null uniqueId and the body's fields alone.
    const ShipController* ctrl = body.GetComponent<ShipController>();
    const Transform& t = body.transform();
    ordered_json out{{"name", body.gameObject().name()},
                     {"position", vectorJson(t.position())},
                     {"yaw", tidy(yawOf(t.forward()))},
                     {"uniqueId", ctrl ? ordered_json(ctrl->uniqueId) : ordered_json(nullptr)}};
    // The body writes into the same object as the fixed entries above, so a body field of the same
    // name would replace one of them.
    JsonFields bodyFields(out);
    body.describe(bodyFields);
    if (!ctrl) return out;
    // Collected apart from the body's fields, because JsonFields overwrites on a name clash and
    // would let the behaviour win.
    ordered_json behaviour = ordered_json::object();
    JsonFields behaviourFields(behaviour);
    ctrl->describe(behaviourFields);
    for (auto& [key, value] : behaviour.items()) {
        // Adds only names not taken yet: if both have a field t, the body's value stays and the
        // behaviour's is dropped.
        if (!out.contains(key)) out[key] = std::move(value);
    }
    return out;
}

ordered_json unitsJson() {
    ordered_json units = ordered_json::array();
    for (const GameShip* body : GameUnit::GetAll())
        units.push_back(unitJson(*body));
    return units;
}

// Gives null for a name that matched no object. The fields of all components are written flat
// beside the transform's, in component order, so where two share a name the later one shows.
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

// Only the null and the file device keep a record; the sound card shows none.
const RecordingAudioDevice* audioRecord() {
    // The cast gives null when the current device is of another kind, so callers must test the
    // result.
    return dynamic_cast<const RecordingAudioDevice*>(Audio::device());
}

// Lists the sounds started since the given sequence number. Without a recording device the list is
// empty, which looks the same as silence.
ordered_json audioJson(std::uint64_t after) {
    ordered_json starts = ordered_json::array();
    const RecordingAudioDevice* record = audioRecord();
    if (!record) return starts;
    for (const AudioStart& start : record->startsSince(after)) {
        starts.push_back({{"clip", start.clip},
                          {"volume", tidy(start.volume)},
                          {"position", vectorJson(start.position)}});
    }
    return starts;
}

// Looping sources are the music: the one clip each plays for as long as the scene lasts.
ordered_json musicJson() {
    ordered_json sources = ordered_json::array();
    for (const GameObject* root : World::roots()) {
        for (const AudioSource* source : root->GetComponentsInChildren<AudioSource>(true)) {
            if (!source->loop()) continue;
            const auto& clip = source->clip();
            // A looping source without a clip is still listed, with null as its clip.
            sources.push_back({{"name", source->gameObject().name()},
                               {"clip", clip ? ordered_json(clip->name()) : ordered_json(nullptr)},
                               {"volume", tidy(source->volume())},
                               {"playing", source->isPlaying()}});
        }
    }
    return sources;
}

ordered_json listenerJson() {
    return {{"paused", AudioListener::pause()}, {"volume", tidy(AudioListener::volume())}};
}

ordered_json logJson(std::uint64_t after) {
    ordered_json lines = ordered_json::array();
    for (const auto& entry : Debug::entriesSince(after)) {
        lines.push_back({{"level", logLevelName(entry.level)}, {"text", entry.text}});
    }
    return lines;
}

}  // namespace

// Keeps each name once, in the order first asked for. The object need not exist yet, as only the
// name is stored.
void StateDump::watch(std::string name) {
    if (std::find(mWatched.begin(), mWatched.end(), name) == mWatched.end()) {
        mWatched.push_back(std::move(name));
    }
}

// With consume false the dump leaves no trace, so the next one reports the same sounds and log
// lines again.
ordered_json StateDump::build(bool consume) {
    ordered_json dump;
    dump["frame"] = Time::frameCount();
    dump["time"] = tidy(Time::time());
    dump["realtime"] = tidy(Time::realtimeSinceStartup());
    dump["timeScale"] = tidy(Time::timeScale());
    dump["scene"] = SceneManager::activeSceneName();
    dump["whichGame"] = std::string(toString(GameScript::whichGame));
    dump["game"] = gameJson();
    dump["units"] = unitsJson();
    dump["prefs"] = prefsJson();
    ordered_json objects = ordered_json::object();
    // Looked up afresh for each dump, so an object that appears or is destroyed between dumps
    // changes from null to its fields or back.
    for (const auto& name : mWatched)
        objects[name] = objectJson(GameObject::FindIncludingInactive(name));
    dump["objects"] = std::move(objects);
    dump["ui"] = uiJson();
    dump["audio"] = audioJson(mAudioSeen);
    dump["music"] = musicJson();
    dump["listener"] = listenerJson();
    dump["lines"] = linesJson();
    dump["log"] = logJson(mLogSeen);
    if (!consume) return dump;
    // Both marks move only after audioJson and logJson have read with the old ones; moved earlier,
    // they would hide the new entries from this very dump.
    mLogSeen = Debug::lastSequence();
    // Without a recording device there is no sequence to read, so the mark stays as it was.
    if (const RecordingAudioDevice* record = audioRecord()) mAudioSeen = record->lastSequence();
    return dump;
}
