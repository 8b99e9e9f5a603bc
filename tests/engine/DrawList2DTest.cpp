/*
 * Checks that DrawList2D merges neighbouring shapes into one batch while their texture stays the
 * same, and keeps drawing order.
 */
#include "engine/DrawList2D.h"

#include <gtest/gtest.h>

namespace {

TEST(DrawList2DTest, ConsecutiveShapesWithOneTextureShareABatch) {
    auto glyphs = std::make_shared<Texture>("glyphs", 1, 1, std::vector<std::uint8_t>(4, 255));
    DrawList2D list;
    list.addRect({0, 0}, {10, 10}, Color::red());
    list.addRect({10, 0}, {20, 10}, Color::blue());
    list.addRect({0, 0}, {5, 5}, Color::white(), glyphs);
    list.addTriangle({{0, 0}}, {{1, 0}}, {{0, 1}}, glyphs);
    list.addRect({0, 0}, {1, 1}, Color::white());

    ASSERT_EQ(list.batches().size(), 3u);
    // A rectangle takes 6 indices and a triangle 3: 2 x 6 = 12, then 6 + 3 = 9, so the last batch
    // starts at 21. It shares no batch with the first, being separated from it.
    EXPECT_EQ(list.batches()[0].indexCount, 12u);
    EXPECT_EQ(list.batches()[1].texture, glyphs);
    EXPECT_EQ(list.batches()[1].firstIndex, 12u);
    EXPECT_EQ(list.batches()[1].indexCount, 9u);
    EXPECT_EQ(list.batches()[2].firstIndex, 21u);
    for (std::uint32_t index : list.indices())
        ASSERT_LT(index, list.vertices().size());
    list.clear();
    EXPECT_TRUE(list.batches().empty());
}

}  // namespace
