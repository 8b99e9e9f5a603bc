// The shots and their effects as the weapons use them: tweened shots carry the core the flight
// moves (and for lobbed ones the part it spins) and no collider; the pooled cannonball carries
// every look its cannons pick, starts each flight clean and falls through the sea's tap collider
// into the water; flashes, hits and trails remove themselves; and every armed template of every
// variant fires a shot of the right kind, with the swarm's cannons aimed so that they can fire.
#include "content/ProjectileTemplates.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/BattleScenes.h"
#include "content/Content.h"
#include "content/DunmarchTemplates.h"
#include "content/SaltreignTemplates.h"
#include "content/Sounds.h"
#include "content/ZephraTemplates.h"
#include "engine/Collider.h"
#include "engine/Layers.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics.h"
#include "engine/Pool.h"
#include "engine/Rigidbody.h"
#include "engine/Screen.h"
#include "support/UnitFixture.h"
#include "waves/GameZephra.h"
#include "weapons/Cannon.h"
#include "weapons/CannonBallSpecial.h"
#include "weapons/Cannonball.h"
#include "weapons/NewProjectile.h"

namespace {

// Returns the library's own object, not a copy, so tests can compare addresses to prove that a
// field refers to a particular template. An unknown name throws and ends the test with that name.
const Prefab& templateNamed(const std::string& name) {
    const Prefab* prefab = PrefabLibrary::find(name);
    if (!prefab) throw std::runtime_error("no template named " + name);
    return *prefab;
}

// Shots are spawned from this pool and not with Instantiate, so that the tests go through the same
// reuse as a repeated spawn of one prefab.
Pool& pool() {
    return PoolManager::Pools("main");
}

// Far above the water, so no ball reaches it during a test.
constexpr Vector3 kInTheAir{0.0f, 50.0f, 0.0f};

std::size_t triangles(const GameObject& root) {
    std::size_t count = 0;
    // Passing true counts hidden renderers as well, so a look that is switched off still uses up
    // the triangle budget.
    for (const MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>(true))
        count += renderer->mesh->triangleCount();
    return count;
}

class ProjectileTemplatesTest : public UnitTest {
  protected:
    // Adds sounds and projectile templates for all the tests below. Tests that inspect units must
    // register their own variant's templates on top of this, after making the manager for that
    // variant.
    void SetUp() override {
        UnitTest::SetUp();
        registerSounds();
        projectiles::registerProjectileTemplates();
    }
};

TEST_F(ProjectileTemplatesTest, TweenedShotsCarryTheCoreTheFlightMovesAndNoCollider) {
    struct Case {
        const char* name;
        bool lobbed;
        // Null means the shot has no trail, and the test then demands a null trail prefab.
        const char* trail;
    };
    for (const Case& c :
         {Case{"bullet", false, nullptr}, Case{"sniperBullet", false, nullptr},
          Case{"tankShell", false, "shellTrail"}, Case{"grenade", true, "grenadeTrail"},
          Case{"mortarShell", true, "shellTrail"}}) {
        SCOPED_TRACE(c.name);
        GameObject& shot = pool().Spawn(templateNamed(c.name), kInTheAir);
        const auto* projectile = shot.GetComponent<NewProjectile>();
        ASSERT_NE(projectile, nullptr);
        ASSERT_TRUE(projectile->coreObj);
        // The field and the child named "core" must be the same object; a field pointing at some
        // other part would pass the null check above but move the wrong thing.
        EXPECT_EQ(projectile->coreObj.get(), shot.transform().find("core"));
        EXPECT_EQ(projectile->trailEffectPrefab, c.trail ? &templateNamed(c.trail) : nullptr);
        // The lob raises "core" and spins "core/core2"; the model must sit on what spins.
        const Transform* model = shot.transform().find(c.lobbed ? "core/core2" : "core");
        ASSERT_NE(model, nullptr);
        const auto* renderer = model->GetComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        // One renderer in all, so the model is not repeated on the root or on a part that stays
        // still while the core moves.
        EXPECT_EQ(shot.GetComponentsInChildren<MeshRenderer>().size(), 1u);
        // Lobbed shots are left out because they spin and have no lasting front. For the others
        // the mesh must be more than twice as long in z as it is wide in x: a width of 0.1 needs a
        // length above 0.2.
        if (!c.lobbed) {
            const Vector3 size = renderer->mesh->boundsMax() - renderer->mesh->boundsMin();
            EXPECT_GT(size.z, 2.0f * size.x) << "a streak along the way it is turned to fly";
        }
        EXPECT_LE(triangles(shot), 80u) << "hundreds fly at once";
        EXPECT_TRUE(shot.GetComponentsInChildren<Collider>(true).empty())
            << "a shot the tween moves must not set off sensors or hulls";
        // A factor applied at launch gives the intended size only when the template starts at
        // exactly 1.
        EXPECT_EQ(shot.transform().localScale(), Vector3(1.0f)) << "the launch scales strong shots";
        runFrames(3);
        EXPECT_TRUE(takeErrors().empty());
    }
}

TEST_F(ProjectileTemplatesTest, TheCannonballCarriesEveryLookItsCannonsPick) {
    GameObject& ball = pool().Spawn(templateNamed(projectiles::kCannonball), kInTheAir);
    const auto* cannonball = ball.GetComponent<Cannonball>();
    ASSERT_NE(cannonball, nullptr);
    const auto* sphere = ball.GetComponent<SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_FALSE(sphere->isTrigger) << "hulls are hit by contact";
    const auto* body = ball.GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic) << "the physics flies it";
    EXPECT_EQ(cannonball->explosionSmall, &templateNamed(projectiles::kExplosionSmall));

