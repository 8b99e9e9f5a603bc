// Dunmarch's selection and orders: who a tap selects or targets, what a selection box picks up,
// where orders and sends go with and without a selection, the ground marker, the unit and order
// buttons, and the shadows that show it all.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/MeshRenderer.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "engine/Vector.h"
#include "engine/VectorLine.h"
#include "input/ButtonOrder.h"
#include "input/ButtonSelectUnit.h"
#include "input/InputFixture.h"
#include "support/VectorAssertions.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records the unlock requests the manager's object receives.
class UnlockSpy : public Component {
  public:
    // Ids are kept in order of arrival, so one comparison checks both which unit was asked for and
    // how often.
    std::vector<int> requested;

    // The table is built once, on first use, and chains to Component's own table, so the spy adds
    // its message to the inherited ones rather than replacing them.
    static const MessageTable& messageTable() {
        static const MessageTable table =
            MessageTable(&Component::messageTable()).on<&UnlockSpy::unlockUnit>("unlockUnit");
        return table;
    }
    const MessageTable& messages() const override { return messageTable(); }
    void unlockUnit(int unitId) { requested.push_back(unitId); }
};

class SelectionTest : public InputTest {
  protected:
    // Call this first in a test: it sets mDmk, which addUnit dereferences. The level has to be
    // started before s_Game is read.
    GameScript& start() {
        GameScript& game = startLevel(WhichGame::Dunmarch);
        addSurface();
        mDmk = GameScriptDmk::s_Game.get();
        // Each marker gets a material object of its own, so the tests can tell by pointer which
        // one a shadow wears.
        for (auto [field, name] : {std::pair{&GameScriptDmk::unitShadow, "unitShadow"},
                                   std::pair{&GameScriptDmk::unitSelected, "unitSelected"},
                                   std::pair{&GameScriptDmk::unitArrow, "unitArrow"},
                                   std::pair{&GameScriptDmk::unitTarget, "unitTarget"},
                                   std::pair{&GameScriptDmk::unitStop, "unitStop"}})
            mDmk->*field = std::make_shared<Material>(name);
        // The cancel button starts hidden, so finding it active later proves that a selection
        // turned it on.
        game.buttonCancel->SetActive(false);
        return game;
    }

    // A standing unit with a collider to tap and a shadow to mark it; `mobile` false makes it a
    // structure, which starts unable to move.
    ShipController& addUnit(const std::string& name, Vector3 at, int team, bool mobile = true) {
        // The returned controller has not been through a frame yet. Tests may still change its
        // fields, as the old-kind unit does, before startUnits() runs one.
        GameObject& root = GameObject::Create(name);
        root.transform().setPosition(at);
        root.AddComponent<BoxCollider>().size = Vector3(2.0f);
        root.AddComponent<GameShip>().team = team;
        GameObject& shadow = GameObject::Create("Shadow", &root.transform());
        shadow.AddComponent<MeshRenderer>().setSharedMaterials({mDmk->unitShadow});
        ShipController& ctrl = root.AddComponent<ShipController>();
        ctrl.useNewFireMode = true;
        ctrl.stop = true;
        // Only the unit type sets a structure apart here; its collider, team handling and shadow
        // are the same as a mobile unit's.
        if (!mobile) ctrl.unitType = "building";
        return ctrl;
    }

    // Starts the units added so far.
    static void startUnits() { runFrames(1); }

    // Reads the material currently on the shadow's renderer, so it needs a unit whose shadow
    // object still exists.
    static MaterialPtr shadowOf(const ShipController& unit) {
        return unit.shadow->gameObject().GetComponent<MeshRenderer>()->sharedMaterials().at(0);
    }

    // Copies the list as it stands, keeping order and repeats, so ElementsAre also catches a unit
    // that is listed twice or in the wrong place.
    static std::vector<const ShipController*> selection(const GameScript& game) {
        std::vector<const ShipController*> units;
        for (const Ref<ShipController>& unit : game.selectedUnits)
            units.push_back(unit.get());
        return units;
    }

    // Borrowed from the game's own pointer and null until start() has run.
    GameScriptDmk* mDmk = nullptr;
};

// Selecting one unit -------------------------------------------------------------------------

