// The help panel's pages by number, as its topic buttons ask for them.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "support/EngineFixture.h"
#include "ui/HelpPanel.h"

namespace {

// Gives a help panel three hidden pages and a fourth slot left unset, then asks for pages by
// index, by message as the buttons do and by direct call. Indexes count from 0, and one with no
// page behind it must log an error.
class HelpPanelTest : public EngineTest {};

TEST_F(HelpPanelTest, ShowsTheNumberedPageAndRefusesNumbersWithoutOne) {
    HelpPanel& panel = GameObject::Create("helpPanel").AddComponent<HelpPanel>();
    std::vector<GameObject*> pages;
    for (const char* name : {"main", "basics", "advanced"}) {
        GameObject& page = GameObject::Create(name);
        page.SetActive(false);
        pages.push_back(&page);
        panel.panels.emplace_back(page);
    }
    panel.panels.emplace_back();  // a page the scene left unset
    panel.gameObject().SendMessage("showPanel", 2);
    EXPECT_TRUE(pages[2]->activeSelf());
    EXPECT_FALSE(pages[0]->activeSelf() || pages[1]->activeSelf());
    panel.gameObject().SendMessage("hidePanel", 2);
    EXPECT_TRUE(pages[2]->activeSelf()) << "the buttons hide pages, not the panel";
    // Below the range, the unset slot, just past the four slots and far past them: one error each.
    for (const int missing : {-1, 3, 4, 1000})
        panel.showPanel(missing);
    EXPECT_EQ(takeErrors().size(), 4u);
    EXPECT_FALSE(pages[0]->activeSelf() || pages[1]->activeSelf());
}

}  // namespace