    // Holds the addresses of the ball's reference fields, so the loop needs two steps: the first
    // star gives the reference, the second the object. A look added to Cannonball has to be added
    // here to be checked.
    const std::vector<const Ref<GameObject>*> looks = {
        &cannonball->cannonBall, &cannonball->photonTorpedo, &cannonball->smoke,
        &cannonball->trail1,     &cannonball->spikeyBall,    &cannonball->fireBall,
        &cannonball->bombBall};
    // Two fields sharing one part would leave six addresses for seven looks, and the size
    // comparison after the loop would fail.
    std::set<const GameObject*> distinct;
    for (const Ref<GameObject>* look : looks) {
        ASSERT_TRUE(*look);
        const GameObject& part = **look;
        SCOPED_TRACE(part.name());
        distinct.insert(&part);
        // The look must be a direct child of the ball, with no part in between that could bring a
        // scale of its own.
        EXPECT_EQ(part.transform().parent(), &ball.transform()) << "scaled with the ball";
        // A look may be a mesh, a particle effect or both. Inactive parts are searched too,
        // because a look that is not picked can be hidden at this point.
        const bool shows = !part.GetComponentsInChildren<MeshRenderer>(true).empty() ||
                           !part.GetComponentsInChildren<ParticleSystem>(true).empty();
        EXPECT_TRUE(shows);
    }
    EXPECT_EQ(distinct.size(), looks.size());
    // The budget covers all the looks together, hidden ones included, not just the one on show.
    EXPECT_LE(triangles(ball), 400u);
    runFrames(3);
    EXPECT_TRUE(takeErrors().empty());
}

TEST_F(ProjectileTemplatesTest, OnlyAGooShotShowsTheGoo) {
    GameObject& ball = pool().Spawn(templateNamed(projectiles::kCannonball), kInTheAir);
    auto* cannonball = ball.GetComponent<Cannonball>();
    const Transform* goo = ball.transform().find("goo");
    ASSERT_NE(goo, nullptr);
    // The same ball is used throughout and the order is deliberate: goo on, off through two other
    // looks, on again, then off. That tests both directions of the change, as a ball reused by
    // another cannon would meet them.
    for (CannonTypeVisual visual :
         {CannonTypeVisual::gooSmall, CannonTypeVisual::cannonball, CannonTypeVisual::bombBall,
          CannonTypeVisual::gooSmall, CannonTypeVisual::photonTorpedo}) {
        cannonball->projectileTypeVisual = visual;
        // The look is a plain field, so the parts change when the ball next runs a frame and not
        // at the assignment.
        runFrames(1);
        EXPECT_EQ(goo->gameObject().activeSelf(), visual == CannonTypeVisual::gooSmall)
            << static_cast<int>(visual);
    }
}

