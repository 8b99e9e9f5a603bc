/*
 * Turns the winner of each match into the next step of a run by counting wins and tries; once all
 * levels are won, further calls change nothing.
 */
#include "app/CampaignPlan.h"

#include <stdexcept>
#include <string>

CampaignPlan::CampaignPlan(int levels, int attemptsPerLevel)
    : mLevels(levels), mAttempts(attemptsPerLevel) {
    if (levels < 1 || attemptsPerLevel < 1) {
        throw std::invalid_argument("CampaignPlan: " + std::to_string(levels) + " levels and " +
                                    std::to_string(attemptsPerLevel) +
                                    " tries a level; both must be at least 1");
    }
}

AfterMatch CampaignPlan::afterMatch(int winner) {
    if (allWon()) return AfterMatch::stop;
    if (winner == 1) {
        ++mWon;
        mAttempt = 1;
        return allWon() ? AfterMatch::stop : AfterMatch::nextLevel;
    }
    // With three tries the first two losses restart the level and the third stops the run.
    if (winner != 2 || mAttempt >= mAttempts) return AfterMatch::stop;
    ++mAttempt;
    return AfterMatch::restart;
}
