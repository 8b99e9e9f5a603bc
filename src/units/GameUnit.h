// The part of every unit's body that the registry knows: health, team and capture state. The
// registry mList holds the bodies of all enabled units in the order they were enabled; every
// search walks it in that order and keeps a new best only when it is strictly better.
//
// Sections, with the files that define their operations; the unlisted ones hold fields only:
//   [registry]   the unit list and the searches over it            units/GameUnit.cpp
//                the best enemy in a cone                          units/UnitSearch.cpp
//                the team with the most units near                 units/UnitCapture.cpp
//   [body]       health, team and capture state
//   [damage]     taking damage                                     units/UnitDamage.cpp
//   [lifecycle]  joining and leaving the registry, colliders       units/GameUnit.cpp
//   [dump]       the fields the state dump shows                   units/UnitDump.cpp
#pragma once

#include <algorithm>
#include <vector>

#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "engine/Object.h"

class Animation;
class Collider;
class GameShip;
class Transform;

class GameUnit : public Component {
  public:
    // [registry]
    static const std::vector<GameShip*>& GetAll() { return mList; }
    // The first GameUnit on `t` or its nearest ancestor; nullptr when there is none.
    static GameUnit* Find(const Transform* t);
    // The best enemy of myUnit within maxRange and maxAngle degrees of dir: nearer scores more,
    // ships more, structures being captured, producing or blocking less; ties keep the earlier.
    static GameShip* Find(const GameUnit* myUnit, Vector3 dir, float maxRange, float maxAngle);
    // The team with more living mobile units within maxRange of myUnit (one vote each), else 0.
    static int FindTeamWithMostUnits(const GameUnit* myUnit, float maxRange);
    // Whether this unit's transform is `t` or one of `t`'s ancestors.
    bool IsParentOf(const Transform& t) const;

    // [body]
    Ref<Animation> destroyAnimation;  // played once on destruction; may be unset
    float damageReduction = 0.0f;     // fraction of incoming damage removed
    Vector2 health{100.0f, 100.0f};   // x current, y maximum
    // Current over maximum health in 0..1; 0 when the maximum is 0 or less (or not a number).
    float healthFraction() const {
        if (!(health.y > 0.0f)) return 0.0f;
        return std::clamp(health.x / health.y, 0.0f, 1.0f);
    }
    Ref<Transform> mTrans;
    bool mDestroyed = false;  // reached 0 health while not capturable
    std::vector<Ref<Collider>> colliders;
    int team = 0;  // 0 neutral, 1 the player, 2 the computer
    bool capturable = false;
    bool beingCaptured = false;
    float timeSinceSpawn = 0.0f;  // seconds; younger than 2 takes no damage, is never a target
    float timeSinceDeath = 1e9f;
    float timeSinceDeathLast = 1e9f;

    // [damage] Returns the damage dealt; nothing to destroyed or young units. Sends Damaged,
    // DamagedBy(attacker) and, on destruction, OnDestroyedBy(attacker).
    float ApplyDamage(float val, GameObject* attacker);

    // [lifecycle]
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // Refreshes `colliders` from the whole object tree.
    void collectColliders();

    // [dump]
    void describe(FieldVisitor& fields) const override;

  protected:
    virtual void OnStart() {}

    // Bodies of the enabled units, in order of enabling. Only this class changes it.
    static inline std::vector<GameShip*> mList;
};