TEST_F(ProjectileTemplatesTest, ABallTakenFromThePoolAgainStartsWithoutItsLastSmoke) {
    const Prefab& prefab = templateNamed(projectiles::kCannonball);
    GameObject& ball = pool().Spawn(prefab, kInTheAir);
    const Ref<GameObject> smoke = ball.GetComponent<Cannonball>()->smoke;
    ASSERT_TRUE(smoke);
    // Switched on by hand, so the test has smoke to work with whatever look the ball starts with.
    smoke->SetActive(true);
    runFrames(20);
    const auto* puffs = smoke->GetComponent<ParticleSystem>();
    ASSERT_NE(puffs, nullptr);
    // Without this the later check for no particles would prove nothing, as it would also pass for
    // an effect that had not emitted at all.
    ASSERT_FALSE(puffs->particles().empty());

    pool().Despawn(ball);
    // The second flight starts 30 units away from the first, so puffs kept from the first would be
    // plainly out of place.
    GameObject& again = pool().Spawn(prefab, kInTheAir + Vector3(30.0f, 0.0f, 0.0f));
    // The rest of the test rests on this: puffs still points into the first ball, and it says
    // something about the new flight only if both are the same object.
    ASSERT_EQ(&again, &ball) << "the pool hands the parked ball out again";
    EXPECT_TRUE(puffs->particles().empty()) << "the last flight's smoke would hang at its end";
    // Clearing alone is not enough; an effect left stopped by the return to the pool would leave
    // the next smoking ball without smoke.
    EXPECT_TRUE(puffs->isEmitting());
}

TEST_F(ProjectileTemplatesTest, BallsPassThroughTheGroundLayerButStillMeetHulls) {
    // A stand-alone sea with just what matters here, the layer and the tap collider.
    GameObject& sea = GameObject::Create("Water");
    sea.setLayer(LayerMask::NameToLayer("renderFirst"));
    auto& tapSurface = sea.AddComponent<BoxCollider>();
    tapSurface.size = Vector3(100.0f, 0.2f, 100.0f);
    // The box is 0.2 high and centred at -0.1, so it reaches from -0.2 up to 0 and its top lies at
    // the water's surface.
    tapSurface.center = Vector3(0.0f, -0.1f, 0.0f);
    // The hull stays on the layer a new object gets, unlike the sea, so the two checks below
    // compare different layer pairs.
    auto& hull = GameObject::Create("Hull").AddComponent<BoxCollider>();

    GameObject& ball = pool().Spawn(templateNamed(projectiles::kCannonball), kInTheAir);
    runFrames(1);
    // The rule is kept for a pair of layers, not a pair of objects: moving hulls onto the sea's
    // layer would let balls pass through them too.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(ball.layer(), tapSurface.gameObject().layer()))
        << "it must sink to splash";
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(ball.layer(), hull.gameObject().layer()));
}

TEST_F(ProjectileTemplatesTest, FlashesAndHitsPlayAtOnceAndRemoveThemselves) {
    struct Case {
        const char* name;
        bool onMuzzle;  // made on a muzzle and turned with it, else upright where a shot landed
    };
    GameObject& muzzle = GameObject::Create("Muzzle");
    // A quarter turn about the vertical takes forward from +z to +x, so a flash that ignored the
    // muzzle's rotation would be told apart below.
    muzzle.transform().setRotation(euler(0.0f, 90.0f, 0.0f));
    for (const Case& c :
         {Case{"muzzleFlashSmall", true}, Case{"muzzleFlashBig", true}, Case{"bulletHitFX", false},
          Case{"shellHitFX", false}, Case{"explosionHitFX", false},
          Case{projectiles::kExplosionSmall, false}, Case{projectiles::kGooSplashSmall, false}}) {
        SCOPED_TRACE(c.name);
        const Prefab& prefab = templateNamed(c.name);
        // Ref turns false once its object is destroyed, which is how the end of the test sees that
        // the effect is gone. Muzzle effects are made as children of the muzzle, hits as roots of
        // the scene.
        Ref<GameObject> effect(c.onMuzzle
                                   ? Instantiate(prefab, muzzle.transform().position(),
                                                 muzzle.transform().rotation(), &muzzle.transform())
                                   : Instantiate(prefab, Vector3(3.0f, 0.0f, 4.0f)));
        runFrames(1);
        const auto emitters = effect->GetComponentsInChildren<ParticleSystem>();
        ASSERT_FALSE(emitters.empty());
        for (const ParticleSystem* emitter : emitters) {
            // This comes after a single frame, so an emitter with a start delay fails.
            EXPECT_FALSE(emitter->particles().empty()) << emitter->name();
            // Forward is a unit vector, so a component above 0.99 means the emitter points within
            // about 8 degrees of the wanted axis.
            const Vector3 aim = emitter->transform().forward();
            if (c.onMuzzle)
                EXPECT_GT(aim.x, 0.99f) << "out of the barrel";
            else
                EXPECT_GT(aim.y, 0.99f) << "up out of the ground";
        }
        // With the frame already run, the effect has had just over two seconds. The emitter
        // pointers gathered above must not be used after this.
        runFrames(2 * 60);
        EXPECT_FALSE(effect) << "still in the scene after 2 s";
    }
}

