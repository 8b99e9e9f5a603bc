/*
 * Builds the widget tree of a battle scene or main menu and hands the game manager its references
 * to it. buildGameUi creates the root object first, picks the variant's palette, then passes both
 * down to one builder per area: resources, corner buttons, tutorial, modal panels, notices. A
 * builder makes its nodes under the transform it was given, attaches the components that react to
 * clicks, and stores references in the shared GameScript, or in GameScriptDmk for the computer's
 * red labels. The command bar, menu screens, help and messages come from builders called the same
 * way, with the same root and palette.
 */
#include "content/GameUi.h"

#include <string>

#include "content/GameUiParts.h"
#include "content/GameUiScreens.h"
#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "game/ButtonNextTutorialStep.h"
#include "game/GameScript.h"
#include "game/GameScriptDmk.h"
#include "game/SpeedButtons.h"
#include "input/ButtonGeneric.h"
#include "ui/DisplayOptions.h"
#include "ui/LevelButtons.h"
#include "waves/WaveButtons.h"

using namespace gameui;

namespace {

using Side = UIAnchor::Side;
using Pivot = UIWidget::Pivot;

// Gap between the screen's edge and whatever is anchored to it: the resource box, the corner
// buttons and the tutorial's next button.
constexpr float kMargin = 12.0f;
constexpr Vector2 kCornerButton(56.0f, 56.0f);
constexpr float kHintTextSize = 28.0f;      // the size the manager sets on hint labels
constexpr float kTutorialTextSize = 22.0f;  // the manager shrinks it to 17 on narrow screens
constexpr Vector2 kTutorialBand(620.0f, 96.0f);
// The corner buttons end 12 + 56 = 68 below the top edge and the 66-high resource box at 12 + 66 =
// 78, so the band at 84 clears both by 6 or more, and its rim, 3 higher, by 3.
constexpr float kTutorialTop = 84.0f;  // below the corner buttons and the resource box

Ref<GameObject> ref(GameObject& object) {
    return Ref<GameObject>(object);
}

// The resource box in the top left corner: the player's stock and rate, and in Dunmarch the
// computer's beside them in red. Zephra's second line also holds the strike charges and the
// aliens' stock, so a key under it says which number is whose.
void buildResources(GameScript& game, GameScriptDmk* dmk, WhichGame variant, Transform& hud,
                    const Palette& look) {
    // The children hang from the box's top left corner, so their y offsets are negative going
    // down, and the TopLeft pivots make texts grow right and down from those points.
    GameObject& box = node("resources", hud);
    anchorTo(box, Side::TopLeft, Vector2(kMargin, -kMargin));
    const bool waves = variant == WhichGame::Zephra;
    // A given dmk decides first: the red column starts at x 136, so 250 leaves 114 for it.
    // Zephra's 230 makes room for the long key line, and its 20 extra height holds that line,
    // which starts at 64 where the plain 66-high box is about to end.
    const float width = dmk ? 250.0f : (waves ? 230.0f : 170.0f);
    plate(node("Background", box.transform()), Vector2(width, waves ? 86.0f : 66.0f), look.plate,
          12.0f, Pivot::TopLeft);
    if (waves) {
        GameObject& key = node("resourceKey", box.transform(), Vector2(14.0f, -64.0f));
        label(key, "your gold/s - strikes - aliens' gold", 13.0f, look.dim, Pivot::TopLeft);
    }
    GameObject& stock = node("resourceLabel", box.transform(), Vector2(14.0f, -6.0f));
    game.resourceLabel = Ref<UILabel>(label(stock, "100", 30.0f, look.gold, Pivot::TopLeft));
    GameObject& rate = node("resourceLabel2", box.transform(), Vector2(14.0f, -40.0f));
    game.resourceLabel2 = Ref<UILabel>(label(rate, "10/s", 18.0f, look.dim, Pivot::TopLeft));
    // The red labels' references live in dmk, which may be null, so everything below this line
    // must stay behind the check.
    if (!dmk) return;
    const Color red(1.0f, 0.38f, 0.32f, 1.0f);
    GameObject& redStock = node("labelRedCurrentRes", box.transform(), Vector2(136.0f, -6.0f));
    dmk->labelRedCurrentRes = Ref<UILabel>(label(redStock, "100", 30.0f, red, Pivot::TopLeft));
    GameObject& redRate = node("labelRedEnergyRate", box.transform(), Vector2(136.0f, -40.0f));
    dmk->labelRedEnergyRate = Ref<UILabel>(label(redRate, "10/s", 18.0f, red, Pivot::TopLeft));
}

void buildCornerButtons(GameScript& game, Transform& hud, const Palette& look) {
    // The offsets place a button's centre, hence the half width: 12 + 28 = 40 from the top and the
    // right edge. The fast button sits one width and 8 further left, at 40 + 56 + 8 = 104, which
    // leaves a gap of 8 between the two.
    const float inset = kMargin + kCornerButton.x * 0.5f;
    GameObject& pause = button("pauseButton", hud, {}, kCornerButton, "II", look.button, 24.0f);
    pause.AddComponent<ButtonPause>();
    anchorTo(pause, Side::TopRight, Vector2(-inset, -inset));
    game.pauseButton = ref(pause);
    GameObject& fast = button("fastForwardButton", hud, {}, kCornerButton, ">", look.button, 24.0f);
    fast.AddComponent<ButtonFast>();
    anchorTo(fast, Side::TopRight, Vector2(-inset - kCornerButton.x - 8.0f, -inset));
    game.fastForwardButton = ref(fast);
}

// The tutorial's text line over the field, its backdrop and the next button on the right edge.
void buildTutorial(GameScript& game, Transform& hud, const Palette& look) {
    // The rim is a plate 6 larger than the band both ways and starts 3 higher, so 3 of it shows on
    // each side as a border. Rim and band are siblings, not parent and child, so hiding one leaves
    // the other showing; that is why the game gets a reference to both.
    GameObject& rim = node("tutorialBackdrop2", hud);
    anchorTo(rim, Side::Top, Vector2(0.0f, -kTutorialTop + 3.0f));
    plate(rim, kTutorialBand + Vector2(6.0f), look.edge, 17.0f, Pivot::Top);
    game.tutorialBackdrop2 = ref(rim);

    GameObject& band = node("tutorialBackdrop", hud);
    anchorTo(band, Side::Top, Vector2(0.0f, -kTutorialTop));
    // The raised depth puts the band over the rim, which keeps the depth plate() gives it; at
    // equal depth the rim could cover the band.
    plate(band, kTutorialBand, look.plate, 14.0f, Pivot::Top).depth = kFace;
    game.tutorialBackdrop = ref(band);

    GameObject& line = node("hintLabelInGame", hud);
    // Half the band's height further down than its top edge: 84 + 48 = 132, the middle of the
    // band. The text gets 600 of the 620 width, 10 spare at either end.
    anchorTo(line, Side::Top, Vector2(0.0f, -kTutorialTop - kTutorialBand.y * 0.5f));
    game.hintLabelInGame =
        Ref<UILabel>(scaledLabel(line, "", kTutorialTextSize, look.text, kTutorialBand.x - 20.0f));

    GameObject& next =
        button("tutorialNextButton", hud, {}, Vector2(120.0f, 56.0f), "Next", look.accent, 24.0f);
    next.AddComponent<ButtonNextTutorialStep>();
    // The button is 120 wide, so 60 brings its centre in by half its width and the margin then
    // keeps its right edge 12 from the side of the screen.
    anchorTo(next, Side::Right, Vector2(-kMargin - 60.0f, 0.0f));
    game.tutorialNextButton = ref(next);
}

void buildInGame(GameScript& game, GameScriptDmk* dmk, WhichGame variant, Transform& root,
                 const Palette& look) {
    // Resources, corner buttons and tutorial all hang from this one node, so switching
    // game.panelInGame off hides the three groups together, whatever state their own objects are
    // in.
    GameObject& hud = node("panelInGame", root);
    panelOn(hud, kHud);
    game.panelInGame = ref(hud);
    buildResources(game, dmk, variant, hud.transform(), look);
    buildCornerButtons(game, hud.transform(), look);
    buildTutorial(game, hud.transform(), look);
}

void buildNotification(GameScript& game, Transform& root, const Palette& look) {
    // The notices have a panel of their own directly under the root. Hiding panelInGame therefore
    // does not hide a notice.
    GameObject& layer = node("notifications", root);
    panelOn(layer, kNotification);
    GameObject& line = node("notificationLabel", layer.transform());
    anchorTo(line, Side::Center, Vector2(0.0f, 60.0f));
    UILabel& text = label(line, "", 26.0f, look.gold);
    text.effect = UILabel::Effect::Outline;
    game.notificationLabel = Ref<UILabel>(text);
}

// --- modal panels -------------------------------------------------------------------------------

void buildPause(GameScript& game, Transform& root, const Palette& look) {
    // Resume and Help name an operation in functionName, while Restart and Main Menu have a
    // component type each. The name is a plain string, so a misspelt one still compiles and shows
    // up when the button is pressed.
    GameObject& panel = modal("panelPause", root, Vector2(460.0f, 260.0f), kPause, "Paused", look);
    Transform& at = panel.transform();
    // Two columns centred at plus and minus 100 with 190-wide buttons leave 10 between them, and
    // the outer edges at 195 stay inside the panel's half width of 230.
    const Vector2 size(190.0f, 56.0f);
    button("pauseResumeButton", at, Vector2(-100.0f, 20.0f), size, "Resume", look.accent)
        .AddComponent<ButtonGeneric>()
        .functionName = "unpause";
    button("pauseRestartButton", at, Vector2(100.0f, 20.0f), size, "Restart", look.button)
        .AddComponent<ButtonRestart>();
    button("pauseHelpButton", at, Vector2(-100.0f, -60.0f), size, "Help", look.button)
        .AddComponent<ButtonGeneric>()
        .functionName = "showHelpPanel";
    button("pauseMenuButton", at, Vector2(100.0f, -60.0f), size, "Main Menu", look.button)
        .AddComponent<ButtonMainMenu>();
    game.panelPause = ref(panel);
}

void buildEndLevel(GameScript& game, WhichGame variant, Transform& root, const Palette& look) {
    // The modal's own title is left empty; the headline is a separate, larger outlined label, so
    // the game can set its text through labelEndLevelMessage.
    GameObject& panel = modal("panelEndLevel", root, Vector2(540.0f, 280.0f), kEndLevel, "", look);
    Transform& at = panel.transform();
    GameObject& message = node("labelEndLevelMessage", at, Vector2(0.0f, 70.0f));
    UILabel& headline = label(message, "", 48.0f, look.accent);
    headline.effect = UILabel::Effect::Outline;
    game.labelEndLevelMessage = Ref<UILabel>(headline);
    // Only Dunmarch has unlock points to report.
    if (variant == WhichGame::Dunmarch) {
        // In the other variants labelEndLevelMessage2 is not assigned here, so code shared between
        // variants has to check it before use.
        GameObject& points = node("labelEndLevelMessage2", at, Vector2(0.0f, 16.0f));
        game.labelEndLevelMessage2 = Ref<UILabel>(label(points, "", 20.0f, look.dim));
    }
    // Centres 176 apart and faces 160 wide leave gaps of 16; the row reaches 176 + 80 = 256 to
    // either side, inside the panel's 270.
    const Vector2 size(160.0f, 56.0f);
    button("endMenuButton", at, Vector2(-176.0f, -80.0f), size, "Main Menu", look.button)
        .AddComponent<ButtonMainMenu>();
    button("endRestartButton", at, Vector2(0.0f, -80.0f), size, "Restart", look.button)
        .AddComponent<ButtonRestart>();
    // A wave's next is the same scene again, which opens the next upgrade screen.
    const bool waves = variant == WhichGame::Zephra;
    GameObject& next = button("nextLevelButton", at, Vector2(176.0f, -80.0f), size,
                              waves ? "Next Wave" : "Next", look.accent);
    if (waves)
        next.AddComponent<ButtonZephraNext>();
    else
        next.AddComponent<ButtonNextLevel>();
    game.nextLevelButton = ref(next);
    game.panelEndLevel = ref(panel);
}

// The hint panel, which is also the yes/no dialog. The dialog's buttons sit one level down, so
// showing the panel's children for a hint leaves them hidden.
void buildHint(GameScript& game, Transform& root, const Palette& look) {
    // As wide as the smallest screen allows: the longest hints are long lines at 28 pixels.
    const Vector2 size(740.0f, 300.0f);
    GameObject& panel = modal("panelHint", root, size, kHint, "", look);
    Transform& at = panel.transform();
    GameObject& text = node("hintLabel", at, Vector2(0.0f, 36.0f));
    game.hintLabel = Ref<UILabel>(scaledLabel(text, "", kHintTextSize, look.text, size.x - 40.0f));
    // Half the height down from the centre and 46 up again: -150 + 46 = -104. With 56-high buttons
    // the row's lower edge is at -132, which leaves 18 above the panel's border.
    const float row = -size.y * 0.5f + 46.0f;
    const Vector2 face(150.0f, 56.0f);
    // OK spans -75 to 75 and Yes spans -170 to -20 on the same row, so the hint's button and the
    // dialog's pair overlap and must not be shown together.
    GameObject& ok = button("hintButton", at, Vector2(0.0f, row), face, "OK", look.accent);
    ok.AddComponent<ButtonGeneric>().functionName = "unpause";
    game.hintButton = ref(ok);
    // The holder sits at the panel's centre, so the row height worked out for the panel holds for
    // its children too. The game gets references to the two buttons, not to the holder.
    Transform& dialog = node("confirmButtons", at).transform();
    GameObject& yes =
        button("confirmButton1", dialog, Vector2(-95.0f, row), face, "Yes", look.accent);
    yes.AddComponent<ButtonGeneric>().functionName = "confirmDialogYes";
    game.confirmButton1 = ref(yes);
    GameObject& no = button("confirmButton2", dialog, Vector2(95.0f, row), face, "No", look.button);
    no.AddComponent<ButtonGeneric>().functionName = "confirmDialogNo";
    game.confirmButton2 = ref(no);
    game.panelHint = ref(panel);
}

void buildPreview(GameScript& game, Transform& root, const Palette& look) {
    GameObject& panel =
        modal("panelPreview", root, Vector2(420.0f, 200.0f), kPreview, "Ready for battle", look);
    button("buttonStartLevel", panel.transform(), Vector2(0.0f, -36.0f), Vector2(200.0f, 64.0f),
           "Start", look.accent, 28.0f)
        .AddComponent<ButtonStartLevel>();
    game.panelPreview = ref(panel);
}

void buildDifficulty(GameScript& game, WhichGame variant, Transform& root, const Palette& look) {
    static constexpr const char* kNames[] = {"Very Easy", "Casual", "Normal", "Hard", "Very Hard"};
    GameObject& panel = modal("panelDifficulty", root, Vector2(600.0f, 200.0f), kDifficulty,
                              "Choose a difficulty", look);
    const Vector2 size(104.0f, 72.0f);
    for (int dif = 1; dif <= 5; ++dif) {
        // Difficulty 3 lands in the middle: the centres run from 112 * (1 - 3) = -224 to 224 in
        // steps of 112, and 104-wide faces leave 8 between them. Difficulties count from 1, so the
        // names are read at dif - 1.
        const Vector2 at(112.0f * static_cast<float>(dif - 3), -24.0f);
        GameObject& choice = button(std::to_string(dif), panel.transform(), at, size,
                                    kNames[dif - 1], look.button, 17.0f);
        choice.AddComponent<ButtonDifficulty>().dif = dif;
        label(node("Number", choice.transform(), Vector2(0.0f, 18.0f)), std::to_string(dif), 22.0f,
              look.accent);
        // Moves the caption down to make room for the number above it. This relies on button()
        // naming its caption child "Label"; renaming it there breaks this line.
        choice.transform().find("Label")->setLocalPosition(Vector3(0.0f, -12.0f, 0.0f));
    }
    // Only the other variants pause for the choice at a level's start and hide it first.
    if (variant == WhichGame::Zephra) panel.SetActive(false);
    game.panelDifficulty = ref(panel);
}

void buildFeedback(GameScript& game, Transform& root, const Palette& look) {
    GameObject& panel = modal("panelFeedback", root, Vector2(560.0f, 260.0f), kFeedback, "", look);
    Transform& at = panel.transform();
    label(node("labelMessage", at, Vector2(0.0f, 60.0f)), "Are you enjoying the game?", 26.0f,
          look.text);
    const Vector2 size(160.0f, 52.0f);
    button("buttonYes", at, Vector2(-176.0f, -20.0f), size, "Yes", look.accent);
    button("buttonNo", at, Vector2(0.0f, -20.0f), size, "No", look.button);
    button("buttonNever", at, Vector2(176.0f, -20.0f), size, "Don't ask", look.button);
    button("shareButton", at, Vector2(0.0f, -90.0f), size, "Share", look.button);
    game.panelFeedback = ref(panel);
}

void buildModals(GameScript& game, WhichGame variant, Transform& root, const Palette& look) {
    buildPreview(game, root, look);
    buildDifficulty(game, variant, root, look);
    buildPause(game, root, look);
    buildEndLevel(game, variant, root, look);
    buildFeedback(game, root, look);
    buildHint(game, root, look);
}

// Health labels of structures are placed in root coordinates, so their parent sits at the root's
// centre; they draw under everything else.
void buildHealthLabelLayer(GameScript& game, Transform& root) {
    GameObject& layer = node("uiPanel", root);
    panelOn(layer, kHealthLabels);
    game.uiPanel = ref(layer);
}

}  // namespace

