// A unit's behaviour: kind flags, level, orders and targets, weapon settings, capture counters
// and overlays. Every ship, soldier, vehicle and structure has one over a GameShip body; kinds are
// fields, not subclasses.
//
// Sections, with the files that define their operations; the unlisted ones hold fields only:
//   [kind]       what the unit is and what it refers to
//                Find and the kind names                           units/ShipController.cpp
//   [level]      level and the stats a level sets                  units/ShipLevel.cpp
//   [orders]     orders and movement state
//   [weapons]    weapon settings, parts and timers
//   [capture]    capture counters and area buffs
//   [overlays]   labels, bars, shadow, lines, sail
//   [lifetime]   leaving play
//   [lifecycle]  start, team, frame step                           units/ShipController.cpp
//   [movement]   motion, sensors, avoid zones, walls, bounds       units/UnitMovement.cpp
//                blocking units and barriers                       units/UnitBarriers.cpp
//   [ai]         orders, targets, damage reports, taps             units/UnitOrders.cpp
//                target search, line of sight, AI input            units/UnitAi.cpp
//   [combat]     weapon step, turret, broadsides, tweened shots    weapons/UnitCombat.cpp
//   [later]      capture and area buffs                            units/UnitCapture.cpp
//                labels, lines, shadow, range circle, sail         units/UnitOverlays.cpp
//   [dump]       the fields the state dump shows                   units/UnitDump.cpp
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/MathTypes.h"
#include "engine/Object.h"
#include "game/GameTypes.h"

class Animation;
class AudioClip;
class Cannon;
class Collider;
class GameObject;
class GameScript;
class GameShip;
class GameUnit;
class MeshRenderer;
class NewProjectile;
class Prefab;
class ShipForwardPoint;
class StructureHud;
class Transform;
class VectorLine;

enum class UnitType { person = 0, vehicle = 1, building = 2 };
enum class AttackType { bullet = 0, explosive = 1, shell = 2 };
enum class WeaponAnimType { direct = 0, lob = 1 };

std::string_view toString(UnitType value);
std::string_view toString(AttackType value);
std::string_view toString(WeaponAnimType value);

// One capture line slot.
struct LineIndicator {
    Ref<VectorLine> vectorLine;  // created on first use
    Ref<GameObject> target;      // the object the line's end follows
    bool active = false;
    int usedOnFrame = 0;  // engine frame of the last request
};

class ShipController : public Component {
  public:
    // The first ShipController on `t` or its nearest ancestor; nullptr when there is none.
    static ShipController* Find(const Transform* t);

    // [kind]
    std::string unitType = "ship";  // "ship" or "building"
    UnitType unitTypeNew = UnitType::person;
    AttackType attackType = AttackType::bullet;
    std::string deathType;  // "chopper", "tank" or anything else: the death animation
    bool canMove = true;    // forced false for structures at start
    bool canMoveWhileInteracting = true;
    bool controlledByInput = false;
    bool useNewFireMode = false;  // tweened weapon path
    bool spawnPoint = false;      // its team launches units ahead of it
    bool blockShips = false;      // barrier
    bool invulnerable = false;    // a captured reward structure
    int uniqueId = 0;             // handed out on the first frame, for diagnostics
    Ref<GameScript> gameScript;
    Ref<Transform> mTrans;
    Ref<GameShip> mStats;
    std::vector<Ref<Cannon>> mCannons;

    // [level] Levels run 1 to 3; the upgrade from level n costs costForLevel[n]. Levels above 3
    // up to kHighestLevel are allowed and keep only a fixed fire rate.
    static constexpr int kHighestLevel = 100;
    int level = 1;
    int minLevel = 1;  // a destroyed structure falls back to it
    int maxLevel = 1;  // at most 3; 1 or less ignores level changes
    std::array<int, 3> costForLevel{100, 200, 500};
    float baseHealth = 100.0f;
    float baseFireRate = 3.0f;
    float baseEnergyGenRate = 0.0f;
    std::vector<Ref<Transform>> levelModels;  // for levels 1, 2, 3
    int captureFactor = 1;                    // weight when capturing

