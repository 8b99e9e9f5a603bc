// What the weapons fire and what their shots leave behind: the pooled ballistic cannonball of the
// sea variants with every look its cannons pick, the tweened bullets, shells and lobbed bombs of
// Dunmarch with their trails, muzzle flashes and hit effects, and Zephra's strike ball with its
// splash. Every effect removes itself once it has played; pooled shots reset themselves on spawn.
#pragma once

class ShipController;

namespace projectiles {

// Template names, as the unit templates and the scene refer to them.
inline constexpr const char* kCannonball = "cannonball";
inline constexpr const char* kExplosionSmall = "explosionSmall";
inline constexpr const char* kCannonBallBig = "cannonBallBig";
inline constexpr const char* kGooSplashSmall = "gooSplashSmall";

// One Dunmarch weapon's look and sound: the pooled projectile, the muzzle flash, the hit effect
// (template names) and the shot and hit clips (sound names).
struct Kit {
    const char* projectile;
    const char* muzzleFlash;
    const char* hitEffect;
    const char* shotClip;
    const char* hitClip;
};

inline constexpr Kit kRifle{"bullet", "muzzleFlashSmall", "bulletHitFX", "musket", "impact"};
inline constexpr Kit kSniperRifle{"sniperBullet", "muzzleFlashSmall", "bulletHitFX", "musket",
                                  "impact"};
inline constexpr Kit kGrenadeLauncher{"grenade", "muzzleFlashSmall", "explosionHitFX", "mortar",
                                      "explosionSmall"};
inline constexpr Kit kTankGun{"tankShell", "muzzleFlashBig", "shellHitFX", "cannon",
                              "explosionSmall"};
inline constexpr Kit kMortar{"mortarShell", "muzzleFlashBig", "explosionHitFX", "mortar",
                             "explosionSmall"};

// Fills the controller's cannonballPrefab, weaponEffect, projectileHitEffect, weaponAudio and
// weaponHitAudio from `kit`. The templates are looked up now (null when not registered); the
// clips must be registered.
void equip(ShipController& ctrl, const Kit& kit);

// Registers "cannonball", "explosionSmall", "cannonBallBig", "gooSplashSmall", the projectiles,
// flashes and hit effects the kits name, and the trails "shellTrail" and "grenadeTrail".
void registerProjectileTemplates();

}  // namespace projectiles
