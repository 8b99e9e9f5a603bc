// The Zephra strike: a tap on an enemy hurls the big ball at where the enemy was, and the hit
// lands on the enemy wherever it has gone.
#include <string>
#include <vector>

#include "engine/Transform.h"
#include "engine/Tween.h"
#include "support/StartedUnits.h"
#include "waves/GameZephra.h"
#include "weapons/CannonBallSpecial.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Lies 1.6 behind z = 0, so an enemy straight ahead at z = 22.4 is 24 units away.
constexpr Vector3 kLaunchPoint{0.0f, 0.0f, -1.6f};

class GodShotTest : public StartedUnitsTest {
  protected:
    void SetUp() override {
        StartedUnitsTest::SetUp();
        game = &makeManager(WhichGame::Zephra);
        zephra = &GameObject::Create("_Zephra").AddComponent<GameZephra>();
        // Each template is registered under a name that balls() and splashes() look up with
        // "(Clone)" added, so the names must change together. Tests set these pointers to null to
        // take a template away.
        zephra->cannonBallBig = &PrefabLibrary::add(
            "cannonBallBig", [](GameObject& root) { root.AddComponent<CannonBallSpecial>(); });
        zephra->gooSplashSmall = &PrefabLibrary::add("gooSplashSmall", [](GameObject&) {});
        // Taken last, so warnings logged during set-up are not counted against a test.
        mWarningMark = Debug::lastSequence();
    }

    // An enemy that stays where the test puts it, old enough to take damage.
    TestUnit enemyAt(Vector3 at) {
        TestUnit unit = add("enemy", at, 2, [](GameObject&, GameShip&, ShipController& ctrl) {
            // With its own movement off, the enemy's position changes only when a test translates
            // it.
            ctrl.canMove = false;
        });
        startUnits();
        return unit;
    }

    // Looks at root objects only, and skips those already asked to be destroyed, which may still
    // be listed until the destruction is carried out.
    static std::vector<GameObject*> rootsNamed(const std::string& name) {
        std::vector<GameObject*> found;
        for (GameObject* root : World::roots())
            if (root->name() == name && !root->destroyRequested()) found.push_back(root);
        return found;
    }
    static std::vector<GameObject*> balls() { return rootsNamed("cannonBallBig(Clone)"); }
    static std::vector<GameObject*> splashes() { return rootsNamed("gooSplashSmall(Clone)"); }

    // Returns the warnings since the mark, then moves the mark, so each one is reported once.
    // Calling it and dropping the result clears the slate before the step under test.
    std::vector<std::string> takeWarnings() {
        std::vector<std::string> warnings = loggedSince(mWarningMark, LogLevel::warning);
        mWarningMark = Debug::lastSequence();
        return warnings;
    }

    GameScript* game = nullptr;
    GameZephra* zephra = nullptr;

  private:
    std::uint64_t mWarningMark = 0;
};

TEST_F(GodShotTest, ATapOnAnEnemySpendsAChargeAndHurlsTheBallFromBehindTheLine) {
    const TestUnit enemy = enemyAt(Vector3(3.0f, 0.0f, 30.0f));
    // The fraction shows that exactly one charge is taken and the rest kept: 2.5 becomes 1.5.
    game->godShots = 2.5f;
    enemy.object->SendMessage("tapped");

    EXPECT_FLOAT_EQ(game->godShots, 1.5f);
    const std::vector<GameObject*> launched = balls();
    // Must be an ASSERT, as the lines below index the first element.
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_TRUE(nearVector(launched[0]->transform().position(), kLaunchPoint));
    EXPECT_EQ(launched[0]->GetComponent<CannonBallSpecial>()->target.get(),
              &enemy.object->transform());
    EXPECT_TRUE(Tween::isTweening(*launched[0]));
}

TEST_F(GodShotTest, TheBallFliesToTheTappedPointAndStillHitsTheEnemyThatMoved) {
    // 24 units from the launch point: 0.3 s at 80 units a second.
    const Vector3 tapped(0.0f, 0.0f, 22.4f);
    const TestUnit enemy = enemyAt(tapped);
    game->fireGodShot(*enemy.ctrl);

    // Fifteen frames of 1/60 s make 0.25 s, and 15 steps of 0.3 carry the enemy 4.5 units
    // sideways, hence the check for x above 4 at the end.
    for (int frame = 0; frame < 15; ++frame) {
        enemy.object->transform().Translate(Vector3(0.3f, 0.0f, 0.0f), Space::World);
        runFrames(1);
    }
    ASSERT_EQ(balls().size(), 1u) << "0.25 s into a 0.3 s flight";
    EXPECT_EQ(enemy.body->health.x, 100.0f);
    // Brings the total to 21 frames, 0.35 s, just past the landing at 0.3 s.
    runFrames(6);

    EXPECT_TRUE(balls().empty());
    EXPECT_FLOAT_EQ(enemy.body->health.x, 93.0f);
    const std::vector<GameObject*> impact = splashes();
    ASSERT_EQ(impact.size(), 1u);
    EXPECT_TRUE(nearVector(impact[0]->transform().position(), tapped))
        << "the impact is where the ball came down, not where the enemy went";
    EXPECT_GT(enemy.object->transform().position().x, 4.0f);
}