TEST_F(SelectionTest, OnlyThePlayersDunmarchKindsCanBeSelected) {
    // The two rejected units each differ from the accepted one in a single respect: the enemy by
    // its team, the old kind by useNewFireMode.
    GameScript& game = start();
    ShipController& own = addUnit("own", Vector3(0, 0, 20), 1);
    ShipController& enemy = addUnit("enemy", Vector3(4, 0, 20), 2);
    ShipController& oldKind = addUnit("oldKind", Vector3(8, 0, 20), 1);
    oldKind.useNewFireMode = false;
    startUnits();

    // The selectable unit goes first, so a later call that wrongly replaced it or added to it
    // would show in the list.
    for (ShipController* unit : {&own, &enemy, &oldKind})
        game.selectUnit(*unit);

    EXPECT_THAT(selection(game), ElementsAre(&own));
    EXPECT_EQ(shadowOf(own), mDmk->unitSelected);
    EXPECT_FLOAT_EQ(own.timerResetShadow, 0.0f) << "held until the selection changes";
    EXPECT_EQ(shadowOf(enemy), mDmk->unitShadow);
    EXPECT_TRUE(game.buttonCancel->activeSelf());
}

// Both calls empty the list and hide the cancel button. The shadow is what tells them apart: a
// keeps unitSelected, while b goes back to unitShadow.
TEST_F(SelectionTest, ResettingTheSelectionRestoresShadowsWhilePlainDeselectLeavesThem) {
    GameScript& game = start();
    ShipController& a = addUnit("a", Vector3(0, 0, 20), 1);
    ShipController& b = addUnit("b", Vector3(4, 0, 20), 1);
    startUnits();

    game.selectUnit(a);
    game.deselectAllUnits();
    EXPECT_THAT(selection(game), IsEmpty());
    EXPECT_FALSE(game.buttonCancel->activeSelf());
    EXPECT_EQ(shadowOf(a), mDmk->unitSelected);

    game.selectUnit(b);
    game.deselectAllUnitsResetShadow();
    EXPECT_THAT(selection(game), IsEmpty());
    EXPECT_FALSE(game.buttonCancel->activeSelf());
    EXPECT_EQ(shadowOf(b), mDmk->unitShadow);
}

TEST_F(SelectionTest, AUnitWithoutAShadowIsStillSelectedAndItsTimerLeftAlone) {
    GameScript& game = start();
    ShipController& bare = addUnit("bare", Vector3(0, 0, 20), 1);
    startUnits();
    Destroy(bare.shadow->gameObject());
    runFrames(1);
    // Set after the frame has run, so that frame cannot alter it. Selecting a unit that has a
    // shadow would leave 0 here, so an untouched 0.7 shows that the timer is skipped along with
    // the missing shadow.
    bare.timerResetShadow = 0.7f;

    game.selectUnit(bare);

    EXPECT_THAT(selection(game), ElementsAre(&bare));
    EXPECT_FLOAT_EQ(bare.timerResetShadow, 0.7f);
}

// Taps on units ------------------------------------------------------------------------------

TEST_F(SelectionTest, TappingAnOwnMobileUnitLeavesExactlyThatOneSelected) {
    GameScript& game = start();
    ShipController& a = addUnit("a", Vector3(0, 0, 20), 1);
    ShipController& b = addUnit("b", Vector3(4, 0, 20), 1);
    ShipController& tapped = addUnit("tapped", Vector3(-6, 0, 24), 1);
    startUnits();
    game.selectUnit(a);
    game.selectUnit(b);
    // Choosing a again gives the tap a unit that was selected twice to clear, with another
    // selected in between.
    game.selectUnit(a);

    // Goes in through a screen position, so finding the unit under the finger is tested as well;
    // the enemy taps below call unitTapped directly.
    game.Pressed(screenAt(tapped.transform().position()));

    EXPECT_THAT(selection(game), ElementsAre(&tapped));
    EXPECT_EQ(shadowOf(a), mDmk->unitShadow);
    EXPECT_EQ(shadowOf(b), mDmk->unitShadow);
    EXPECT_EQ(shadowOf(tapped), mDmk->unitSelected);
    // A tap that selects must not also launch a unit at that spot.
    EXPECT_THAT(launchedAt(), IsEmpty());
}

