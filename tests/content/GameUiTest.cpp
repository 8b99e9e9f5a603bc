// The game's UI as every scene builds it: each variant's battle and main menu fill every UI
// reference of the manager with a widget of that name under "UI Root (2D)", Dunmarch's command
// bar carries the twelve unit buttons of the catalogue, the layout stays on screen on a large and
// a small screen, and an open panel keeps presses from what lies beneath it.
#include "content/GameUi.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Screen.h"
#include "engine/UIAnchor.h"
#include "engine/UIButton.h"
#include "engine/UICamera.h"
#include "engine/UILabel.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "game/GameScript.h"
#include "game/GameScriptDmk.h"
#include "input/ButtonSelectUnit.h"
#include "support/EngineFixture.h"

namespace {

// One way to build the UI. The field order matters because the tests fill it by position, as in
// {WhichGame::Saltreign, false} for that variant's battle.
struct Scene {
    WhichGame variant;
    bool mainMenu;
};

std::string describe(const Scene& scene) {
    return std::string(toString(scene.variant)) + (scene.mainMenu ? " menu" : " battle");
}

// Three variants times two kinds of scene. The outermost braces are the std::array, the next its
// inner array, and the innermost one Scene each.
const std::array<Scene, 6> kScenes{{{WhichGame::Saltreign, false},
                                    {WhichGame::Saltreign, true},
                                    {WhichGame::Zephra, false},
                                    {WhichGame::Zephra, true},
                                    {WhichGame::Dunmarch, false},
                                    {WhichGame::Dunmarch, true}}};

using Lookup = std::function<GameObject*(const GameScript&)>;

// Brings a reference to a game object or to a component down to a plain object pointer, so that
// one Lookup type can serve both kinds of field. An empty reference gives null instead of being
// dereferenced.
template <typename T>
GameObject* objectOf(const Ref<T>& ref) {
    if (!ref) return nullptr;
    // Decided at compile time, so the branch not taken is never instantiated for T.
    if constexpr (std::is_same_v<T, GameObject>)
        return ref.get();
    else
        return &ref->gameObject();
}

// The field's own spelling becomes the name the widget is expected to have, so renaming a field of
// GameScript also changes what the test demands of buildGameUi().
#define REFERENCE(field)                                              \
    {                                                                 \
#field, [](const GameScript& g) { return objectOf(g.field); } \
    }

// Every UI reference the manager uses without testing it first.
const std::vector<std::pair<const char*, Lookup>> kMandatory{
    REFERENCE(panelPause),
    REFERENCE(panelEndLevel),
    REFERENCE(panelHint),
    REFERENCE(panelPreview),
    REFERENCE(panelDifficulty),
    REFERENCE(panelFeedback),
    REFERENCE(askToSetDifficultyUi),
    REFERENCE(startupMessageUi),
    REFERENCE(hintLabel),
    REFERENCE(hintLabelInGame),
    REFERENCE(labelEndLevelMessage),
    REFERENCE(resourceLabel),
    REFERENCE(resourceLabel2),
    REFERENCE(notificationLabel),
    REFERENCE(hintButton),
    REFERENCE(confirmButton2),
    REFERENCE(nextLevelButton),
    REFERENCE(pauseButton),
    REFERENCE(fastForwardButton),
    REFERENCE(tutorialNextButton),
    REFERENCE(world2Button),
    REFERENCE(world3Button),
    REFERENCE(world4Button),
    REFERENCE(mainMenuNode),
    REFERENCE(worldSelectNode),
    REFERENCE(lockWorld2),
    REFERENCE(lockWorld3),
    REFERENCE(lockWorld4),
    REFERENCE(panelWorld2),
    REFERENCE(panelWorld3),
    REFERENCE(panelWorld4),
    REFERENCE(skirmishButton),
    REFERENCE(skirmishModeFrontEndUi),
    REFERENCE(helpPanel),
    REFERENCE(helpPanelMain),
    REFERENCE(helpPanelBasics),
    REFERENCE(helpPanelAdvanced),
    REFERENCE(helpPanelUnits),
    REFERENCE(tutorialBackdrop),
    REFERENCE(buttonCancel),
    REFERENCE(unitButtonsPanel),
    REFERENCE(unitPanelButtonIcon),
    REFERENCE(uiPanel),
    REFERENCE(resourceUpgradeIcon),
};

// A reference that exists in some scenes only. The predicate is held against the result in both
// directions: a widget that turns up where it returns false fails just as a missing one does.
struct Optional {
    const char* name;
    Lookup lookup;
    std::function<bool(const Scene&)> expected;
};

bool always(const Scene&) {
    return true;
}
bool dunmarch(const Scene& s) {
    return s.variant == WhichGame::Dunmarch;
}
bool dunmarchBattle(const Scene& s) {
    return dunmarch(s) && !s.mainMenu;
}
bool menu(const Scene& s) {
    return s.mainMenu;
}

#define OPTIONAL_REFERENCE(field, when)                                     \
    {                                                                       \
#field, [](const GameScript& g) { return objectOf(g.field); }, when \
    }

// An entry here may be empty where its predicate says so, whereas one in kMandatory may not be
// empty in any scene.
const std::vector<Optional> kOptional{
    OPTIONAL_REFERENCE(tutorialBackdrop2, always),
    OPTIONAL_REFERENCE(confirmButton1, always),
    OPTIONAL_REFERENCE(panelInGame, always),
    OPTIONAL_REFERENCE(labelEndLevelMessage2, dunmarch),
    OPTIONAL_REFERENCE(newUi, dunmarchBattle),
    OPTIONAL_REFERENCE(unlockUnitPrompt, dunmarchBattle),
    OPTIONAL_REFERENCE(moreGamesUi, menu),
};

// The longest texts the game puts on its labels.
constexpr const char* kLongestHint =
    "These three buttons will order selected units\n(or all units) to retreat, hold position, or "
    "advance\nAdvancing units will attack and capture along the way";
constexpr const char* kLongestTutorialLine =
    "Both teams resources and production rates are\nshown in the lower-left corner. "
    "Factories/bases you\nown produce resources for you.";

// Builds the UI on a bare GameScript object without loading a level, and gives the tests the
// shared root lookups.
class GameUiTest : public EngineTest {
  protected:
    // whichGame is static and outlives the scene, so a variant chosen by one test would otherwise
    // leak into the next one.
    void TearDown() override {
        GameScript::whichGame = WhichGame::Saltreign;
        EngineTest::TearDown();
    }