TEST_F(ProjectileTemplatesTest, TrailsLastAsLongAsTheirFlightThenFadeAndGo) {
    for (const char* name : {"shellTrail", "grenadeTrail"}) {
        SCOPED_TRACE(name);
        Ref<GameObject> trail(Instantiate(templateNamed(name), kInTheAir));
        // Three seconds pass with nobody stopping the trail. It must outlive them, since a trail
        // that timed itself too short would end in mid-flight.
        runFrames(3 * 60);
        ASSERT_TRUE(trail) << "a flight may last up to its shot's lifetime";
        const auto emitters = trail->GetComponentsInChildren<ParticleSystem>();
        ASSERT_FALSE(emitters.empty());
        for (ParticleSystem* emitter : emitters) {
            EXPECT_TRUE(emitter->isEmitting());
            // Stopping ends new smoke but leaves the puffs already in the air, so the trail object
            // has to stay until they have faded; the next step gives them one second.
            emitter->Stop();  // what the shot does when it lands
        }
        runFrames(60);
        EXPECT_FALSE(trail) << "a released trail goes once its smoke has faded";

        Ref<GameObject> forgotten(Instantiate(templateNamed(name), kInTheAir));
        // The time limit follows the shot's own lifetime plus four seconds. A lifetime of 10 s,
        // for example, would give 14 * 60 = 840 frames, so the test adapts when the constant
        // changes.
        runFrames(static_cast<int>((NewProjectile::kLifetime + 4.0f) * 60.0f));
        EXPECT_FALSE(forgotten) << "a trail nobody released still goes in the end";
    }
}

TEST_F(ProjectileTemplatesTest, TheStrikeBallIsMarkedAndBigEnoughToFollow) {
    GameObject& ball = Instantiate(templateNamed(projectiles::kCannonBallBig), kInTheAir);
    EXPECT_NE(ball.GetComponent<CannonBallSpecial>(), nullptr);
    const auto renderers = ball.GetComponentsInChildren<MeshRenderer>();
    // With a single active renderer, its mesh bounds are the size of the whole ball.
    ASSERT_EQ(renderers.size(), 1u);
    const Vector3 size = renderers[0]->mesh->boundsMax() - renderers[0]->mesh->boundsMin();
    EXPECT_GT(size.x, 1.0f);
    EXPECT_TRUE(ball.GetComponentsInChildren<Collider>(true).empty()) << "the tween flies it";
    EXPECT_TRUE(takeErrors().empty());
}

// Every template of the registered variant that carries a controller, built without starting.
std::vector<GameObject*> everyUnitTemplate() {
    std::vector<GameObject*> units;
    float x = 0.0f;
    for (const std::string& name : PrefabLibrary::names()) {
        // Templates are set 30 apart, the first at x = 30, so that units do not stand inside one
        // another. No frame is run here, so callers read the fields as the templates set them,
        // before any start-up code changes them.
        GameObject& object = Instantiate(templateNamed(name), Vector3(x += 30.0f, 0.0f, 0.0f));
        // ShipController is what marks a unit; shots, effects and other templates are destroyed
        // again and do not appear in the result.
        if (object.GetComponent<ShipController>())
            units.push_back(&object);
        else
            Destroy(object);
    }
    return units;
}

