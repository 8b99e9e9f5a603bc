// The level file the game ships: both campaigns whole and in order, every block read without a
// warning onto a field that grows through its campaign, and the file exactly what the writer makes
// of the levels it describes.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/ShippedData.h"
#include "levels/LevelFixture.h"

namespace {

// Level ids are the prefix followed by a number that counts from 1.
struct Campaign {
    const char* prefix;
    int levels;
};
// The order here is the order levels are created in and later looked up by index: 37 ids, dmkA1 to
// dmkA21 at 0 to 20, then dmkB1 at 21.
constexpr Campaign kCampaigns[] = {{"dmkA", 21}, {"dmkB", 16}};

std::vector<std::string> campaignIds() {
    std::vector<std::string> ids;
    for (const Campaign& campaign : kCampaigns)
        for (int number = 1; number <= campaign.levels; ++number)
            ids.push_back(campaign.prefix + std::to_string(number));
    return ids;
}

// Everything stands on the field, with at least two structures to fight over.
void expectPlayable(const GameObject& level, const LevelConf& conf) {
    // Counts the direct children that carry a ShipController; other objects are only held to the
    // bounds.
    int structures = 0;
    for (int c = 0; c < level.transform().childCount(); ++c) {
        const Transform& placed = level.transform().GetChild(c);
        const Vector3 at = placed.position();
        // The field is centred on x = 0, so both sides share one limit, while z runs from 0 to
        // zMax.
        EXPECT_LE(std::abs(at.x), conf.xRange) << placed.gameObject().name();
        EXPECT_GE(at.z, 0.0f) << placed.gameObject().name();
        EXPECT_LE(at.z, conf.zMax) << placed.gameObject().name();
        structures += placed.gameObject().GetComponent<ShipController>() != nullptr;
    }
    EXPECT_GE(structures, 2) << "something to fight over";
}

class ShippedLevelsTest : public LevelTest {
  protected:
    // Reads every campaign block as the level laid out under "Levels" in a designer's scene.
    void readAll() {
        // s_Game is dereferenced here, so a game must already exist; both tests call
        // makeLevelScene() first.
        GameScript& game = *GameScript::s_Game.get();
        loader().text = shippedDataDir() / "levels.txt";
        Transform& levels = GameObject::Create("Levels").transform();
        for (const std::string& id : campaignIds()) {
            GameObject& level = GameObject::Create(id, &levels);
            // The loader gets only an id, so the game must point at this level's own LevelConf
            // before the block is read.
            game.conf = Ref<LevelConf>(level.AddComponent<LevelConf>());
            loader().readLevelFile(id);
            // Gathered first and moved afterwards, because giving a root a parent takes it out of
            // the roots being walked. Once moved, these copies are not picked up again for the
            // next level.
            std::vector<GameObject*> copies;
            for (GameObject* root : World::roots())
                if (root->name().ends_with("(Clone)")) copies.push_back(root);
            for (GameObject* copy : copies)
                copy->transform().SetParent(&level.transform());
        }
    }
};

TEST_F(ShippedLevelsTest, EveryCampaignLevelReadsCleanlyOntoAFieldThatGrowsWithTheCampaign) {
    makeLevelScene();
    readAll();
    EXPECT_THAT(warnings(), ::testing::IsEmpty());

    const Transform& levels = GameObject::Find("Levels")->transform();
    int index = 0;
    for (const Campaign& campaign : kCampaigns) {
        // Starts again for each campaign, so dmkB1 may be shallower than dmkA21, while index runs
        // on across both. Equal depths in a row pass.
        float lastDepth = 0.0f;
        for (int number = 1; number <= campaign.levels; ++number, ++index) {
            const GameObject& level = levels.GetChild(index).gameObject();
            SCOPED_TRACE(level.name());
            const LevelConf& conf = *level.GetComponent<LevelConf>();
            EXPECT_EQ(conf.levelType, 1);
            EXPECT_GE(conf.zMax, 70.0f);
            EXPECT_LE(conf.zMax, 210.0f);
            EXPECT_GE(conf.xRange, 20.0f);
            EXPECT_LE(conf.xRange, 55.0f);
            EXPECT_GE(conf.zMax, lastDepth) << "a campaign's fields never shrink";
            lastDepth = conf.zMax;
            expectPlayable(level, conf);
        }
    }
}

TEST_F(ShippedLevelsTest, TheShippedFileIsWhatTheWriterMakesOfItsOwnLevels) {
    makeLevelScene();
    readAll();
    loader().fileName = path("written.txt").string();
    ASSERT_TRUE(loader().saveLevelFile());

    // Binary mode keeps the bytes as they are, so a difference in line endings fails too.
    std::ifstream in(shippedDataDir() / "levels.txt", std::ios::binary);
    const std::string shipped{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(readFile("written.txt"), shipped);
}

}  // namespace
