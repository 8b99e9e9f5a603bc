/*
 * Reports the state of a unit to a visitor supplied by the caller, each value under the name of
 * its member. The movement and weapon side and the body are separate objects with separate
 * describe methods, so a full picture of a unit needs both; the body's version starts with the
 * fields of its base class. Nothing is changed or recomputed on the way, so counts and timers show
 * what the last update left. The fields are listed by hand, so a new member appears in a dump only
 * once it is added to the group it belongs to.
 */
#include <optional>

#include "engine/FieldVisitor.h"
#include "units/GameShip.h"
#include "units/ShipController.h"

namespace {

// A unit reference shows as the unit's id, so a dump names it without repeating it.
std::optional<int> uniqueIdOf(const Ref<ShipController>& unit) {
    const ShipController* ctrl = unit.get();
    // An absent unit is reported as no value at all, so it cannot be mistaken for a unit with some
    // real id.
    if (!ctrl) return std::nullopt;
    return ctrl->uniqueId;
}

void describeKind(const ShipController& unit, FieldVisitor& fields) {
    // The text and the enum below are separate members and both matter: the capture code tests the
    // text for "building", while hitDamage tests the enum.
    fields.field("unitType", unit.unitType);
    fields.enumField("unitTypeNew", toString(unit.unitTypeNew));
    fields.enumField("attackType", toString(unit.attackType));
    fields.field("deathType", unit.deathType);
    fields.field("canMove", unit.canMove);
    fields.field("canMoveWhileInteracting", unit.canMoveWhileInteracting);
    fields.field("controlledByInput", unit.controlledByInput);
    fields.field("useNewFireMode", unit.useNewFireMode);
    fields.field("spawnPoint", unit.spawnPoint);
    fields.field("blockShips", unit.blockShips);
    fields.field("invulnerable", unit.invulnerable);
    fields.field("uniqueId", unit.uniqueId);
}

void describeLevel(const ShipController& unit, FieldVisitor& fields) {
    fields.field("level", unit.level);
    fields.field("minLevel", unit.minLevel);
    fields.field("maxLevel", unit.maxLevel);
    // The span is a view of the unit's own storage, not a copy, so a visitor that wants to keep
    // the costs must copy them before the unit changes or goes away.
    fields.field("costForLevel", std::span<const int>(unit.costForLevel));
    fields.field("baseHealth", unit.baseHealth);
    fields.field("baseFireRate", unit.baseFireRate);
    fields.field("baseEnergyGenRate", unit.baseEnergyGenRate);
    fields.field("captureFactor", unit.captureFactor);
}

void describeOrders(const ShipController& unit, FieldVisitor& fields) {
    fields.enumField("order", toString(unit.order));
    fields.field("targetPos", unit.targetPos);
    // The unit named by the order; the one the weapons aim at is a separate reference, reported
    // with the weapon fields.
    fields.field("targetUnit", uniqueIdOf(unit.targetUnit));
    fields.field("stop", unit.stop);
    fields.field("mInput", unit.mInput);
    fields.field("mSensitivity", unit.mSensitivity);
    fields.field("mSpeed", unit.mSpeed);
    fields.field("mSteering", unit.mSteering);
    fields.field("mTargetSpeed", unit.mTargetSpeed);
    fields.field("mTargetSteering", unit.mTargetSteering);
    fields.field("height", unit.height);
    // Turns false once processBlockingUnits has gone through the registry and found no barrier.
    fields.field("checkBlockingUnits", unit.checkBlockingUnits);
    fields.field("lastPos", unit.lastPos);
    fields.field("frameCount", unit.frameCount);
}

void describeWeapons(const ShipController& unit, FieldVisitor& fields) {
    fields.field("mFireCannons", unit.mFireCannons);
    fields.field("target", uniqueIdOf(unit.target));
    fields.field("maxFireRange", unit.maxFireRange);
    fields.field("fireRate", unit.fireRate);
    fields.field("damage", unit.damage);
    fields.field("turretRotationOffset", unit.turretRotationOffset);
    fields.field("projectileSpeed", unit.projectileSpeed);
    fields.field("dualGunXOffset", unit.dualGunXOffset);
    // 0 means the next shot leaves the left barrel and 1 the right one; it only changes when
    // dualGunXOffset is not zero.
    fields.field("dualGunXSeq", unit.dualGunXSeq);
    fields.enumField("weaponAnimType", toString(unit.weaponAnimType));
    fields.enumField("cannonTypeAiming", toString(unit.cannonTypeAiming));
    fields.enumField("cannonTypeVisual", toString(unit.cannonTypeVisual));
    fields.field("timeSinceFired", unit.timeSinceFired);
    fields.field("timeSinceAimed", unit.timeSinceAimed);
    // Together with fireRate this shows how far off the next try is; compared with timeSinceFired
    // it shows whether recent tries had a target.
    fields.field("timeSinceTriedToFire", unit.timeSinceTriedToFire);
    fields.field("timeSincePlayedSound", unit.timeSincePlayedSound);
}

// Whether a capture is under way is not among these fields: beingCaptured belongs to the body and
// comes from GameUnit::describe.
void describeCapture(const ShipController& unit, FieldVisitor& fields) {
    fields.field("teamWithMostCloseUnits", unit.teamWithMostCloseUnits);
    fields.field("numNetCloseUnits", unit.numNetCloseUnits);
    fields.field("timeSinceCapturing", unit.timeSinceCapturing);
    fields.field("timeSinceAttacked", unit.timeSinceAttacked);
    // Reads zero once payReward has paid it out, as well as for a structure that never had a
    // reward.
    fields.field("rewardForCapture", unit.rewardForCapture);
    fields.field("attackBuff", unit.attackBuff);
    fields.field("goldBuff", unit.goldBuff);
    fields.field("attackBuffRange", unit.attackBuffRange);
    fields.field("goldBuffRange", unit.goldBuffRange);
    fields.field("attackBuffed", unit.attackBuffed);
    fields.field("goldBuffed", unit.goldBuffed);
    fields.field("attackBuffedTime", unit.attackBuffedTime);
    fields.field("goldBuffedTime", unit.goldBuffedTime);
}

void describeOverlaysAndLifetime(const ShipController& unit, FieldVisitor& fields) {
    fields.field("hpLastUpdate", unit.hpLastUpdate);
    fields.field("timerResetShadow", unit.timerResetShadow);
    fields.field("shadowLookTarget", unit.shadowLookTarget);
    fields.field("cutoffRange", unit.cutoffRange);
    // After a rewarded capture payReward sets this to 1 or 0.5 seconds, depending on the quality
    // level.
    fields.field("timeUntilDestroy", unit.timeUntilDestroy);
    fields.field("disableInTime", unit.disableInTime);
    // Not the same member as the body's timeSinceSpawn, which is the one ApplyDamage tests for
    // newly spawned units.
    fields.field("timeSinceSpawn", unit.timeSinceSpawn);
}

}  // namespace