TEST_F(SelectionTest, TappingAnEnemyWithNothingSelectedSendsTheWholeArmyButNotStructures) {
    GameScript& game = start();
    ShipController& a = addUnit("a", Vector3(0, 0, 10), 1);
    ShipController& b = addUnit("b", Vector3(4, 0, 10), 1);
    ShipController& factory = addUnit("factory", Vector3(8, 0, 10), 1, false);
    ShipController& enemy = addUnit("enemy", Vector3(0, 0, 30), 2);
    ShipController& otherEnemy = addUnit("otherEnemy", Vector3(6, 0, 30), 2);
    startUnits();

    // Nothing is selected at this point, so the attack falls to every mobile unit of the player: a
    // and b, but not the factory, although it is on the same team.
    game.unitTapped(enemy);

    for (const ShipController* unit : {&a, &b}) {
        EXPECT_EQ(unit->targetUnit.get(), &enemy) << unit->name();
        EXPECT_EQ(shadowOf(*unit), mDmk->unitArrow) << unit->name();
    }
    EXPECT_EQ(factory.targetUnit, nullptr);
    // The second enemy shows that the order stays within the player's team.
    EXPECT_EQ(otherEnemy.targetUnit, nullptr);
    EXPECT_EQ(shadowOf(enemy), mDmk->unitTarget);
    // An order starts the timer at 2, whereas selecting a unit holds it at 0.
    EXPECT_FLOAT_EQ(enemy.timerResetShadow, 2.0f);
    EXPECT_THAT(selection(game), IsEmpty());
}

TEST_F(SelectionTest, TappingAnEnemySendsOnlyTheSelectionAndClearsItWithItsShadows) {
    GameScript& game = start();
    ShipController& chosen = addUnit("chosen", Vector3(0, 0, 10), 1);
    ShipController& idle = addUnit("idle", Vector3(4, 0, 10), 1);
    ShipController& enemy = addUnit("enemy", Vector3(0, 0, 30), 2);
    startUnits();
    game.selectUnit(chosen);

    game.unitTapped(enemy);

    EXPECT_EQ(chosen.targetUnit.get(), &enemy);
    EXPECT_EQ(idle.targetUnit, nullptr);
    EXPECT_THAT(selection(game), IsEmpty());
    // The chosen unit ends with its plain shadow, not the arrow that units wear after an attack
    // without a selection, because clearing the selection here also resets the shadows.
    EXPECT_EQ(shadowOf(chosen), mDmk->unitShadow);
    EXPECT_FALSE(game.buttonCancel->activeSelf());
}

TEST_F(SelectionTest, AnOwnStructureIsATargetOnlyForASelection) {
    GameScript& game = start();
    ShipController& a = addUnit("a", Vector3(0, 0, 10), 1);
    ShipController& b = addUnit("b", Vector3(4, 0, 10), 1);
    ShipController& factory = addUnit("factory", Vector3(8, 0, 20), 1, false);
    startUnits();

    // With nothing selected, the tap on the player's own structure changes nothing: no unit gets a
    // target, the factory's shadow stays plain and the factory is not selected.
    game.unitTapped(factory);
    EXPECT_EQ(a.targetUnit, nullptr);
    EXPECT_EQ(b.targetUnit, nullptr);
    EXPECT_EQ(shadowOf(factory), mDmk->unitShadow);
    EXPECT_THAT(selection(game), IsEmpty());

    // The same tap now has a selection to act for, so b targets the factory while the unselected a
    // still has no target.
    game.selectUnit(b);
    game.unitTapped(factory);
    EXPECT_EQ(a.targetUnit, nullptr);
    EXPECT_EQ(b.targetUnit.get(), &factory);
    EXPECT_THAT(selection(game), IsEmpty());
}

// The selection box --------------------------------------------------------------------------