    // Selects the variant before adding the components, so whatever they read of it on creation
    // already matches the scene. The returned reference belongs to the current scene; take a new
    // one after each Application::reset().
    GameScript& build(const Scene& scene) {
        GameScript::whichGame = scene.variant;
        GameObject& object = GameObject::Create("_Game");
        GameScript& game = object.AddComponent<GameScript>();
        // Written for Dunmarch alone. A caller that builds several scenes in one test has to clear
        // mDmk in between, because the next line passes on whatever it holds.
        if (scene.variant == WhichGame::Dunmarch) mDmk = &object.AddComponent<GameScriptDmk>();
        buildGameUi(game, mDmk, scene.variant, scene.mainMenu);
        return game;
    }

    // Throws instead of asserting, since a fatal gtest assertion can only be used in a function
    // returning void.
    static GameObject& uiRoot() {
        GameObject* root = GameObject::Find("UI Root (2D)");
        if (!root) throw std::runtime_error("no UI root");
        return *root;
    }

    // Compares the topmost transform, so the object may sit at any depth below the root. The cast
    // drops the const merely to reach the transform; nothing is modified.
    static bool underUiRoot(const GameObject& object) {
        return &const_cast<GameObject&>(object).transform().root() == &uiRoot().transform();
    }

    GameScriptDmk* mDmk = nullptr;
};

TEST_F(GameUiTest, EverySceneFillsEveryReferenceWithAWidgetOfThatNameUnderTheUiRoot) {
    for (const Scene& scene : kScenes) {
        SCOPED_TRACE(describe(scene));
        Application::reset();
        // Without this, a Dunmarch pointer from an earlier pass would reach the next buildGameUi()
        // call as soon as kScenes listed another variant after it.
        mDmk = nullptr;
        const GameScript& game = build(scene);
        ASSERT_TRUE(game.uiRoot2d);
        EXPECT_EQ(&game.uiRoot2d->gameObject(), &uiRoot());
        for (const auto& [name, lookup] : kMandatory) {
            const GameObject* object = lookup(game);
            // Has to be fatal, because the checks below dereference the pointer.
            ASSERT_NE(object, nullptr) << name;
            EXPECT_EQ(object->name(), name);
            EXPECT_TRUE(underUiRoot(*object)) << name;
        }
        for (const Optional& optional : kOptional) {
            const GameObject* object = optional.lookup(game);
            EXPECT_EQ(object != nullptr, optional.expected(scene)) << optional.name;
            if (object) {
                EXPECT_EQ(object->name(), optional.name);
            }
        }
        // Dunmarch's main menu gets none either, so the count depends on both the variant and the
        // kind of scene.
        EXPECT_EQ(game.unitButtons.size(), dunmarchBattle(scene) ? 12u : 0u);
        // The two labels below are fields of GameScriptDmk, which the other variants do not have.
        if (!mDmk) continue;
        ASSERT_TRUE(mDmk->labelRedCurrentRes);
        ASSERT_TRUE(mDmk->labelRedEnergyRate);
        EXPECT_TRUE(underUiRoot(mDmk->labelRedCurrentRes->gameObject()));
        EXPECT_TRUE(underUiRoot(mDmk->labelRedEnergyRate->gameObject()));
    }
}

// Checks activeInHierarchy where a piece may be hidden by something above it, and activeSelf where
// the object's own flag has to be off.
TEST_F(GameUiTest, TheManagersMenuAndBattleOnlyPiecesWaitHiddenInTheOtherKindOfScene) {
    const GameScript& battle = build({WhichGame::Saltreign, false});
    EXPECT_FALSE(battle.mainMenuNode->activeInHierarchy());
    EXPECT_FALSE(battle.world2Button->activeInHierarchy());
    EXPECT_TRUE(battle.panelInGame->activeInHierarchy());
    EXPECT_TRUE(battle.pauseButton->activeInHierarchy());
    // Shown on demand only, so they must not start shown.
    EXPECT_FALSE(battle.helpPanel->activeSelf());
    EXPECT_FALSE(battle.askToSetDifficultyUi->activeSelf());
    EXPECT_FALSE(battle.startupMessageUi->activeSelf());

    Application::reset();
    const GameScript& menu = build({WhichGame::Saltreign, true});
    EXPECT_TRUE(menu.mainMenuNode->activeInHierarchy());
    EXPECT_FALSE(menu.worldSelectNode->activeSelf());
    EXPECT_FALSE(menu.moreGamesUi->activeSelf());
    EXPECT_FALSE(menu.skirmishModeFrontEndUi->activeSelf());
    // The start-up opens unlocked worlds' panels; they stay inside their own level screens.
    menu.panelWorld2->SetActive(true);
    // The panel's own flag is on by now, so it can only be hidden by an inactive ancestor.
    EXPECT_FALSE(menu.panelWorld2->activeInHierarchy());
}

// Dunmarch serves as the contrast: the same panel starts shown there, so hiding it for all
// variants alike would fail the second check.
TEST_F(GameUiTest, ZephraNeverHidesItsDifficultyPanelSoItStartsHidden) {
    EXPECT_FALSE(build({WhichGame::Zephra, false}).panelDifficulty->activeSelf());
    Application::reset();
    EXPECT_TRUE(build({WhichGame::Dunmarch, false}).panelDifficulty->activeSelf());
}

// Switches both confirm buttons off and then turns on the panel's direct children, as a hint does.
// A confirm button placed directly under the panel would come back on, so they have to sit deeper,
// below a parent of their own or elsewhere.
TEST_F(GameUiTest, TheHintDialogsButtonsStayHiddenWhenAHintShowsThePanelsChildren) {
    const GameScript& game = build({WhichGame::Saltreign, false});
    game.confirmButton1->SetActive(false);
    game.confirmButton2->SetActive(false);
    Transform& panel = game.panelHint->transform();
    for (int i = 0; i < panel.childCount(); ++i)
        panel.GetChild(i).gameObject().SetActive(true);
    EXPECT_FALSE(game.confirmButton1->activeInHierarchy());
    EXPECT_FALSE(game.confirmButton2->activeInHierarchy());
    EXPECT_TRUE(game.hintButton->activeInHierarchy());
}

// Does not go through build(), because a cost has to be changed after the GameScript exists but
// before the buttons are made from it.
TEST_F(GameUiTest, DunmarchHasTwelveUnitButtonsInCatalogueOrderPricedFromTheCatalogue) {
    GameObject& object = GameObject::Create("_Game");
    GameScript& game = object.AddComponent<GameScript>();
    game.unitCosts[0] = 120;  // the labels must follow the catalogue, not a copy of it
    buildGameUi(game, &object.AddComponent<GameScriptDmk>(), WhichGame::Dunmarch, false);

    constexpr std::array<const char*, 6> kKinds{"infantry", "sniper", "grenadier",
                                                "chopper",  "tank",   "mortarTank"};
    // Prices as label text, in id order. The last six are four times the first six: 120 becomes
    // 480 and 600 becomes 2400, so the changed infantry cost has to show up twice.
    const std::array<const char*, 12> kPrices{"120", "140", "160", "200", "400",  "600",
                                              "480", "560", "640", "800", "1600", "2400"};
    ASSERT_EQ(game.unitButtons.size(), 12u);
    for (int id = 0; id < 12; ++id) {
        SCOPED_TRACE(id);
        const ButtonSelectUnit& button = *game.unitButtons[static_cast<std::size_t>(id)];
        // Ids 6 to 11 repeat the six kinds as heroes. Id 8, for example, is 8 % 6 = 2, a grenadier
        // of level 2 with the price 640.
        const bool hero = id >= 6;
        EXPECT_EQ(button.unitId, id);
        EXPECT_EQ(button.unitType, kKinds[static_cast<std::size_t>(id % 6)]);
        EXPECT_EQ(button.level, hero ? 2 : 1);
        EXPECT_TRUE(button.unlocked);
        // Stops here if a part is missing, since the checks below dereference most of them.
        ASSERT_TRUE(button.icon && button.heroIcon && button.lockedIcon && button.glow &&
                    button.costLabel);
        EXPECT_EQ(button.costLabel->text, kPrices[static_cast<std::size_t>(id)]);
        EXPECT_EQ(button.heroIcon->gameObject().activeSelf(), hero);
        EXPECT_FALSE(button.lockedIcon->gameObject().activeSelf());
        EXPECT_EQ(button.glow->activeSelf(), id == 0);  // infantry is chosen at the start
        EXPECT_NE(button.GetComponent<UIButton>(), nullptr);
        EXPECT_TRUE(button.gameObject().transform().IsChildOf(game.unitButtonsPanel->transform()));
        EXPECT_TRUE(game.unitButtonsPanel->transform().IsChildOf(game.newUi->transform()));
    }
}

// Every widget a player could see, with every screen opened and the longest texts in place,
// lies inside the screen.
class GameUiLayoutTest : public GameUiTest,
                         public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    // Goes down the whole tree and leaves every object active, including panels that are never
    // open together in play. Reopening the scene is the only way back.
    static void showEverything(Transform& transform) {
        transform.gameObject().SetActive(true);
        for (int i = 0; i < transform.childCount(); ++i)
            showEverything(transform.GetChild(i));
    }

