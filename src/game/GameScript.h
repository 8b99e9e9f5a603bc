// The game manager: one per scene, reached by every other component through s_Game.
//
// Sections:
//   [statics]   build-wide settings and the values that survive a scene change
//   [dump]      the fields the state dump shows
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/GameTypes.h"

class GameScript : public Component {
  public:
    // [statics]
    static inline Ref<GameScript> s_Game;  // the manager of the current scene; may be null
    static inline bool releaseBuild = true;
    static inline BuildForStore buildForStore = BuildForStore::plovan;
    static inline bool useMouseInput = true;  // cleared by the first manager that starts
    static inline bool DEBUG_BUILD = false;
    static inline WhichGame whichGame = WhichGame::Saltreign;
    static inline BackButtonAction backButtonAction = BackButtonAction::quit;
    static inline float timeSinceAdShown = 1000000.0f;  // seconds since the last advertisement

    // [dump]
    void describe(FieldVisitor& fields) const override;
};