TEST_F(SelectionTest, ABoxSelectsThePlayersMobileUnitsStrictlyInsideAndAddsToTheSelection) {
    // The box covers x from -5 to 5 and z from 15 to 25. The unit at x = 5 lies exactly on its
    // edge and is left out, as is the one at x = 10. The enemy at (1, 22) and the factory at (-1,
    // 18) lie well inside, so only their team and kind can exclude them.
    GameScript& game = start();
    ShipController& earlier = addUnit("earlier", Vector3(-15, 0, 20), 1);
    ShipController& inside = addUnit("inside", Vector3(0, 0, 20), 1);
    ShipController& onEdge = addUnit("onEdge", Vector3(5, 0, 20), 1);
    ShipController& outside = addUnit("outside", Vector3(10, 0, 20), 1);
    ShipController& enemy = addUnit("enemy", Vector3(1, 0, 22), 2);
    ShipController& factory = addUnit("factory", Vector3(-1, 0, 18), 1, false);
    startUnits();
    game.selectUnit(earlier);
    // Corners given the wrong way round: the box spans them whichever way they were dragged.
    game.dragStartPos2d = screenAt(Vector3(5, 0, 15));
    game.dragEndPos2d = screenAt(Vector3(-5, 0, 25));
    // Deliberately different from the drag's start, so the check below can see the start move to
    // the end position once the box is done.
    game.dragEndPos = Vector3(3, 1.5f, 7);
    // Shows the line first; otherwise finding it hidden afterwards would prove nothing.
    game.updateSelectLine();

    game.selectUnitsBox();

    // The earlier unit stands outside the box at x = -15 and stays first: a box appends to the
    // selection and does not replace it.
    EXPECT_THAT(selection(game), ElementsAre(&earlier, &inside));
    EXPECT_EQ(game.dragStartPos, Vector3(3, 1.5f, 7));
    EXPECT_FALSE(game.selectLine->visible());
    for (const ShipController* left : {&onEdge, &outside, &enemy, &factory})
        EXPECT_EQ(shadowOf(*left), mDmk->unitShadow) << left->name();
}

TEST_F(SelectionTest, ABoxOfNoSizeDoesNothing) {
    GameScript& game = start();
    addUnit("inside", Vector3(0, 0, 20), 1);
    startUnits();
    // Both corners fall on the unit itself, so only the box's lack of size can keep that unit out.
    game.dragStartPos2d = game.dragEndPos2d = screenAt(Vector3(0, 0, 20));
    game.dragStartPos = Vector3(1, 2, 3);
    game.updateSelectLine();

    game.selectUnitsBox();

    EXPECT_THAT(selection(game), IsEmpty());
    // The start position and the visible line are both left as they were, so an empty box skips
    // the tidying that follows a real one.
    EXPECT_EQ(game.dragStartPos, Vector3(1, 2, 3));
    EXPECT_TRUE(game.selectLine->visible());
}

TEST_F(SelectionTest, AUnitBehindTheCameraIsNotPickedUpByItsMirrorImage) {
    GameScript& game = start();
    // Looking straight down from 40 up, a point 80 up mirrors onto the field's centre.
    ShipController& above = addUnit("above", Vector3(0, 80, 20), 1);
    startUnits();
    // Puts the unit back at its exact height, whatever the frame in startUnits() did to it.
    above.transform().setPosition(Vector3(0, 80, 20));
    // The box surrounds the point where the mirror image falls. The unit is 40 above the camera
    // and the ground 40 below it, so a projection without a depth check would place the unit
    // inside.
    game.dragStartPos2d = screenAt(Vector3(-5, 0, 15));
    game.dragEndPos2d = screenAt(Vector3(5, 0, 25));

    game.selectUnitsBox();

    EXPECT_THAT(selection(game), IsEmpty());
}

TEST_F(SelectionTest, BoxingTheSameUnitsTwiceListsThemTwiceAndAnOrderReachesEach) {
    GameScript& game = start();
    ShipController& a = addUnit("a", Vector3(-2, 0, 20), 1);
    ShipController& b = addUnit("b", Vector3(2, 0, 20), 1);
    ShipController& apart = addUnit("apart", Vector3(15, 0, 20), 1);
    startUnits();
    // The corners are set again for each pass, so the second box does not rely on what the first
    // left in them.
    for (int box = 0; box < 2; ++box) {
        game.dragStartPos2d = screenAt(Vector3(-5, 0, 15));
        game.dragEndPos2d = screenAt(Vector3(5, 0, 25));
        game.selectUnitsBox();
    }
    // Repeats are allowed in the list, so code that walks the selection must cope with meeting the
    // same unit more than once.
    EXPECT_THAT(selection(game), ElementsAre(&a, &b, &a, &b));

    game.sendOrder(Order::retreat);

    EXPECT_EQ(a.order, Order::retreat);
    EXPECT_EQ(b.order, Order::retreat);
    // The third unit stands outside the box at x = 15. It gets no order because a selection
    // exists, which keeps the order from going to the whole army.
    EXPECT_EQ(apart.order, Order::none);
    EXPECT_THAT(selection(game), IsEmpty());
    EXPECT_FALSE(game.buttonCancel->activeSelf());
}