    // The widest text differs by variant: Zephra's second resource label carries three values, the
    // others one. The second end-of-level label exists in Dunmarch only, hence the test before it
    // is filled.
    static void fillLongestTexts(const GameScript& game, WhichGame variant) {
        game.hintLabel->text = kLongestHint;
        game.hintLabelInGame->text = kLongestTutorialLine;
        game.labelEndLevelMessage->text = "$ You Lost $";
        game.notificationLabel->text = "Not enough resources to upgrade";
        game.resourceLabel->text = "9999";
        game.resourceLabel2->text = variant == WhichGame::Zephra ? "999/s 10 99999" : "999/s";
        if (game.labelEndLevelMessage2) game.labelEndLevelMessage2->text = "Unit unlock points: 12";
    }
};

TEST_P(GameUiLayoutTest, EveryWidgetOfEveryScreenFitsOnTheScreen) {
    const auto [width, height] = GetParam();
    for (const Scene& scene : kScenes) {
        SCOPED_TRACE(describe(scene));
        Application::reset();
        mDmk = nullptr;
        // Set before build(), so that anything sized while the UI is being built already uses this
        // screen.
        Screen::setSize(width, height);
        const GameScript& game = build(scene);
        fillLongestTexts(game, scene.variant);
        showEverything(uiRoot().transform());
        // No frame runs in this test, so the anchors are applied by hand, after the screen size,
        // the texts and the visibility are final.
        UIAnchor::applyAll();
        int checked = 0;
        for (const UIWidget* widget : uiRoot().GetComponentsInChildren<UIWidget>()) {
            // The dimmed backdrop of a modal panel covers everything on purpose.
            if (widget->name() == "Shade" || !widget->isVisible()) continue;
            const Rect rect = widget->screenRect();
            // Many widgets may share a name, so the parent's name is put in front to tell them
            // apart in a failure message.
            const std::string what =
                widget->transform().parent()
                    ? widget->transform().parent()->name() + "/" + widget->name()
                    : widget->name();
            // Half a pixel of slack absorbs rounding: on a screen 800 wide, a right edge at 800.5
            // still passes and one at 801 does not.
            EXPECT_GE(rect.min.x, -0.5f) << what;
            EXPECT_GE(rect.min.y, -0.5f) << what;
            EXPECT_LE(rect.max.x, width + 0.5f) << what;
            EXPECT_LE(rect.max.y, height + 0.5f) << what;
            ++checked;
        }
        // Guards against an empty pass: if the widgets were not found or not visible, the loop
        // above would check nothing and succeed.
        EXPECT_GT(checked, 100);
    }
}