    // A level below 1 or above kHighestLevel is refused with an error and changes nothing.
    void setLevel(int newLevel);
    void upgradeLevel();
    bool upgradeAIBuilding();  // the computer's upgrade; true when upgraded

    // [orders]
    Order order = Order::none;
    Vector3 targetPos{0.0f};  // zero: no destination
    Ref<ShipController> targetUnit;
    bool stop = false;  // never throttles up
    Vector2 mInput{0.0f};
    Vector2 mSensitivity{6.0f, 2.0f};
    float mSpeed = 0.0f;
    float mSteering = 0.0f;
    float mTargetSpeed = 0.0f;
    float mTargetSteering = 0.0f;
    float height = 0.0f;  // cruising height; 0 follows the ground
    bool checkBlockingUnits = true;
    Vector3 lastPos{0.0f};
    Ref<Collider> currentTrigger;
    Ref<ShipForwardPoint> forwardPoint, centerPoint;
    Ref<Transform> trans1, trans2, trans3;  // barrier shown for the player, computer, nobody
    int frameCount = 0;

    // [weapons]
    bool mFireCannons = false;
    Ref<ShipController> target;
    float maxFireRange = 0.0f;
    float fireRate = 0.0f;  // reload interval, seconds
    float damage = 0.0f;
    const Prefab* cannonballPrefab = nullptr;
    Ref<Transform> projectileStartPos;
    Ref<Transform> turret;
    float turretRotationOffset = 0.0f;  // degrees
    float projectileSpeed = 60.0f;
    Ref<NewProjectile> projectile;
    std::vector<Ref<NewProjectile>> projectileList;  // in flight, oldest first
    const Prefab* projectileHitEffect = nullptr;
    const Prefab* weaponEffect = nullptr;
    std::shared_ptr<const AudioClip> weaponAudio, weaponHitAudio, spawnAudio, dieAudio;
    const Prefab* destroyedEffect = nullptr;
    const Prefab* destroyedEffect2 = nullptr;
    float dualGunXOffset = 0.0f;
    int dualGunXSeq = 0;
    WeaponAnimType weaponAnimType = WeaponAnimType::direct;
    Ref<Transform> animatable;  // child whose animations are played
    CannonTypeAiming cannonTypeAiming = CannonTypeAiming::cannonball;
    CannonTypeVisual cannonTypeVisual = CannonTypeVisual::cannonball;
    float timeSinceFired = 1000.0f;
    float timeSinceAimed = 1000.0f;
    float timeSinceTriedToFire = 1000.0f;
    float timeSincePlayedSound = 0.0f;

    // [capture]
    int teamWithMostCloseUnits = 0;
    int numNetCloseUnits = 0;
    float timeSinceCapturing = 1000.0f;
    float timeSinceAttacked = 1000.0f;
    float rewardForCapture = 0.0f;
    Ref<Transform> captureFromPos;
    bool attackBuff = false;
    bool goldBuff = false;
    float attackBuffRange = 0.0f;
    float goldBuffRange = 0.0f;
    bool attackBuffed = false;
    bool goldBuffed = false;
    float attackBuffedTime = 0.0f;
    float goldBuffedTime = 0.0f;

    // [overlays]
    Ref<GameObject> labelHp;
    float hpLastUpdate = 0.0f;
    Ref<StructureHud> hud;
    Ref<Transform> shadow;
    float timerResetShadow = 0.0f;
    Vector3 shadowLookTarget{0.0f};
    Ref<VectorLine> vectorLine;  // the buff range circle
    std::vector<LineIndicator> lines;
    Ref<MeshRenderer> sailRenderer;
    Vector2 cutoffRange{0.2f, 0.55f};
    TexturePtr sailDecalTexture;

    // [lifetime]
    float timeUntilDestroy = 1e9f;
    float disableInTime = -1.0f;  // when positive, counts down to switching the unit off
    float timeSinceSpawn = 0.0f;