// Orders ---------------------------------------------------------------------------------------

struct OrderCase {
    const char* name;
    Order order;
    // A pointer to the member rather than a material, because the materials do not exist until
    // start() makes them. The test resolves it through mDmk.
    MaterialPtr GameScriptDmk::*shadow;
};

// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const OrderCase& c, std::ostream* out) {
    *out << c.name;
}

// The parameter comes in through WithParamInterface because SelectionTest already brings in the
// test base class.
class OrderWithoutSelection : public SelectionTest,
                              public ::testing::WithParamInterface<OrderCase> {};

TEST_P(OrderWithoutSelection, ReachesEveryPlayerMobileUnitAndNeverStructuresOrEnemies) {
    const OrderCase& c = GetParam();
    GameScript& game = start();
    ShipController& a = addUnit("a", Vector3(0, 0, 10), 1);
    ShipController& b = addUnit("b", Vector3(4, 0, 10), 1);
    ShipController& factory = addUnit("factory", Vector3(8, 0, 10), 1, false);
    ShipController& enemy = addUnit("enemy", Vector3(0, 0, 30), 2);
    startUnits();
    enemy.targetPos = Vector3(0, 0, 5);  // an order would clear it

    game.sendOrder(c.order);

    for (const ShipController* unit : {&a, &b}) {
        EXPECT_EQ(unit->order, c.order) << unit->name();
        EXPECT_EQ(shadowOf(*unit), mDmk->*c.shadow) << unit->name();
    }
    // The two are checked differently: the factory by its order, the enemy by a target position
    // that has to survive.
    EXPECT_EQ(factory.order, Order::none);
    EXPECT_EQ(enemy.targetPos, Vector3(0, 0, 5));
}

// Stopping has a marker of its own, while retreat and advance share the arrow.
INSTANTIATE_TEST_SUITE_P(
    Orders, OrderWithoutSelection,
    ::testing::Values(OrderCase{"Retreat", Order::retreat, &GameScriptDmk::unitArrow},
                      OrderCase{"Hold", Order::stop, &GameScriptDmk::unitStop},
                      OrderCase{"Advance", Order::advance, &GameScriptDmk::unitArrow}));

// Unlike an attack on a tapped enemy, an order empties the selection without resetting its
// shadows. The chosen unit keeps the stop marker, with its timer at 2.
TEST_F(SelectionTest, AnOrderedSelectionKeepsTheOrdersShadowsAndIsEmptied) {
    GameScript& game = start();
    ShipController& chosen = addUnit("chosen", Vector3(0, 0, 10), 1);
    ShipController& idle = addUnit("idle", Vector3(4, 0, 10), 1);
    startUnits();
    game.selectUnit(chosen);

    game.sendOrder(Order::stop);

    EXPECT_EQ(chosen.order, Order::stop);
    EXPECT_EQ(idle.order, Order::none);
    EXPECT_EQ(shadowOf(chosen), mDmk->unitStop);
    EXPECT_FLOAT_EQ(chosen.timerResetShadow, 2.0f);
    EXPECT_THAT(selection(game), IsEmpty());
}

TEST_F(SelectionTest, FallenUnitsAreDroppedAndASelectionOfOnlyFallenOnesMeansTheWholeArmy) {
    GameScript& game = start();
    ShipController& survivor = addUnit("survivor", Vector3(0, 0, 10), 1);
    ShipController& fallen = addUnit("fallen", Vector3(4, 0, 10), 1);
    ShipController& other = addUnit("other", Vector3(8, 0, 10), 1);
    startUnits();
    // The unit that will fall is selected both before and after the survivor, so clearing out has
    // to remove dead entries at either end of the list.
    game.selectUnit(fallen);
    game.selectUnit(survivor);
    game.selectUnit(fallen);
    Destroy(fallen.gameObject());
    runFrames(1);

    game.validateSelectedUnits();
    EXPECT_THAT(selection(game), ElementsAre(&survivor));

    // The selection now holds the survivor and this unit, and both are destroyed next, leaving a
    // list that is not empty but has nobody alive in it.
    game.selectUnit(other);
    Destroy(other.gameObject());
    Destroy(survivor.gameObject());
    ShipController& reserve = addUnit("reserve", Vector3(0, 0, 5), 1);
    // This one frame follows the destroys and also starts the reserve, which was added after the
    // other units.
    runFrames(1);
    game.sendOrder(Order::advance);
    // The reserve was never selected. It can only have got the order because a list of fallen
    // units counts as no selection.
    EXPECT_EQ(reserve.order, Order::advance);
}

