// A Dunmarch campaign level loaded as a player arrives there, for the player bot to play: the
// one-time start hints already seen, `unlockPoints` in hand.
#pragma once

#include "content/Content.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "support/GameFixture.h"

inline void loadDunmarchLevel(int levelNum, int unlockPoints) {
    Screen::setSize(1280, 720);
    resetGameStatics(WhichGame::Dunmarch);
    registerContent(WhichGame::Dunmarch);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("200Hint", 1);
    PlayerPrefs::SetInt("500Hint", 1);
    PlayerPrefs::SetString("levelPrefix", "dmkA");
    PlayerPrefs::SetInt("levelNum", levelNum);
    PlayerPrefs::SetInt("unlockPoints", unlockPoints);
    SceneManager::loadSceneNow("dunmarch");
}