TEST_F(GodShotTest, TheDamageIsSevenTimesTheWaveFactorAndSparesTheNewlyLaunched) {
    struct Case {
        float factor;
        float age;
        float health;
    };
    // Health starts at 100 and loses 7 times the factor: 0.75 costs 5.25 and leaves 94.75, 2 costs
    // 14 and leaves 86. The last case has an age of only 0.5 and must lose nothing.
    const std::vector<Case> cases = {
        {1.0f, 10.0f, 93.0f}, {0.75f, 10.0f, 94.75f}, {2.0f, 10.0f, 86.0f}, {1.0f, 0.5f, 100.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "factor " << c.factor << ", age " << c.age);
        const TestUnit enemy = enemyAt(Vector3(0.0f, 0.0f, 10.0f));
        enemy.body->timeSinceSpawn = c.age;
        zephra->bigCannonDamageFactor = c.factor;
        game->fireGodShot(*enemy.ctrl);
        runFrames(20);
        EXPECT_TRUE(balls().empty());
        EXPECT_FLOAT_EQ(enemy.body->health.x, c.health);
        // The cases share one world and one spot, so the enemy and its splash go before the next
        // case, and the extra frame lets the destruction take effect.
        Destroy(*enemy.object);
        for (GameObject* splash : splashes())
            Destroy(*splash);
        runFrames(1);
    }
}

TEST_F(GodShotTest, ATargetDestroyedInFlightTakesNothingAndTheBallVanishes) {
    const TestUnit enemy = enemyAt(Vector3(0.0f, 0.0f, 20.0f));
    takeWarnings();
    game->fireGodShot(*enemy.ctrl);
    // About 0.08 s into a flight of 21.6 units, which takes 0.27 s, so the ball is still in the
    // air when its target goes.
    runFrames(5);
    Destroy(*enemy.object);
    runFrames(20);

    EXPECT_TRUE(balls().empty());
    EXPECT_TRUE(splashes().empty());
    EXPECT_THAT(takeWarnings(), IsEmpty());
}

TEST_F(GodShotTest, WithoutTheWaveStateOrItsTemplatesTheStrikeIsSkippedWithAWarning) {
    const TestUnit enemy = enemyAt(Vector3(0.0f, 0.0f, 20.0f));
    takeWarnings();
    zephra->cannonBallBig = nullptr;
    game->fireGodShot(*enemy.ctrl);
    EXPECT_TRUE(balls().empty());
    EXPECT_THAT(takeWarnings(), ElementsAre(HasSubstr("cannonBallBig")));

    // The ball template is still null here, yet the single warning must name GameZephra, so the
    // wave state has to be checked before its templates.
    GameZephra::s_GameZephra = nullptr;
    game->fireGodShot(*enemy.ctrl);
    EXPECT_TRUE(balls().empty());
    EXPECT_THAT(takeWarnings(), ElementsAre(HasSubstr("GameZephra")));
}

TEST_F(GodShotTest, AMissingImpactTemplateStillLetsTheStrikeHurt) {
    const TestUnit enemy = enemyAt(Vector3(0.0f, 0.0f, 10.0f));
    takeWarnings();
    zephra->gooSplashSmall = nullptr;
    game->fireGodShot(*enemy.ctrl);
    runFrames(20);
    EXPECT_FLOAT_EQ(enemy.body->health.x, 93.0f);
    EXPECT_TRUE(balls().empty());
    // Exactly one warning is allowed, and the full 7 points of damage must land without the
    // splash.
    EXPECT_THAT(takeWarnings(), ElementsAre(HasSubstr("gooSplashSmall")));
}

TEST_F(GodShotTest, AHitMessageWithoutABallIsRefusedWithAWarning) {
    takeWarnings();
    // The message goes straight to the manager's object, with no shot fired; the cast gives the
    // null the type Object*.
    game->gameObject().SendMessage("godShotHit", Value(static_cast<Object*>(nullptr)));
    EXPECT_THAT(takeWarnings(), ElementsAre(HasSubstr("godShotHit")));
}

}  // namespace