// Each size goes through all six scenes, which makes twelve builds in total.
INSTANTIATE_TEST_SUITE_P(Screens, GameUiLayoutTest,
                         ::testing::Values(std::pair(1280, 720), std::pair(800, 480)));

// Setting the scale to 28 must leave the label's rectangle as it was, which holds only if the
// label was built with that scale.
TEST_F(GameUiTest, HintLabelsAlreadyHaveTheScaleTheManagerGivesThemSoTheirTextKeepsItsSize) {
    const GameScript& game = build({WhichGame::Dunmarch, false});
    game.hintLabel->text = kLongestHint;
    const Rect before = game.hintLabel->screenRect();
    game.hintLabel->transform().setLocalScale(Vector3(28.0f, 28.0f, 1.0f));
    const Rect after = game.hintLabel->screenRect();
    EXPECT_FLOAT_EQ(after.width(), before.width());
    EXPECT_FLOAT_EQ(after.height(), before.height());
    // The three lines as written, none wrapped, at 28 pixels.
    const float line = game.hintLabel->activeFont().lineHeight(28.0f);
    // The hint has two line breaks, so three lines. A single wrapped line would make it four and
    // miss the one-pixel tolerance.
    EXPECT_NEAR(before.height(), 3.0f * line, 1.0f);
}