// Call it once per scene, with dmk null where there are no red labels to fill. The builders write
// straight into game, so its fields are usable after the return, not before.
void buildGameUi(GameScript& game, GameScriptDmk* dmk, WhichGame variant, bool mainMenu) {
    GameObject& rootObject = GameObject::Create("UI Root (2D)");
    // The UIRoot has to be in place before the builders run: the command bar looks for it among
    // its parents while it is being built, and would otherwise keep its full width until a later
    // Update.
    game.uiRoot2d = Ref<UIRoot>(rootObject.AddComponent<UIRoot>());
    rootObject.AddComponent<AdjustUIPerAspectRatio>();
    rootObject.AddComponent<FullScreenOption>();
    Transform& root = rootObject.transform();
    const Palette& look = palette(variant);

    buildHealthLabelLayer(game, root);
    buildInGame(game, dmk, variant, root, look);
    // Also called for the main menu, where no bar is wanted, because the manager's command-bar
    // references must be filled there as well.
    buildCommandBar(game, variant, mainMenu, root, look);
    buildMenuScreens(game, variant, mainMenu, root, look);
    buildModals(game, variant, root, look);
    buildHelp(game, variant, root, look);
    buildMessages(game, variant, mainMenu, root, look);
    buildNotification(game, root, look);
}