std::string templateName(const GameObject& object) {
    const std::string& name = object.name();
    // An instance is named after its template with "(Clone)" added, so "unitTank(Clone)" gives
    // "unitTank". If the suffix is absent, find returns npos and the whole name is kept.
    return name.substr(0, name.find("(Clone)"));
}

TEST_F(ProjectileTemplatesTest, EveryArmedDunmarchTemplateFiresATweenedShotOfItsFlight) {
    makeManager(WhichGame::Dunmarch);
    registerDunmarchTemplates();
    std::set<std::string> armed;
    for (GameObject* unit : everyUnitTemplate()) {
        const auto& ctrl = *unit->GetComponent<ShipController>();
        // A range of zero means unarmed. A weapon whose range was lost by mistake would be skipped
        // here as well, which the comparison of names after the loop catches.
        if (ctrl.maxFireRange <= 0.0f) continue;
        const std::string name = templateName(*unit);
        SCOPED_TRACE(name);
        armed.insert(name);
        ASSERT_NE(ctrl.cannonballPrefab, nullptr);
        GameObject& shot = pool().Spawn(*ctrl.cannonballPrefab, kInTheAir);
        EXPECT_NE(shot.GetComponent<NewProjectile>(), nullptr);
        const bool lobbed = ctrl.weaponAnimType == WeaponAnimType::lob;
        EXPECT_NE(shot.transform().find("core"), nullptr);
        // Compares two truth values, so it works both ways: a lobbed shot must have the spinning
        // part and a straight one must not.
        EXPECT_EQ(shot.transform().find("core/core2") != nullptr, lobbed);
        EXPECT_NE(ctrl.weaponEffect, nullptr);
        EXPECT_NE(ctrl.projectileHitEffect, nullptr);
        EXPECT_TRUE(ctrl.weaponAudio);
        EXPECT_TRUE(ctrl.weaponHitAudio);
        EXPECT_GT(ctrl.projectileSpeed, 0.0f);
    }
    // The set is exact. A new armed template has to be added here, and one that loses its weapon
    // makes the test fail instead of silently going unchecked.
    EXPECT_EQ(armed,
              (std::set<std::string>{"HomeBase", "StructureBunker", "StructureMortar",
                                     "StructureTurret", "unitChopper", "unitGirl", "unitGrenadier",
                                     "unitGuy", "unitMortarTank", "unitTank"}));
    EXPECT_TRUE(takeErrors().empty());
}

// Each cannon of every sea template: a pooled physics ball, and the unit's own aiming and look.
void expectSeaCannonsFirePhysicsBalls(std::size_t armedTemplates) {
    std::size_t armed = 0;
    for (GameObject* unit : everyUnitTemplate()) {
        const auto& ctrl = *unit->GetComponent<ShipController>();
        // Cannons on inactive parts count too, such as those on the models of levels not yet
        // reached.
        const auto cannons = unit->GetComponentsInChildren<Cannon>(true);
        if (cannons.empty()) continue;
        SCOPED_TRACE(templateName(*unit));
        ++armed;
        for (const Cannon* cannon : cannons) {
            // In a helper, ASSERT returns from the helper alone and the calling test carries on.
            // Both callers have nothing after the call, so no later step depends on it.
            ASSERT_NE(cannon->cannonballPrefab, nullptr);
            GameObject& ball = pool().Spawn(*cannon->cannonballPrefab, kInTheAir);
            EXPECT_NE(ball.GetComponent<Cannonball>(), nullptr);
            ASSERT_NE(ball.GetComponent<Rigidbody>(), nullptr);
            EXPECT_FALSE(ball.GetComponent<Rigidbody>()->isKinematic);
            EXPECT_NE(ball.GetComponent<SphereCollider>(), nullptr);
            // The aiming and the look are held twice, on the unit and on each cannon. They must
            // agree, or a unit would aim one way and fire another.
            EXPECT_EQ(cannon->cannonTypeAiming, ctrl.cannonTypeAiming);
            EXPECT_EQ(cannon->cannonTypeVisual, ctrl.cannonTypeVisual);
            // The ball goes back before the next cannon is tried, so many cannons can share one
            // pooled ball.
            pool().Despawn(ball);
        }
    }
    // Guards against an empty pass: if no template were registered, the loop would check nothing
    // and report nothing.
    EXPECT_EQ(armed, armedTemplates);
}

