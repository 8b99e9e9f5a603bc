// The Dunmarch unit catalogue holds together: each hero row is its basic kind at the heroes'
// price, every kind launches from a template the Dunmarch build registers, and a kind name finds
// its basic row.
#include "game/UnitCatalogue.h"

#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "support/GameFixture.h"

namespace {

TEST(UnitCatalogueTest, EachHeroIsItsBasicKindAtTheHeroesPrice) {
    for (int id = 0; id < kBasicUnitKinds; ++id) {
        const UnitKind& basic = unitKind(id);
        const UnitKind& hero = unitKind(id + kBasicUnitKinds);
        SCOPED_TRACE(std::string(basic.unitType));
        EXPECT_FALSE(basic.hero);
        EXPECT_TRUE(hero.hero);
        EXPECT_EQ(hero.unitType, basic.unitType);
        EXPECT_EQ(hero.templateName, basic.templateName);
        EXPECT_EQ(hero.prefab, basic.prefab);
        EXPECT_EQ(std::string(hero.name), std::string(basic.name) + " Hero");
        EXPECT_EQ(static_cast<float>(hero.cost), kHeroCostFactor * static_cast<float>(basic.cost));
        EXPECT_EQ(basicUnitId(basic.unitType), id);
    }
    EXPECT_EQ(basicUnitId("attack"), std::nullopt);
    EXPECT_EQ(basicUnitId(""), std::nullopt);
}

class UnitCatalogueGameTest : public GameTest {};

// The manager charges heroCostFactor times the base for a hero, which must match the hero's own
// stored price while the factor keeps its catalogue value.
TEST_F(UnitCatalogueGameTest, ManagerPricesMatchTheCatalogue) {
    const GameScript& game = GameObject::Create("_Game").AddComponent<GameScript>();
    for (int id = 0; id < kUnitKinds; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(game.unitPrice(id), static_cast<float>(unitKind(id).cost));
    }
}

TEST_F(UnitCatalogueGameTest, EveryKindLaunchesFromARegisteredDunmarchTemplate) {
    registerContent(WhichGame::Dunmarch);
    for (const UnitKind& kind : unitCatalogue()) {
        SCOPED_TRACE(std::string(kind.templateName));
        EXPECT_NE(PrefabLibrary::find(kind.templateName), nullptr);
    }
}

}  // namespace
