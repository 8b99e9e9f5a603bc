/*
 * Compares real time with the moment of Start on each frame and loads the menu after 2.5 s;
 * mLoaded then makes later frames return early.
 */
#include "ui/SplashScreen.h"

#include "engine/FieldVisitor.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

void SplashScreen::Start() {
    mStartedAt = Time::realtimeSinceStartup();
}

void SplashScreen::Update() {
    if (mLoaded || Time::realtimeSinceStartup() - mStartedAt < kShowSeconds) return;
    mLoaded = true;
    SceneManager::LoadScene("MainMenu");
}

void SplashScreen::describe(FieldVisitor& fields) const {
    fields.field("shownFor", Time::realtimeSinceStartup() - mStartedAt);
    fields.field("loaded", mLoaded);
}
