/*
 * Checks which lines VectorLine::visibleLines() reports, and in what order, as lines are created,
 * drawn, hidden, shown again and destroyed. A line is listed only after Draw(), so most tests
 * start from drawnLine() and then compare visibleNames() with the expected names. The last test
 * covers what Create does with a width it cannot use.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/VectorLine.h"
#include "support/EngineFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class VectorLineTest : public EngineTest {};

std::vector<std::string> visibleNames() {
    std::vector<std::string> names;
    for (const VectorLine* line : VectorLine::visibleLines())
        names.push_back(line->name());
    return names;
}

// The scene owns the line: the reference is good only until its object is destroyed or another
// scene loads.
VectorLine& drawnLine(const std::string& name) {
    VectorLine& line =
        VectorLine::Create(name, {Vector3(0, 0, 0), Vector3(10, 0, 0)}, 2.0f, LineSpace::world);
    line.Draw();
    return line;
}

TEST_F(VectorLineTest, ALineShowsOnceDrawnAndInCreationOrder) {
    VectorLine& capture =
        VectorLine::Create("capture", {Vector3(0.0f), Vector3(1.0f)}, 3.0f, LineSpace::world);
    VectorLine& box = VectorLine::Create("selectionBox", {Vector3(10, 10, 0), Vector3(50, 40, 0)},
                                         1.0f, LineSpace::screen);
    EXPECT_THAT(visibleNames(), IsEmpty()) << "nothing drawn yet";
    EXPECT_EQ(capture.gameObject().name(), "capture");
    EXPECT_EQ(box.space(), LineSpace::screen);
    EXPECT_EQ(box.width, 1.0f);
    EXPECT_EQ(box.color, Color::white());
    EXPECT_EQ(box.joints, LineJoints::none);

    // Drawn in the reverse of creation order, so the list below cannot owe its order to the draws.
    box.Draw();
    capture.Draw();
    EXPECT_THAT(visibleNames(), ElementsAre("capture", "selectionBox"));
}

TEST_F(VectorLineTest, EveryWayOfHidingALineTakesItOffTheList) {
    struct Case {
        const char* what;
        std::function<void(VectorLine&)> hide;
        std::function<void(VectorLine&)> show;
    };
    Transform& hud = GameObject::Create("hud").transform();
    const Case cases[] = {
        {"active flag", [](VectorLine& l) { l.active = false; },
         [](VectorLine& l) { l.active = true; }},
        {"SetActive", [](VectorLine& l) { l.SetActive(false); },
         [](VectorLine& l) { l.SetActive(true); }},
        {"component disabled", [](VectorLine& l) { l.setEnabled(false); },
         [](VectorLine& l) { l.setEnabled(true); }},
        {"object inactive", [](VectorLine& l) { l.gameObject().SetActive(false); },
         [](VectorLine& l) { l.gameObject().SetActive(true); }},
        {"parent inactive",
         [&](VectorLine& l) {
             // The line's own flags stay on here; only the parent is switched off, so being listed
             // has to depend on the whole chain of parents.
             l.transform().SetParent(&hud);
             hud.gameObject().SetActive(false);
         },
         [&](VectorLine&) { hud.gameObject().SetActive(true); }},
    };
    // The line under test sits between two others, so one that came back at the end of the list,
    // not in its old place, would fail.
    VectorLine& before = drawnLine("before");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VectorLine& line = drawnLine("line");
        VectorLine& after = drawnLine("after");
        c.hide(line);
        EXPECT_THAT(visibleNames(), ElementsAre("before", "after"));
        c.show(line);
        EXPECT_THAT(visibleNames(), ElementsAre("before", "line", "after"));
        // The frame lets the destruction finish; leftovers would show up as extra names in the
        // next case.
        Destroy(line.gameObject());
        Destroy(after.gameObject());
        runFrames(1);
    }
    EXPECT_THAT(VectorLine::visibleLines(), ElementsAre(&before));
}

TEST_F(VectorLineTest, LinesGoWithTheirScene) {
    SceneManager::registerScene("Field", [] { drawnLine("capture"); });
    SceneManager::loadSceneNow("Field");
    EXPECT_THAT(visibleNames(), ElementsAre("capture"));
    // The reloaded scene makes a line of the same name, so names alone cannot show that the old
    // one went. The Ref does, by turning false.
    Ref<VectorLine> line(VectorLine::visibleLines().front());
    SceneManager::loadSceneNow("Field");
    EXPECT_FALSE(line);
    EXPECT_THAT(visibleNames(), ElementsAre("capture"));
}

TEST_F(VectorLineTest, ABadWidthIsRefusedWithAnError) {
    // Negative, NaN and infinite widths each fall back to 1 and log one error; the line is still
    // created.
    for (float width : {-2.0f, std::nanf(""), INFINITY}) {
        SCOPED_TRACE(width);
        VectorLine& line = VectorLine::Create("bad", {}, width, LineSpace::screen);
        EXPECT_EQ(line.width, 1.0f);
        EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("width")));
    }
}

}  // namespace
