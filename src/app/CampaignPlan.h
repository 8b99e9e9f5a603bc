// The rules of a headless run through a world's levels: how many levels it must win and how often
// it plays a lost level again before it gives up.
#pragma once

enum class AfterMatch { nextLevel, restart, stop };

class CampaignPlan {
  public:
    static constexpr int kDefaultAttempts = 3;

    // Throws std::invalid_argument unless both are at least 1.
    explicit CampaignPlan(int levels, int attemptsPerLevel = kDefaultAttempts);

    // Takes the winner of the match just played (1 the player, 2 the computer, 0 undecided) and
    // says how the player goes on: a win leads to the next level until the last one, a loss is
    // played again while tries are left, and an undecided match ends the run.
    AfterMatch afterMatch(int winner);

    int attempt() const { return mAttempt; }  // of the level in play, from 1
    int levelsWon() const { return mWon; }
    bool allWon() const { return mWon == mLevels; }

  private:
    int mLevels;
    int mAttempts;
    int mWon = 0;
    int mAttempt = 1;
};