    // [lifecycle]
    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }
    void Start() override;
    void Update() override;  // guards UpdateSafe
    void UpdateSafe();
    void preStart();
    void setTeam(int newTeam);  // a reward structure keeps its team
    void setTeamMsg(int newTeam);
    void destroyMe();

    // [movement]
    void LateUpdate() override;  // health label, field bounds, rise, capture lines
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    // Turns `t` about the vertical axis to face `pos` taken at t's own height; nothing unless
    // yOnly.
    static void lookAt(Transform& t, Vector3 pos, bool yOnly);
    void UpdateUserInput();
    // Steers the front sensor out of the avoid zone it is in; false when it is in none.
    bool avoidZoneSteering();
    // Moves the unit out of the avoid zone its centre sensor is in.
    void centrePush();
    void processBlockingUnits();
    void updateBlocker();
    // A mobile unit's share of the frame step: input, ground following, steering, motion, sinking.
    void updateMobile();
    // Dunmarch: takes back this frame's movement into a wall's avoid zone and eases the unit out.
    void wallPush();

    // [ai]
    void setOrder(Order newOrder);
    void setTargetUnit(ShipController* ship);
    void setTargetPos(Vector3 pos);
    void newFindTarget();
    // Sight lines run this far above both units; cover must rise above it to hide a unit.
    static constexpr float kSightHeight = 2.0f;
    bool lineOfSiteToUnit(const GameUnit& unit) const;
    void UpdateAIInput();
    void DamagedBy(GameObject* attacker);
    void tapped();
    // Dunmarch computer units' random order changes, by the stored difficulty; frame step only.
    void orderNoise();

    // [combat]
    void UpdateInput();  // the weapon step
    // Swings the turret toward `target`, or back to the unit's heading without one.
    void rotateTurret();
    // Broadside: fires the cannons at the best enemy within 1.2 x maxRange in the cone about dir.
    void AimAndFire(Vector3 dir, float maxRange, bool forceFire);
    // Orders the cannons this volley's quality rule keeps; true when at least one accepted.
    bool Fire(Vector3 dir, float distance);
    void newFire();  // a tweened shot at `target`
    void createNewProjectile(float delay);
    // The point `offset` from start toward end when fromStart, else `offset` short of end.
    static Vector3 pointOffsetFromVec(Vector3 start, Vector3 end, float offset, bool fromStart);
    // A tweened flight completed: damage the target and resolve the oldest projectile.
    void shotHit(ShipController* targetHit);
    void setCannonType(CannonTypeAiming aiming, CannonTypeVisual visual);
    void findCannons();  // mCannons: the Cannons among this unit's children, in child order
    void matchCannonsToFireRate();  // each cannon recharges at the unit's fireRate
    void Damaged();                 // timeSinceAttacked restarts; the computer opponent reads it

    // [later]
    void updateCaptureInfo();
    // Whether `unit` is not counted around this structure: itself, gone, dead or immobile.
    bool exitCaptureTestEarly(const GameShip* unit) const;
    // Requests this frame's capture line to a capturing unit in `color`.
    void addLine(GameObject& go, Color color);
    void updateAttackBuff();
    void updateGoldBuff();
    void repairStructure();  // owned structures mend themselves
    void updateCapture();    // capture start, progress and completion
    void updateLabelHp();    // health label text and colour
    void updateHudRotation();
    void updateLabelHpVisibility();
    void updateLines();
    void setShadowMat(const MaterialPtr& mat, float timeout);
    void updateLabelHpPos();
    // Where worldPos shows on the screen by the main camera; z is its distance in front of it,
    // negative without a camera.
    Vector3 GetScreenPos(Vector3 worldPos) const;
    // The UI position of screen point pos; (10000, 0), off screen, without the manager's UI
    // root, a screen of no height or a point behind the camera.
    Vector2 GetGuiPos(Vector3 pos) const;
    void updateSailRenderer();
    void makeCircle();
    // The health label hides and goes with its unit, whatever takes the unit out of play.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // [dump]
    void describe(FieldVisitor& fields) const override;
};