TEST_F(GameUiTest, AnOpenPanelTakesThePressesAroundItAndTheTopPanelsButtonsWin) {
    const GameScript& game = build({WhichGame::Dunmarch, false});
    // Closed first, because a panel left open could take the presses that the checks below expect
    // to reach the battle's own buttons.
    for (const Ref<GameObject>* panel :
         {&game.panelPreview, &game.panelDifficulty, &game.panelPause, &game.panelEndLevel,
          &game.panelFeedback, &game.panelHint})
        (*panel)->SetActive(false);
    // The object must carry a UIButton; the result is used without a null check.
    const auto centreOf = [](const GameObject& object) {
        return object.GetComponent<UIButton>()->hitRect().center();
    };
    const Vector2 pause = centreOf(*game.pauseButton);
    // Establishes that the pause and unit buttons receive presses while no panel is open, so the
    // change seen afterwards comes from the panel.
    EXPECT_EQ(UICamera::Raycast(pause), game.pauseButton.get());
    const GameObject& unit = game.unitButtons[3]->gameObject();
    EXPECT_EQ(UICamera::Raycast(centreOf(unit)), &unit);

    game.panelPause->SetActive(true);
    // The same point as before, now covered: the press lands on the pause panel's own backdrop and
    // no longer on the button beneath it.
    const GameObject* shade = UICamera::Raycast(pause);
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->name(), "Shade");
    EXPECT_EQ(shade->transform().parent(), &game.panelPause->transform());
    const GameObject& resume = game.panelPause->transform().find("pauseResumeButton")->gameObject();
    EXPECT_EQ(UICamera::Raycast(centreOf(resume)), &resume);

    // The pause panel stays open on purpose. With both up, the hint panel has to win, so the
    // resume button that worked a moment ago must no longer get the press.
    game.panelHint->SetActive(true);
    EXPECT_NE(UICamera::Raycast(centreOf(resume)), &resume);
    EXPECT_EQ(UICamera::Raycast(centreOf(*game.hintButton)), game.hintButton.get());
}

