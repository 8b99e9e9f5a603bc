// Moves and turns objects over time, the way turrets swing round and shells fly to their target.
//
//   TweenOptions shot;
//   shot.speed = 40.0f;
//   shot.onComplete = "hit";
//   shot.onCompleteTarget = target;
//   shot.onCompleteParams = damage;
//   Tween::MoveTo(shell, target.transform().position(), shot);
//
// A tween waits out its delay, then takes its start value from the object (so what happened
// during the delay counts), runs for its time of scaled game time, and on its last frame sets
// exactly the target value before sending the completion message. Each object runs at most one
// move and one rotation tween: starting another of the same kind drops the others of that kind
// at once without completing them, waiting ones included. A delayed one queues instead: the
// others go on until its delay ends, when it drops the running ones (a climb, then a fall that
// starts as the climb ends, are two tweens). Tweens advance after Update, only while their object
// is active in the hierarchy (a hidden object's tween waits, as it would in a component); a tween
// whose object is destroyed is dropped silently.
#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/MathTypes.h"
#include "engine/Value.h"

enum class Ease {
    linear,
    easeInQuad,
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutSine,
};

// The eased progress at t, with t clamped to [0, 1]: 0 at 0, 1 at 1, never decreasing.
float easeProgress(Ease ease, float t);

struct TweenOptions {
    float time = 1.0f;   // seconds of scaled time, >= 0; ignored when speed is positive
    float speed = 0.0f;  // units/s for moves, degrees/s for rotations; > 0 sets the time at start
    Ease ease = Ease::linear;
    float delay = 0.0f;      // seconds of scaled time before the tween starts, >= 0
    bool isLocal = false;    // values are the local position / rotation (the parent's space)
    std::string onComplete;  // message sent when done; empty sends nothing
    Ref<GameObject> onCompleteTarget;  // unset: the tweened object; destroyed by then: not sent
    Value onCompleteParams;            // the completion message's argument
};

class Tween {
  public:
    // To a position.
    static void MoveTo(GameObject& object, Vector3 target, const TweenOptions& options = {});
    // By an offset added to the position at start.
    static void MoveBy(GameObject& object, Vector3 offset, const TweenOptions& options = {});
    // To a rotation given as Euler degrees, along the shortest arc.
    static void RotateTo(GameObject& object, Vector3 eulerDegrees,
                         const TweenOptions& options = {});
    // To a rotation, along the shortest arc.
    static void RotateTo(GameObject& object, Quaternion target, const TweenOptions& options = {});
    // By Euler degrees added to the Euler angles at start, so 360 about y is one full turn.
    static void RotateBy(GameObject& object, Vector3 eulerDegrees,
                         const TweenOptions& options = {});

    // Ends every tween of the object where it is, without completion messages.
    static void Stop(GameObject& object);
    // Whether the object has a tween running or waiting out its delay.
    static bool isTweening(const GameObject& object);
};

class Tweens {
  public:
    // Application loop only: advances every running tween by the frame's scaled time.
    static void update();
    static void reset();
};
