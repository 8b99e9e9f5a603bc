// Dunmarch's command bar along the bottom of the screen: the fold button, the twelve unit
// buttons (basic kinds, then their heroes), and above the bar the structure-upgrade and cancel
// buttons on the left and the three order buttons on the right. Zephra's smaller bar holds one
// button for each kind of placement and the strike mode, inside the bottom strip where taps on
// the sea place nothing.
#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "content/GameUiScreens.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "engine/Vector.h"
#include "game/GameScript.h"
#include "game/UnitCatalogue.h"
#include "input/ButtonGeneric.h"
#include "input/ButtonOrder.h"
#include "input/ButtonSelectUnit.h"

namespace gameui {

namespace {

using Pivot = UIWidget::Pivot;

// The contents need 692 of it: the fold button's left edge is at -326 - 20 = -346 and the last
// unit button's right edge at 321 + 25 = 346, leaving 14 at either end.
constexpr float kBarWidth = 720.0f;  // what the bar needs; narrower screens shrink it
constexpr float kBarHeight = 72.0f;
constexpr float kBarBottom = 4.0f;
constexpr float kRowY = kBarBottom + kBarHeight * 0.5f;
// The bar's top is at 4 + 72 = 76 and this gives 106, so the 44-high buttons above it start at 84,
// 8 clear of the bar, and the 52-high upgrade button at 80.
constexpr float kAboveBarY = kBarBottom + kBarHeight + 30.0f;
constexpr Vector2 kUnitButton(50.0f, 60.0f);
constexpr float kUnitPitch = 54.0f;
// The centre of unit 0's button. Its left edge at -298 is 8 from the fold button's right edge at
// -306; with a pitch of 54, unit 11 lands at -273 + 594 = 321.
constexpr float kFirstUnitX = -273.0f;

struct UnitGlyph {
    std::string_view unitType;
    Glyph shape;
};
// One row per basic kind; a hero shares its basic kind's row through the same unitType. Too many
// rows fail to compile, but a missing one leaves an empty entry that is noticed only when
// unitGlyph finds no match.
constexpr std::array<UnitGlyph, kBasicUnitKinds> kUnitGlyphs{{
    {"infantry", Glyph::infantry},
    {"sniper", Glyph::sniper},
    {"grenadier", Glyph::grenadier},
    {"chopper", Glyph::chopper},
    {"tank", Glyph::tank},
    {"mortarTank", Glyph::mortarTank},
}};

// Throws instead of falling back to some default icon, so a kind without a row stops the building
// of the UI and the message names it. Nothing in this file catches the exception.
Glyph unitGlyph(std::string_view unitType) {
    for (const UnitGlyph& entry : kUnitGlyphs) {
        if (entry.unitType == unitType) return entry.shape;
    }
    throw std::out_of_range("no command-bar icon for the unit kind " + std::string(unitType));
}

struct PlacementKind {
    const char* unitType;
    Glyph shape;
};
// The order is the order on the bar from left to right, and the index also becomes part of the
// button object's name.
constexpr std::array<PlacementKind, 5> kPlacements{{
    {"pirate1", Glyph::broadsideShip},
    {"pirate2", Glyph::bowShip},
    {"town", Glyph::town},
    {"rock", Glyph::rock},
    {"attack", Glyph::crosshair},
}};
constexpr Vector2 kPlacementButton(60.0f, 64.0f);
constexpr float kPlacementPitch = 68.0f;
constexpr float kPlacementBarHeight = 72.0f;

// Shrinks the bar on screens narrower than it, keeping it centred on the bottom edge.
class FitToScreenWidth : public Component {
  public:
    // The width at which the bar is drawn unscaled. It is a divisor in fit(), so it must stay
    // above zero.
    float width = kBarWidth;

    // Public so that a builder can size the bar at once instead of waiting for the first Update.
    // On a virtual screen 600 wide the 720 bar is scaled by 600 / 720 = 0.83; on wider screens
    // min() holds the factor at 1. Without a UIRoot above it the scale is left alone.
    void fit() {
        const UIRoot* root = GetComponentInParent<UIRoot>();
        if (!root) return;
        const float factor = std::min(1.0f, root->virtualScreenSize().x / width);
        transform().setLocalScale(Vector3(factor, factor, 1.0f));
    }
    // Repeated on each update because the screen's size can change while the scene runs.
    void Update() override { fit(); }
};

// Sends its operation to the manager's object when clicked; no receiver is needed.
class ButtonManagerCall : public Component {
  public:
    std::string functionName;

