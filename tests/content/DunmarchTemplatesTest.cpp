// The Dunmarch templates as the unit code reads them: every template builds and starts without
// errors; units and structures carry their kind, level models, shadow, sensors, animations and
// roles; team textures follow the owner through captures and level changes; obstacles name their
// avoid zones the way the steering looks for them; and the bar display has its parts.
#include "content/DunmarchTemplates.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "content/ProjectileTemplates.h"
#include "content/Sounds.h"
#include "content/UnitParts.h"
#include "engine/Animation.h"
#include "engine/Collider.h"
#include "engine/Layers.h"
#include "engine/MeshRenderer.h"
#include "engine/Physics.h"
#include "support/UnitFixture.h"
#include "units/SetTeamTexture.h"
#include "units/ShipForwardPoint.h"
#include "units/StructureHud.h"

namespace {

// An empty part counts as contained, because find then returns 0 rather than npos.
bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Every test starts with the templates registered and a manager in place. Tests then either call
// create, which copies a template and runs no frame, or launch, which also gives the copy a team
// and runs its first frame.
class DunmarchTemplatesTest : public UnitTest {
  protected:
    void SetUp() override {
        UnitTest::SetUp();
        registerSounds();
        projectiles::registerProjectileTemplates();
        // Registration has to come before any lookup: create finds templates by name and throws
        // when there is none.
        registerDunmarchTemplates();
        GameScript& game = makeManager(WhichGame::Dunmarch);
        // Looked up only after registration, and set before any unit starts, since the tests
        // expect a launched unit to have its bar display already.
        game.hudPrefab = PrefabLibrary::find("hudPrefab");
    }

    // Throws on an unknown name instead of dereferencing null, so a misspelt template fails the
    // test with its name in the message. No frame runs here, so the caller can still change the
    // copy before it starts, as the bare avoid zone test does.
    static GameObject& create(const std::string& name, Vector3 at = Vector3(0.0f)) {
        const Prefab* prefab = PrefabLibrary::find(name);
        if (!prefab) throw std::runtime_error("no template named " + name);
        return Instantiate(*prefab, at);
    }

    // Created and handed to `team` the way a launch does it, then started.
    static TestUnit launch(const std::string& name, int team) {
        GameObject& object = create(name);
        // The team goes in before the first frame, so whatever starts in that frame already sees
        // its owner.
        object.BroadcastMessage("setTeam", team);
        object.SendMessage("preStart");
        // One frame lets the components start. The tests read things that exist only after it,
        // such as ctrl.hud and the playing "aim" clip.
        runFrames(1);
        // Either component pointer is null when the template lacks that component, so a test about
        // it should assert before dereferencing.
        return {&object, object.GetComponent<GameShip>(), object.GetComponent<ShipController>()};
    }

    // Looks at direct children only and returns the first with that name, or null. Something
    // nested deeper is not found, which lets callers use it to prove that a part sits right under
    // the root.
    static const Transform* child(const GameObject& root, std::string_view name) {
        const Transform& t = root.transform();
        for (int i = 0; i < t.childCount(); ++i)
            if (t.GetChild(i).gameObject().name() == name) return &t.GetChild(i);
        return nullptr;
    }

    // The ASSERT lines leave only this helper, not the test that called it, so the caller carries
    // on with its remaining checks after a failure here.
    static void expectTriggerSensor(const Ref<ShipForwardPoint>& sensor, const GameObject& root) {
        ASSERT_TRUE(sensor);
        const auto* sphere = sensor->GetComponent<SphereCollider>();
        ASSERT_NE(sphere, nullptr);
        EXPECT_TRUE(sphere->isTrigger);
        // Searching from the sensor's own transform must lead to the GameShip on this root, so a
        // sensor that resolves to another unit or to none fails.
        EXPECT_TRUE(GameUnit::Find(&sensor->transform()) == root.GetComponent<GameShip>());
    }

