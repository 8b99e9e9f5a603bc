// Sizes and costs. A ship is about 4 long and seen from about 30 away, where one world unit is
// some 25 pixels of a 720-line screen. The cannonball is modelled as a unit ball (radius 0.5)
// because its launch scales the whole object to 0.3744, or 0.5772 for a buffed shot: about 9 to
// 14 pixels, dark iron on the sea. Its looks are parts the launch switches on and off, so one
// pooled template serves every cannon: a hot shot's glow, spikes, a bomb's fuse, a torpedo's
// glow and trail, and the alien goo, which the launch itself does not show. Dunmarch shots are
// sized the same way: bullets are streaks 0.12 thick and 1 long (3 by 25 pixels), snipers'
// longer, shells and bombs blobs 0.3 to 0.5 across; strong shots are scaled by 1.6 at launch.
// Hundreds fly at once in big battles, so each shot is one mesh of at most a few dozen
// triangles shared by every instance, and only shells and bombs drag a smoke trail. Flashes last
// a tenth of a second, hits up to 1.3 s, trails half a second after their shot lands; the
// strike ball is 1.4 across, big enough to follow from the launch line to its alien.
#include "content/ProjectileTemplates.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "content/MeshBuilder.h"
#include "content/Particles.h"
#include "content/UnitParts.h"
#include "engine/AudioLibrary.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics.h"
#include "engine/Prefab.h"
#include "engine/Rigidbody.h"
#include "engine/Vector.h"
#include "units/ShipController.h"
#include "weapons/CannonBallSpecial.h"
#include "weapons/Cannonball.h"
#include "weapons/NewProjectile.h"

namespace projectiles {

namespace {

using parts::place;

// Cannonballs sit on a game layer of their own, which the physics keeps off the ground.
constexpr int kBallLayer = 9;

// A trail outlives the longest flight by this much before it goes on its own, in case nobody
// released it.
constexpr float kTrailSpareSeconds = 3.0f;

constexpr Color kIron{0.17f, 0.17f, 0.19f};
constexpr Color kSpikeIron{0.32f, 0.30f, 0.28f};
constexpr Color kFuse{0.55f, 0.42f, 0.25f};
constexpr Color kBombBand{0.7f, 0.15f, 0.1f};
constexpr Color kTorpedo{0.55f, 1.0f, 1.0f};
constexpr Color kHotShot{1.0f, 0.55f, 0.12f};
constexpr Color kGoo{0.45f, 1.0f, 0.3f};
constexpr Color kTracer{1.0f, 0.9f, 0.5f};
constexpr Color kSniperTracer{1.0f, 1.0f, 0.85f};
constexpr Color kShellGlow{1.0f, 0.62f, 0.22f};
constexpr Color kGrenadeOlive{0.26f, 0.30f, 0.18f};
constexpr Color kShellSteel{0.30f, 0.31f, 0.33f};

constexpr Color kFlash{1.0f, 0.95f, 0.6f, 1.0f};
constexpr Color kFlashGone{1.0f, 0.5f, 0.1f, 0.0f};
constexpr Color kFire{1.0f, 0.78f, 0.25f, 1.0f};
constexpr Color kEmber{0.7f, 0.12f, 0.05f, 0.0f};
constexpr Color kSmoke{0.35f, 0.33f, 0.32f, 0.8f};
constexpr Color kSmokeGone{0.55f, 0.55f, 0.56f, 0.0f};
constexpr Color kTrailSmoke{0.82f, 0.82f, 0.82f, 0.6f};
constexpr Color kTrailSmokeGone{0.6f, 0.6f, 0.6f, 0.0f};
constexpr Color kDust{0.6f, 0.5f, 0.4f, 0.8f};
constexpr Color kDustGone{0.6f, 0.55f, 0.45f, 0.0f};
constexpr Color kDebris{0.32f, 0.22f, 0.14f, 1.0f};
constexpr Color kTorpedoGone{0.2f, 0.5f, 1.0f, 0.0f};
constexpr Color kGooDrop{0.5f, 1.0f, 0.3f, 1.0f};
constexpr Color kGooDropGone{0.2f, 0.7f, 0.1f, 0.0f};
constexpr Color kGooMist{0.6f, 1.0f, 0.5f, 0.6f};
constexpr Color kGooMistGone{0.6f, 1.0f, 0.5f, 0.0f};

// A hit where the shot lands: the effect is made with no rotation, so its cones are turned up.
void registerHit(const char* name, std::vector<Emitter> bursts) {
    PrefabLibrary::add(name, [bursts = std::move(bursts)](GameObject& root) {
        playOnceThenGo(root, bursts, -90.0f);
    });
}

// A flash made on the muzzle and turned with it, so its cones leave along the barrel.
void registerFlash(const char* name, std::vector<Emitter> bursts) {
    PrefabLibrary::add(name, [bursts = std::move(bursts)](GameObject& root) {
        playOnceThenGo(root, bursts, 0.0f);
    });
}

// A model shared by every instance of a template, drawn in its vertex colours, lit or glowing.
struct Model {
    MeshPtr mesh;
    MaterialPtr material;
};

Model model(const char* name, const MeshBuilder& builder, Shading shading) {
    return {std::make_shared<const Mesh>(builder.build(name)),
            std::make_shared<Material>(name, Color::white(), shading)};
}

Model model(const char* name, const Mesh& part, Shading shading) {
    return model(name, MeshBuilder().add(part, Vector3(0.0f)), shading);
}

GameObject& addModelChild(GameObject& parent, const char* name, const Model& m) {
    GameObject& child = parts::addChild(parent, name);
    child.AddComponent<MeshRenderer>(m.mesh, std::vector<MaterialPtr>{m.material});
    return child;
}

// Keeps a trail until it has been released and its last puff has faded. The shot that carries it
// stops its emission when it lands; the trail must then not linger as an empty object.
class RemoveWhenFaded : public Component {
  public:
    void Start() override { mEmitters = gameObject().GetComponentsInChildren<ParticleSystem>(); }
    void Update() override {
        const bool showing = std::any_of(mEmitters.begin(), mEmitters.end(),
                                         [](const ParticleSystem* p) { return p->isPlaying(); });
        if (!showing) Destroy(gameObject());
    }

