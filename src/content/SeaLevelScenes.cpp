/*
 * Turns the sea levels read from data into scenes that are built on demand. Registration reads the
 * levels, logs what failed and hands each level that read well to a closure that builds its scene
 * when run. Building starts with the level's configuration and the sea, then the manager, whose
 * returned reference the field groups, guides and UI need. The error map links registration to the
 * later lookup by scene name.
 */
#include "content/SeaLevelScenes.h"

#include <map>
#include <utility>

#include "content/SceneParts.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/GameScript.h"
#include "game/LevelConf.h"
#include "levels/SeaLevelFile.h"

namespace {

// The errors of the levels left out at the last registration, by scene name.
std::map<std::string, std::string>& problems() {
    // Created on the first call, so it exists whether registration or a lookup comes first.
    static std::map<std::string, std::string> byScene;
    return byScene;
}

Vector3 onWater(float x, float z) {
    return Vector3(x, 0.0f, z);
}

// Each side's shipyard stands just beyond its edge of the field: taking it wins the match.
void placeHomes(GameObject& team2Bases, const SeaLevel& level) {
    // With zMax 70 the two yards are passed z = 73 and z = -3. Only the computer's yard hangs
    // under team2Bases, so it follows when that group is moved.
    placeUnit("Shipyard", onWater(0.0f, level.zMax + 3.0f), 2, &team2Bases.transform());
    placeUnit("Shipyard", onWater(0.0f, -3.0f), 1);
    // The town positions are two-dimensional: their y is the depth along the field and becomes z.
    placeUnit("Town", onWater(level.playerTown.x, level.playerTown.y), 1);
    placeUnit("Town", onWater(level.computerTown.x, level.computerTown.y), 2);
}

void placeStructures(const SeaLevel& level) {
    for (const SeaStructure& s : level.structures)
        placeUnit(s.kind, onWater(s.x, s.z), s.team);
}

void buildScenery(const SeaLevel& level) {
    Transform& scenery = GameObject::Create("Scenery").transform();
    const SeaLook& look = level.look;
    // Trees stand on the islands' grass, a little above the water.
    constexpr float kTreeFoot = 0.4f;
    for (const SeaIsland& island : level.islands) {
        addIsland(onWater(island.x, island.z), island.radius, look.sand, look.grass, &scenery);
        // A tree height of zero or less means a bare island.
        if (island.tree > 0.0f)
            addTree({island.x, kTreeFoot, island.z}, island.tree, look.leaves, &scenery);
    }
    for (const SeaScenery& rock : level.rocks)
        addRock(onWater(rock.x, rock.z), rock.size, &scenery);
    for (const SeaScenery& tree : level.trees)
        addTree({tree.x, kTreeFoot, tree.z}, tree.size, look.leaves, &scenery);
}

// The tutorial's pointers, hidden until a step shows them.
void placeMarkers(const SeaLevel& level) {
    for (const SeaMarker& marker : level.markers)
        addHintPointer(marker.name, onWater(marker.x, marker.z));
}

void buildSeaLevelScene(const SeaLevel& level) {
    const FieldSize field{level.zMax, level.xRange};
    LevelConf& conf = buildConf(1, field);
    conf.hint1 = level.hints[0];
    conf.hint2 = level.hints[1];
    conf.hint3 = level.hints[2];
    buildSea(field, level.look.deep, level.look.shallow);
    GameScript& game = buildManager(WhichGame::Saltreign, level.look.ambient);
    buildCamera(level.cameraPosition, level.cameraPitch, level.look.sky);
    buildSun(-30.0f);
    // The groups are made while the argument is evaluated, so team2Bases exists before the
    // computer's yard is parented to it.
    placeHomes(buildFieldGroups(game, field), level);
    placeStructures(level);
    buildWorldGuides(game, field, level.guideDepth);
    buildScenery(level);
    placeMarkers(level);
    buildUi(game, WhichGame::Saltreign, false);
}

}  // namespace

void registerSeaLevelScenes() {
    // Registering again starts from an empty map, so a level that reads this time no longer
    // reports its old error.
    problems().clear();
    SeaRead<std::vector<SeaLevel>> read = readShippedSeaLevels();
    for (const SeaError& error : read.errors) {
        Debug::LogError(error.text + "; the level is not built");
        // An error without a scene name is only logged. When one scene has several errors, the
        // last one is kept.
        if (!error.scene.empty()) problems()[error.scene] = error.text;
    }
    for (SeaLevel& level : read.value) {
        // Taken in its own statement, because the capture below moves the level and the order in
        // which arguments are evaluated is not fixed.
        std::string scene = level.sceneName();
        // The closure owns its level, so the scene can be built after the read result is gone, and
        // more than once.
        SceneManager::registerScene(std::move(scene),
                                    [level = std::move(level)] { buildSeaLevelScene(level); });
    }
}

std::string seaLevelProblem(const std::string& scene) {
    // Uses find because indexing would insert an empty entry for each scene asked about.
    const auto found = problems().find(scene);
    return found == problems().end() ? std::string() : found->second;
}
