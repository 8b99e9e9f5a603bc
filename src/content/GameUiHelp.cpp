// The help screens and the one-off messages. The help panel holds a main page with a button per
// topic and the three topic pages; its Done button serves every page (back to the main page from
// a topic, closed from the main page).
#include <array>
#include <string>

#include "content/GameUiScreens.h"
#include "engine/GameObject.h"
#include "engine/UILabel.h"
#include "game/GameScript.h"
#include "game/UnitCatalogue.h"
#include "input/ButtonGeneric.h"
#include "services/ButtonViewHelp.h"
#include "ui/DifficultyModeButtons.h"
#include "ui/HelpPanel.h"

namespace gameui {

namespace {

// Sets more than the frame: page() derives its text width from x and buildHelp() places the Done
// button from y, so resizing the panel moves both along with it.
constexpr Vector2 kHelpSize(680.0f, 400.0f);
constexpr float kPageTextSize = 20.0f;

Ref<GameObject> ref(GameObject& object) {
    return Ref<GameObject>(object);
}

// Both members point at string literals, which live as long as the program, so the struct can be
// copied and returned freely and owns nothing.
struct HelpTexts {
    const char* basics;
    const char* advanced;
};

// Saltreign and Zephra return from inside the switch. Dunmarch breaks out to the return after it,
// so that last text also serves as the fallback and the function returns a value on every path.
HelpTexts helpTexts(WhichGame variant) {
    switch (variant) {
        case WhichGame::Saltreign:
            return {
                "Tap the water ahead of your home island to launch a ship.\n"
                "Ships sail on their own, fight enemy ships and capture towns.\n"
                "Towns you own (blue text) produce gold for you.\n"
                "Tap one of your towns to upgrade it: 200 gold to level 2,\n"
                "500 gold to level 3.\n"
                "Drag up and down to move your view.\n"
                "Capture a town on the enemy's home island to win.",
                "Level 2 and level 3 towns produce more gold.\n"
                "A town shot down to nothing turns neutral: the side with\n"
                "more ships nearby captures it.\n"
                "Obelisks boost nearby attack power or gold production.\n"
                "Shipyards let you launch ships by tapping ahead of them.\n"
                "The speed button switches between slow, normal and fast.\n"
                "On harder difficulties the enemy earns gold faster."};
        case WhichGame::Zephra:
            return {
                "Tap the water ahead of your base to launch a ship.\n"
                "Aliens attack in waves: your ships fire on them by themselves.\n"
                "Every wave you hold off earns wave currency.\n"
                "Spend it on upgrades before the next wave arrives.\n"
                "Drag up and down to move your view.",
                "The big cannon charges over time: save it for the strongest waves.\n"
                "Upgrades last for the whole battle.\n"
                "The speed button switches between slow, normal and fast."};
        case WhichGame::Dunmarch:
            break;
    }
    return {
        "Tap the ground ahead of your base to recruit a unit.\n"
        "Choose the kind of unit with the buttons on the right.\n"
        "Factories and bases you own produce resources for you.\n"
        "Tap one of them to upgrade it: 200 to level 2, 500 to level 3.\n"
        "Drag to move your view; the mouse wheel zooms.\n"
        "Capture one of the enemy's home bases to win.",
        "Tap one of your units to select it. To select several, drag a box\n"
        "with two fingers, or with the right mouse button.\n"
        "Tap the ground to send the selection there, or an enemy to attack it.\n"
        "Retreat, Hold and Advance order the selection, or every unit.\n"
        "Advancing units attack and capture along the way.\n"
        "Hero units, shown with a star, fire faster, have more health\n"
        "and capture faster than normal units."};
}

// What each basic kind of Dunmarch unit is for, by unit id.
constexpr std::array<const char*, kBasicUnitKinds> kUnitRoles{
    "the all-round soldier",        "long range, but fragile",
    "explosives against buildings", "fast, and fights from the air",
    "heavy armour and a big gun",   "shells from far behind the front"};

// Saltreign and Zephra use fixed text, while the Dunmarch list is put together from the game's own
// unit names, prices and hero factor. Those must be filled in before buildHelp() runs: the string
// is made once, and a price changed later does not reach the page.
std::string unitsText(const GameScript& game, WhichGame variant) {
    if (variant == WhichGame::Saltreign) {
        return "Ship: quick and cheap, 100 gold\n"
               "Super-ship: heavy cannons, 500 gold\n"
               "Towns produce gold; each upgrade makes them produce more\n"
               "Guard towers defend the waters around them\n"
               "Obelisks boost attack power or gold production nearby\n"
               "Shipyards are extra places to launch ships from";
    }
    if (variant == WhichGame::Zephra) {
        return "Your ships fire on every alien in range\n"
               "Bigger aliens come with the later waves\n"
               "Towns are what the aliens are after: keep them standing";
    }
    std::string text;
    // The id indexes unitNames and kUnitRoles alike, so both must keep the same unit order. If
    // unitNames holds fewer than kBasicUnitKinds entries, at() throws instead of reading past the
    // end.
    for (int id = 0; id < kBasicUnitKinds; ++id) {
        const auto at = static_cast<std::size_t>(id);
        // The cast to int keeps the price readable: std::to_string on a floating-point 150 would
        // give "150.000000", where the player should see "150". Any fraction is dropped, not
        // rounded.
        text += game.unitNames.at(at) + " (" +
                std::to_string(static_cast<int>(game.unitPrice(id))) + "): " + kUnitRoles.at(at) +
                "\n";
    }
    return text + "Heroes cost " + std::to_string(static_cast<int>(game.heroCostFactor)) +
           " times as much.\nLocked units open with unlock points,\n"
           "one for each campaign level you win.";
}

// Builds one topic page as a hidden child of the help panel. It is returned so that buildHelp()
// can keep a reference, which is how the page is reached later while it is inactive.
GameObject& page(const std::string& name, Transform& at, const std::string& text,
                 const Palette& look) {
    GameObject& object = node(name, at, Vector2(0.0f, 20.0f));
    UILabel& body = label(node("Text", object.transform()), text, kPageTextSize, look.text);
    // Wraps lines at 680 - 48 = 632 units, so a long line stays inside the panel's frame. The line
    // breaks written into the texts still apply.
    body.maxWidth = kHelpSize.x - 48.0f;
    object.SetActive(false);
    return object;
}

// A topic button tells the manager where back leads and has the panel show its page in place of
// the main page.
void topicButton(const std::string& name, Transform& at, Vector2 centre, const std::string& caption,
                 const char* operation, int pageNumber, GameObject& panel, GameObject& main,
                 const Palette& look) {
    // One click has two jobs, and a ButtonGeneric has a single functionName, so the button carries
    // two of these components. The first, with no target set here, runs the operation that records
    // where back leads; the second turns the page.
    GameObject& topic = button(name, at, centre, Vector2(240.0f, 56.0f), caption, look.button);
    topic.AddComponent<ButtonGeneric>().functionName = operation;
    auto& turn = topic.AddComponent<ButtonGeneric>();
    turn.target = ref(panel);
    turn.functionName = "showPanel";
    // The number must match the page's position in the list buildHelp() hands to HelpPanel: 0 is
    // the main page, 1 basics, 2 advanced and 3 units. Reordering that list means changing the
    // numbers passed in by mainPage() too.
    turn.paramInt = pageNumber;
    // The main page is hidden by this same click; without it the topic text would be drawn across
    // the topic buttons.
    turn.hide = {ref(main)};
}

// Unlike the topic pages, this node is left active, so it is what the player sees when the panel
// is first opened. The panel is passed in as well because each topic button aims its showPanel
// call at it.
GameObject& mainPage(Transform& at, GameObject& panel, const Palette& look) {
    GameObject& object = node("helpPanelMain", at);
    Transform& inside = object.transform();
    // The four buttons step down by 64 units (100, 36, -28, -92). At 56 high that leaves 8 between
    // them, and the last ends at -120, above the Done button, whose top edge is at -134.
    topicButton("helpBasicsButton", inside, Vector2(0.0f, 100.0f), "Basics", "showHelpBasics", 1,
                panel, object, look);
    topicButton("helpAdvancedButton", inside, Vector2(0.0f, 36.0f), "Advanced", "showHelpAdvanced",
                2, panel, object, look);
    topicButton("helpUnitsButton", inside, Vector2(0.0f, -28.0f), "Units", "showHelpUnits", 3,
                panel, object, look);
    button("helpOnlineButton", inside, Vector2(0.0f, -92.0f), Vector2(240.0f, 56.0f),
           "More help online", look.button, 20.0f)
        .AddComponent<ButtonViewHelp>();
    return object;
}

// A message box with one OK button, hidden until the start-up shows it.
GameObject& message(const std::string& name, Transform& root, int depth, const std::string& heading,
                    const std::string& text, const Palette& look) {
    GameObject& panel = modal(name, root, Vector2(560.0f, 240.0f), depth, heading, look);
    label(node("Text", panel.transform(), Vector2(0.0f, 10.0f)), text, 22.0f, look.text);
    // The button's name is built from the box's name, and buildMessages() looks it up by that name
    // to attach behaviour. No component that reacts to the click is added here; that is left to
    // the caller.
    button(name + "OkButton", panel.transform(), Vector2(0.0f, -76.0f), Vector2(150.0f, 52.0f),
           "OK", look.accent);
    panel.SetActive(false);
    return panel;
}

// The first-run choice between a difficulty that follows the player and one that stays put.
template <class Choice>
void difficultyChoice(const std::string& name, GameObject& dialog, float x, const std::string& text,
                      const Palette& look) {
    // Choice is the component that carries out the answer. It needs a uiRoot member that takes a
    // reference to the dialog, which gives it the whole box to work on and not just its own
    // button.
    button(name, dialog.transform(), Vector2(x, -76.0f), Vector2(160.0f, 52.0f), text, look.accent)
        .AddComponent<Choice>()
        .uiRoot = ref(dialog);
}

// Uses the same depth as the start-up message, and both boxes are created hidden, so showing one
// of them is a separate decision made after building.
GameObject& askDifficultyMode(Transform& root, const Palette& look) {
    GameObject& dialog = modal("askToSetDifficultyUi", root, Vector2(600.0f, 240.0f),
                               kStartupMessage, "Welcome!", look);
    label(node("Text", dialog.transform(), Vector2(0.0f, 10.0f)),
          "Should the game get harder as you win\nand easier as you lose?", 22.0f, look.text);
    // Three buttons 160 wide, centred at -180, 0 and 180, leave gaps of 20 and span -260 to 260,
    // inside the dialog's 600 units. A longer caption has to fit within the 160.
    difficultyChoice<ButtonSetAdaptive>("buttonSetAdaptive", dialog, -180.0f, "Yes, adapt", look);
    difficultyChoice<ButtonSetBalanced>("buttonSetBalanced", dialog, 0.0f, "No, keep it", look);
    difficultyChoice<ButtonSetNoChange>("buttonSetNoChange", dialog, 180.0f, "Decide later", look);
    dialog.SetActive(false);
    return dialog;
}

}  // namespace

// The panel comes first because the pages are its children and the topic buttons refer to it. The
// pages follow, with their references stored in the game, and then HelpPanel gets its list from
// those stored references. Filling the list any earlier would hand it references that are not yet
// set.
void buildHelp(GameScript& game, WhichGame variant, Transform& root, const Palette& look) {
    GameObject& panel = modal("helpPanel", root, kHelpSize, kHelp, "Help", look);
    Transform& at = panel.transform();
    const HelpTexts texts = helpTexts(variant);
    GameObject& main = mainPage(at, panel, look);
    game.helpPanelMain = ref(main);
    game.helpPanelBasics = ref(page("helpPanelBasics", at, texts.basics, look));
    game.helpPanelAdvanced = ref(page("helpPanelAdvanced", at, texts.advanced, look));
    game.helpPanelUnits = ref(page("helpPanelUnits", at, unitsText(game, variant), look));
    panel.AddComponent<HelpPanel>().panels = {game.helpPanelMain, game.helpPanelBasics,
                                              game.helpPanelAdvanced, game.helpPanelUnits};
    // Half the panel's height is 200, so the button sits at -200 + 40 = -160, its centre 40 units
    // above the bottom edge. It is a child of the panel and not of a page, so it stays put while
    // pages change.
    button("helpDoneButton", at, Vector2(0.0f, -kHelpSize.y * 0.5f + 40.0f), Vector2(160.0f, 52.0f),
           "Done", look.accent)
        .AddComponent<ButtonGeneric>()
        .functionName = "helpPanelDonePressed";
    // Hides the panel as a whole. The main page keeps its own active flag, so switching the panel
    // on again is enough to bring that page up.
    panel.SetActive(false);
    game.helpPanel = ref(panel);
}

// Builds the two start-up boxes for every variant and scene, and the unlock prompt just for
// Dunmarch battles.
void buildMessages(GameScript& game, WhichGame variant, bool mainMenu, Transform& root,
                   const Palette& look) {
    game.askToSetDifficultyUi = ref(askDifficultyMode(root, look));
    game.startupMessageUi = ref(message(
        "startupMessageUi", root, kStartupMessage, "Welcome back!",
        "The game now adapts its difficulty to how you play.\nYou can change it in Settings.",
        look));
    // Past this point the code is for Dunmarch battles alone. In other variants and in the main
    // menu, game.unlockUnitPrompt is not assigned here, so code using it must allow for there
    // being no prompt.
    if (variant != WhichGame::Dunmarch || mainMenu) return;
    GameObject& prompt =
        message("unlockUnitPrompt", root, kUnlockPrompt, "Unlock points",
                "You have unlock points to spend!\nTap a locked unit button to unlock it.", look);
    // Finds the OK button by the name message() gave it, "unlockUnitPrompt" + "OkButton". The
    // result is used directly, so the box's name and this string must be changed together. The
    // added component then makes OK close the prompt by hiding it.
    prompt.transform()
        .find("unlockUnitPromptOkButton")
        ->gameObject()
        .AddComponent<ButtonGeneric>()
        .hide.push_back(ref(prompt));
    game.unlockUnitPrompt = ref(prompt);
}

}  // namespace gameui