// Sending the selection to a point -----------------------------------------------------------

TEST_F(SelectionTest, TappingTheGroundSendsTheSelectionThereAndMarksThePoint) {
    GameScript& game = start();
    GameObject& marker = GameObject::Create("groundIndicator");
    marker.AddComponent<MeshRenderer>();
    // Hidden at first and given no material, so both its appearance and its unitTarget material
    // must come from the send.
    marker.SetActive(false);
    game.groundIndicator = Ref<GameObject>(marker);
    ShipController& chosen = addUnit("chosen", Vector3(0, 0, 10), 1);
    ShipController& idle = addUnit("idle", Vector3(4, 0, 10), 1);
    startUnits();
    const Vector3 point(6.0f, 0.0f, 28.0f);
    // The selection and the send both go through Pressed, which has to tell a tap on a unit from
    // one on open ground.
    game.Pressed(screenAt(chosen.transform().position()));
    settle(game);

    game.Pressed(screenAt(point));

    // Compared with a tolerance because the point is turned into a screen position and back into a
    // world position on the way.
    EXPECT_TRUE(nearVector(chosen.targetPos, point, 1e-3f));
    EXPECT_TRUE(isZero(idle.targetPos));
    EXPECT_EQ(shadowOf(chosen), mDmk->unitArrow) << "the order's own marker stays";
    EXPECT_THAT(selection(game), IsEmpty());
    // With a selection, a tap on the ground means go there, so no unit may be launched.
    EXPECT_THAT(launchedAt(), IsEmpty());
    EXPECT_TRUE(marker.activeSelf());
    // The marker floats 0.2 above the tapped point, here at (6, 0.2, 28).
    EXPECT_TRUE(nearVector(marker.transform().position(), point + Vector3(0, 0.2f, 0), 1e-3f));
    EXPECT_EQ(marker.GetComponent<MeshRenderer>()->sharedMaterials().at(0), mDmk->unitTarget);
    EXPECT_FLOAT_EQ(game.groundIndicatorTimeout, 2.0f);

    // The timeout of 2 must outlast 110 frames and be over by 125. At 60 frames a second those are
    // about 1.83 and 2.08 seconds, just either side of it.
    runFrames(110);
    EXPECT_TRUE(marker.activeSelf());
    runFrames(15);
    EXPECT_FALSE(marker.activeSelf());
}

TEST_F(SelectionTest, SendingNothingShowsNoMarker) {
    GameScript& game = start();
    GameObject& marker = GameObject::Create("groundIndicator");
    marker.SetActive(false);
    game.groundIndicator = Ref<GameObject>(marker);

    game.sendSelectedUnitsTo(Vector3(1, 0, 20));

    EXPECT_FALSE(marker.activeSelf());
    // The timeout only has to be not running, so zero and anything below it will do.
    EXPECT_LE(game.groundIndicatorTimeout, 0.0f);
}

TEST_F(SelectionTest, ASceneWithoutAMarkerStillSends) {
    GameScript& game = start();
    ShipController& chosen = addUnit("chosen", Vector3(0, 0, 10), 1);
    startUnits();
    game.selectUnit(chosen);

    // The marker is optional: the units must be sent whether or not there is one to show.
    game.sendSelectedUnitsTo(Vector3(1, 0, 20));

    EXPECT_TRUE(nearVector(chosen.targetPos, Vector3(1, 0, 20), 1e-3f));
}

// Unit buttons -------------------------------------------------------------------------------

class UnitButtonTest : public SelectionTest {
  protected:
    // Unit button `id` of the test level with the widgets the content gives it.
    ButtonSelectUnit& button(GameScript& game, int id) {
        // Call this once per button, since each call creates a fresh set of widgets and points the
        // button at them. An id outside the level's buttons throws from at().
        ButtonSelectUnit& select = *game.unitButtons.at(static_cast<std::size_t>(id));
        // Ids 3 and 9 become choppers, since both leave 3 when divided by 6; the other ids used in
        // these tests become infantry.
        select.unitType = id % 6 == 3 ? "chopper" : "infantry";
        Transform& at = select.transform();
        auto widget = [&at](const char* name) {
            return Ref<UISprite>(GameObject::Create(name, &at).AddComponent<UISprite>());
        };
        GameObject& glow = GameObject::Create("glow", &at);
        // Only button 0 starts lit, so a click on another button has a glow to put out.
        glow.SetActive(id == 0);
        select.glow = Ref<GameObject>(glow);
        select.heroIcon = widget("heroIcon");
        select.lockedIcon = widget("lockedIcon");
        select.costLabel =
            Ref<UILabel>(GameObject::Create("costLabel", &at).AddComponent<UILabel>());
        return select;
    }
};