// The main menu names its game, and the world screens offer each campaign's levels: the Dunmarch
// and Saltreign counts add up to the missions their store texts promise (93 and 75).
TEST_F(GameUiTest, TheMainMenuNamesItsGameAndEachWorldScreenHoldsOneButtonPerLevel) {
    struct MenuCase {
        WhichGame variant;
        const char* title;
        std::array<int, 4> levels;
    };
    // Levels per world, world 1 first. Saltreign's 20 + 12 + 18 + 25 make 75, Dunmarch's 21 + 16 +
    // 28 + 28 make 93, and Zephra's four times 12 make 48.
    const std::array<MenuCase, 3> kMenus{{
        {WhichGame::Saltreign, "Saltreign", {20, 12, 18, 25}},
        {WhichGame::Zephra, "Zephra", {12, 12, 12, 12}},
        {WhichGame::Dunmarch, "Dunmarch", {21, 16, 28, 28}},
    }};
    for (const auto& [variant, title, levels] : kMenus) {
        SCOPED_TRACE(toString(variant));
        Application::reset();
        mDmk = nullptr;
        const GameScript& game = build({variant, true});
        const Transform* heading = game.mainMenuNode->transform().find("title");
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->gameObject().GetComponent<UILabel>()->text, title);
        // Climbs from the panel to its world screen and on to the parent that holds all the
        // screens, so that each one can be found by path from there.
        const Transform& screens = *game.panelWorld2->transform().parent()->parent();
        for (std::size_t world = 0; world < levels.size(); ++world) {
            // Worlds count from 1 while the array counts from 0: index 0 looks up
            // worldScreen1/panelWorld1.
            const std::string n = std::to_string(world + 1);
            const Transform* panel = screens.find("worldScreen" + n + "/panelWorld" + n);
            ASSERT_NE(panel, nullptr) << "world " << n;
            // Counts direct children, so a decoration placed straight into a panel beside the
            // level buttons would break the number.
            EXPECT_EQ(panel->childCount(), levels[world]) << "world " << n;
        }
    }
}

}  // namespace
