// Zephra's upgrade screen: seven upgrades down the left, each with its level lights, and on the
// right what the selected one does, what it would cost, the money to spend and the start button.
// Every upgrade sells five levels at 100, 200, ... 500, so a wave's money (100 at the first wave,
// 205 at the second, ...) buys one or two levels early on and whole upgrades later.
#include <array>
#include <string>
#include <utility>

#include "content/GameUi.h"
#include "content/GameUiParts.h"
#include "engine/GameObject.h"
#include "engine/UILabel.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "game/GameScript.h"
#include "waves/GameZephra.h"
#include "waves/UpgradeButton.h"
#include "waves/WaveButtons.h"

using namespace gameui;

namespace {

using Pivot = UIWidget::Pivot;

// Positions count from the panel's centre, so x runs from -450 to 450 and y from -270 to 270. The
// buttons span x -415 to -165, the lights -140 to -16 and the text 40 to 430. Rows 56 apart leave
// 8 pixels between faces 48 high, and the seventh row is at 170 - 6 * 56 = -166.
constexpr Vector2 kPanelSize(900.0f, 540.0f);
constexpr Vector2 kUpgradeFace(250.0f, 48.0f);
constexpr float kRowTop = 170.0f;
constexpr float kRowStep = 56.0f;
constexpr float kButtonX = -290.0f;
constexpr float kLightsX = -130.0f;
constexpr float kLightStep = 26.0f;
constexpr Vector2 kLight(20.0f, 20.0f);
constexpr int kLevelsSold = 5;
constexpr float kTextX = 40.0f;
constexpr float kTextWidth = 390.0f;

// One row of the table below. `name` becomes the button object's name, while `key` is what the
// UpgradeButton receives as its upgradeKey. needsLevel is read only when `needs` is not negative.
struct Upgrade {
    const char* name;
    const char* caption;
    const char* key;
    const char* description;
    int needs = -1;  // the row whose upgrade must be bought first; -1: none
    int needsLevel = 0;
};

// Index of the Strike Ammo row in kUpgradeRows, counted from 0; it has to follow that row if the
// table is reordered.
constexpr int kStrikeAmmoRow = 4;

const std::array<Upgrade, 7> kUpgradeRows{{
    {"UpgradeShipDefense", "Hull Armour", "shipDefenseLevel",
     "Thicker hulls: your ships and towers take less damage from the aliens."},
    {"UpgradeCannonFireRate", "Fire Rate", "cannonFireRateLevel",
     "Faster crews: your rapid cannons aim and reload sooner."},
    {"UpgradeCannonDamage", "Cannon Damage", "cannonDamageLevel",
     "Heavier shot: every one of your cannonballs hits harder."},
    {"UpgradeInitialGoldGen", "Gold Income", "initialGoldGenLevel",
     "Richer trade: your base gold income rises by a tenth for each level."},
    {"UpgradeBigCannonMaxAmmo", "Strike Ammo", "bigCannonMaxAmmoLevel",
     "A bigger magazine: you can store more strike charges, a tenth more per level."},
    {"UpgradeBigCannonGenRate", "Strike Recharge", "bigCannonGenRateLevel",
     "Strike charges build up a tenth faster for each level."},
    {"UpgradeBigCannonDamage", "Strike Damage", "bigCannonDamageLevel",
     "Each strike hits much harder. Needs Strike Ammo level 1 first.", kStrikeAmmoRow, 1},
}};

// One row of lights, unlit under lit; init switches the lit ones on.
void buildLights(UpgradeButton& upgrade, Transform& panel, float y, const Palette& look) {
    for (int i = 0; i < kLevelsSold; ++i) {
        const Vector2 at(kLightsX + kLightStep * float(i), y);
        GameObject& off = node("indOff" + std::to_string(i), panel, at);
        plate(off, kLight, look.button, 5.0f).depth = kFace;
        GameObject& on = node("indOn" + std::to_string(i), panel, at);
        // The lit plate is 16 pixels wide on an unlit one of 20, so a rim of 2 pixels stays
        // visible around it.
        plate(on, kLight - Vector2(4.0f), look.gold, 4.0f).depth = kIcon;
        on.SetActive(false);
        // Both lists are filled left to right, so the same index means the same light in each. The
        // object names repeat in every row, so a name alone does not tell which upgrade a light
        // belongs to.
        upgrade.indOff.push_back(Ref<GameObject>(off));
        upgrade.indOn.push_back(Ref<GameObject>(on));
    }
}

// Works in two passes: the first creates every button and remembers it by row, the second links
// the dependencies, so a row may depend on one further down. Strike Damage, row 6, is linked to
// built[4] with level 1. `needs` is used as an unchecked index and must name an existing row.
void buildUpgrades(Transform& panel, const Palette& look) {
    std::array<UpgradeButton*, kUpgradeRows.size()> built{};
    for (std::size_t row = 0; row < kUpgradeRows.size(); ++row) {
        const Upgrade& spec = kUpgradeRows[row];
        const float y = kRowTop - kRowStep * float(row);
        GameObject& face = button(spec.name, panel, Vector2(kButtonX, y), kUpgradeFace,
                                  spec.caption, look.button, 21.0f);
        UpgradeButton& upgrade = face.AddComponent<UpgradeButton>();
        upgrade.upgradeKey = spec.key;
        upgrade.description = spec.description;
        upgrade.maxLevel = kLevelsSold;
        buildLights(upgrade, panel, y, look);
        built[row] = &upgrade;
    }
    for (std::size_t row = 0; row < kUpgradeRows.size(); ++row) {
        if (kUpgradeRows[row].needs < 0) continue;
        built[row]->dependentUpgrade = Ref<UpgradeButton>(built[kUpgradeRows[row].needs]);
        built[row]->dependentUpgradeLevelRequired = kUpgradeRows[row].needsLevel;
    }
}

// The TopLeft pivot makes y the top edge of the text, which wraps downwards from there. The
// description at 190 thus has 150 pixels before the info line at 40 begins.
Ref<UILabel> textAt(const std::string& name, Transform& panel, float y, std::string text,
                    float size, Color color) {
    UILabel& line =
        label(node(name, panel, Vector2(kTextX, y)), std::move(text), size, color, Pivot::TopLeft);
    line.maxWidth = kTextWidth;
    return Ref<UILabel>(line);
}

// Only the currency label and the panel are stored in `waves`. The description and info labels get
// no reference here, so their UpgradeScreen names are what identifies them.
void buildUpgradeScreen(GameZephra& waves, Transform& root, const Palette& look) {
    GameObject& screen =
        modal(std::string(UpgradeScreen::panel), root, kPanelSize, kUpgrades, "Upgrades", look);
    Transform& panel = screen.transform();
    buildUpgrades(panel, look);
    textAt(std::string(UpgradeScreen::descriptionLabel), panel, 190.0f,
           "Tap an upgrade to see what it does, then tap it again to buy a level. Upgrades last "
           "for every wave to come.",
           22.0f, look.text);
    textAt(std::string(UpgradeScreen::infoLabel), panel, 40.0f, "", 22.0f, look.accent);
    waves.currencyLabel =
        textAt(std::string(UpgradeScreen::currencyLabel), panel, -60.0f, "", 30.0f, look.gold);
    button(std::string(UpgradeScreen::doneButton), panel, Vector2(230.0f, -205.0f),
           Vector2(240.0f, 64.0f), "Start Wave", look.accent, 28.0f)
        .AddComponent<ButtonZephraUpgradesDone>();
    waves.upgradePanel = Ref<GameObject>(screen);
}

// Above the upgrade screen, so the wave's number shows while the player shops.
void buildBanner(GameZephra& waves, Transform& root, const Palette& look) {
    GameObject& layer = node("waveBanner", root);
    panelOn(layer, kNotification);
    GameObject& line = node("largeMessageLabel", layer.transform());
    anchorTo(line, UIAnchor::Side::Top, Vector2(0.0f, -44.0f));
    UILabel& banner = label(line, "", 52.0f, look.accent);
    banner.effect = UILabel::Effect::Outline;
    waves.largeMessageLabel = Ref<UILabel>(banner);
}

}  // namespace

// Needs game.uiRoot2d and game.panelEndLevel to be set already: the first is the parent of both
// screens, and the second is copied into levelEndPanel, so waves end on the game's own end panel
// instead of a second one.
void buildWaveUi(GameScript& game, GameZephra& waves) {
    Transform& root = game.uiRoot2d->transform();
    const Palette& look = palette(WhichGame::Zephra);
    buildUpgradeScreen(waves, root, look);
    buildBanner(waves, root, look);
    waves.levelEndPanel = game.panelEndLevel;
}
