// A world's panel of level buttons: which are open, what they read, and the record markers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Prefab.h"
#include "engine/Transform.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "game/SettingKeys.h"
#include "support/GameFixture.h"
#include "ui/WorldPanel.h"

namespace {

// The colours of the markers: green up to the stored record, grey for the rest.
const Color kGreen(0.0f, 1.0f, 0.0f, 1.0f);
const Color kGrey(0.5f, 0.5f, 0.5f, 1.0f);

class WorldPanelTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        marker = &PrefabLibrary::add("uiLevelBeaten",
                                     [](GameObject& root) { root.AddComponent<UISprite>(); });
    }
    // The base fixture takes its scene down first; only then is the library emptied, which ends
    // the life of the template behind `marker`. SetUp registers a new one for the next test.
    void TearDown() override {
        GameTest::TearDown();
        PrefabLibrary::clear();
    }

    // A panel of `world` with level buttons named by `names`, each with its label.
    WorldPanel& panel(const char* world, const std::vector<std::string>& names) {
        GameObject& object = GameObject::Create("panel");
        for (size_t i = 0; i < names.size(); ++i) {
            GameObject& button = GameObject::Create(names[i], &object.transform());
            // Buttons stand 100 apart, so a marker placed from the wrong button's position is
            // noticed.
            button.transform().setLocalPosition(Vector3(100.0f * static_cast<float>(i), 50.0f, 0));
            button.AddComponent<UIButton>();
            // A text the panel never writes itself, so "-" afterwards means that the button was
            // passed over.
            GameObject::Create("Label", &button.transform()).AddComponent<UILabel>().text = "-";
        }
        // Added after the buttons, and given its prefix before any frame runs, because the panel
        // fills its buttons during a frame.
        WorldPanel& shown = object.AddComponent<WorldPanel>();
        shown.levelPrefix = world;
        return shown;
    }

    // The name must be one given to panel(), since the result of find is used without a check; the
    // helpers below rely on this too.
    static const Transform& button(const WorldPanel& panel, const std::string& name) {
        return *panel.transform().find(name);
    }
    static bool enabled(const WorldPanel& panel, const std::string& name) {
        return button(panel, name).GetComponent<UIButton>()->isEnabled;
    }
    static const Transform& label(const WorldPanel& panel, const std::string& name) {
        return *button(panel, name).find("Label");
    }
    static std::string text(const WorldPanel& panel, const std::string& name) {
        return label(panel, name).GetComponent<UILabel>()->text;
    }

    // Markers are children of the panel itself, beside the buttons, and carry the template's name
    // with "(Clone)". They come back in child order, so the first five belong to the first open
    // level.
    static std::vector<const Transform*> markers(const WorldPanel& panel) {
        std::vector<const Transform*> found;
        for (int i = 0; i < panel.transform().childCount(); ++i) {
            const Transform& child = panel.transform().GetChild(i);
            if (child.name() == "uiLevelBeaten(Clone)") found.push_back(&child);
        }
        return found;
    }

    const Prefab* marker = nullptr;
};

TEST_F(WorldPanelTest, AWorldWithoutUnlockKeyOpensLevelOneAndShowsTheRestAsQuestionMarks) {
    // A missing key and a stored 0 must look the same. Only the first pass finds no manager and
    // checks the waiting; the second uses the manager made by the first, on a new panel.
    for (const int stored : {-1, 0}) {
        if (stored == 0) storeInt({Setting::levelsUnlocked, "styx"}, 0);
        WorldPanel& world = panel("styx", {"1", "2", "3"});
        if (!GameScript::s_Game) {
            runFrames(1);
            EXPECT_FALSE(world.initialized) << "it waits for a manager";
            makeIdleManager().useNewDifficulty = false;
        }
        runFrames(1);
        EXPECT_TRUE(world.initialized);
        EXPECT_TRUE(enabled(world, "1"));
        EXPECT_EQ(text(world, "1"), "1");
        for (const char* locked : {"2", "3"}) {
            EXPECT_FALSE(enabled(world, locked));
            EXPECT_EQ(text(world, locked), "?");
            EXPECT_EQ(label(world, locked).localScale(), Vector3(0.0f)) << "hidden";
        }
        EXPECT_TRUE(markers(world).empty()) << "no records with the older difficulty";
    }
}

TEST_F(WorldPanelTest, OpenLevelsShowTheirRecordAsFiveMarkersUnderTheButton) {
    // Opens levels 1 and 2 of the three and leaves 3 locked, so 3 gets no markers.
    storeInt({Setting::levelsUnlocked, "sea"}, 2);
    storeInt({Setting::difBeaten, "sea2"}, 3);
    makeIdleManager().uiLevelBeatenPrefab = marker;
    WorldPanel& world = panel("sea", {"1", "2", "3"});
    runFrames(1);

    const std::vector<const Transform*> shown = markers(world);
    ASSERT_EQ(shown.size(), 10u) << "five for each of the two open levels";
    const Vector3 second = button(world, "2").localPosition();
    for (int k = 0; k < 5; ++k) {
        // Skips the five markers of level 1.
        const Transform& m = *shown[5 + k];
        // The row is centred under the button, at -22, -11, 0, 11 and 22. Button "2" is at (100,
        // 50), so its first marker is at (78, 14).
        EXPECT_EQ(m.localPosition(), second + Vector3(-22.0f + 11.0f * k, -36.0f, 0.0f));
        EXPECT_EQ(m.localScale(), Vector3(13.0f, 23.0f, 17.0f));
        EXPECT_EQ(m.GetComponent<UISprite>()->color, k < 3 ? kGreen : kGrey) << "marker " << k;
    }
    EXPECT_EQ(shown[0]->GetComponent<UISprite>()->color, kGrey) << "level 1 not beaten";
}

TEST_F(WorldPanelTest, OnlyButtonsNamedOneToFortyAreFilled) {
    // More than 40, so "41" is not left out for being locked. "07" shows that the name has to
    // match exactly, not just read as a number in range.
    storeInt({Setting::levelsUnlocked, "first"}, 50);
    makeIdleManager().useNewDifficulty = false;
    WorldPanel& world = panel("first", {"40", "41", "back", "07"});
    runFrames(1);
    EXPECT_EQ(text(world, "40"), "40");
    for (const char* other : {"41", "back", "07"})
        EXPECT_EQ(text(world, other), "-") << other;
}

}  // namespace