  private:
    std::vector<ParticleSystem*> mEmitters;
};

void registerTrail(const char* name, const Emitter& puffs) {
    PrefabLibrary::add(name, [puffs](GameObject& root) {
        addParticles(root, puffs);
        root.AddComponent<RemoveWhenFaded>();
        Destroy(root, NewProjectile::kLifetime + kTrailSpareSeconds);
    });
}

// Cannonball -----------------------------------------------------------------------------------

// The looks a pooled ball keeps between flights: the smoke and sparks of its last flight are
// cleared when it comes out of the pool again, and the goo part shows exactly when the launch
// made it a goo shot (the ball's own set-up switches every other part).
class BallLook : public Component {
  public:
    Ref<GameObject> goo;

    static const MessageTable& messageTable() {
        static const MessageTable table =
            MessageTable(&Component::messageTable()).on<&BallLook::OnSpawned>("OnSpawned");
        return table;
    }
    const MessageTable& messages() const override { return messageTable(); }

    void OnSpawned() {
        for (ParticleSystem* particles :
             gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
            particles->Clear();
            particles->Play();
        }
    }

    void Awake() override { mBall = Ref<Cannonball>(GetComponent<Cannonball>()); }

    void Update() override {
        if (!mBall || !goo) return;
        const bool wanted = mBall->projectileTypeVisual == CannonTypeVisual::gooSmall;
        if (goo->activeSelf() != wanted) goo->SetActive(wanted);
    }

