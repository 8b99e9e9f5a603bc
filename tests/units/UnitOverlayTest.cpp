// Capture lines, range circles, health labels, bar displays and sails as a battle shows them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/UILabel.h"
#include "engine/UIRoot.h"
#include "engine/VectorLine.h"
#include "support/VectorAssertions.h"
#include "units/CaptureFixture.h"
#include "units/StructureHud.h"

namespace {

using capture_test::building;
using capture_test::CaptureTest;
using capture_test::kSite;
using capture_test::still;

// Adds the user interface parts that units draw on to the capture fixture. The tests wire them by
// hand: addUiRoot gives the root to the manager, and addLabel then hangs a label below that root
// and hands it to the unit. The label is thus no child of its unit, so moving, hiding and removing
// it is up to the unit's own code.
class OverlayTest : public CaptureTest {
  protected:
    // The quality is static and outlives the test, so it is put back to 0. Otherwise the next test
    // would run with the quality of the last one.
    void TearDown() override {
        QualityScript::s_qualityNum = 0;
        CaptureTest::TearDown();
    }

    // The label as the manager makes one: under the UI panel, scaled by 28.
    static GameObject& addLabel(ShipController& unit, UIRoot& root) {
        GameObject& panel = GameObject::Create("uiPanel", &root.transform());
        GameObject& label = GameObject::Create("healthLabelPrefab(Clone)", &panel.transform());
        label.AddComponent<UILabel>();
        label.transform().setLocalScale({28.0f, 28.0f, 1.0f});
        // The unit reaches its label through this reference alone. Without it the label would
        // exist but never be updated.
        unit.labelHp = Ref<GameObject>(label);
        return label;
    }

    // GetGuiPos needs the manager's uiRoot2d to convert screen positions, so creating the object
    // is not enough. While the reference is unset, labels are sent off screen.
    static UIRoot& addUiRoot(GameScript& game) {
        UIRoot& root = GameObject::Create("UI Root (2D)").AddComponent<UIRoot>();
        game.uiRoot2d = Ref<UIRoot>(root);
        return root;
    }

    static Camera& addCamera(Vector3 at, Vector3 lookAt) {
        GameObject& camera = GameObject::Create("MainCamera");
        // The position comes first, because LookAt works out the rotation from where the camera
        // stands.
        camera.transform().setPosition(at);
        camera.transform().LookAt(lookAt);
        return camera.AddComponent<Camera>();
    }

