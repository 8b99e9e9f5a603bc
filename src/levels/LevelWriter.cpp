// The designer's side of the level file: every child of "Levels" becomes one block.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/Collider.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "game/LevelConf.h"
#include "levels/LevelLoader.h"
#include "levels/LevelText.h"
#include "units/ShipController.h"

namespace {

// The engine names a placed copy after its template with this suffix; the kind is the template.
constexpr std::string_view kCopySuffix = "(Clone)";

// What one write collects: the text, or why it must not be written.
struct Blocks {
    // Goes on growing after a problem is found; saveLevelFile drops it unless `problems` is empty.
    std::string text;
    std::vector<std::string> problems;
};

// The format has no escapes: a ":" inside a name or hint would read as one more field, and a line
// break as one more line.
bool breaksTheFile(std::string_view text) {
    return text.find_first_of(":\r\n") != std::string_view::npos;
}

// Only records the problem and lets the writing go on, so one save reports everything that has to
// be corrected.
void checkText(Blocks& out, std::string_view what, std::string_view text) {
    if (breaksTheFile(text))
        out.problems.push_back(std::string(what) + " \"" + std::string(text) +
                               "\" holds \":\" or a line break");
}

// Takes off one suffix at most: "Rock(Clone)" gives "Rock", while "Rock(Clone)(Clone)" still ends
// in "(Clone)".
std::string kindOf(std::string_view name) {
    if (name.ends_with(kCopySuffix)) name.remove_suffix(kCopySuffix.size());
    return std::string(name);
}

// Commas keep the three numbers within a single ":" field: (1.5, 0, -2) gives
// "1.500,0.000,-2.000".
std::string position(Vector3 p) {
    return formatFixed3(p.x) + "," + formatFixed3(p.y) + "," + formatFixed3(p.z);
}

std::string rotation(Quaternion q) {
    return formatFixed3(q.x) + "," + formatFixed3(q.y) + "," + formatFixed3(q.z) + "," +
           formatFixed3(q.w);
}

// The collider decides the line's shape. A sphere wins when both are present, and a zone with
// neither writes nothing.
void appendAvoidZone(Blocks& out, const GameObject& zone) {
    const std::string at = position(zone.transform().position());
    if (const auto* sphere = zone.GetComponent<SphereCollider>()) {
        out.text += "AvoidZoneSphere:" + at + ":" + formatGeneral(sphere->radius) + "\r\n";
    } else if (const auto* box = zone.GetComponent<BoxCollider>()) {
        out.text += "AvoidZoneBox:" + at + ":" + formatGeneral(box->size.x) + ":" +
                    formatGeneral(box->size.y) + ":" + formatGeneral(box->size.z) + "\r\n";
    }
}

void appendObject(Blocks& out, const std::string& level, const GameObject& object) {
    // Tested before anything else, so an object with this anywhere in its name gets a zone line,
    // without rotation or level range.
    if (object.name().find("AvoidZone") != std::string::npos) {
        appendAvoidZone(out, object);
        return;
    }
    const std::string kind = kindOf(object.name());
    // A name that is empty, or nothing but the copy suffix, leaves no kind to write.
    if (kind.empty()) return;
    checkText(out, "level " + level + ": object", object.name());
    // Objects without a controller are written with 1 for both levels.
    const auto* controller = object.GetComponent<ShipController>();
    const Transform& at = object.transform();
    out.text += kind + ":" + position(at.position()) + ":" + rotation(at.rotation()) + ":" +
                std::to_string(controller ? controller->minLevel : 1) + ":" +
                std::to_string(controller ? controller->maxLevel : 1) + "\r\n";
}

void appendLevel(Blocks& out, const GameObject& level) {
    const std::string& name = level.name();
    checkText(out, "level", name);
    const auto* conf = level.GetComponent<LevelConf>();
    // Returns before any text is added, so the level's objects are not checked either.
    if (!conf) {
        out.problems.push_back("level \"" + name + "\" has no LevelConf");
        return;
    }
    checkText(out, "level " + name + ": hint1", conf->hint1);
    checkText(out, "level " + name + ": hint2", conf->hint2);
    checkText(out, "level " + name + ": hint3", conf->hint3);
    out.text += name + "\r\n" + name + "\r\n";
    // An empty hint still writes its ":", so this line has seven fields whatever the hints hold.
    out.text += "conf:" + std::to_string(conf->levelType) + ":" + formatGeneral(conf->zMax) + ":" +
                formatGeneral(conf->xRange) + ":" + conf->hint1 + ":" + conf->hint2 + ":" +
                conf->hint3 + "\r\n";
    const Transform& objects = level.transform();
    for (int i = 0; i < objects.childCount(); ++i)
        appendObject(out, name, objects.GetChild(i).gameObject());
    out.text += "END\r\n\r\n";
}

// Written beside the target and renamed over it, so a failed write leaves the old file whole.
bool replaceFile(const std::filesystem::path& target, const std::string& text) {
    // Same directory as the target, so the rename does not have to cross file systems.
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes what is still buffered and records a failure in the stream, so the one test
    // below covers opening, writing and closing.
    out.close();
    std::error_code error;
    if (!out) {
        Debug::LogWarning(temporary.string() + ": cannot be written; " + target.string() +
                          " is left as it was");
        std::filesystem::remove(temporary, error);
        return false;
    }
    std::filesystem::rename(temporary, target, error);
    if (!error) return true;
    // The message is built before the removal below, which overwrites `error`.
    Debug::LogWarning(target.string() + ": cannot be replaced (" + error.message() +
                      "); it is left as it was");
    std::filesystem::remove(temporary, error);
    return false;
}

}  // namespace

// True only when the new file is in place. Each failure logs its reason and returns false.
bool LevelLoader::saveLevelFile() {
    const GameObject* levels = GameObject::Find("Levels");
    if (!levels) {
        Debug::LogWarning("no \"Levels\" object in the scene: " + fileName + " is not written");
        return false;
    }
    Blocks out;
    const Transform& root = levels->transform();
    for (int i = 0; i < root.childCount(); ++i)
        appendLevel(out, root.GetChild(i).gameObject());
    for (const std::string& problem : out.problems)
        Debug::LogWarning(fileName + ": " + problem + "; the file is not written");
    // One problem in any level holds back the whole file; replaceFile is then not called and the
    // target stays untouched.
    return out.problems.empty() && replaceFile(fileName, out.text);
}