TEST_F(UnitButtonTest, AClickChoosesTheKindLightsOnlyThisButtonAndDropsTheSelection) {
    GameScript& game = start();
    ShipController& chosen = addUnit("chosen", Vector3(0, 0, 10), 1);
    startUnits();
    ButtonSelectUnit& infantry = button(game, 0);
    ButtonSelectUnit& chopperHero = button(game, 9);
    game.selectUnit(chosen);

    // Sent by name to the button's object, so the click handler is reached through its message
    // table.
    chopperHero.gameObject().SendMessage("OnClick");

    EXPECT_EQ(game.activeUnitType, "chopper");
    EXPECT_EQ(game.activeUnitLevel, 2);
    EXPECT_FLOAT_EQ(game.timeSinceTap, 0.0f) << "the pressing tap must not launch";
    EXPECT_TRUE(chopperHero.glow->activeSelf());
    EXPECT_FALSE(infantry.glow->activeSelf());
    EXPECT_THAT(selection(game), IsEmpty());
    // The click drops the selection in the way that restores shadows, not by the plain deselect.
    EXPECT_EQ(shadowOf(chosen), mDmk->unitShadow);
}

TEST_F(UnitButtonTest, ALockedButtonAsksToUnlockAndChoosesNothing) {
    GameScript& game = start();
    // The spy sits on the manager's object because that is where the button sends its unlock
    // request.
    UnlockSpy& spy = game.gameObject().AddComponent<UnlockSpy>();
    ButtonSelectUnit& sniper = button(game, 1);
    sniper.unlocked = false;
    // A known kind is set beforehand, so a locked button that changed it would be noticed.
    game.activeUnitType = "infantry";

    sniper.gameObject().SendMessage("OnClick");

    EXPECT_THAT(spy.requested, ElementsAre(1));
    EXPECT_EQ(game.activeUnitType, "infantry");
    EXPECT_FALSE(sniper.glow->activeSelf());
}

struct InitCase {
    const char* name;
    float cost;
    bool hero;
    bool unlocked;
    int unlockCost;
    // The text expected on the label: the price when the button is open, the unlock cost when it
    // is locked.
    std::string label;
    Color color;
};

void PrintTo(const InitCase& c, std::ostream* out) {
    *out << c.name;
}

class UnitButtonInit : public UnitButtonTest, public ::testing::WithParamInterface<InitCase> {};

TEST_P(UnitButtonInit, ShowsThePriceOrTheUnlockCostTheLockAndTheHeroStar) {
    const InitCase& c = GetParam();
    GameScript& game = start();
    ButtonSelectUnit& select = button(game, 4);

    // Button 4 is given the id 7, so the check can tell a stored id from the one it already had.
    select.init(c.cost, c.hero, c.unlocked, 7, c.unlockCost);

    EXPECT_EQ(select.unitId, 7);
    EXPECT_EQ(select.unlocked, c.unlocked);
    EXPECT_EQ(select.costLabel->text, c.label);
    EXPECT_EQ(select.costLabel->color, c.color);
    EXPECT_EQ(select.lockedIcon->gameObject().activeSelf(), !c.unlocked);
    // The star follows the hero flag alone, so a locked hero shows both the star and the lock.
    EXPECT_EQ(select.heroIcon->gameObject().activeSelf(), c.hero);
}

// The label colour of a locked button; an open one is white.
const Color kYellow(1.0f, 0.92156863f, 0.015686275f, 1.0f);

// The price 562.5 must read 563. Rounding halves to the nearest even number would give 562, so
// this case pins the direction.
INSTANTIATE_TEST_SUITE_P(
    Buttons, UnitButtonInit,
    ::testing::Values(InitCase{"Open", 400.0f, false, true, 3, "400", Color::white()},
                      InitCase{"OpenHeroRoundsHalfUp", 562.5f, true, true, 3, "563",
                               Color::white()},
                      InitCase{"Locked", 400.0f, false, false, 3, "3", kYellow},
                      InitCase{"LockedHero", 1600.0f, true, false, 6, "6", kYellow}));