    // The team texture on every active team-coloured renderer of the unit.
    static std::vector<TexturePtr> shownTeamTextures(const GameObject& root) {
        std::vector<TexturePtr> shown;
        // Each switcher is expected to share its object with a MeshRenderer that has the
        // team-colour material; the result holds one texture per switcher found. It may be empty,
        // and then a loop over it checks nothing.
        for (SetTeamTexture* switcher : root.GetComponentsInChildren<SetTeamTexture>()) {
            auto* renderer = switcher->GetComponent<MeshRenderer>();
            shown.push_back(renderer->material(meshes::kTeamColour)->mainTexture);
        }
        return shown;
    }
};

TEST_F(DunmarchTemplatesTest, EveryTemplateBuildsAndRunsWithoutErrors) {
    const std::vector<std::string> names = PrefabLibrary::names();
    for (const char* name :
         {"unitGuy",          "unitGirl",          "unitGrenadier",      "unitChopper",
          "unitTank",         "unitMortarTank",    "StructureFactory",   "StructureBunker",
          "StructureTurret",  "StructureMortar",   "StructureAttackBuf", "StructureProductionBuf",
          "StructureLoot",    "Barricade",         "HomeBase",           "ObstacleWall",
          "ObstacleWallWide", "ObstacleWallXWide", "ObstacleHill",       "ObstacleRock",
          "AvoidZoneSphere",  "AvoidZoneBox",      "hudPrefab"}) {
        SCOPED_TRACE(name);
        // Stops at the first missing name, before create would throw for it.
        ASSERT_NE(std::find(names.begin(), names.end(), name), names.end());
        // The loop destroys nothing, so later templates start and run beside the earlier copies at
        // the same spot.
        create(name, Vector3(0.0f, 0.0f, 10.0f));
        runFrames(3);
        // Checked inside the loop so that the trace names the template that was just added.
        EXPECT_TRUE(takeErrors().empty());
    }
}

TEST_F(DunmarchTemplatesTest, AStructuresBarDisplayHasEveryPartAndShowsItsOwnerAndLevel) {
    TestUnit factory = launch("StructureFactory", 1);
    // With a maximum of 3 and a level of 2, one of the three level marks has to stay hidden, which
    // the checks below rely on.
    factory.ctrl->maxLevel = 3;
    factory.ctrl->setLevel(2);
    // The level changed after the launch frame, so the display gets another frame to catch up.
    runFrames(1);
    ASSERT_TRUE(factory.ctrl->hud);
    const StructureHud& hud = *factory.ctrl->hud;
    // These are assertions because the lines below dereference some of the parts.
    for (const Ref<Transform>& part :
         {hud.hpBar, hud.hpBarBack, hud.levelsParent, hud.capturing, hud.hero})
        ASSERT_TRUE(part);
    ASSERT_EQ(hud.levels.size(), 3u);
    // Marks are indexed from 0: at level 2, levels[1] is the highest one shown and levels[2] is
    // still hidden.
    EXPECT_TRUE(hud.levels[1]->gameObject().activeSelf());
    EXPECT_FALSE(hud.levels[2]->gameObject().activeSelf());
    EXPECT_TRUE(hud.levelsParent->gameObject().activeInHierarchy());
    const auto* bar = hud.hpBar->gameObject().GetComponent<MeshRenderer>();
    // The blue expected for team 1, the owner given at launch.
    EXPECT_EQ(bar->sharedMaterials()[0]->color, Color(0.2f, 0.4f, 1.0f, 1.0f));
}

TEST_F(DunmarchTemplatesTest, UnitsCarryWhatTheUnitCodeReads) {
    // One row per mobile unit. The two flags are compared as equalities below, so a unit fails
    // both when it lacks a trait and when it has one it should not.
    struct Case {
        const char* name;
        UnitType kind;
        const char* deathType;
        WeaponAnimType flight;
        bool flies;
        bool turret;
    };
    const Case cases[] = {
        {"unitGuy", UnitType::person, "", WeaponAnimType::direct, false, false},
        {"unitGirl", UnitType::person, "", WeaponAnimType::direct, false, false},
        {"unitGrenadier", UnitType::person, "", WeaponAnimType::lob, false, false},
        {"unitChopper", UnitType::vehicle, "chopper", WeaponAnimType::direct, true, false},
        {"unitTank", UnitType::vehicle, "tank", WeaponAnimType::direct, false, true},
        {"unitMortarTank", UnitType::vehicle, "tank", WeaponAnimType::lob, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestUnit unit = launch(c.name, 1);
        ASSERT_NE(unit.ctrl, nullptr);
        const ShipController& ctrl = *unit.ctrl;
        EXPECT_EQ(ctrl.unitType, "ship");
        EXPECT_TRUE(ctrl.canMove);
        EXPECT_EQ(ctrl.unitTypeNew, c.kind);
        EXPECT_EQ(ctrl.deathType, c.deathType);
        EXPECT_EQ(ctrl.weaponAnimType, c.flight);
        // Flying is read from height alone: the chopper needs a height above 0, and the other five
        // must not have one.
        EXPECT_EQ(ctrl.height > 0.0f, c.flies);
        EXPECT_EQ(bool(ctrl.turret), c.turret);
        EXPECT_TRUE(ctrl.useNewFireMode);
        // Mobile units stay inside the range that would make them long-range emplacements.
        EXPECT_GT(ctrl.maxFireRange, 0.0f);
        // The limit itself is allowed. The structure test counts a weapon as long range only above
        // 25, so a range of exactly 25 is still that of an ordinary unit.
        EXPECT_LE(ctrl.maxFireRange, 25.0f);
        EXPECT_GT(ctrl.damage, 0.0f);
        // After start the working rate may differ slightly from the base rate, but by no more than
        // 0.02.
        EXPECT_NEAR(ctrl.fireRate, ctrl.baseFireRate, 0.02f);
        EXPECT_GT(ctrl.baseFireRate, 0.1f);
        // Both halves of health must agree right after launch, and baseHealth must match the
        // second one.
        EXPECT_EQ(unit.body->health.x, unit.body->health.y);
        EXPECT_EQ(ctrl.baseHealth, unit.body->health.y);
        EXPECT_GT(unit.body->maxMovementSpeed, 0.0f);
        // Asserted, since the next line follows the reference to see that the muzzle belongs to
        // this unit.
        ASSERT_TRUE(ctrl.projectileStartPos);
        EXPECT_TRUE(GameUnit::Find(ctrl.projectileStartPos.get()) == unit.body);
        expectTriggerSensor(ctrl.forwardPoint, *unit.object);
        expectTriggerSensor(ctrl.centerPoint, *unit.object);
        // Local z points forward. Only forwardPoint is held to this; centerPoint may sit anywhere
        // on the unit.
        EXPECT_GT(ctrl.forwardPoint->transform().localPosition().z, 0.0f) << "front is ahead";
        EXPECT_TRUE(ctrl.shadow) << "a direct child named Shadow";
        EXPECT_TRUE(ctrl.hud) << "the bar display made at start";
        ASSERT_TRUE(ctrl.animatable);
        const auto* animation = ctrl.animatable->GetComponent<Animation>();
        ASSERT_NE(animation, nullptr);
        // All six units must have the same four clips, whatever their kind.
        for (const char* clip : {"aim", "run", "singleShot", "die"})
            EXPECT_TRUE(animation->HasClip(clip)) << clip;
        EXPECT_TRUE(animation->IsPlaying("aim")) << "started by the controller";
        EXPECT_FALSE(unit.object->GetComponentsInChildren<SetTeamTexture>().empty());
        EXPECT_NE(unit.object->GetComponent<Collider>(), nullptr) << "something to hit and tap";
    }
}

// A clip whose channels name no child moves nothing; this catches a misspelt path.
TEST_F(DunmarchTemplatesTest, EveryMovingClipMovesSomePartOfTheModel) {
    for (const char* name :
         {"unitGuy", "unitGirl", "unitGrenadier", "unitChopper", "unitTank", "unitMortarTank"}) {
        TestUnit unit = launch(name, 1);
        Transform& animatable = *unit.ctrl->animatable;
        auto* animation = animatable.GetComponent<Animation>();
        // "aim" is left out, so a clip that merely holds a pose is allowed there.
        for (const char* clip : {"run", "singleShot", "die"}) {
            SCOPED_TRACE(std::string(name) + " " + clip);
            animation->Play(clip);
            // The first poses are recorded one frame into the clip. Recorded before it, the jump
            // from the previous pose into this one could pass for movement.
            runFrames(1);
            std::vector<Quaternion> rotations;
            std::vector<Vector3> positions;
            // The model's root is added by hand, so a clip that moves only the root counts too.
            std::vector<Transform*> parts{&animatable};
            for (Transform* t : animatable.gameObject().GetComponentsInChildren<Transform>())
                parts.push_back(t);
            // Rotations and positions are filled in the same order as parts, so index i means the
            // same transform in all three lists.
            for (Transform* t : parts) {
                rotations.push_back(t->localRotation());
                positions.push_back(t->localPosition());
            }
            runFrames(5);
            bool moved = false;
            // One changed rotation or position is enough. Scale is not compared, so a clip that
            // only scales its parts would fail.
            for (std::size_t i = 0; i < parts.size(); ++i)
                moved = moved || parts[i]->localRotation() != rotations[i] ||
                        parts[i]->localPosition() != positions[i];
            EXPECT_TRUE(moved);
        }
    }
    EXPECT_TRUE(takeErrors().empty());
}

TEST_F(DunmarchTemplatesTest, StructuresCarryTheirRolesAndThreeLevelModels) {
    struct Case {
        const char* name;
        bool launchBase;
        bool producer;
        bool longRange;
        bool attackBuff;
        bool goldBuff;
        bool reward;
        // Defaults to false, so only the Barricade's row needs a seventh flag.
        bool barrier = false;
    };
    const Case cases[] = {
        {"HomeBase", true, true, false, false, false, false},
        {"StructureFactory", true, true, false, false, false, false},
        {"StructureBunker", false, false, false, false, false, false},
        {"StructureTurret", false, false, false, false, false, false},
        {"StructureMortar", false, false, true, false, false, false},
        {"StructureAttackBuf", false, false, false, true, false, false},
        {"StructureProductionBuf", false, false, false, false, true, false},
        {"StructureLoot", false, false, false, false, false, true},
        {"Barricade", false, false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestUnit unit = launch(c.name, 1);
        ShipController& ctrl = *unit.ctrl;
        EXPECT_EQ(ctrl.unitType, "building");
        EXPECT_EQ(ctrl.unitTypeNew, UnitType::building);
        EXPECT_FALSE(ctrl.canMove);
        EXPECT_TRUE(unit.body->capturable);
        EXPECT_EQ(ctrl.maxLevel, 3);
        // From here to blockShips, each role is compared in both directions: a structure that
        // gains a role its row does not list fails just like one that loses its own.
        EXPECT_EQ(ctrl.spawnPoint, c.launchBase);
        EXPECT_EQ(ctrl.baseEnergyGenRate > 0.0f, c.producer);
        // An unarmed structure and one with a range up to 25 both count as not long range.
        EXPECT_EQ(ctrl.maxFireRange > 25.0f, c.longRange);
        EXPECT_EQ(ctrl.attackBuff, c.attackBuff);
        EXPECT_EQ(ctrl.goldBuff, c.goldBuff);
        EXPECT_EQ(ctrl.rewardForCapture > 0.0f, c.reward);
        EXPECT_EQ(ctrl.blockShips, c.barrier);
        if (c.barrier) {
            // The lines get one more frame after launch. The owner is team 1, so trans1 must show
            // while trans2 and trans3 stay hidden.
            runFrames(1);
            EXPECT_TRUE(ctrl.trans1->gameObject().activeSelf()) << "the owner's line shows";
            EXPECT_FALSE(ctrl.trans2->gameObject().activeSelf());
            EXPECT_FALSE(ctrl.trans3->gameObject().activeSelf());
        }
        EXPECT_GT(ctrl.fireRate, 0.0f) << "a sane reload interval even without a gun";
        // The table does not say which structures are armed. A range of 0 means no weapon, and the
        // firing fields are then left unchecked.
        if (ctrl.maxFireRange > 0.0f) {
            EXPECT_TRUE(ctrl.useNewFireMode);
            EXPECT_TRUE(ctrl.projectileStartPos);
            EXPECT_GT(ctrl.damage, 0.0f);
        }
        EXPECT_TRUE(ctrl.shadow);
        EXPECT_TRUE(ctrl.hud);
        EXPECT_TRUE(unit.object->GetComponent<BoxCollider>() != nullptr);

        // The size is asserted because the loop below indexes three models.
        ASSERT_EQ(ctrl.levelModels.size(), 3u);
        for (int level = 1; level <= 3; ++level) {
            // The models are checked straight after this call with no frame between, so setLevel
            // itself has to switch them. Levels count from 1 and models from 0: at level 2 only
            // index 1, named "Level2", may be active.
            ctrl.setLevel(level);
            for (int i = 0; i < 3; ++i) {
                const Transform* model = ctrl.levelModels[std::size_t(i)].get();
                ASSERT_NE(model, nullptr);
                EXPECT_EQ(model->gameObject().name(), "Level" + std::to_string(i + 1));
                // child sees only direct children, so the reference must point at this unit's own
                // model right under its root.
                EXPECT_EQ(child(*unit.object, model->gameObject().name()), model);
                EXPECT_EQ(model->gameObject().activeSelf(), i == level - 1) << "level " << level;
                EXPECT_NE(model->GetComponent<SetTeamTexture>(), nullptr);
            }
        }
    }
    EXPECT_TRUE(takeErrors().empty());
}

TEST_F(DunmarchTemplatesTest, TeamTexturesFollowTheOwnerThroughCapturesAndLevels) {
    const std::vector<TexturePtr>& team = parts::teamTextures();
    // The list is indexed by team minus 1: owner 1 shows team[0] and owner 2 shows team[1]. Owner
    // 0 has no entry and shows the neutral texture instead.
    ASSERT_EQ(team.size(), 2u);
    TestUnit factory = launch("StructureFactory", 2);
    for (const TexturePtr& shown : shownTeamTextures(*factory.object))
        EXPECT_EQ(shown, team[1]);

    // A capture hands the structure over without any message.
    factory.body->team = 1;
    // Only the field was changed, so the switchers need a frame to notice the new owner.
    runFrames(1);
    for (const TexturePtr& shown : shownTeamTextures(*factory.object))
        EXPECT_EQ(shown, team[0]);

    // The level-2 model was inactive when the team changed.
    factory.ctrl->setLevel(2);
    runFrames(1);
    // Makes sure the loop below really covers the model that was hidden during the capture.
    ASSERT_TRUE(factory.ctrl->levelModels[1]->gameObject().activeSelf());
    for (const TexturePtr& shown : shownTeamTextures(*factory.object))
        EXPECT_EQ(shown, team[0]);

    factory.body->team = 0;
    runFrames(1);
    for (const TexturePtr& shown : shownTeamTextures(*factory.object))
        EXPECT_EQ(shown, parts::neutralTexture());

    TestUnit soldier = launch("unitGuy", 2);
    const std::vector<TexturePtr> shown = shownTeamTextures(*soldier.object);
    // Without this, an empty list would let the loop below pass with nothing checked.
    ASSERT_FALSE(shown.empty());
    for (const TexturePtr& texture : shown)
        EXPECT_EQ(texture, team[1]);
    // If both teams shared one texture, the comparisons above could not tell one owner from the
    // other.
    EXPECT_NE(team[0], team[1]);
}

TEST_F(DunmarchTemplatesTest, ObstaclesNameTheirAvoidZonesAsTheSteeringLooksForThem) {
    struct Case {
        const char* name;
        bool wall;
    };
    // The hill is not in this list: its colliders must not be triggers, so it has no zone to find.
    for (const Case& c : {Case{"ObstacleWall", true}, Case{"ObstacleWallWide", true},
                          Case{"ObstacleWallXWide", true}, Case{"ObstacleRock", false},
                          Case{"AvoidZoneSphere", false}, Case{"AvoidZoneBox", false}}) {
        SCOPED_TRACE(c.name);
        GameObject& obstacle = create(c.name, Vector3(3.0f, 0.0f, 7.0f));
        runFrames(1);
        EXPECT_EQ(obstacle.GetComponent<GameShip>(), nullptr) << "obstacles are not units";
        std::vector<const Collider*> zones, solids;
        // Splits the colliders by isTrigger: triggers are the avoid zones and must be named so,
        // the rest are the solid body.
        for (const Collider* collider : obstacle.GetComponentsInChildren<Collider>()) {
            if (!collider->isTrigger) {
                solids.push_back(collider);
                continue;
            }
            EXPECT_TRUE(contains(collider->gameObject().name(), "AvoidZone"))
                << collider->gameObject().name();
            zones.push_back(collider);
        }
        // Exactly one zone per obstacle; the assertion also guards zones[0] below.
        ASSERT_EQ(zones.size(), 1u);
        const Transform* parent = zones[0]->transform().parent();
        // Only walls need a parent whose name contains "Wall". For the others the parent may be
        // null and is not looked at.
        if (c.wall) {
            ASSERT_NE(parent, nullptr);
            EXPECT_TRUE(contains(parent->gameObject().name(), "Wall"));
        }
        // A solid obstacle's zone reaches past it, so units turn before they touch it.
        for (const Collider* solid : solids) {
            // Compares one side on each ground axis, the low x and the high z. An obstacle without
            // solid colliders skips this loop.
            const Bounds zone = zones[0]->bounds();
            const Bounds body = solid->bounds();
            EXPECT_LT(zone.min().x, body.min().x);
            EXPECT_GT(zone.max().z, body.max().z);
        }
    }
}

// A level sizes a bare zone after its copy is made; the player sees it as large as it is.
TEST_F(DunmarchTemplatesTest, ABareAvoidZoneIsMarkedAsLargeAsTheLevelMadeIt) {
    GameObject& pond = create("AvoidZoneSphere", Vector3(-8.0f, 0.0f, 14.0f));
    // The radius is changed between copying and the first frame, the way a level does it, so the
    // marking has to be built from the changed size and not the template's.
    pond.GetComponent<SphereCollider>()->radius = 4.0f;
    GameObject& marsh = create("AvoidZoneBox", Vector3(9.0f, 0.0f, 16.0f));
    marsh.GetComponent<BoxCollider>()->size = Vector3(8.0f, 2.0f, 5.0f);
    runFrames(1);

    struct Case {
        const GameObject& zone;
        const char* marking;
        // Full width and depth: a radius of 4 gives 8 by 8, and the box keeps its own 8 by 5. The
        // y value is not compared.
        Vector3 extent;
    };
    for (const Case& c :
         {Case{pond, "Pond", {8.0f, 0.0f, 8.0f}}, Case{marsh, "Marsh", {8.0f, 0.0f, 5.0f}}}) {
        SCOPED_TRACE(c.marking);
        const Transform* marking = c.zone.transform().find(c.marking);
        ASSERT_NE(marking, nullptr);
        const auto* renderer = marking->gameObject().GetComponent<MeshRenderer>();
        ASSERT_TRUE(renderer && renderer->mesh);
        // Mesh bounds are in the mesh's own space, so where the zone stands does not affect the
        // size.
        const Vector3 size = renderer->mesh->boundsMax() - renderer->mesh->boundsMin();
        EXPECT_NEAR(size.x, c.extent.x, 0.2f);
        EXPECT_NEAR(size.z, c.extent.z, 0.2f);
        EXPECT_LT(renderer->mesh->boundsMax().y, 1.5f) << "flat, not a wall";
    }
}

TEST_F(DunmarchTemplatesTest, TheHillIsGroundUnitsCanWalkOn) {
    GameObject& hill = create("ObstacleHill");
    // The same layer that CoverTest casts its ground ray against, so a hill collider on another
    // layer would not count as ground there.
    const int ground = LayerMask::NameToLayer("renderFirst");
    const auto colliders = hill.GetComponentsInChildren<Collider>();
    // An empty list would let the loop pass without checking a single collider.
    ASSERT_FALSE(colliders.empty());
    for (const Collider* collider : colliders) {
        EXPECT_EQ(collider->gameObject().layer(), ground) << collider->gameObject().name();
        EXPECT_FALSE(collider->isTrigger);
    }
}

struct CoverCase {
    const char* name;
    const char* obstacle;
    // Only x and z matter, because soldierAt takes the height from the ground under that point.
    Vector3 watcher, watched;  // from the obstacle
    bool seen;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing case
// instead of raw bytes. The test names use the case index, since these names contain spaces and
// apostrophes, which test names may not.
void PrintTo(const CoverCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes its setup from the template fixture and its cases from the parameter interface. Each case
// places one obstacle, sets two soldiers of opposing teams around it and asks whether the first
// sees the second.
class CoverTest : public DunmarchTemplatesTest, public ::testing::WithParamInterface<CoverCase> {
  protected:
    // The height of the ground the obstacle makes at (x, z), 0 off it.
    static float groundUnder(float x, float z) {
        RaycastHit hit;
        // The ray falls from y = 50 to y = -50 and meets only the "renderFirst" layer, so walls,
        // rocks and soldiers do not count as ground.
        const bool onIt = Physics::Raycast(Vector3(x, 50.0f, z), Vector3(0.0f, -1.0f, 0.0f), hit,
                                           100.0f, LayerMask::GetMask({"renderFirst"}));
        return onIt ? hit.point.y : 0.0f;
    }

    // A soldier of `team` launched onto the ground at (at.x, at.z); it starts in the next frame.
    static ShipController& soldierAt(Vector3 at, int team) {
        // The ground is measured before the soldier is created, and the soldier is put at that
        // height; on the hilltop this sets it on the slope instead of inside it.
        GameObject& soldier = create("unitGuy", Vector3(at.x, groundUnder(at.x, at.z), at.z));
        soldier.BroadcastMessage("setTeam", team);
        soldier.SendMessage("preStart");
        return *soldier.GetComponent<ShipController>();
    }
};

// Soldiers on either side of a shipped obstacle, and the same soldiers where it does not stand
// between them.
TEST_P(CoverTest, ObstaclesHideWhatIsBehindThemFromUnitsOnTheGround) {
    const CoverCase& c = GetParam();
    const Vector3 spot(0.0f, 0.0f, 20.0f);  // well inside the field, where units may stand
    create(c.obstacle, spot);
    // No frame has run since the obstacle was created, so its collider is brought into place by
    // hand. Otherwise the ground ray in soldierAt could miss the hill.
    Physics::SyncTransforms();
    ShipController& watcher = soldierAt(spot + c.watcher, 1);
    const ShipController& watched = soldierAt(spot + c.watched, 2);
    // Both soldiers are in place before this frame, so they start together.
    runFrames(1);
    const Vector3 stands = watcher.transform().position();
    // Compares ground positions only, leaving height out. spot.x is 0, so the watcher's x is used
    // as it is, while z is shifted: an offset of -5 means standing at z = 15. Had the soldier
    // moved, the sight result would belong to a different line.
    ASSERT_LT(distance(Vector2(stands.x, stands.z), Vector2(c.watcher.x, spot.z + c.watcher.z)),
              0.1f)
        << "the watcher stays where it was put";

    // Sight is tested one way only, from the watcher to the watched.
    EXPECT_EQ(watcher.lineOfSiteToUnit(*watched.mStats), c.seen);
}

// Each sight line should cross the obstacle or clear it. Across a wall it runs from (0, -5) to (1,
// 5) and meets the wall's line at x = 0.5, so it is blocked; past the wall's end both soldiers
// stand at x = 5, and the line passes beside it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoverTest,
    ::testing::Values(
        CoverCase{"across a wall", "ObstacleWall", {0, 0, -5}, {1, 0, 5}, false},
        CoverCase{"past the wall's end", "ObstacleWall", {5, 0, -5}, {5, 0, 5}, true},
        CoverCase{"across a wide wall", "ObstacleWallWide", {-4, 0, -5}, {-4, 0, 5}, false},
        CoverCase{"across the widest wall", "ObstacleWallXWide", {7, 0, -5}, {6, 0, 5}, false},
        CoverCase{"across a rock", "ObstacleRock", {0, 0, -5}, {0, 0, 5}, false},
        CoverCase{"beside a rock", "ObstacleRock", {3, 0, -5}, {3, 0, 5}, true},
        CoverCase{"across the hill", "ObstacleHill", {0, 0, -8}, {0, 0, 8}, false},
        CoverCase{"from the hilltop down its side", "ObstacleHill", {0, 0, 0}, {0, 0, 9}, true}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(DunmarchTemplatesTest, TheBarDisplayHasItsPartsAndTheHealthBarScalesFromItsLeftEnd) {
    // The display is created on its own here, with no unit behind it, so the checks concern the
    // template's own parts and resting state.
    GameObject& hud = create("hudPrefab", Vector3(2.0f, 0.0f, 4.0f));
    runFrames(1);
    EXPECT_NE(hud.GetComponent<StructureHud>(), nullptr);
    for (const char* part : {"hpBar", "hpBarBack", "levelsParent", "capturing", "hero"})
        EXPECT_NE(child(hud, part), nullptr) << part;
    const Transform* levels = child(hud, "levelsParent");
    ASSERT_NE(levels, nullptr);
    // One mark for each of the three levels a structure can have.
    EXPECT_EQ(levels->childCount(), 3);
    // The capture and hero marks start hidden and should show only when something turns them on.
    EXPECT_FALSE(child(hud, "capturing")->gameObject().activeSelf());
    EXPECT_FALSE(child(hud, "hero")->gameObject().activeSelf());

    Transform& bar = const_cast<Transform&>(*child(hud, "hpBar"));
    const auto* renderer = bar.GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // Scaling x works around the mesh's origin. With the left end at 0, a bar of length L scaled
    // to one half spans 0 to L/2 and its left end stays put; a centred mesh would shrink from both
    // sides.
    const float leftEnd = renderer->mesh->boundsMin().x;
    const float fullLength = renderer->mesh->boundsMax().x - leftEnd;
    EXPECT_NEAR(leftEnd, 0.0f, 1e-5f) << "the bar starts at its origin";
    EXPECT_GT(fullLength, 0.0f);
}

}  // namespace
