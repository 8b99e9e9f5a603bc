// The main menu as screens in the UI: the title screen (mainMenuNode), the settings screen, world
// selection (worldSelectNode) with its locks and the skirmish button, one level screen per world
// holding that world's level panel, the skirmish set-up and the more-games overlay. The buttons
// that start a level carry their behaviour here; those that fly the menu camera get theirs from
// the menu's places (content/MenuPlaces.h).
//
// Only the title screen starts shown: the menu camera shows the others. The world panels sit
// inside their level screens, so the start-up can open the unlocked worlds' panels without them
// covering the title screen.
#include <array>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "content/GameUiScreens.h"
#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UICheckbox.h"
#include "engine/UILabel.h"
#include "engine/UIPopupList.h"
#include "engine/UISprite.h"
#include "engine/UITextures.h"
#include "game/GameScript.h"
#include "game/VariantTable.h"
#include "input/ButtonGeneric.h"
#include "ui/FPSPopup.h"
#include "ui/MenuButtons.h"
#include "ui/QualityPopup.h"
#include "ui/SettingsCheckboxes.h"
#include "ui/WorldPanel.h"

namespace gameui {

namespace {

using Pivot = UIWidget::Pivot;

// World 1 is handled apart from the rest, so the arrays of game fields below hold three entries,
// for worlds 2 to 4. Raising this count also means extending those arrays, worldPrefixes() and the
// centring in worldButton() and worldLock().
constexpr int kWorlds = 4;
// buildWorldScreen() centres the grid by subtracting 3, the middle of columns 0 to 6. A different
// column count needs a different middle there.
constexpr int kLevelColumns = 7;
// Against the pitch below, this leaves 8 units between columns and 30 between rows.
constexpr Vector2 kLevelButton(60.0f, 50.0f);
// Rows leave room under each button for its record markers.
constexpr Vector2 kLevelPitch(68.0f, 80.0f);
constexpr Vector2 kWorldButton(160.0f, 120.0f);
constexpr float kWorldPitch = 180.0f;

Ref<GameObject> ref(GameObject& object) {
    return Ref<GameObject>(object);
}

// Zephra has no worlds: its play button goes straight into the first wave scene, "zephra1".
void playWaves(GameObject& play) {
    auto& start = play.AddComponent<ButtonLoadLevelSpecific>();
    start.levelPrefix = "zephra";
    start.levelNum = 1;
}

// A back button does what the back key does, so the two never disagree about where back leads.
GameObject& backButton(const std::string& name, Transform& at, Vector2 centre,
                       const Palette& look) {
    GameObject& back = button(name, at, centre, Vector2(160.0f, 48.0f), "Back", look.button);
    back.AddComponent<ButtonGeneric>().functionName = "handleBackButton";
    return back;
}

// The one screen here that is not switched off at the end of its builder.
void buildTitleScreen(GameScript& game, WhichGame variant, Transform& screens,
                      const Palette& look) {
    GameObject& screen = node("mainMenuNode", screens);
    anchorTo(screen, UIAnchor::Side::Center);
    Transform& at = screen.transform();
    UILabel& name = label(node("title", at, Vector2(0.0f, 130.0f)),
                          std::string(variantConstants(variant).title), 72.0f, look.accent);
    name.effect = UILabel::Effect::Outline;
    name.effectDistance = Vector2(2.0f);
    // The four buttons are 66 apart (30, -36, -102, -168), so at 60 high they have 6 units between
    // them.
    const Vector2 size(240.0f, 60.0f);
    GameObject& play =
        button("playButton", at, Vector2(0.0f, 30.0f), size, "Play", look.accent, 28.0f);
    // Zephra's play button gets its action here. In the other variants it leaves this function
    // without one, as the settings button does in all of them, because those two move the menu
    // camera.
    if (variant == WhichGame::Zephra) playWaves(play);
    button("settingsButton", at, Vector2(0.0f, -36.0f), size, "Settings", look.button, 24.0f);
    button("helpButton", at, Vector2(0.0f, -102.0f), size, "Help", look.button, 24.0f)
        .AddComponent<ButtonGeneric>()
        .functionName = "showHelpPanel";
    button("exitButton", at, Vector2(0.0f, -168.0f), size, "Exit", look.button, 24.0f)
        .AddComponent<ButtonExit>();
    game.mainMenuNode = ref(screen);
}

// A check box with its label to the right; the whole row takes the click.
GameObject& checkbox(const std::string& name, Transform& at, Vector2 centre,
                     const std::string& text, const Palette& look) {
    GameObject& row = node(name, at, centre);
    plate(row, Vector2(32.0f), look.button, 8.0f).depth = kFace;
    auto& box = row.AddComponent<UICheckbox>();
    // The click area is 320 wide and centred 140 to the right of the box, so it runs from -20 to
    // 300. That takes in the 32-unit box and the label that starts at 28; a caption reaching
    // beyond 300 would not be clickable at its end.
    box.hitSize = Vector2(320.0f, 44.0f);
    box.hitCenter = Vector2(140.0f, 0.0f);
    GameObject& mark = node("Checkmark", row.transform());
    // The tick is its own child sprite, handed to the UICheckbox so that it can be shown or hidden
    // apart from the box behind it.
    box.checkSprite = Ref<UISprite>(icon(mark, checkmarkTexture(), Vector2(26.0f), look.gold));
    label(node("Label", row.transform(), Vector2(28.0f, 0.0f)), text, 20.0f, look.text,
          Pivot::Left);
    return row;
}

// A pop-up list of `items` with its caption to the left; the box shows the selection.
GameObject& popupList(const std::string& name, Transform& at, float y, const std::string& caption,
                      std::vector<std::string> items, const Palette& look) {
    // The caption is a sibling of the box, not its child, and is pinned at its left end so
    // captions of different lengths line up. The box is centred at 110 and 180 wide, so it begins
    // at 20; a caption has from -166 to there.
    label(node(name + "Caption", at, Vector2(-166.0f, y)), caption, 20.0f, look.text, Pivot::Left);
    GameObject& box = node(name, at, Vector2(110.0f, y));
    plate(box, Vector2(180.0f, 40.0f), look.button, 8.0f).depth = kFace;
    auto& list = box.AddComponent<UIPopupList>();
    // The list was taken by value, so it can be moved into the component without a second copy;
    // items is not to be read after this.
    list.items = std::move(items);
    list.textLabel = Ref<UILabel>(label(node("Label", box.transform()), "", 20.0f, look.text));
    return box;
}

// Stores nothing in the game: each control gets its own component, which ties it to its setting.
// The helpers return the control's object for that purpose.
void buildSettings(Transform& screens, const Palette& look) {
    GameObject& screen = node("settingsScreen", screens);
    anchorTo(screen, UIAnchor::Side::Center);
    Transform& at = screen.transform();
    // The menu's backdrop is busy behind small text.
    plate(node("Background", at, Vector2(0.0f, 10.0f)), Vector2(460.0f, 420.0f), look.plate, 16.0f)
        .depth = kPlate;
    label(node("Heading", at, Vector2(0.0f, 180.0f)), "Settings", 36.0f, look.accent, Pivot::Top);
    // The choices come from the same class as the component attached to the list, so the entries
    // and the code that acts on them are kept in one place. The frame rate list below does
    // likewise.
    popupList("qualityPopup", at, 110.0f, "Graphics quality", QualityPopup::items(), look)
        .AddComponent<QualityPopup>();
    popupList("fpsPopup", at, 60.0f, "Frames per second", FPSPopup::items(), look)
        .AddComponent<FPSPopup>();
    checkbox("musicCheckbox", at, Vector2(-150.0f, 0.0f), "Music", look)
        .AddComponent<MusicCheckbox>();
    checkbox("muteCheckbox", at, Vector2(-150.0f, -50.0f), "Mute all sound", look)
        .AddComponent<MuteCheckbox>();
    checkbox("bigHudTxtCheckbox", at, Vector2(-150.0f, -100.0f), "Large text (next level)", look)
        .AddComponent<BigHudTxtCheckbox>();
    backButton("settingsBackButton", at, Vector2(0.0f, -170.0f), look);
    screen.SetActive(false);
}

// World `n`'s button; a closed world shows its lock over it.
GameObject& worldButton(int n, Transform& at, const Palette& look) {
    // Subtracting 2.5, the middle of 1 to 4, centres the row: worlds 1 to 4 land at -270, -90, 90
    // and 270. With buttons 160 wide that leaves 20 between them.
    const Vector2 centre(kWorldPitch * (static_cast<float>(n) - 2.5f), 50.0f);
    GameObject& world = button("world" + std::to_string(n) + "Button", at, centre, kWorldButton,
                               "World " + std::to_string(n), look.button, 24.0f);
    // Moves the caption up to make room for the lock. The button's centre is at 50, so the caption
    // ends up at 80, while the 44-unit lock centred at 30 reaches up to 52. The child is looked up
    // by the name "Label", which button() must go on using.
    world.transform().find("Label")->setLocalPosition(Vector3(0.0f, 30.0f, 0.0f));
    return world;
}

GameObject& worldLock(int n, Transform& at) {
    // Uses the same x as worldButton(), so the two formulas must change together. The lock is a
    // sibling of the button, not its child, so it can be hidden when the world opens without
    // touching the button.
    const Vector2 centre(kWorldPitch * (static_cast<float>(n) - 2.5f), 30.0f);
    GameObject& lock = node("lockWorld" + std::to_string(n), at, centre);
    icon(lock, glyph(Glyph::lock), Vector2(44.0f), kLockYellow).depth = kText;
    return lock;
}

// Saltreign's random skirmish: level 0 of the random world, a new map each time.
void playRandomSkirmish(GameObject& skirmish) {
    auto& start = skirmish.AddComponent<ButtonLoadLevelSpecific>();
    start.levelPrefix = "rand";
    start.levelNum = 0;
}

void buildWorldSelect(GameScript& game, WhichGame variant, Transform& screens,
                      const Palette& look) {
    GameObject& screen = node("worldSelectNode", screens);
    anchorTo(screen, UIAnchor::Side::Center);
    Transform& at = screen.transform();
    label(node("Heading", at, Vector2(0.0f, 180.0f)), "Choose a world", 36.0f, look.accent,
          Pivot::Top);
    // World 1 has no lock, and no reference to its button is kept in the game.
    worldButton(1, at, look);
    // These arrays hold the addresses of the game's fields, so the loop can fill the fields by
    // number. World n goes to slot n - 2: world 2 to slot 0, world 4 to slot 2.
    const std::array<Ref<GameObject>*, 3> buttons{&game.world2Button, &game.world3Button,
                                                  &game.world4Button};
    const std::array<Ref<GameObject>*, 3> locks{&game.lockWorld2, &game.lockWorld3,
                                                &game.lockWorld4};
    for (int n = 2; n <= kWorlds; ++n) {
        *buttons.at(static_cast<std::size_t>(n - 2)) = ref(worldButton(n, at, look));
        *locks.at(static_cast<std::size_t>(n - 2)) = ref(worldLock(n, at));
    }
    GameObject& skirmish = button("skirmishButton", at, Vector2(0.0f, -74.0f),
                                  Vector2(240.0f, 56.0f), "Skirmish", look.accent, 24.0f);
    // Saltreign's button starts a level directly. For the other variants no action is added here,
    // though the reference to the button is stored for all of them.
    if (variant == WhichGame::Saltreign) playRandomSkirmish(skirmish);
    game.skirmishButton = ref(skirmish);
    backButton("worldSelectBackButton", at, Vector2(0.0f, -150.0f), look);
    screen.SetActive(false);
    game.worldSelectNode = ref(screen);
}

// World `n`'s level screen; its level panel holds one button per level, named by its number.
GameObject& buildWorldScreen(int n, const std::string& prefix, int levels, Transform& screens,
                             const Palette& look) {
    // Returns the level panel and not the screen around it. The screen is switched off at the end
    // while the panel's own active flag is left alone, so the caller can store the panel and have
    // it opened or closed separately.
    const std::string number = std::to_string(n);
    GameObject& screen = node("worldScreen" + number, screens);
    anchorTo(screen, UIAnchor::Side::Center);
    Transform& at = screen.transform();
    label(node("Heading", at, Vector2(0.0f, 200.0f)), "World " + number, 36.0f, look.accent,
          Pivot::Top);
    GameObject& panel = node("panelWorld" + number, at);
    // The prefix is set once on the panel and not on each level button, so all the buttons beneath
    // it belong to the same world.
    panel.AddComponent<WorldPanel>().levelPrefix = prefix;
    for (int level = 1; level <= levels; ++level) {
        // Levels count from 1 but the grid from 0, hence the - 1. Level 9 gives column 1, row 1,
        // which is x = 68 * (1 - 3) = -136 and y = 130 - 80 = 50. Four rows, 28 levels, stay clear
        // of the back button; a fifth would be centred at -190, level with it.
        const int column = (level - 1) % kLevelColumns;
        const int row = (level - 1) / kLevelColumns;
        const Vector2 centre(kLevelPitch.x * (static_cast<float>(column) - 3.0f),
                             130.0f - kLevelPitch.y * static_cast<float>(row));
        // The level number is carried by the object's name and caption; no field is set on
        // ButtonLoadLevel. Renaming these objects therefore changes more than a label.
        button(std::to_string(level), panel.transform(), centre, kLevelButton,
               std::to_string(level), look.button, 22.0f)
            .AddComponent<ButtonLoadLevel>();
    }
    backButton("worldBackButton" + number, at, Vector2(0.0f, -200.0f), look);
    screen.SetActive(false);
    return panel;
}

void buildWorldScreens(GameScript& game, WhichGame variant, Transform& screens,
                       const Palette& look) {
    const std::array<int, kWorlds>& counts = variantConstants(variant).levelsPerWorld;
    const std::array<Ref<GameObject>*, 3> panels{&game.panelWorld2, &game.panelWorld3,
                                                 &game.panelWorld4};
    const std::array<std::string, kWorlds> prefixes = worldPrefixes(variant);
    // World 1's panel is built outside the loop and its return value dropped, because there is no
    // game field to keep it in.
    buildWorldScreen(1, prefixes[0], counts[0], screens, look);
    for (int n = 2; n <= kWorlds; ++n) {
        // Two different offsets are in use: prefixes and level counts include world 1, so they
        // take n - 1, while the panel fields start at world 2 and take n - 2. For world 3 that is
        // index 2 and slot 1.
        const auto i = static_cast<std::size_t>(n - 1);
        GameObject& panel = buildWorldScreen(n, prefixes.at(i), counts.at(i), screens, look);
        *panels.at(static_cast<std::size_t>(n - 2)) = ref(panel);
    }
}

std::string capitalised(std::string word) {
    // The cast to unsigned char matters: std::toupper is undefined for negative values other than
    // EOF, which a plain char may hold for characters outside ASCII.
    word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    return word;
}

// The caller passes the menu's screens node as root, so this box is hidden along with the other
// menu screens in a battle.
void buildSkirmish(GameScript& game, Transform& root, const Palette& look) {
    GameObject& panel =
        modal("skirmishModeFrontEndUi", root, Vector2(560.0f, 360.0f), kSkirmish, "Skirmish", look);
    Transform& at = panel.transform();
    static constexpr std::array<const char*, 6> kSizes{"random", "small",  "wide",
                                                       "narrow", "medium", "large"};
    const Vector2 size(160.0f, 52.0f);
    for (std::size_t i = 0; i < kSizes.size(); ++i) {
        // Lays the six sizes out in two rows of three. Index 4, "medium", gives x = 176 * (1 - 1)
        // = 0 and y = 70 - 64 = 6. The division i / 3 is meant to be a whole-number one, done
        // before the cast.
        const Vector2 centre(176.0f * (static_cast<float>(i % 3) - 1.0f),
                             70.0f - 64.0f * static_cast<float>(i / 3));
        // The capitalised word is for the object's name and the caption; mode receives the word as
        // listed. So "wide" gives the object "skirmishWide", the caption "Wide" and the mode
        // "wide". The first entry, "random", stands out in the accent colour.
        button("skirmish" + capitalised(kSizes[i]), at, centre, size, capitalised(kSizes[i]),
               i == 0 ? look.accent : look.button)
            .AddComponent<ButtonStartSkirmish>()
            .mode = kSizes[i];
    }
    checkbox("preCapturedCheckbox", at, Vector2(-150.0f, -70.0f), "Structures start captured", look)
        .AddComponent<CheckboxSkirmishUnitsCaptured>();
    backButton("skirmishBackButton", at, Vector2(0.0f, -140.0f), look);
    panel.SetActive(false);
    game.skirmishModeFrontEndUi = ref(panel);
}

// A promotion slot of the more-games overlay, filled from the downloaded list.
void moreGameSlot(int n, Transform& at, const Palette& look) {
    // n counts from 1, so the three slots sit at 84, 8 and -68. Each is 66 high, which leaves 10
    // between them.
    GameObject& slot = node("moreGame" + std::to_string(n), at,
                            Vector2(0.0f, 84.0f - 76.0f * static_cast<float>(n - 1)));
    // The click area has the same size as the background plate, so the whole slot responds and not
    // just the "Get" caption. The two sizes should be changed together.
    slot.AddComponent<UIButton>().hitSize = Vector2(520.0f, 66.0f);
    Transform& inside = slot.transform();
    plate(node("Background", inside), Vector2(520.0f, 66.0f), look.button, 10.0f).depth = kFace;
    // Starts with no texture; the node reserves the place and size for the picture. It ends at
    // -196, and the label to its right begins at -184.
    icon(node("Texture", inside, Vector2(-222.0f, 0.0f)), nullptr, Vector2(52.0f), look.dim);
    label(node("Label", inside, Vector2(-184.0f, 0.0f)), "", 20.0f, look.text, Pivot::Left);
    label(node("ButtonLabel", inside, Vector2(200.0f, 0.0f)), "Get", 20.0f, look.gold);
}

void buildMoreGames(GameScript& game, Transform& root, const Palette& look) {
    GameObject& panel =
        modal("moreGamesUi", root, Vector2(600.0f, 380.0f), kMoreGames, "More games", look);
    Transform& at = panel.transform();
    for (int n = 1; n <= 3; ++n)
        moreGameSlot(n, at, look);
    label(node("labelError", at, Vector2(0.0f, 10.0f)), "", 22.0f, look.dim);
    button("moreGamesCloseButton", at, Vector2(0.0f, -150.0f), Vector2(160.0f, 48.0f), "Close",
           look.button);
    panel.SetActive(false);
    game.moreGamesUi = ref(panel);
}

}  // namespace

std::array<std::string, kWorlds> worldPrefixes(WhichGame variant) {
    const VariantConstants& row = variantConstants(variant);
    // This test has to come before the return below, since building a std::string from a null
    // pointer is undefined. A variant without a first world gets four empty prefixes. One that has
    // a first world must also name all three later ones.
    if (!row.firstWorld) return {};
    const std::array<const char*, 3>& later = row.lockedWorlds;
    return {row.firstWorld, later[0], later[1], later[2]};
}

// Builds the same screens for the main menu and for battles, so the game's menu references are set
// in both. The difference comes at the end: the menu also gets the more-games overlay and stays
// visible, while a battle has the common parent switched off.
void buildMenuScreens(GameScript& game, WhichGame variant, bool mainMenu, Transform& root,
                      const Palette& look) {
    GameObject& screens = node("menuScreens", root);
    panelOn(screens, kMenu);
    buildTitleScreen(game, variant, screens.transform(), look);
    buildSettings(screens.transform(), look);
    buildWorldSelect(game, variant, screens.transform(), look);
    buildWorldScreens(game, variant, screens.transform(), look);
    buildSkirmish(game, screens.transform(), look);
    if (mainMenu) {
        // The overlay hangs from root and not from the screens node, so it is independent of
        // whether the menu screens are shown. In a battle it is not built, and game.moreGamesUi is
        // not assigned here.
        buildMoreGames(game, root, look);
        return;
    }
    // Battles keep the menu's references on hidden screens.
    screens.SetActive(false);
}

}  // namespace gameui
