// The ground theme: the manager shows one theme's group, tells the whole scene, and every object
// whose look follows the theme takes that theme's material.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/MeshRenderer.h"
#include "levels/SetLevelThemeMaterial.h"
#include "support/UnitFixture.h"

namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;

class LevelThemeTest : public UnitTest {
  protected:
    void SetUp() override {
        UnitTest::SetUp();
        game = &makeManager(WhichGame::Dunmarch);
        // Taken after the manager is made, so anything logged while making it does not count as a
        // warning of the test.
        mMark = Debug::lastSequence();
    }

    // The position in themeParents is the theme's number, so `count` below four leaves the later
    // themes without a group.
    void addGroups(int count) {
        for (int i = 0; i < count; ++i)
            game->themeParents.push_back(
                Ref<GameObject>(GameObject::Create("theme" + std::to_string(i))));
    }

    // A ground under a parent, so the message must reach children, with one material a theme.
    SetLevelThemeMaterial& addGround(int materials) {
        GameObject& ground = GameObject::Create("Ground", &GameObject::Create("Land").transform());
        ground.AddComponent<MeshRenderer>();
        auto& themed = ground.AddComponent<SetLevelThemeMaterial>();
        // As with the groups, a material's index is the number of its theme. The renderer itself
        // gets no material here, so one found on it later was put there by a theme change.
        for (int i = 0; i < materials; ++i)
            themed.themeMaterials.push_back(
                std::make_shared<Material>("ground" + std::to_string(i), Color::white()));
        return themed;
    }

    std::vector<std::string> warnings() const { return loggedSince(mMark, LogLevel::warning); }

    GameScript* game = nullptr;

  private:
    std::uint64_t mMark = 0;
};

TEST_F(LevelThemeTest, EachThemeShowsOnlyItsGroupAndSwapsTheGroundMaterial) {
    addGroups(4);
    SetLevelThemeMaterial& ground = addGround(4);
    // The themes follow one another on the same scene, so each step has to hide the group of the
    // step before as well as show its own.
    for (const LevelTheme theme :
         {LevelTheme::desert, LevelTheme::snow, LevelTheme::rock, LevelTheme::grass}) {
        SCOPED_TRACE(std::string(toString(theme)));
        game->setLevelTheme(theme);

        const auto shown = static_cast<std::size_t>(theme);
        EXPECT_EQ(game->levelTheme, theme);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(game->themeParents[i]->activeSelf(), i == shown) << i;
        const auto* renderer = ground.gameObject().GetComponent<MeshRenderer>();
        // Still one material after several changes: the new one takes the place of the old and is
        // not added to it.
        ASSERT_THAT(renderer->sharedMaterials(), SizeIs(1));
        EXPECT_EQ(renderer->sharedMaterials()[0], ground.themeMaterials[shown]);
    }
    EXPECT_THAT(warnings(), IsEmpty());
}

TEST_F(LevelThemeTest, ASceneWithoutThemeGroupsKeepsItsThemeAndItsLook) {
    // The ground has a material for each theme and could change. It stays bare because, without
    // any groups, the call ends before the scene is told.
    SetLevelThemeMaterial& ground = addGround(4);
    game->levelTheme = LevelTheme::grass;
    game->setLevelTheme(LevelTheme::snow);

    EXPECT_EQ(game->levelTheme, LevelTheme::grass);
    EXPECT_THAT(ground.gameObject().GetComponent<MeshRenderer>()->sharedMaterials(), IsEmpty());
}

// Too few groups or materials: what exists follows the theme, and the gap is reported once.
TEST_F(LevelThemeTest, ShortListsAreReportedOnceAndNeverReadPast) {
    addGroups(2);
    SetLevelThemeMaterial& ground = addGround(2);
    game->setLevelTheme(LevelTheme::rock);
    // The same theme is set a second time to show that the gap in the ground's list is not
    // reported again.
    game->setLevelTheme(LevelTheme::rock);

    // Rock has neither of the two groups, so no group is left showing.
    EXPECT_FALSE(game->themeParents[0]->activeSelf());
    EXPECT_FALSE(game->themeParents[1]->activeSelf());
    EXPECT_THAT(ground.gameObject().GetComponent<MeshRenderer>()->sharedMaterials(), IsEmpty());
    const std::vector<std::string> logged = warnings();
    // Warnings that do not name the ground are left out of the count, so one about the missing
    // group does not disturb it.
    EXPECT_EQ(
        std::count_if(logged.begin(), logged.end(),
                      [](const std::string& w) { return w.find("Ground") != std::string::npos; }),
        1);
}

}  // namespace
