// The harness and the UI: `click` presses through the pointer dispatch like a player, and the
// dump's `ui` section lists what the UI shows. Driven with the showcase HUD.
#include <sstream>

#include "app/ScenarioRunner.h"
#include "app/StateDump.h"
#include "content/ShowcaseUi.h"
#include "engine/Screen.h"
#include "engine/UIButton.h"
#include "engine/UICheckbox.h"
#include "engine/UILabel.h"
#include "engine/UIPopupList.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "support/EngineFixture.h"

namespace {

// Each run gets a new ScenarioRunner, but the loaded scene outlives it, so a test can run a
// script, alter objects directly and run another on the same scene.
class UiHarnessTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The expected rectangles below depend on this size: its centre is (640, 360).
        Screen::setSize(1280, 720);
        SceneManager::registerScene("Hud", buildShowcaseUi);
    }

    int run(const std::string& script) {
        // Emptied so that the text checked afterwards comes from the latest run alone; out keeps
        // collecting.
        err.str("");
        ScenarioRunner runner("ui.scn", kFrameSeconds, out, err);
        return runner.run(readScript(script, "ui.scn"));
    }

    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(UiHarnessTest, ClickPressesTheNamedControlThroughTheUI) {
    const char* script =
        "scene Hud\n"
        "expect ui[name=Status].text == Ready\n"
        "click Launch\n"
        "expect frame == 2\n"
        "expect ui[name=Status].text == \"Launched \u00D71\"\n"
        "click Launch\n"
        "expect ui[name=Status].text == \"Launched \u00D72\"\n"
        "click Sound\n"
        "expect ui[name=Sound].value == false\n"
        "expect ui[name=Status].text == \"Sound off\"\n";
    EXPECT_EQ(run(script), ScenarioRunner::kPassed) << err.str();
}

TEST_F(UiHarnessTest, ClickingADisabledButtonReachesNothing) {
    ASSERT_EQ(run("scene Hud\n"), ScenarioRunner::kPassed) << err.str();
    // Changed between two runs because the script has no command for it. The click itself still
    // passes as a command; only its effect is absent, so Status stays Ready.
    GameObject::Find("Launch")->GetComponent<UIButton>()->isEnabled = false;
    EXPECT_EQ(run("click Launch\n"
                  "expect ui[name=Launch].enabled == false\n"
                  "expect ui[name=Status].text == Ready\n"),
              ScenarioRunner::kPassed)
        << err.str();
}