TEST_F(ProjectileTemplatesTest, EverySaltreignCannonFiresAPooledPhysicsBall) {
    makeManager(WhichGame::Saltreign);
    registerSaltreignTemplates();
    // Four ships, the town, the guard tower and the shipyard.
    expectSeaCannonsFirePhysicsBalls(7);
}

TEST_F(ProjectileTemplatesTest, EveryZephraCannonFiresAPooledPhysicsBall) {
    makeManager(WhichGame::Zephra);
    registerZephraTemplates();
    // The pirate ship and the eight aliens.
    expectSeaCannonsFirePhysicsBalls(9);
}

TEST_F(ProjectileTemplatesTest, TheSwarmSpitsGooFiresTorpedoesAndLobsBallsWithGunsThatCanFire) {
    makeManager(WhichGame::Zephra);
    registerZephraTemplates();
    std::set<CannonTypeAiming> aims;
    std::set<CannonTypeVisual> looks;
    // All eight aliens are named, so the sets below describe the whole swarm and not a sample.
    for (const char* name : {"bug1", "bug2", "bug3", "bug4", "ship1", "ship2", "ship3", "ship4"}) {
        SCOPED_TRACE(name);
        GameObject& alien = Instantiate(templateNamed(name), kInTheAir);
        const auto& ctrl = *alien.GetComponent<ShipController>();
        aims.insert(ctrl.cannonTypeAiming);
        looks.insert(ctrl.cannonTypeVisual);
        const auto cannons = alien.GetComponentsInChildren<Cannon>();
        ASSERT_FALSE(cannons.empty());
        // Three cases: torpedo ships have their first cannon's arc checked, goo shooters need no
        // further check, and what remains must aim as plain cannonballs.
        if (ctrl.cannonTypeAiming == CannonTypeAiming::photonTorpedo) {
            // Torpedo ships search the first mount's arc, which must stay inside a right angle.
            EXPECT_LE(cannons.front()->maxYaw, 90.0f);
        } else if (ctrl.cannonTypeAiming != CannonTypeAiming::gooSmall) {
            // Ball guns on the bow take targets found off either beam; only the wide arc
            // reaches that far round.
            EXPECT_EQ(ctrl.cannonTypeAiming, CannonTypeAiming::cannonball);
        }
    }
    // Exact again: all three ways of aiming must occur among the aliens and no fourth may.
    EXPECT_EQ(aims, (std::set<CannonTypeAiming>{CannonTypeAiming::cannonball,
                                                CannonTypeAiming::photonTorpedo,
                                                CannonTypeAiming::gooSmall}));
    // Eight aliens need at least four different looks between them; several may share one.
    EXPECT_GE(looks.size(), 4u) << "the swarm's shots look unlike the pirates' cannonballs";
}

TEST_F(ProjectileTemplatesTest, TheZephraWaveStateHoldsTheStrikeBallAndItsSplash) {
    Screen::setSize(1280, 720);
    // The battle scene needs the complete content of the variant, so the statics are reset and
    // everything is registered again on top of what the fixture set up.
    resetGameStatics(WhichGame::Zephra);
    registerContent(WhichGame::Zephra);
    ASSERT_TRUE(SceneManager::loadSceneNow(kZephraBattleScene));
    runFrames(3);
    ASSERT_TRUE(GameZephra::s_GameZephra);
    const GameZephra& zephra = *GameZephra::s_GameZephra;
    ASSERT_NE(zephra.cannonBallBig, nullptr);
    GameObject& ball = Instantiate(*zephra.cannonBallBig, kInTheAir);
    EXPECT_NE(ball.GetComponent<CannonBallSpecial>(), nullptr);
    // Compared by address, so the wave state must hold the registered splash template itself.
    EXPECT_EQ(zephra.gooSplashSmall, &templateNamed(projectiles::kGooSplashSmall));
    EXPECT_TRUE(takeErrors().empty());
}

}  // namespace