    static const MessageTable& messageTable() {
        // Built once, on the first call, on top of Component's table, so the messages known there
        // are still answered. The messages() override is what makes this table the one used for a
        // ButtonManagerCall; without it OnClick would not be found.
        static const MessageTable table =
            MessageTable(&Component::messageTable()).on<&ButtonManagerCall::OnClick>("OnClick");
        return table;
    }
    const MessageTable& messages() const override { return messageTable(); }

    void OnClick() {
        // The manager is looked up by object name at the time of the click, so nothing has to be
        // wired up when the button is built. With no "_Game" object the click does nothing.
        if (GameObject* manager = GameObject::Find("_Game")) manager->SendMessage(functionName);
    }
};

// Drops the whole selection, shadows and all; the press is the button's, not the field's.
class ButtonCancelSelection : public Component {
  public:
    static const MessageTable& messageTable() {
        static const MessageTable table =
            MessageTable(&Component::messageTable()).on<&ButtonCancelSelection::OnClick>("OnClick");
        return table;
    }
    const MessageTable& messages() const override { return messageTable(); }

    void OnClick() {
        GameScript* game = GameScript::s_Game.get();
        // Without a game there is no selection to drop and nobody to tell about the press.
        if (!game) return;
        game->deselectAllUnitsResetShadow();
        game->buttonPressed();
    }
};

Ref<GameObject> ref(GameObject& object) {
    return Ref<GameObject>(object);
}

// Unit `id`'s button: its face, the kind's icon, the price, and the hero, lock and glow marks in
// the state the button set-up gives an unlocked unit.
GameObject& unitButton(GameScript& game, int id, Transform& row, const Palette& look) {
    // Everything is derived from the id: the kind gives type, level and price, and the id gives
    // the place in the row. The child marks are all created, even those that start hidden, so the
    // button's references are filled for basic units and heroes alike.
    const UnitKind& kind = unitKind(id);
    GameObject& object = node("unitButton" + std::to_string(id), row,
                              Vector2(kFirstUnitX + kUnitPitch * static_cast<float>(id), kRowY));
    object.AddComponent<UIButton>().hitSize = kUnitButton;
    auto& select = object.AddComponent<ButtonSelectUnit>();
    select.unitType = kind.unitType;
    select.unitId = id;
    select.level = kind.hero ? kHeroLevel : 1;
    Transform& at = object.transform();

    GameObject& glow = node("glow", at);
    // 8 larger than the face both ways, so 4 of it shows around the edge as a frame; the face is
    // drawn over its middle through the kFace depth.
    plate(glow, kUnitButton + Vector2(8.0f), look.accent, 14.0f);
    glow.SetActive(id == 0);  // infantry is the kind a level starts with
    select.glow = ref(glow);
    plate(node("Background", at), kUnitButton, look.button, 10.0f).depth = kFace;
    select.icon =
        Ref<UISprite>(icon(node("icon", at, Vector2(0.0f, 8.0f)), glyph(unitGlyph(kind.unitType)),
                           Vector2(36.0f), Color::white()));
    GameObject& star = node("heroIcon", at, Vector2(17.0f, 22.0f));
    select.heroIcon = Ref<UISprite>(icon(star, glyph(Glyph::star), Vector2(18.0f), kStarGold));
    // Star and lock overlap the kind's icon, so both are raised to the text depth to be drawn
    // above it.
    select.heroIcon->depth = kText;
    star.SetActive(kind.hero);
    GameObject& lock = node("lockedIcon", at, Vector2(0.0f, 8.0f));
    select.lockedIcon = Ref<UISprite>(icon(lock, glyph(Glyph::lock), Vector2(26.0f), kLockYellow));
    select.lockedIcon->depth = kText;
    lock.SetActive(false);
    // The cast drops any fraction: a price of 12.5 would be printed as 12.
    const int price = static_cast<int>(game.unitPrice(id));
    GameObject& cost = node("costLabel", at, Vector2(0.0f, -20.0f));
    select.costLabel = Ref<UILabel>(label(cost, std::to_string(price), 15.0f, Color::white()));
    return object;
}

// The bar's plate belongs to the row, so folding the row leaves only the fold button.
void buildUnitButtons(GameScript& game, Transform& bar, const Palette& look) {
    GameObject& row = node("unitButtonsPanel", bar);
    game.unitButtonsPanel = ref(row);
    plate(node("Background", row.transform(), Vector2(0.0f, kBarBottom)),
          Vector2(kBarWidth, kBarHeight), look.plate, 14.0f, Pivot::Bottom);
    // Cleared first so the list holds just the buttons made here. The loop then appends in id
    // order, which makes the position in unitButtons equal to the unit's id; keep it so if the
    // loop changes.
    game.unitButtons.clear();
    for (int id = 0; id < GameScript::kUnitCount; ++id) {
        GameObject& object = unitButton(game, id, row.transform(), look);
        game.unitButtons.emplace_back(*object.GetComponent<ButtonSelectUnit>());
    }
}

// The bar starts unfolded, its arrow (an up arrow turned over) pointing down to fold it.
void buildFoldButton(GameScript& game, Transform& bar, const Palette& look) {
    // A child of the bar, not of the row it folds. Under unitButtonsPanel it would vanish with the
    // row, leaving no way to unfold it.
    GameObject& fold = node("buttonShowHideUnits", bar, Vector2(-326.0f, kRowY));
    fold.AddComponent<UIButton>().hitSize = Vector2(40.0f, 60.0f);
    fold.AddComponent<ButtonGeneric>().functionName = "showHideUnitButtons";
    plate(node("Background", fold.transform()), Vector2(40.0f, 60.0f), look.button, 10.0f).depth =
        kFace;
    GameObject& arrow = node("unitPanelButtonIcon", fold.transform());
    icon(arrow, glyph(Glyph::up), Vector2(26.0f), look.text);
    arrow.transform().setLocalRotation(euler(0.0f, 0.0f, 180.0f));
    game.unitPanelButtonIcon = ref(arrow);
}

void buildUpgradeAndCancel(GameScript& game, Transform& bar, const Palette& look) {
    // Spans -356 to -304, and the Cancel button beside it -292 to -172, which leaves 12 between
    // them. The game gets a reference to the arrow sprite, not to the whole button.
    GameObject& upgrade = node("buttonUpgradeResource", bar, Vector2(-330.0f, kAboveBarY));
    upgrade.AddComponent<UIButton>().hitSize = Vector2(52.0f);
    upgrade.AddComponent<ButtonManagerCall>().functionName = "buttonUpgradeResourceStructure";
    plate(node("Background", upgrade.transform()), Vector2(52.0f), look.button, 12.0f).depth =
        kFace;
    GameObject& arrow = node("resourceUpgradeIcon", upgrade.transform());
    game.resourceUpgradeIcon =
        Ref<UISprite>(icon(arrow, glyph(Glyph::up), Vector2(32.0f), Color::white()));

    GameObject& cancel = button("buttonCancel", bar, Vector2(-232.0f, kAboveBarY),
                                Vector2(120.0f, 44.0f), "Cancel", look.button, 20.0f);
    cancel.AddComponent<ButtonCancelSelection>();
    cancel.SetActive(false);  // shown while units are selected
    game.buttonCancel = ref(cancel);
}

void buildOrderButtons(Transform& bar, const Palette& look) {
    const Vector2 size(90.0f, 44.0f);
    // The three differ in name, place, caption, colour and order alone. Centres 96 apart with
    // 90-wide faces leave gaps of 6, and the last one ends at 314 + 45 = 359, just inside the
    // bar's half width of 360.
    auto orderButton = [&](const char* name, float x, const char* caption, Color face,
                           Order order) {
        GameObject& object = button(name, bar, Vector2(x, kAboveBarY), size, caption, face, 18.0f);
        object.AddComponent<ButtonOrder>().order = order;
    };
    orderButton("buttonRetreat", 122.0f, "Retreat", look.button, Order::retreat);
    orderButton("buttonStop", 218.0f, "Hold", look.button, Order::stop);
    orderButton("buttonAdvance", 314.0f, "Advance", look.accent, Order::advance);
}

void placementButton(int index, Transform& row, const Palette& look) {
    const PlacementKind& kind = kPlacements.at(static_cast<std::size_t>(index));
    // Centres the row on the bar by taking the middle index off: with five kinds that is 2, so the
    // centres run from -136 to 136 in steps of 68.
    const float x = kPlacementPitch *
                    (static_cast<float>(index) - static_cast<float>(kPlacements.size() - 1) * 0.5f);
    // These names repeat those of the unit buttons, which causes no clash because buildCommandBar
    // makes one bar or the other, not both.
    GameObject& object = node("unitButton" + std::to_string(index), row,
                              Vector2(x, kBarBottom + kPlacementBarHeight * 0.5f));
    object.AddComponent<UIButton>().hitSize = kPlacementButton;
    auto& select = object.AddComponent<ButtonSelectUnit>();
    // Of the data fields only the type is set. unitId, level, heroIcon and lockedIcon keep their
    // defaults, so code that handles both bars' buttons must not count on them.
    select.unitType = kind.unitType;
    Transform& at = object.transform();

    GameObject& glow = node("glow", at);
    plate(glow, kPlacementButton + Vector2(8.0f), look.accent, 14.0f);
    glow.SetActive(false);  // nothing is chosen when a wave opens
    select.glow = ref(glow);
    plate(node("Background", at), kPlacementButton, look.button, 10.0f).depth = kFace;
    select.icon = Ref<UISprite>(icon(node("icon", at, Vector2(0.0f, 8.0f)), glyph(kind.shape),
                                     Vector2(38.0f), Color::white()));
    // A kind without a cost comes back empty and is captioned "Strike"; the others show their cost
    // with any fraction dropped.
    const std::optional<float> cost = GameScript::zephraPlacementCost(kind.unitType);
    const std::string caption = cost ? std::to_string(static_cast<int>(*cost)) : "Strike";
    GameObject& price = node("costLabel", at, Vector2(0.0f, -21.0f));
    select.costLabel = Ref<UILabel>(label(price, caption, 15.0f, Color::white()));
}

void buildPlacementBar(Transform& root, const Palette& look) {
    GameObject& bar = node("placementBar", root);
    panelOn(bar, kCommandBar);
    anchorTo(bar, UIAnchor::Side::Bottom);
    // Five pitches of 68 plus 12 make 352. The outer buttons end at 136 + 30 = 166, so 10 of the
    // plate shows beyond them.
    const float width = kPlacementPitch * static_cast<float>(kPlacements.size()) + 12.0f;
    auto& fit = bar.AddComponent<FitToScreenWidth>();
    // Set before fit() is called; with the default of 720 this 352-wide bar would be shrunk on
    // screens that have ample room for it.
    fit.width = width;
    fit.fit();
    plate(node("Background", bar.transform(), Vector2(0.0f, kBarBottom)),
          Vector2(width, kPlacementBarHeight), look.plate, 14.0f, Pivot::Bottom);
    GameObject& row = node("placementButtons", bar.transform());
    for (int index = 0; index < static_cast<int>(kPlacements.size()); ++index)
        placementButton(index, row.transform(), look);
}

// The references every scene must fill, on a hidden holder where the scene has no command bar.
void buildStandIns(GameScript& game, Transform& root) {
    // The holder is switched off, so nothing placed under it is drawn, while the references to its
    // children are still valid. newUi and unitButtons are not filled here, so code that uses them
    // must cope with a scene that has no bar.
    GameObject& spare = node("spareWidgets", root);
    spare.SetActive(false);
    Transform& at = spare.transform();
    game.unitButtonsPanel = ref(node("unitButtonsPanel", at));
    game.unitPanelButtonIcon = ref(node("unitPanelButtonIcon", at));
    game.buttonCancel = ref(node("buttonCancel", at));
    game.resourceUpgradeIcon =
        Ref<UISprite>(node("resourceUpgradeIcon", at).AddComponent<UISprite>());
}

}  // namespace

void buildCommandBar(GameScript& game, WhichGame variant, bool mainMenu, Transform& root,
                     const Palette& look) {
    if (variant != WhichGame::Dunmarch || mainMenu) {
        buildStandIns(game, root);
        if (variant == WhichGame::Zephra && !mainMenu) buildPlacementBar(root, look);
        return;
    }
    GameObject& bar = node("newUi", root);
    panelOn(bar, kCommandBar);
    anchorTo(bar, UIAnchor::Side::Bottom);
    // Called once by hand so the bar has its proper size from the start; this works because the
    // bar already hangs under the object that carries the UIRoot.
    bar.AddComponent<FitToScreenWidth>().fit();
    game.newUi = ref(bar);
    Transform& at = bar.transform();
    buildUnitButtons(game, at, look);
    buildFoldButton(game, at, look);
    buildUpgradeAndCancel(game, at, look);
    buildOrderButtons(at, look);
}

}  // namespace gameui
