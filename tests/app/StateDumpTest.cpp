// The dump's view of vector lines: what is listed, in what shape and where in the document.
#include <algorithm>
#include <string>
#include <vector>

#include "app/StateDump.h"
#include "engine/VectorLine.h"
#include "support/EngineFixture.h"

namespace {

class StateDumpTest : public EngineTest {};

TEST_F(StateDumpTest, LinesListTheVisibleOnesBetweenTheWatchedObjectsAndTheLog) {
    VectorLine& capture = VectorLine::Create("capture", {Vector3(0.1f, 0, 2), Vector3(4, 0.5f, -3)},
                                             3.5f, LineSpace::world);
    capture.color = Color(1, 0.92f, 0.016f, 0.5f);
    capture.Draw();
    // Drawn first and then switched off, so only the active flag can keep it out of the list. It
    // is created between the two visible lines, which must stay in order of creation.
    VectorLine& hidden =
        VectorLine::Create("hidden", {Vector3(0.0f), Vector3(1.0f)}, 1.0f, LineSpace::world);
    hidden.Draw();
    hidden.active = false;
    // A screen line lists x and y only, so the 7 given as z must vanish. Its colour is never set
    // and shows as opaque white.
    VectorLine& box = VectorLine::Create(
        "selectionBox", {Vector3(10, 20, 7), Vector3(300, 40.5f, 0)}, 0.1f, LineSpace::screen);
    box.Draw();

    StateDump dump;
    const nlohmann::ordered_json document = dump.build(false);
    // 0.92f widened to double is about 0.92000002 and would not equal the 0.92 parsed here, so the
    // dump has to give floats as short decimals.
    const nlohmann::json expected = nlohmann::json::parse(R"([
        {"name": "capture", "space": "world", "points": [[0.1, 0, 2], [4, 0.5, -3]],
         "color": [1, 0.92, 0.016, 0.5], "width": 3.5},
        {"name": "selectionBox", "space": "screen", "points": [[10, 20], [300, 40.5]],
         "color": [1, 1, 1, 1], "width": 0.1}
    ])");
    EXPECT_EQ(nlohmann::json(document["lines"]), expected) << document["lines"].dump();

    std::vector<std::string> keys;
    for (const auto& [key, value] : document.items())
        keys.push_back(key);
    // ordered_json iterates in insertion order, so iterator positions in keys compare as places in
    // the document.
    const auto at = [&](const char* key) { return std::find(keys.begin(), keys.end(), key); };
    ASSERT_NE(at("lines"), keys.end());
    EXPECT_LT(at("objects"), at("lines"));
    EXPECT_LT(at("lines"), at("log"));
}

TEST_F(StateDumpTest, LinesIsAnEmptyListWhenNothingIsShown) {
    // Created but never drawn; the key must still be there, holding an empty array.
    VectorLine::Create("undrawn", {Vector3(0.0f)}, 1.0f, LineSpace::world);
    StateDump dump;
    const nlohmann::ordered_json document = dump.build(false);
    ASSERT_TRUE(document.contains("lines"));
    EXPECT_TRUE(document["lines"].is_array());
    EXPECT_TRUE(document["lines"].empty());
}

}  // namespace
