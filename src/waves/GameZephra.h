// The wave-mode state of a Zephra level: its templates and the factors the wave start computes.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/SettingKeys.h"

class GameObject;
class Prefab;
class UILabel;

class GameZephra : public Component {
  public:
    static inline Ref<GameZephra> s_GameZephra;  // the current wave state; may be null
    // The stored wave number is held to 1..kMaxLevel: beyond it the currency and the enemy
    // classes stop meaning anything.
    static constexpr int kMaxLevel = 1000;
    // A bought upgrade level as the wave reads it: a damaged store's value is held to
    // 0..kMaxUpgradeLevel, so the factors, costs and labels stay finite numbers.
    static constexpr int kMaxUpgradeLevel = 1000;
    static int storedUpgradeLevel(Setting key);

    int level = 1;            // wave-mode level number; the stored "level" once awake
    int alienUnitLevels = 1;  // the wave's enemy class offset; the wave start sets it to level
    const Prefab* town = nullptr;
    const Prefab* goldGen = nullptr;
    const Prefab* blocking = nullptr;
    const Prefab* bug1 = nullptr;
    const Prefab* bug2 = nullptr;
    const Prefab* bug3 = nullptr;
    const Prefab* bug4 = nullptr;
    const Prefab* ship1 = nullptr;
    const Prefab* ship2 = nullptr;
    const Prefab* ship3 = nullptr;
    const Prefab* ship4 = nullptr;
    const Prefab* cannonBallBig = nullptr;
    const Prefab* gooSplashSmall = nullptr;  // the strike's impact
    Ref<GameObject> upgradePanel;            // the upgrade screen; none in the main menu
    Ref<GameObject> levelEndPanel;           // hidden at the wave start; may be null
    Ref<UILabel> largeMessageLabel;          // the wave banner; may be null
    Ref<UILabel> currencyLabel;              // the upgrade screen's money; may be null
    float difficultyFactor = 1.0f;           // 1 + 0.1 * level
    float enemyAttackPower = 1.0f;           // multiplies damage the player's ships take
    float shipDefenseFactor = 1.0f;          // divides damage the player's ships take
    float cannonFireRateFactor = 1.0f;       // divides narrow cannons' reaction and recharge times
    float cannonDamageFactor = 1.0f;         // multiplies every cannonball's damage factor
    float bigCannonDamageFactor = 1.0f;
    float bigCannonGenRateFactor = 1.0f;
    float bigCannonMaxAmmo = 10.0f;
    float initialGoldGen = 5.0f;            // the player's base energy rate
    float townGenRate = 1.0f;               // multiplies what producing structures make
    float alienInitialGoldRate = 5.0f;      // the computer's base energy rate
    float alienGoldRateTimeFactor = 0.28f;  // added to the computer's rate per second of the wave

    // Registers itself and takes the stored wave number before the manager's start-up reads them.
    void Awake() override;
    // Keeps the clock stopped while the upgrade screen is up, hides the banner 3 s into the wave
    // and keeps the money on the upgrade screen current.
    void Update() override;

    // The wave start, run by the manager's start-up once it has set the clock: the wave's
    // factors from its number and the bought upgrades, the money, and the upgrade screen open
    // with the clock stopped.
    void startWave();

    // What a wave hands out to spend: 100 * level + 2.5 * level * (level - 1).
    static float currencyForLevel(int level);

  private:
    void takeStoredLevel();
    void setAlienStrength();
    void readUpgrades();
    void useTestFactors();
    void openUpgradeScreen();
    void holdClockWhileShopping();
};