TEST_F(UiHarnessTest, ClickNeedsAnActiveObjectWithAControl) {
    struct Case {
        const char* script;
        const char* message;
    };
    // Title exists in the scene but carries no control, so it gets the same message as a name that
    // is not found.
    const Case cases[] = {
        {"scene Hud\nclick Nobody\n",
         "ui.scn:2: click: no active object named \"Nobody\" with a button, check box or pop-up "
         "list"},
        {"scene Hud\nclick Title\n", "ui.scn:2: click: no active object named \"Title\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(run(c.script), ScenarioRunner::kScriptError);
        EXPECT_THAT(err.str(), ::testing::HasSubstr(c.message));
    }
    // HUD is still loaded from the last case, whose script failed only after its scene command.
    // Bare has a button but nothing that gives it an area, which is a different error from having
    // no control.
    GameObject& bare = GameObject::Create("Bare", &GameObject::Find("HUD")->transform());
    bare.AddComponent<UIButton>();
    EXPECT_EQ(run("click Bare\n"), ScenarioRunner::kScriptError);
    EXPECT_THAT(err.str(), ::testing::HasSubstr("ui.scn:1: click: \"Bare\" has no hit area"));
    // Only the parent is switched off; Launch must count as inactive through it.
    GameObject::Find("HUD")->SetActive(false);
    EXPECT_EQ(run("click Launch\n"), ScenarioRunner::kScriptError) << "hidden with its panel";
}

TEST_F(UiHarnessTest, TheDumpListsEveryUIObjectWithWhatItShows) {
    GameObject& root = GameObject::Create("UI Root (2D)");
    root.AddComponent<UIRoot>();
    GameObject& panel = GameObject::Create("Panel", &root.transform());
    GameObject::Create("Spacer", &panel.transform());  // carries nothing the UI shows
    GameObject& title = GameObject::Create("Title", &panel.transform());
    auto& label = title.AddComponent<UILabel>();
    // The text holds a backslash and an n, not a line break. The raw JSON below decodes to the
    // same two characters, so the dump must pass the text on unconverted.
    label.text = "Wave 3\\nready";
    label.color = Color(1.0f, 0.5f, 0.25f, 0.75f);
    GameObject& pause = GameObject::Create("ButtonPause", &panel.transform());
    pause.AddComponent<UISprite>();
    pause.AddComponent<UIButton>().isEnabled = false;
    GameObject& sound = GameObject::Create("Sound", &panel.transform());
    sound.AddComponent<UICheckbox>().setChecked(false);
    GameObject& speed = GameObject::Create("Speed", &panel.transform());
    auto& popup = speed.AddComponent<UIPopupList>();
    popup.items = {"Slow", "Fast"};
    popup.setSelection("Fast");
    // An inactive object stays in the list, marked active false, unlike a hidden vector line.
    speed.SetActive(false);

    StateDump dump;
    const nlohmann::ordered_json document = dump.build(false);
    // The label's rectangle is as wide as its font prints the text, centred on the screen.
    nlohmann::json ui = document["ui"];
    const nlohmann::json titleRect = ui[0]["rect"];
    // A rect is x, y, width, height; the size is asserted before the four are indexed.
    ASSERT_EQ(titleRect.size(), 4u);
    EXPECT_NEAR(titleRect[0].get<double>() + titleRect[2].get<double>() / 2.0, 640.0, 1e-3);
    EXPECT_NEAR(titleRect[1].get<double>() + titleRect[3].get<double>() / 2.0, 360.0, 1e-3);
    EXPECT_GT(titleRect[2].get<double>(), 0.0);
    // Its width depends on the font, so it is checked by its centre above and removed before the
    // exact comparison.
    ui[0].erase("rect");
    // The sprite's rect is exact: 590 + 50 and 310 + 50 give the screen centre. Spacer has no
    // entry, and Sound and Speed, having no label or sprite, show neither color nor rect.
    const nlohmann::json expected = nlohmann::json::parse(R"([
        {"name": "Title", "path": "UI Root (2D)/Panel/Title", "active": true,
         "text": "Wave 3\\nready", "color": [1, 0.5, 0.25, 0.75]},
        {"name": "ButtonPause", "path": "UI Root (2D)/Panel/ButtonPause", "active": true,
         "color": [1, 1, 1, 1], "rect": [590, 310, 100, 100], "enabled": false},
        {"name": "Sound", "path": "UI Root (2D)/Panel/Sound", "active": true, "value": false},
        {"name": "Speed", "path": "UI Root (2D)/Panel/Speed", "active": false, "value": "Fast"}
    ])");
    EXPECT_EQ(ui, expected) << document["ui"].dump(2);

    std::vector<std::string> keys;
    for (const auto& [key, value] : document.items())
        keys.push_back(key);
    const auto at = [&](const char* key) { return std::find(keys.begin(), keys.end(), key); };
    // Guards the next line, which compares positions and needs ui to be found.
    ASSERT_NE(at("ui"), keys.end());
    EXPECT_EQ(at("ui"), at("objects") + 1) << "right after the watched objects";
}

TEST_F(UiHarnessTest, TheShowcaseHudSitsInTheTopRightCorner) {
    ASSERT_EQ(run("scene Hud\nframes 1\n"), ScenarioRunner::kPassed) << err.str();
    const Rect plate = GameObject::Find("Background")->GetComponent<UISprite>()->screenRect();
    // A margin of 20 on both sides: 1280 - 20 and 720 - 20. The top edge is the larger y, so y
    // grows upwards.
    EXPECT_NEAR(plate.max.x, 1260.0f, 1e-3f);
    EXPECT_NEAR(plate.max.y, 700.0f, 1e-3f);
    // The parts are only required to lie within the plate, edges included, so they can move inside
    // it without breaking this test.
    for (const char* name : {"Title", "Launch", "Sound", "Status", "EnergyFill"}) {
        SCOPED_TRACE(name);
        const Rect rect = GameObject::Find(name)->GetComponent<UIWidget>()->screenRect();
        EXPECT_GE(rect.min.x, plate.min.x);
        EXPECT_LE(rect.max.x, plate.max.x);
        EXPECT_GE(rect.min.y, plate.min.y);
        EXPECT_LE(rect.max.y, plate.max.y);
    }
}

}  // namespace