TEST_F(UnitButtonTest, InitLeavesAButtonWithoutALockAloneAndSurvivesAMissingLabel) {
    GameScript& game = start();
    ButtonSelectUnit& noLock = button(game, 2);
    noLock.lockedIcon = nullptr;
    noLock.costLabel->text = "160";
    // Every argument differs from what the button holds, yet its id stays 2, it stays unlocked and
    // the label still reads 160. Without a lock icon, init changes none of them.
    noLock.init(999.0f, true, false, 5, 9);
    EXPECT_EQ(noLock.unitId, 2);
    EXPECT_TRUE(noLock.unlocked);
    EXPECT_EQ(noLock.costLabel->text, "160");

    ButtonSelectUnit& noLabel = button(game, 8);
    // Only the label goes; the lock icon and the star remain, and init must still set both.
    Destroy(noLabel.costLabel->gameObject());
    runFrames(1);
    noLabel.init(640.0f, true, false, 8, 5);
    EXPECT_FALSE(noLabel.unlocked);
    EXPECT_TRUE(noLabel.lockedIcon->gameObject().activeSelf());
    EXPECT_TRUE(noLabel.heroIcon->gameObject().activeSelf()) << "the star comes after the label";
}

TEST_F(UnitButtonTest, InZephraEveryButtonIsOpenAndTheFirstKind) {
    GameScript& game = start();
    ButtonSelectUnit& select = button(game, 5);
    // Switched only after the level and its button are built, because start() always builds a
    // Dunmarch level.
    GameScript::whichGame = WhichGame::Zephra;

    select.init(600.0f, false, false, 5, 4);

    EXPECT_TRUE(select.unlocked);
    EXPECT_EQ(select.unitId, 0);
    // Init was told this is no hero, which would hide the star in Dunmarch. It stays visible
    // because init stops after the lock state and id.
    EXPECT_TRUE(select.heroIcon->gameObject().activeSelf()) << "nothing more is set up there";

    GameObject& created = GameObject::Create("created");
    // Kept inactive while the fields are given wrong values, so that activating the object is what
    // corrects them.
    created.SetActive(false);
    auto& fresh = created.AddComponent<ButtonSelectUnit>();
    fresh.unlocked = false;
    fresh.unitId = 3;
    created.SetActive(true);
    EXPECT_TRUE(fresh.unlocked);
    EXPECT_EQ(fresh.unitId, 0);
}

// Order buttons ------------------------------------------------------------------------------

TEST_F(SelectionTest, AnOrderButtonConsumesItsTouchAndOrdersTheSelection) {
    GameScript& game = start();
    ShipController& chosen = addUnit("chosen", Vector3(0, 0, 10), 1);
    ShipController& idle = addUnit("idle", Vector3(4, 0, 10), 1);
    startUnits();
    GameObject& object = GameObject::Create("buttonRetreat");
    object.AddComponent<ButtonOrder>().order = Order::retreat;
    game.selectUnit(chosen);

    object.SendMessage("OnClick");

    // The touch is marked as used, so the press on the button does not also count as a tap on the
    // field behind it.
    EXPECT_TRUE(game.cancelTap);
    EXPECT_EQ(chosen.order, Order::retreat);
    EXPECT_EQ(idle.order, Order::none);
}

TEST_F(SelectionTest, ButtonsWithoutAManagerOnlyWarn) {
    start();
    // Cleared after the level is built, which leaves the buttons with no manager to call.
    GameScript::s_Game = nullptr;
    GameObject& object = GameObject::Create("buttons");
    object.AddComponent<ButtonOrder>().order = Order::stop;
    object.AddComponent<ButtonSelectUnit>();
    // Taken after the setup, so only warnings caused by the click are counted.
    const std::uint64_t mark = Debug::lastSequence();

    object.SendMessage("OnClick");

    int warnings = 0;
    for (const LogEntry& entry : Debug::entriesSince(mark))
        warnings += entry.level == LogLevel::warning ? 1 : 0;
    // Both components sit on one object, so a single message reaches them both and each has to
    // give its own warning.
    EXPECT_EQ(warnings, 2);
}

}  // namespace