void GameUnit::describe(FieldVisitor& fields) const {
    fields.field("damageReduction", damageReduction);
    // x is the current health and y the maximum.
    fields.field("health", health);
    // Stays false for a capturable body shot down to zero, since ApplyDamage returns before
    // setting it.
    fields.field("mDestroyed", mDestroyed);
    fields.field("team", team);
    fields.field("capturable", capturable);
    fields.field("beingCaptured", beingCaptured);
    fields.field("timeSinceSpawn", timeSinceSpawn);
    fields.field("timeSinceDeath", timeSinceDeath);
    fields.field("timeSinceDeathLast", timeSinceDeathLast);
}

void GameShip::describe(FieldVisitor& fields) const {
    GameUnit::describe(fields);
    fields.field("maxMovementSpeed", maxMovementSpeed);
    fields.field("maxTurningSpeed", maxTurningSpeed);
    fields.field("energyGenRate", energyGenRate);
}

// Parts, templates, clips and overlay objects are the unit's make-up, not its state: left out.
void ShipController::describe(FieldVisitor& fields) const {
    describeKind(*this, fields);
    describeLevel(*this, fields);
    describeOrders(*this, fields);
    describeWeapons(*this, fields);
    describeCapture(*this, fields);
    describeOverlaysAndLifetime(*this, fields);
}
