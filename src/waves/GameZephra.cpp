#include "waves/GameZephra.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Strings.h"
#include "engine/Time.h"
#include "engine/UILabel.h"
#include "game/GameScript.h"
#include "game/LevelConf.h"
#include "game/SettingKeys.h"

namespace {

constexpr float kAlienStrengthCap = 2.5f;
constexpr float kBannerHiddenAfter = 3.0f;
constexpr float kBannerChecksUntil = 5.0f;

float storedUpgrade(Setting key) {
    return static_cast<float>(GameZephra::storedUpgradeLevel(key));
}

// The steep rule of the defence, fire-rate and damage upgrades: 1 at the first level bought.
float squaredRule(float base, float u) {
    const float step = 1.0f + u / 2.0f;
    return base * step * step;
}

float tenthRule(float base, float u) {
    return base * (1.0f + 0.1f * u);
}

void show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* target = object.get()) target->SetActive(shown);
}

}  // namespace

void GameZephra::Awake() {
    s_GameZephra = Ref<GameZephra>(this);
    takeStoredLevel();
}

// A first wave finds no number stored and starts the count at 1; a number out of range (an old
// or edited store) is held to the range and stored so.
void GameZephra::takeStoredLevel() {
    const int stored = storedInt(Setting::level);
    level = std::clamp(stored, 1, kMaxLevel);
    if (level != stored) storeInt(Setting::level, level);
}

int GameZephra::storedUpgradeLevel(Setting key) {
    return std::clamp(storedInt(key), 0, kMaxUpgradeLevel);
}

float GameZephra::currencyForLevel(int level) {
    const int l = std::clamp(level, 1, kMaxLevel);
    // l * (l - 1) is even, so the sum of 100 + 5 i over i < l is exact in whole numbers.
    return static_cast<float>(100 * l + 5 * l * (l - 1) / 2);
}

void GameZephra::startWave() {
    setAlienStrength();
    storeFloat(Setting::currency, currencyForLevel(level));
    readUpgrades();
    if (!GameScript::releaseBuild) useTestFactors();
    enemyAttackPower = 0.5f * difficultyFactor;
    openUpgradeScreen();
}

void GameZephra::setAlienStrength() {
    difficultyFactor = 1.0f + 0.1f * static_cast<float>(level);
    const float strength = std::min(difficultyFactor, kAlienStrengthCap);
    alienInitialGoldRate = 14.0f * strength;
    alienGoldRateTimeFactor = 0.04f * strength;
    alienUnitLevels = level;
}

void GameZephra::readUpgrades() {
    shipDefenseFactor = squaredRule(0.5f, storedUpgrade(Setting::shipDefenseLevel));
    cannonFireRateFactor = squaredRule(0.5f, storedUpgrade(Setting::cannonFireRateLevel));
    cannonDamageFactor = squaredRule(0.5f, storedUpgrade(Setting::cannonDamageLevel));
    initialGoldGen = tenthRule(3.5f, storedUpgrade(Setting::initialGoldGenLevel));
    bigCannonMaxAmmo = tenthRule(5.0f, storedUpgrade(Setting::bigCannonMaxAmmoLevel));
    bigCannonGenRateFactor = tenthRule(0.5f, storedUpgrade(Setting::bigCannonGenRateLevel));
    bigCannonDamageFactor = squaredRule(0.75f, storedUpgrade(Setting::bigCannonDamageLevel));
    townGenRate = 1.0f;
}

// A development build plays every wave at the strength its number gives, whatever was bought.
void GameZephra::useTestFactors() {
    cannonDamageFactor = difficultyFactor;
    cannonFireRateFactor = 0.5f * difficultyFactor;
    shipDefenseFactor = 0.5f * difficultyFactor;
    bigCannonGenRateFactor = 0.5f * difficultyFactor;
    initialGoldGen = 3.5f * difficultyFactor;
    bigCannonDamageFactor = 0.75f * difficultyFactor;
    bigCannonMaxAmmo = 5.0f * difficultyFactor;
}

void GameZephra::openUpgradeScreen() {
    if (GameObject* screen = upgradePanel.get()) {
        screen->SetActive(true);
        Time::setTimeScale(0.0f);
    }
    show(levelEndPanel, false);
    if (UILabel* banner = largeMessageLabel.get()) {
        banner->text = "Wave " + std::to_string(level);
        banner->gameObject().SetActive(true);
    }
}

void GameZephra::Update() {
    holdClockWhileShopping();
    if (UILabel* money = currencyLabel.get())
        money->text = "Currency: " + wholeText(storedFloat(Setting::currency));
    const GameScript* game = GameScript::s_Game.get();
    UILabel* banner = largeMessageLabel.get();
    if (!game || !banner) return;
    const float sinceStart = game->levelTime;
    if (sinceStart > kBannerHiddenAfter && sinceStart - Time::deltaTime() <= kBannerChecksUntil)
        banner->gameObject().SetActive(false);
}

// Whatever else sets the clock going (the pause panel's resume, the back key) must not run the
// wave behind the upgrade screen; only its done button does.
void GameZephra::holdClockWhileShopping() {
    const GameObject* screen = upgradePanel.get();
    if (screen && screen->activeInHierarchy() && Time::timeScale() > 0.0f) Time::setTimeScale(0.0f);
}

// The wave start belongs to a wave: the main menu shows the wave sea with no screen up.
void GameScript::startWave() {
    GameZephra* waves = GameZephra::s_GameZephra.get();
    if (!waves || conf->levelType == 0) return;
    waves->startWave();
}

// The strike charges while the wave mode runs, up to the ammunition it allows.
void GameScript::chargeGodShots(float dt) {
    const GameZephra& waves = *GameZephra::s_GameZephra;
    godShots =
        std::min(godShots + dt * 0.5f * waves.bigCannonGenRateFactor, waves.bigCannonMaxAmmo);
}
