// One headless match of the player bot against the computer, with what a player would want to
// know about it afterwards.
#pragma once

#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>

#include "ai/PlayerBot.h"

class GameScript;
class GameShip;

struct MatchResult {
    int winner = 0;                 // 1 the bot, 2 the computer, 0 undecided when time ran out
    float seconds = 0.0f;           // of play, from the first frame to the decision
    std::array<int, 2> launched{};  // units launched by the bot and by the computer
    std::array<int, 2> captured{};  // structures taken by each
    float zMax = 0.0f;              // the field's depth and half width, as the level set them
    float xRange = 0.0f;
};

// Follows a running match frame by frame: launches by each side's launch timer restarting, and
// captures by structures settling with a new owner.
class MatchWatch {
  public:
    void observe(const GameScript& game);
    const MatchResult& result() const { return mResult; }

  private:
    void observeOwner(const GameShip& unit);

    MatchResult mResult;
    float mSince[2] = {-1.0f, -1.0f};  // the launch timers at the last frame; -1: unread
    std::unordered_map<const GameShip*, int> mOwners;
};

// Loads `scene` and plays it with the bot, which picks `difficulty` (1 to 5) on the start-of-level
// panel, until the end panel opens or `maxSeconds` of play have passed. The content must be
// registered and the settings store open. `started`, when given, runs once after the first frame,
// when the scene's start-up is done: a bench reseeds the generator there for a scene whose
// start-up seeds it from the clock.
MatchResult playBotMatch(const std::string& scene, float maxSeconds, double frameSeconds,
                         int difficulty = PlayerBot::kDefaultDifficulty,
                         const std::function<void()>& started = {});

// The match has a winner and the end panel shows it.
bool matchDecided(const GameScript& game);

// Minutes and seconds, as "4:07".
std::string playClock(float seconds);

// A few readable lines: the winner, the length, and each side's launches and captures.
void printSummary(std::ostream& out, std::string_view game, const MatchResult& result);

// One line on a windowed session as it closes: frames run, and each side's launches and captures.
void printPlayed(std::ostream& out, std::string_view game, int frames, const MatchResult& result);
