// The menu camera's glide between its places and the panels it shows on the way.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "input/CamLerp.h"
#include "input/NodeData.h"
#include "support/EngineFixture.h"
#include "support/VectorAssertions.h"

namespace {

class CamLerpTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject& camera = GameObject::Create("Main Camera");
        camera.transform().setPosition(Vector3(0.0f, 10.0f, 0.0f));
        cam = &camera.AddComponent<CamLerp>();
        // Gives the new component one frame before a test flies it.
        runFrames(1);
    }

    // A place with its own panel, hidden until the camera comes; the panel's lock is hidden on
    // its own, as the menu hides the lock of a world already open.
    Transform& place(const char* name, Vector3 at, float yawDegrees) {
        // Each place is a node whose NodeData points to a separate panel. The panel isn't a child
        // of the node, so showing or hiding it leaves the node itself active.
        GameObject& node = GameObject::Create(name);
        node.transform().setPositionAndRotation(at, yaw(yawDegrees));
        GameObject& panel = GameObject::Create(std::string(name) + "Panel");
        GameObject::Create("button", &panel.transform());
        GameObject::Create("lock", &panel.transform()).SetActive(false);
        panel.SetActive(false);
        node.AddComponent<NodeData>().show = Ref<Transform>(panel.transform());
        return node.transform();
    }

    // Checks the button through the hierarchy too, so a panel that is on but whose content stays
    // hidden doesn't count as shown.
    static bool shown(const Transform& node) {
        const Transform& panel = *node.GetComponent<NodeData>()->show;
        return panel.gameObject().activeSelf() &&
               panel.find("button")->gameObject().activeInHierarchy();
    }

    static bool lockShown(const Transform& node) {
        return node.GetComponent<NodeData>()->show->find("lock")->gameObject().activeInHierarchy();
    }

    Vector3 cameraAt() const { return cam->transform().position(); }

    CamLerp* cam = nullptr;
};

TEST_F(CamLerpTest, TheFirstGlideLeavesFromTheCameraInAStraightLineForOneSecondOfRealTime) {
    Transform& settings = place("settings", Vector3(20.0f, 10.0f, 40.0f), 90.0f);
    Time::setTimeScale(0.0f);  // a menu left frozen by the battle before it still glides

    cam->setNewNode(&settings);
    // Thirty frames are half a second even with the time scale at 0, so the camera should be half
    // way: from (0, 10, 0) towards (20, 10, 40) that is (10, 10, 20), with 45 of the 90 degrees
    // turned.
    runFrames(30);
    EXPECT_TRUE(nearVector(cameraAt(), Vector3(10.0f, 10.0f, 20.0f), 1e-3f))
        << "half way along the straight line, not swung about the origin";
    EXPECT_TRUE(sameRotation(cam->transform().rotation(), yaw(45.0f), 1e-3f));
    EXPECT_TRUE(shown(settings));
    EXPECT_FALSE(lockShown(settings)) << "what the panel hides on purpose stays hidden";

    // Frame 59 falls just short of one second and frame 61 just past it. The last checks compare
    // exactly, without a tolerance, because the glide must end on the place itself.
    runFrames(29);
    EXPECT_LT(cam->timeSinceChangeNode, 1.0f);
    EXPECT_FALSE(nearVector(cameraAt(), settings.position(), 1e-3f)) << "not there before 1 s";
    runFrames(2);
    EXPECT_EQ(cameraAt(), settings.position()) << "exactly there from 1 s on";
    EXPECT_EQ(cam->transform().rotation(), settings.rotation());
}

TEST_F(CamLerpTest, AGlideStartedMidGlideLeavesFromThePlaceTheRunningOneWasHeadingTo) {
    Transform& worlds = place("worlds", Vector3(0.0f, 10.0f, 40.0f), 0.0f);
    Transform& sea = place("sea", Vector3(40.0f, 10.0f, 40.0f), 0.0f);
    cam->setNewNode(&worlds);
    // A third of a second, so the camera is still on its way when the next glide starts.
    runFrames(20);

    cam->setNewNode(&sea);
    EXPECT_EQ(cam->oldNode.get(), &worlds);
    EXPECT_FALSE(shown(worlds)) << "the place left behind hides its panel";
    EXPECT_TRUE(shown(sea));
    // Half way from worlds to sea is (20, 10, 40). A glide that left from the camera's own
    // position would still have a z below 40 here.
    runFrames(30);
    EXPECT_TRUE(nearVector(cameraAt(), Vector3(20.0f, 10.0f, 40.0f), 1e-3f));
}

TEST_F(CamLerpTest, TheMessageFliesTheCameraAndANodeThatIsNoPlaceIsRefused) {
    Transform& worlds = place("worlds", Vector3(0.0f, 10.0f, 40.0f), 0.0f);
    EXPECT_TRUE(GameObject::Find("Main Camera")->SendMessage("setNewNode", &worlds));
    EXPECT_EQ(cam->newNode.get(), &worlds);

    // Taken just before the bad message, so only warnings logged after this point are counted.
    const auto mark = Debug::lastSequence();
    // The message still reports that it was received; the refusal shows in the unchanged node and
    // the single warning.
    EXPECT_TRUE(GameObject::Find("Main Camera")->SendMessage("setNewNode", &worlds.gameObject()));
    EXPECT_EQ(cam->newNode.get(), &worlds) << "an object that is no transform changes nothing";
    EXPECT_EQ(loggedSince(mark, LogLevel::warning).size(), 1u);

    // Here the place left and the place reached are the same. Hiding the old panel after showing
    // the new one would leave it hidden.
    cam->setNewNode(&worlds);
    EXPECT_TRUE(shown(worlds)) << "flying again to where it is keeps the panel up";
}

}  // namespace
