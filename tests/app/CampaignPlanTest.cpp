// The rules of a run through a world's levels: a win goes on until the last level, a loss is
// played again while tries are left, and an undecided match ends the run.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "app/CampaignPlan.h"

namespace {

using enum AfterMatch;

struct Case {
    const char* name;
    int levels;
    int attempts;
    std::vector<int> winners;       // of the matches in order
    std::vector<AfterMatch> after;  // what the plan says after each
    int lastAttempt;                // of the level in play at the end
    int won;
};

TEST(CampaignPlanTest, EachMatchLeadsToTheButtonAPlayerWouldPress) {
    const Case cases[] = {
        {"wins through", 3, 3, {1, 1, 1}, {nextLevel, nextLevel, stop}, 1, 3},
        {"a loss is played again", 2, 3, {2, 1, 1}, {restart, nextLevel, stop}, 1, 2},
        {"tries run out", 2, 3, {1, 2, 2, 2}, {nextLevel, restart, restart, stop}, 3, 1},
        {"a win starts the count again",
         2,
         2,
         {2, 1, 2, 1},
         {restart, nextLevel, restart, stop},
         1,
         2},
        {"undecided ends the run", 3, 3, {1, 0}, {nextLevel, stop}, 1, 1},
        {"one try", 2, 1, {2}, {stop}, 1, 0},
        {"a winner that is no team ends it", 2, 3, {7}, {stop}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CampaignPlan plan(c.levels, c.attempts);
        std::vector<AfterMatch> after;
        for (int winner : c.winners)
            after.push_back(plan.afterMatch(winner));
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(plan.attempt(), c.lastAttempt);
        EXPECT_EQ(plan.levelsWon(), c.won);
        EXPECT_EQ(plan.allWon(), c.won == c.levels);
    }
}

TEST(CampaignPlanTest, ARunThatIsOverStaysOver) {
    CampaignPlan plan(1);
    EXPECT_EQ(plan.afterMatch(1), stop);
    EXPECT_EQ(plan.afterMatch(1), stop);
    EXPECT_EQ(plan.levelsWon(), 1);
}

TEST(CampaignPlanTest, NoLevelsOrNoTriesAreRefused) {
    EXPECT_THROW(CampaignPlan(0), std::invalid_argument);
    EXPECT_THROW(CampaignPlan(2, 0), std::invalid_argument);
}

}  // namespace