  private:
    Ref<Cannonball> mBall;
};

struct BallParts {
    Model iron, torpedo, spikes, hotShot, fuse, goo;
};

BallParts makeBallParts() {
    MeshBuilder spikes;
    const Vector3 out[] = {{90, 0, 0},  {-90, 0, 0}, {0, 0, 90},
                           {0, 0, -90}, {0, 0, 0},   {180, 0, 0}};
    for (Vector3 turn : out) {
        const Quaternion q = euler(turn.x, turn.y, turn.z);
        spikes.add(meshes::cone(0.13f, 0.32f, 4, kSpikeIron), place(q * Vector3(0, 0.4f, 0), turn));
    }
    MeshBuilder fuse;
    fuse.add(meshes::cylinder(0.07f, 0.28f, 5, kFuse), Vector3(0.0f, 0.45f, 0.0f));
    fuse.add(meshes::cylinder(0.52f, 0.08f, 8, kBombBand), Vector3(0.0f, -0.04f, 0.0f));
    return {model("cannonBall", meshes::sphere(0.5f, 4, 8, kIron), Shading::lit),
            model("photonTorpedo", meshes::sphere(0.55f, 3, 6, kTorpedo), Shading::unlit),
            model("spikeyBall", spikes, Shading::lit),
            model("fireBall", meshes::sphere(0.56f, 3, 8, kHotShot), Shading::unlit),
            model("bombBall", fuse, Shading::lit),
            model("goo", meshes::sphere(0.7f, 3, 6, kGoo), Shading::unlit)};
}

constexpr Emitter kBallSmoke{"smoke", 0,           25.0f,           0.3f,  180.0f, 0.6f,
                             -0.02f,  kTrailSmoke, kTrailSmokeGone, 0.15f, 0.45f};
constexpr Emitter kTorpedoTrail{"trail1", 0,        50.0f,        0.2f, 180.0f, 0.25f,
                                0.0f,     kTorpedo, kTorpedoGone, 0.3f, 0.05f};
constexpr Emitter kHotShotFlames{"fireBall", 0,     30.0f,  0.5f, 180.0f, 0.3f,
                                 -0.05f,     kFire, kEmber, 0.3f, 0.1f};
constexpr Emitter kFuseSpark{"Spark", 0,      20.0f,      1.0f,  60.0f, 0.2f,
                             0.0f,    kFlash, kFlashGone, 0.12f, 0.02f};

GameObject& addPart(GameObject& root, const char* name, bool shown) {
    GameObject& part = parts::addChild(root, name);
    part.SetActive(shown);
    return part;
}

void buildCannonball(GameObject& root, const BallParts& look) {
    root.AddComponent<SphereCollider>().radius = 0.5f;
    root.AddComponent<Rigidbody>();
    auto& ball = root.AddComponent<Cannonball>();
    ball.explosionSmall = PrefabLibrary::find(kExplosionSmall);

    GameObject& iron = addModelChild(root, "cannonBall", look.iron);
    ball.cannonBall = Ref<GameObject>(iron);
    GameObject& torpedo = addModelChild(root, "photonTorpedo", look.torpedo);
    torpedo.SetActive(false);
    ball.photonTorpedo = Ref<GameObject>(torpedo);
    GameObject& smoke = addPart(root, "smoke", false);
    addParticles(smoke, kBallSmoke);
    ball.smoke = Ref<GameObject>(smoke);
    GameObject& trail = addPart(root, "trail1", false);
    addParticles(trail, kTorpedoTrail);
    ball.trail1 = Ref<GameObject>(trail);
    GameObject& spikes = addModelChild(root, "spikeyBall", look.spikes);
    spikes.SetActive(false);
    ball.spikeyBall = Ref<GameObject>(spikes);
    GameObject& hotShot = addModelChild(root, "fireBall", look.hotShot);
    addParticles(hotShot, kHotShotFlames);
    hotShot.SetActive(false);
    ball.fireBall = Ref<GameObject>(hotShot);
    GameObject& bomb = addModelChild(root, "bombBall", look.fuse);
    GameObject& spark = parts::addChild(bomb, "Spark", Vector3(0.0f, 0.75f, 0.0f));
    spark.transform().setLocalRotation(euler(-90.0f, 0.0f, 0.0f));
    addParticles(spark, kFuseSpark);
    bomb.SetActive(false);
    ball.bombBall = Ref<GameObject>(bomb);

    auto& upkeep = root.AddComponent<BallLook>();
    upkeep.goo = Ref<GameObject>(addModelChild(root, "goo", look.goo));
    upkeep.goo->SetActive(false);
    root.setLayer(kBallLayer);
}

// The sea's tap collider lies on the ground layer with its top on the waterline; a ball must fall
// through it to splash, so balls never touch anything on that layer.
void registerBallLayer() {
    LayerMask::SetLayerName(kBallLayer, "cannonball");
    Physics::IgnoreLayerCollision(kBallLayer, LayerMask::NameToLayer("renderFirst"));
}

// Dunmarch shots ----------------------------------------------------------------------------------

// A shot the firing unit tweens: its model on "core", or for a lobbed one on "core/core2", which
// the flight raises and spins.
void registerShot(const char* name, const Model& look, bool lobbed, const char* trail) {
    PrefabLibrary::add(name, [look, lobbed, trail](GameObject& root) {
        auto& shot = root.AddComponent<NewProjectile>();
        GameObject& core = parts::addChild(root, "core");
        shot.coreObj = Ref<Transform>(&core.transform());
        shot.trailEffectPrefab = trail ? PrefabLibrary::find(trail) : nullptr;
        GameObject& carrier = lobbed ? parts::addChild(core, "core2") : core;
        carrier.AddComponent<MeshRenderer>(look.mesh, std::vector<MaterialPtr>{look.material});
    });
}

// Streaks lie along +z, the way the unit turns a shot to face its target.
Model streak(const char* name, Vector3 size, Color colour) {
    return model(name, meshes::box(size, colour), Shading::unlit);
}

void registerShots() {
    registerShot("bullet", streak("bullet", {0.12f, 0.12f, 1.0f}, kTracer), false, nullptr);
    registerShot("sniperBullet", streak("sniperBullet", {0.1f, 0.1f, 1.8f}, kSniperTracer), false,
                 nullptr);
    // Upright parts turned 90 degrees about x to lie along +z, nose first.
    MeshBuilder shell;
    shell.add(meshes::cylinder(0.14f, 0.5f, 6, kShellGlow), place({0, 0, -0.3f}, {90, 0, 0}));
    shell.add(meshes::cone(0.14f, 0.25f, 6, kShellGlow), place({0, 0, 0.2f}, {90, 0, 0}));
    registerShot("tankShell", model("tankShell", shell, Shading::unlit), false, "shellTrail");
    MeshBuilder grenade;
    grenade.add(meshes::sphere(0.24f, 3, 6, kGrenadeOlive),
                place(Vector3(0.0f), Vector3(0.0f), {1.0f, 1.0f, 1.25f}));
    grenade.add(meshes::cylinder(0.08f, 0.12f, 5, kShellSteel), Vector3(0.0f, 0.2f, 0.0f));
    registerShot("grenade", model("grenade", grenade, Shading::lit), true, "grenadeTrail");
    MeshBuilder bomb;
    bomb.add(meshes::cylinder(0.22f, 0.5f, 6, kShellSteel), place({0, 0, -0.3f}, {90, 0, 0}));
    bomb.add(meshes::cone(0.22f, 0.3f, 6, kShellSteel), place({0, 0, 0.2f}, {90, 0, 0}));
    bomb.add(meshes::box({0.55f, 0.04f, 0.22f}, kShellSteel), Vector3(0.0f, 0.0f, -0.38f));
    bomb.add(meshes::box({0.04f, 0.55f, 0.22f}, kShellSteel), Vector3(0.0f, 0.0f, -0.38f));
    registerShot("mortarShell", model("mortarShell", bomb, Shading::lit), true, "shellTrail");
}

void registerTrails() {
    registerTrail("shellTrail", {"Smoke", 0, 40.0f, 0.2f, 180.0f, 0.5f, -0.02f, kTrailSmoke,
                                 kTrailSmokeGone, 0.2f, 0.6f});
    registerTrail("grenadeTrail", {"Smoke", 0, 30.0f, 0.15f, 180.0f, 0.35f, -0.02f, kTrailSmoke,
                                   kTrailSmokeGone, 0.12f, 0.35f});
}

void registerFlashes() {
    registerFlash("muzzleFlashSmall",
                  {{"Flash", 6, 0.0f, 3.0f, 15.0f, 0.1f, 0.0f, kFlash, kFlashGone, 0.35f, 0.1f}});
    registerFlash("muzzleFlashBig",
                  {{"Flash", 12, 0.0f, 5.0f, 20.0f, 0.15f, 0.0f, kFlash, kFlashGone, 0.8f, 0.2f},
                   {"Smoke", 6, 0.0f, 1.0f, 40.0f, 0.7f, -0.02f, kSmoke, kSmokeGone, 0.4f, 1.0f}});
}

void registerHits() {
    registerHit("bulletHitFX",
                {{"Dust", 6, 0.0f, 1.5f, 50.0f, 0.4f, 0.5f, kDust, kDustGone, 0.25f, 0.5f},
                 {"Sparks", 5, 0.0f, 3.0f, 70.0f, 0.15f, 0.0f, kFlash, kFlashGone, 0.12f, 0.02f}});
    registerHit("shellHitFX",
                {{"Fire", 14, 0.0f, 3.0f, 180.0f, 0.35f, 0.0f, kFire, kEmber, 0.5f, 1.0f},
                 {"Smoke", 8, 0.0f, 1.0f, 40.0f, 1.0f, -0.05f, kSmoke, kSmokeGone, 0.5f, 1.4f}});
    registerHit("explosionHitFX",
                {{"Fire", 22, 0.0f, 4.0f, 180.0f, 0.45f, 0.0f, kFire, kEmber, 0.7f, 1.5f},
                 {"Smoke", 12, 0.0f, 1.5f, 40.0f, 1.3f, -0.05f, kSmoke, kSmokeGone, 0.7f, 2.0f},
                 {"Debris", 10, 0.0f, 5.0f, 45.0f, 0.9f, 1.0f, kDebris, kDebris, 0.2f, 0.2f}});
    // A bomb ball going off against a hull: smaller than a ship, bigger than the ball's splash.
    registerHit(kExplosionSmall,
                {{"Fire", 16, 0.0f, 3.0f, 180.0f, 0.4f, 0.0f, kFire, kEmber, 0.5f, 1.1f},
                 {"Smoke", 8, 0.0f, 1.0f, 40.0f, 1.0f, -0.05f, kSmoke, kSmokeGone, 0.5f, 1.3f}});
    registerHit(
        kGooSplashSmall,
        {{"Goo", 24, 0.0f, 4.0f, 60.0f, 0.8f, 1.0f, kGooDrop, kGooDropGone, 0.45f, 0.2f},
         {"Mist", 10, 0.0f, 1.2f, 180.0f, 0.9f, -0.05f, kGooMist, kGooMistGone, 0.6f, 1.5f}});
}

// Zephra's strike: a big glob of goo hurled from the launch line, trailing drops.
void registerStrikeBall() {
    const Model glob = model(kCannonBallBig, meshes::sphere(0.7f, 4, 8, kGoo), Shading::unlit);
    PrefabLibrary::add(kCannonBallBig, [glob](GameObject& root) {
        root.AddComponent<CannonBallSpecial>();
        addModelChild(root, "Ball", glob);
        addParticles(parts::addChild(root, "Trail"), {"Trail", 0, 40.0f, 0.3f, 180.0f, 0.4f, 0.3f,
                                                      kGooDrop, kGooDropGone, 0.6f, 0.1f});
    });
}

}  // namespace

void equip(ShipController& ctrl, const Kit& kit) {
    ctrl.cannonballPrefab = PrefabLibrary::find(kit.projectile);
    ctrl.weaponEffect = PrefabLibrary::find(kit.muzzleFlash);
    ctrl.projectileHitEffect = PrefabLibrary::find(kit.hitEffect);
    ctrl.weaponAudio = AudioLibrary::get(kit.shotClip);
    ctrl.weaponHitAudio = AudioLibrary::get(kit.hitClip);
}

void registerProjectileTemplates() {
    registerBallLayer();
    const BallParts look = makeBallParts();
    PrefabLibrary::add(kCannonball, [look](GameObject& root) { buildCannonball(root, look); });
    registerShots();
    registerTrails();
    registerFlashes();
    registerHits();
    registerStrikeBall();
}

}  // namespace projectiles
