// The built-in player: plays team 1 through the same input a person gives, so headless matches
// run the whole road from the first tap to the end panel. It answers the start-of-level panels
// (difficulty "Normal", then start) and hints, launches ahead of its furthest base whenever it
// can pay, in the column of the nearest structure it does not own, and taps its producing
// structures to upgrade them while it keeps enough in hand for a launch. Lone units die to the
// first gun they meet, so it saves up and launches squads into one column, except to answer an
// enemy unit close to its own structures. Every decision comes from the shared random generator
// and the field, so a seed replays a match exactly.
#pragma once

#include <optional>

#include "engine/MathTypes.h"

class GameScript;

class PlayerBot {
  public:
    // Call before each frame: queues this frame's input, a press or the release of the last one.
    void beforeFrame();

  private:
    struct Release {
        Vector2 at;
        bool touch;
    };

    bool answerPanels(const GameScript& game);
    bool upgrade(const GameScript& game);
    bool launch(GameScript& game);
    std::optional<Vector2> launchPoint(const GameScript& game);
    bool chooseKind(const GameScript& game);
    void click(Vector2 at);
    void tap(Vector2 at);

    std::optional<Release> mRelease;
    float mNextDecision = 0.0f;  // level time
    int mSquadLeft = 0;          // launches still to come in the squad's column
    float mSquadColumn = 0.0f;
};