    // The component is used without a check, so the object must carry a UILabel, as those from
    // addLabel do.
    static const std::string& textOf(const GameObject& label) {
        return label.GetComponent<UILabel>()->text;
    }
};

// ---- capture lines ------------------------------------------------------------------------

struct LineTimeout {
    int quality;
    int framesShown;  // frames without a request that the line still shows
};

class LineTimeoutTest : public OverlayTest, public ::testing::WithParamInterface<LineTimeout> {};

TEST_P(LineTimeoutTest, ALineNobodyAsksForGoesAfterItsQualitysFrames) {
    // Set before the manager and the units exist, so that the start and the frames all see the
    // same quality.
    QualityScript::s_qualityNum = GetParam().quality;
    makeManager(WhichGame::Dunmarch);
    TestUnit factory = addStructure("factory", kSite, 0);
    TestUnit guy = add("guy", kSite - Vector3(0.0f, 0.0f, 3.0f), 1, still);
    startUnits();
    factory.ctrl->addLine(*guy.object, Color::blue());
    // Asking again for the same target must find the slot in use instead of taking the second one.
    // The different colour shows that the existing line is kept: it remains blue.
    factory.ctrl->addLine(*guy.object, Color::red());
    LineIndicator& slot = factory.ctrl->lines[0];
    EXPECT_FALSE(factory.ctrl->lines[1].active) << "the same target reuses its slot";
    EXPECT_EQ(slot.vectorLine->color, Color::blue()) << "a reused slot keeps its line";

    // At quality 4, for example, the line is still there after one frame without a request and
    // gone after the second. At quality 1 it lasts three frames and goes in the fourth.
    runFrames(GetParam().framesShown);
    EXPECT_TRUE(slot.active);
    EXPECT_TRUE(slot.vectorLine->visible());
    runFrames(1);
    EXPECT_FALSE(slot.active);
    EXPECT_FALSE(slot.vectorLine->visible());

    // A slot that timed out is set up anew, so this time the red is taken over, unlike in the
    // repeated request above.
    factory.ctrl->addLine(*guy.object, Color::red());
    EXPECT_EQ(&factory.ctrl->lines[0], &slot) << "the freed slot and its line serve again";
    EXPECT_TRUE(slot.vectorLine->visible());
    EXPECT_EQ(slot.vectorLine->color, Color::red());
}

INSTANTIATE_TEST_SUITE_P(Quality, LineTimeoutTest,
                         ::testing::Values(LineTimeout{1, 3}, LineTimeout{3, 3}, LineTimeout{4, 1},
                                           LineTimeout{5, 1}));

TEST_F(OverlayTest, ALineFollowsItsTargetAndGoesQuietlyWhenTheTargetIsDestroyed) {
    makeManager(WhichGame::Dunmarch);
    TestUnit factory = addStructure("factory", kSite, 0);
    TestUnit guy = add("guy", kSite - Vector3(0.0f, 0.0f, 3.0f), 1, still);
    startUnits();
    factory.ctrl->addLine(*guy.object, Color::blue());
    // The target moves after the line was asked for. One frame without a new request must bring
    // the line's end along.
    guy.object->transform().setPosition(kSite - Vector3(2.0f, 0.0f, 5.0f));
    runFrames(1);
    LineIndicator& slot = factory.ctrl->lines[0];
    // Subtracting -0.5 puts the end half a unit above the target's position, while x and z match
    // it exactly.
    EXPECT_TRUE(nearVector(slot.vectorLine->points.back(), kSite - Vector3(2.0f, -0.5f, 5.0f)));

    Destroy(*guy.object);
    runFrames(2);  // gone at the end of the first, well before the line would time out
    EXPECT_FALSE(slot.active);
    EXPECT_FALSE(slot.vectorLine->visible());
    // The slot still refers to the target when that is destroyed. It has to notice this and free
    // itself without logging an error.
    EXPECT_THAT(takeErrors(), ::testing::IsEmpty());
}

// ---- range circle -------------------------------------------------------------------------

struct CircleCase {
    // Used as the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    int team;
    float health;
    bool beingCaptured;
    Color colour;
};

class CircleTest : public OverlayTest, public ::testing::WithParamInterface<CircleCase> {};

TEST_P(CircleTest, TheRingIsClosedOnTheGroundAndColouredByItsHolder) {
    makeManager(WhichGame::Saltreign);
    TestUnit obelisk =
        addStructure("obelisk", kSite, 0, [](GameObject&, GameShip&, ShipController& c) {
            c.attackBuffRange = 6.0f;
            c.goldBuffRange = 8.0f;
        });
    startUnits();
    setState(obelisk, GetParam().team, GetParam().health, GetParam().beingCaptured);
    obelisk.ctrl->makeCircle();
    const VectorLine& ring = *obelisk.ctrl->vectorLine;
    // 26 points at steps of 0.25 radians end at 6.25, just short of a full turn of about 6.283.
    // The 27th repeats the first and closes the gap of about 0.27 units at radius 8.
    ASSERT_EQ(ring.points.size(), 27u);
    for (int k = 0; k < 26; ++k) {
        const float a = 0.25f * float(k);
        // The circle is centred on the site at x 0 and z 30 and lies at height 0.1. Point 0 is
        // therefore (8, 0.1, 30), and the points go on from x towards z.
        EXPECT_TRUE(
            nearVector(ring.points[k], {8.0f * std::cos(a), 0.1f, 30.0f + 8.0f * std::sin(a)}))
            << "point " << k;
    }
    EXPECT_EQ(ring.points[26], ring.points[0]);
    EXPECT_EQ(ring.color, GetParam().colour);
    EXPECT_FLOAT_EQ(ring.width, 5.0f);
    EXPECT_EQ(ring.joints, LineJoints::fill);
    EXPECT_TRUE(ring.visible());
}

// 0.6 is kept at 8 bits a channel like every line colour; the player's 1.2 blue is clamped to 1.
constexpr float kRingAlpha = 153.0f / 255.0f;
// A capture under way or a health of 0 outweighs the team. The last two rows have a holder and
// still expect the white of a neutral structure.
INSTANTIATE_TEST_SUITE_P(
    Holders, CircleTest,
    ::testing::Values(CircleCase{"computer", 2, 50.0f, false, {1.0f, 0.0f, 0.0f, kRingAlpha}},
                      CircleCase{"player", 1, 50.0f, false, {0.0f, 0.0f, 1.0f, kRingAlpha}},
                      CircleCase{"neutral", 0, 50.0f, false, {1.0f, 1.0f, 1.0f, kRingAlpha}},
                      CircleCase{"captured", 1, 50.0f, true, {1.0f, 1.0f, 1.0f, kRingAlpha}},
                      CircleCase{"shotDown", 2, 0.0f, false, {1.0f, 1.0f, 1.0f, kRingAlpha}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OverlayTest, ANewRingReplacesTheOld) {
    makeManager(WhichGame::Saltreign);
    TestUnit obelisk = addStructure("obelisk", kSite, 2);
    startUnits();
    obelisk.ctrl->makeCircle();
    // Taken before the second call, which overwrites vectorLine. The reference turns false once
    // its line is destroyed, and that is how the test sees the old ring go.
    const Ref<VectorLine> first = obelisk.ctrl->vectorLine;
    obelisk.ctrl->makeCircle();
    runFrames(1);
    EXPECT_FALSE(first);
    // The list covers all visible lines and not just this unit's, so a count of one also shows
    // that the old ring is no longer drawn.
    EXPECT_EQ(VectorLine::visibleLines().size(), 1u);
}

// ---- health label -------------------------------------------------------------------------

struct LabelCase {
    const char* name;
    int level, maxLevel;
    float health;
    bool beingCaptured;
    int team;
    const char* text;
    Color colour;
};

class LabelTest : public OverlayTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LabelTest, TheLabelShowsHealthLevelOrCaptureInItsOwnersColour) {
    const LabelCase& c = GetParam();
    GameScript& game = makeManager(WhichGame::Saltreign);
    TestUnit town = addStructure("town", kSite, 0);
    startUnits();
    GameObject& label = addLabel(*town.ctrl, addUiRoot(game));
    // The levels and the state are set after startUnits, so that the start cannot replace them
    // before the frame that writes the text.
    town.ctrl->maxLevel = c.maxLevel;
    town.ctrl->level = c.level;
    setState(town, c.team, c.health, c.beingCaptured);
    town.ctrl->frameCount = 3;  // the frame step makes it 4: a frame that writes the text
    runFrames(1);
    EXPECT_EQ(textOf(label), c.text);
    EXPECT_EQ(label.GetComponent<UILabel>()->color, c.colour);
}

// Health is rounded to the nearest whole number: 57.6 gives 58, 12.4 gives 12 and 99.5 gives 100.
// The level line appears only if there is more than one level, and a capture replaces it with its
// own heading. The colour stays the owner's even during a capture, whereas the range ring turns
// white.
INSTANTIATE_TEST_SUITE_P(
    States, LabelTest,
    ::testing::Values(LabelCase{"levels", 2, 3, 57.6f, false, 2, "58\n2/3", {1, 0, 0, 1}},
                      LabelCase{"noLevels", 1, 1, 57.6f, false, 1, "58", {0.2f, 0.4f, 1, 1}},
                      LabelCase{
                          "captured", 2, 3, 12.4f, true, 1, "Capture\n12", {0.2f, 0.4f, 1, 1}},
                      LabelCase{"neutral", 1, 1, 99.5f, false, 0, "100", {1, 1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OverlayTest, TheLabelTextIsRewrittenEveryFourthFrameExceptDuringACapture) {
    GameScript& game = makeManager(WhichGame::Saltreign);
    TestUnit town = addStructure("town", kSite, 2);
    startUnits();
    GameObject& label = addLabel(*town.ctrl, addUiRoot(game));
    setState(town, 2, 40.0f, false);
    town.ctrl->frameCount = 0;  // frames 1, 2, 3 keep the text
    runFrames(1);
    EXPECT_EQ(textOf(label), "");
    // These are frames 2, 3 and 4, and the last of them writes the text. The check before them
    // found the label still empty after frame 1.
    runFrames(3);
    EXPECT_EQ(textOf(label), "40");
    // The next frame is the fifth, which would normally keep the text, so the rewrite can only
    // come from the capture. Only the beginning is compared, which leaves the health figure open.
    town.body->beingCaptured = true;
    runFrames(1);
    EXPECT_THAT(textOf(label), ::testing::StartsWith("Capture\n"));
}

TEST_F(OverlayTest, AnInvulnerableStructuresLabelIsSwitchedOff) {
    GameScript& game = makeManager(WhichGame::Saltreign);
    TestUnit loot = addStructure("loot", kSite, 1);
    startUnits();
    GameObject& label = addLabel(*loot.ctrl, addUiRoot(game));
    // Set once the label exists, so the unit has to switch off a label that is already showing.
    // The object itself becomes inactive; its text does not matter.
    loot.ctrl->invulnerable = true;
    runFrames(1);
    EXPECT_FALSE(label.activeSelf());
}

TEST_F(OverlayTest, TheLabelSitsUnderItsStructureInVirtualPixels) {
    GameScript& game = makeManager(WhichGame::Saltreign);
    TestUnit town = addStructure("town", kSite, 2);
    startUnits();
    UIRoot& root = addUiRoot(game);
    GameObject& label = addLabel(*town.ctrl, root);
    const Camera& camera = addCamera(kSite + Vector3(0.0f, 20.0f, -20.0f), kSite);
    town.ctrl->updateLabelHpPos();

    // The label hangs from a point 0.75 below the structure and 0.75 towards negative z, the side
    // on which this camera stands. On screen it therefore appears beneath the structure.
    const Vector3 s = camera.WorldToScreenPoint(kSite - Vector3(0.0f, 0.75f, 0.75f));
    const float h = float(root.activeHeight());
    // Virtual pixels per screen pixel. The root's origin is the middle of the screen, so half of
    // each extent is taken off. With a screen 720 high and a root of 1440, k would be 2 and a y of
    // 360 would become 720 - 720 = 0.
    const float k = h / float(Screen::height());
    EXPECT_TRUE(nearVector(label.transform().localPosition(),
                           {(s.x - float(Screen::width()) / 2.0f) * k, s.y * k - h / 2.0f, 5.0f}));
    // The middle of the screen must land exactly on the root's origin. The depth of 1 keeps the
    // point in front of the camera.
    EXPECT_EQ(town.ctrl->GetGuiPos(Vector3(Screen::width() / 2.0f, Screen::height() / 2.0f, 1.0f)),
              Vector2(0.0f, 0.0f));
}

TEST_F(OverlayTest, WithoutARootOrAScreenOrBehindTheCameraTheLabelGoesOffScreen) {
    GameScript& game = makeManager(WhichGame::Saltreign);
    TestUnit town = addStructure("town", kSite, 2);
    startUnits();
    // A valid point in front of the camera, so that in each check below only the one thing named
    // there can send the label away.
    const Vector3 centre(640.0f, 360.0f, 10.0f);
    const Vector2 offScreen(10000.0f, 0.0f);
    EXPECT_EQ(town.ctrl->GetGuiPos(centre), offScreen) << "no UI root";
    addUiRoot(game);
    // WorldToScreenPoint returns the distance in front of the camera as z, so a negative z means
    // the point is behind it.
    EXPECT_EQ(town.ctrl->GetGuiPos(centre * Vector3(1, 1, -1)), offScreen) << "behind the camera";
    // The scale divides by the screen's height, so a height of 0 has to be caught before that
    // division.
    Screen::setSize(1280, 0);
    EXPECT_EQ(town.ctrl->GetGuiPos(centre), offScreen) << "a screen of no height";
    // The screen size is shared by all tests, so it is restored here. It also leaves the missing
    // manager as the only cause in the last check.
    Screen::reset();
    town.ctrl->gameScript = nullptr;
    EXPECT_EQ(town.ctrl->GetGuiPos(centre), offScreen) << "no manager";
}

TEST_F(OverlayTest, AStructureBehindTheCameraShowsNoMirroredLabel) {
    GameScript& game = makeManager(WhichGame::Saltreign);
    TestUnit town = addStructure("town", kSite, 2);
    startUnits();
    GameObject& label = addLabel(*town.ctrl, addUiRoot(game));
    // The camera stands 20 beyond the town and looks further away from it. Points behind a camera
    // still project to x and y values, but mirrored, so without the depth check the label would
    // turn up over empty ground.
    addCamera(kSite + Vector3(0.0f, 5.0f, 20.0f), kSite + Vector3(0.0f, 5.0f, 40.0f));
    town.ctrl->updateLabelHpPos();
    // The label is moved far to the side and not switched off. Its depth of 5 is the same as for a
    // visible label.
    EXPECT_EQ(label.transform().localPosition(), Vector3(10000.0f, 0.0f, 5.0f));
}

struct VisibilityCase {
    int quality, camMovedFramesAgo;
    // shown is whether the label is active afterwards, and placed whether its position was worked
    // out again. They are separate because a label may stay visible without being moved.
    bool shown, placed;
};

class LabelVisibilityTest : public OverlayTest,
                            public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(LabelVisibilityTest, LowQualityHidesLabelsWhileTheViewMovesHighQualityMovesThem) {
    const VisibilityCase& c = GetParam();
    QualityScript::s_qualityNum = c.quality;
    GameScript& game = makeManager(WhichGame::Saltreign);
    TestUnit town = addStructure("town", kSite, 2);
    startUnits();
    GameObject& label = addLabel(*town.ctrl, addUiRoot(game));
    addCamera(kSite + Vector3(0.0f, 20.0f, -20.0f), kSite);
    label.SetActive(c.camMovedFramesAgo != 2);  // hidden where only showing would tell
    // A position that no placement here would produce, so any other value afterwards proves that
    // the label was placed.
    label.transform().setLocalPosition(Vector3(-1.0f));
    game.camMovedFramesAgo = c.camMovedFramesAgo;
    town.ctrl->updateLabelHpVisibility();
    EXPECT_EQ(label.activeSelf(), c.shown);
    EXPECT_EQ(label.transform().localPosition() != Vector3(-1.0f), c.placed);
}

// Up to quality 2 the label is hidden while the view moved 0 or 1 frames ago, then shown and
// placed once at 2. After 5 frames it is left alone. From quality 3 on it is placed during the
// movement, and at 2 frames nothing is done, so a hidden label stays hidden.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelVisibilityTest,
    ::testing::Values(VisibilityCase{2, 2, true, true}, VisibilityCase{3, 2, false, false},
                      VisibilityCase{2, 1, false, false}, VisibilityCase{2, 0, false, false},
                      VisibilityCase{3, 1, true, true}, VisibilityCase{5, 0, true, true},
                      VisibilityCase{2, 5, true, false}));

TEST_F(OverlayTest, ALabelGoesWithItsUnitWhicheverWayTheUnitLeaves) {
    GameScript& game = makeManager(WhichGame::Saltreign);
    TestUnit destroyed = addStructure("destroyed", kSite, 2);
    TestUnit hidden = addStructure("hidden", kSite + Vector3(10.0f, 0.0f, 0.0f), 2);
    startUnits();
    UIRoot& root = addUiRoot(game);
    // The label hangs below the UI root, so destroying the unit's object does not take it along by
    // itself. The unit has to destroy it, and the reference turning false shows that it did.
    const Ref<GameObject> gone(addLabel(*destroyed.ctrl, root));
    GameObject& kept = addLabel(*hidden.ctrl, root);

    Destroy(*destroyed.object);  // not through destroyMe
    hidden.object->SetActive(false);
    runFrames(2);
    EXPECT_FALSE(gone);
    EXPECT_FALSE(kept.activeSelf());
    // No frame runs before the check, so switching the unit on must bring its label back at once.
    hidden.object->SetActive(true);
    EXPECT_TRUE(kept.activeSelf());
}

// ---- sail ---------------------------------------------------------------------------------

struct SailCase {
    float health, maxHealth, cutoff;
};

class SailTest : public OverlayTest, public ::testing::WithParamInterface<SailCase> {};

TEST_P(SailTest, MoreOfTheSailIsCutAwayAsTheShipLosesHealth) {
    makeManager(WhichGame::Saltreign);
    auto decal = std::make_shared<const Texture>("emblem", 1, 1, std::vector<std::uint8_t>(4, 255));
    auto shared = std::make_shared<Material>("sail");
    TestUnit ship = add("ship", kSite, 1, [&](GameObject& root, GameShip&, ShipController& ctrl) {
        // The ship passes its own setup function in place of still, so still is called from within
        // it to keep the ship in place.
        still(root, *root.GetComponent<GameShip>(), ctrl);
        MeshRenderer& sail = addRendererAt("Sail", root.transform());
        // The material starts out shared, as it would be between several ships. Writing to it
        // directly would tear the sails of all of them.
        sail.setSharedMaterials({shared});
        ctrl.sailRenderer = Ref<MeshRenderer>(sail);
        ctrl.sailDecalTexture = decal;
    });
    startUnits();
    ship.body->health = Vector2(GetParam().health, GetParam().maxHealth);
    ship.ctrl->updateSailRenderer();
    const Material& own = *ship.ctrl->sailRenderer->material(0);
    // The fallback of -1 matches no expected value, so a property that was never written fails the
    // check.
    EXPECT_FLOAT_EQ(own.GetFloat("_Cutoff", -1.0f), GetParam().cutoff);
    EXPECT_EQ(own.GetTexture("_SymbolMap"), decal);
    EXPECT_FALSE(shared->HasFloat("_Cutoff")) << "each ship tears its own sail";
}

// The cutoff rises evenly from 0.2 at full health to 0.55 at none: half health gives 0.2 + 0.35 *
// 0.5 = 0.375. Health above the maximum counts as full. A maximum of 0 counts as no health, which
// avoids dividing by it.
INSTANTIATE_TEST_SUITE_P(Health, SailTest,
                         ::testing::Values(SailCase{100.0f, 100.0f, 0.2f},
                                           SailCase{50.0f, 100.0f, 0.375f},
                                           SailCase{0.0f, 100.0f, 0.55f},
                                           SailCase{150.0f, 100.0f, 0.2f},
                                           SailCase{10.0f, 0.0f, 0.55f}));

// ---- bar display --------------------------------------------------------------------------

class HudTest : public OverlayTest {
  protected:
    // A display with three level markers, as the game's template has, bound to `unit`.
    static StructureHud& addHud(const TestUnit& unit) {
        // The display is a child of the unit, so it moves and turns with it. That is why
        // updateHudRotation has to set its rotation again.
        GameObject& object = GameObject::Create("hud", &unit.object->transform());
        StructureHud& hud = object.AddComponent<StructureHud>();
        hud.hpBar = part("hpBar", object.transform());
        hud.hpBarBack = part("hpBarBack", object.transform());
        hud.levelsParent = part("levelsParent", object.transform());
        // The order in the list matters, because setLevel lights the markers from the front.
        for (const char* name : {"level1", "level2", "level3"})
            hud.levels.push_back(part(name, *hud.levelsParent));
        hud.capturing = part("capturing", object.transform());
        // The capture and hero markers start hidden, so a test that finds one active knows that
        // the display switched it on.
        hud.capturing->gameObject().SetActive(false);
        hud.hero = part("hero", object.transform());
        hud.hero->gameObject().SetActive(false);
        // The link is needed in both directions: the display reads health, team and capture
        // through ship, and the unit turns the display through hud.
        hud.ship = Ref<ShipController>(unit.ctrl);
        unit.ctrl->hud = Ref<StructureHud>(hud);
        return hud;
    }

    // Reads each marker's own switch and not whether it can be seen. The result is therefore the
    // same while levelsParent is hidden.
    static std::vector<bool> lit(const StructureHud& hud) {
        std::vector<bool> shown;
        for (const Ref<Transform>& marker : hud.levels)
            shown.push_back(marker->gameObject().activeSelf());
        return shown;
    }

    static Color colourOf(const Ref<Transform>& part) {
        return part->gameObject().GetComponent<MeshRenderer>()->sharedMaterials()[0]->color;
    }

  private:
    // Every part gets a material of its own, so colouring one does not show up on another and
    // colourOf can check them one by one.
    static Ref<Transform> part(const char* name, Transform& parent) {
        MeshRenderer& renderer = GameObject::Create(name, &parent).AddComponent<MeshRenderer>();
        renderer.setSharedMaterials({std::make_shared<Material>(name)});
        return Ref<Transform>(renderer.transform());
    }
};

TEST_F(HudTest, SetLevelLightsAsManyMarkersAsTheLevelAndClampsTheRest) {
    makeManager(WhichGame::Dunmarch);
    TestUnit factory = addStructure("factory", kSite, 1);
    startUnits();
    StructureHud& hud = addHud(factory);
    using Lit = std::vector<bool>;
    // The levels go up and down, so markers must also be turned off again. Values outside the
    // range are clamped: 7 lights all three and -1 none.
    for (const auto& [level, expected] :
         std::vector<std::pair<int, Lit>>{{2, {true, true, false}},
                                          {3, {true, true, true}},
                                          {0, {false, false, false}},
                                          {7, {true, true, true}},
                                          {-1, {false, false, false}},
                                          {1, {true, false, false}}}) {
        hud.setLevel(level);
        EXPECT_EQ(lit(hud), expected) << "level " << level;
    }
    EXPECT_EQ(hud.level, 1);
}

TEST_F(HudTest, TheBarIsTheHealthFractionEmptyAtZeroAndFullAtTheTop) {
    makeManager(WhichGame::Dunmarch);
    TestUnit factory = addStructure("factory", kSite, 1);
    startUnits();
    StructureHud& hud = addHud(factory);
    // The y and z scales differ from 1, so the comparison shows that Update changes only the bar's
    // length.
    hud.hpBar->setLocalScale({1.0f, 0.5f, 2.0f});
    // 25 of 100 gives a length of 0.25, and 140 of 100 stops at 1. A maximum of 0 gives an empty
    // bar instead of a division by zero.
    for (const auto& [health, maxHealth, length] :
         std::vector<std::tuple<float, float, float>>{{100.0f, 100.0f, 1.0f},
                                                      {25.0f, 100.0f, 0.25f},
                                                      {0.0f, 100.0f, 0.0f},
                                                      {140.0f, 100.0f, 1.0f},
                                                      {5.0f, 0.0f, 0.0f}}) {
        factory.body->health = Vector2(health, maxHealth);
        hud.Update();
        EXPECT_EQ(hud.hpBar->localScale(), Vector3(length, 0.5f, 2.0f))
            << health << " of " << maxHealth;
    }
}

TEST_F(HudTest, ACaptureSwapsTheMarkersForTheCaptureMarkerAndBack) {
    makeManager(WhichGame::Dunmarch);
    TestUnit factory = addStructure(
        "factory", kSite, 1, [](GameObject&, GameShip&, ShipController& c) { c.maxLevel = 3; });
    startUnits();
    StructureHud& hud = addHud(factory);
    hud.setLevel(2);
    factory.body->beingCaptured = true;
    hud.Update();
    EXPECT_TRUE(hud.capturing->gameObject().activeSelf());
    // The markers are hidden through their parent, which leaves their own switches alone. That is
    // how the two lit ones come back after the capture without another setLevel call.
    EXPECT_FALSE(hud.levelsParent->gameObject().activeSelf());

    factory.body->beingCaptured = false;
    hud.Update();
    EXPECT_FALSE(hud.capturing->gameObject().activeSelf());
    EXPECT_TRUE(hud.levelsParent->gameObject().activeSelf());
    EXPECT_EQ(lit(hud), (std::vector<bool>{true, true, false}));
}

TEST_F(HudTest, TheDisplayTakesItsOwnersColourAndKeepsItForAnUnknownTeam) {
    makeManager(WhichGame::Dunmarch);
    TestUnit factory = addStructure("factory", kSite, 2);
    startUnits();
    StructureHud& hud = addHud(factory);
    hud.Update();
    EXPECT_EQ(colourOf(hud.hpBar), Color(1.0f, 0.0f, 0.0f, 1.0f));
    // The third marker is coloured too, so that it already has the owner's colour when a later
    // level lights it.
    EXPECT_EQ(colourOf(hud.levels[2]), Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(colourOf(hud.capturing), Color(1.0f, 0.0f, 0.0f, 1.0f));
    factory.body->team = 1;
    hud.Update();
    EXPECT_EQ(colourOf(hud.hpBar), Color(0.2f, 0.4f, 1.0f, 1.0f));
    // An unknown team is still recorded, but has no colour of its own, so the blue of team 1
    // remains.
    factory.body->team = 7;
    hud.Update();
    EXPECT_EQ(hud.team, 7);
    EXPECT_EQ(colourOf(hud.hpBar), Color(0.2f, 0.4f, 1.0f, 1.0f));
}

TEST_F(HudTest, AHeroShowsItsMarkerAndNoHealthBar) {
    makeManager(WhichGame::Dunmarch);
    TestUnit hero = add("hero", kSite, 1, still);
    startUnits();
    StructureHud& hud = addHud(hero);
    hud.Update();
    EXPECT_EQ(hud.hudType, HudType::unit);
    // Setting a level afterwards must not bring the markers back, since a hero's display shows
    // only its own marker.
    hud.setLevel(2);
    EXPECT_TRUE(hud.hero->gameObject().activeSelf());
    EXPECT_FALSE(hud.hpBar->gameObject().activeSelf());
    EXPECT_FALSE(hud.hpBarBack->gameObject().activeSelf());
    EXPECT_FALSE(hud.levelsParent->gameObject().activeSelf());
}

TEST_F(HudTest, TheDisplayTurnsLevelAwayFromTheCamera) {
    makeManager(WhichGame::Dunmarch);
    TestUnit factory = addStructure("factory", kSite, 1);
    startUnits();
    StructureHud& hud = addHud(factory);
    addCamera(kSite + Vector3(-10.0f, 30.0f, -10.0f), kSite);
    factory.ctrl->updateHudRotation();
    // The camera is at (-10, 30, -10) from the unit, so the direction away from it is (1, 0, 1)
    // once the height is dropped. Keeping the height would tilt the display.
    EXPECT_TRUE(nearVector(hud.transform().forward(), glm::normalize(Vector3(1.0f, 0.0f, 1.0f))));

    addCamera(kSite + Vector3(0.0f, 30.0f, 0.0f), kSite).gameObject().setName("MainCamera");
    const Quaternion before = hud.transform().rotation();
    // Two cameras now have the same name, so the one that Camera::main() returns is moved
    // overhead, whichever it is. No horizontal direction is left from there, and normalizing a
    // zero vector gives no usable rotation, so the display must keep the one it has.
    Camera::main()->transform().setPosition(kSite + Vector3(0.0f, 30.0f, 0.0f));
    factory.ctrl->updateHudRotation();
    EXPECT_EQ(hud.transform().rotation(), before) << "straight above: no way to face";
}

}  // namespace
