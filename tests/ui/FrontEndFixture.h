// Ground for the front end's buttons: a manager's scene, a stand-in for the loading scene that
// only marks that it came, and buttons made ready past their debounce.
#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "support/GameFixture.h"

inline constexpr int kPastMenuDebounce = 31;  // frames: more than 0.5 s of real time
inline constexpr int kPastEndDebounce = 7;    // more than 0.1 s

class FrontEndTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // The real loading scene would go on to the level; this one stays, as the real one does
        // until the frame after it came.
        SceneManager::registerScene("SceneLoader", [] { GameObject::Create("SceneLoader"); });
    }

    static bool loaderLoaded() { return GameObject::Find("SceneLoader") != nullptr; }

    // `T` on a new object named `name`, ready for its first accepted tap after `frames` frames.
    template <class T>
    static T& ready(const std::string& name, int frames) {
        T& button = GameObject::Create(name).AddComponent<T>();
        runFrames(frames);
        return button;
    }
};
