/*
 * Moves and rotates GameObjects over time from one shared list of tweens. The Tween functions
 * check their arguments and append an entry; Tweens::update advances the entries by
 * Time::deltaTime, so a time scale of 0 halts them. An entry waits out its delay, reads its start
 * from the object's pose at that moment, then writes an eased pose on each update until it
 * finishes and sends its completion message. Entries that end are first flagged done and erased
 * after the update's loop, which keeps indices steady while it runs.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <vector>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/Vector.h"

namespace {

enum class Motion { moveTo, moveBy, rotateTo, rotateBy };

// Splits motions into two kinds. A tween replaces only its own kind, so a move and a rotation can
// run on one object together.
bool isMove(Motion motion) {
    return motion == Motion::moveTo || motion == Motion::moveBy;
}

struct RunningTween {
    Ref<GameObject> object;
    Motion motion;
    Vector3 goal;             // MoveTo's target, MoveBy's offset, RotateBy's Euler offset
    Quaternion goalRotation;  // RotateTo's target
    TweenOptions options;
    bool started = false;
    bool done = false;  // finished, stopped or replaced; swept at the end of the update
    // The time in waited counts toward the delay until the tween starts, then elapsed counts
    // toward duration. Both are doubles so that many small frame times add up with little error.
    double waited = 0.0;
    double elapsed = 0.0;
    // Set by begin, because with a speed it depends on the distance from the starting pose.
    double duration = 0.0;
    // Taken at start: positions, or Euler angles for RotateBy, and rotations for RotateTo.
    Vector3 from{0.0f};
    Vector3 to{0.0f};
    Quaternion fromRotation = kIdentityRotation;
    Quaternion toRotation = kIdentityRotation;
};

// Adding an entry may reallocate the list, so a reference to an entry must not be used after
// anything that can start a tween.
std::vector<RunningTween>& running() {
    static std::vector<RunningTween> list;
    return list;
}

// Float frame times add up to a hair under a whole number of seconds; a millionth of the span
// short counts as there, so a one-second tween at 60 frames a second ends on frame 60.
bool reached(double passed, double span) {
    // A span of 0 is reached at once, even with nothing passed.
    return passed + span * 1e-6 >= span;
}

// Zeros are accepted: time 0 finishes on the first advance, and speed 0 means that time decides
// the duration. The isfinite tests are needed because NaN passes a plain "< 0" check.
bool acceptable(const GameObject& object, const TweenOptions& options, bool finiteGoal) {
    const auto refuse = [&](const std::string& why) {
        Debug::LogError("tween on " + object.name() + " refused: " + why);
        return false;
    };
    if (!finiteGoal) return refuse("the target is not a finite value");
    if (!std::isfinite(options.time) || options.time < 0.0f)
        return refuse("time must be finite and >= 0, got " + std::to_string(options.time));
    if (!std::isfinite(options.speed) || options.speed < 0.0f)
        return refuse("speed must be finite and >= 0, got " + std::to_string(options.speed));
    if (!std::isfinite(options.delay) || options.delay < 0.0f)
        return refuse("delay must be finite and >= 0, got " + std::to_string(options.delay));
    return true;
}

bool sameKindOnSameObject(const RunningTween& a, const RunningTween& b) {
    // The address test keeps a new tween from replacing itself. World and local tweens count as
    // the same kind, as do "To" and "By" motions.
    return !b.done && &a != &b && isMove(a.motion) == isMove(b.motion) && a.object == b.object;
}

// A tween without delay takes over at once from every tween of its kind on the object, waiting
// or running; a delayed one lets them be until its delay ends, so tweens can be queued.
void add(GameObject& object, Motion motion, Vector3 goal, Quaternion goalRotation,
         const TweenOptions& options) {
    auto& list = running();
    list.push_back({Ref<GameObject>(object), motion, goal, goalRotation, options});
    if (options.delay > 0.0f) return;
    for (RunningTween& tween : list) {
        if (sameKindOnSameObject(list.back(), tween)) tween.done = true;
    }
}

// A delayed tween beginning ends the running tweens of its kind; those still waiting stay queued.
void takeOver(const RunningTween& starting) {
    for (RunningTween& tween : running()) {
        // Checking started is what spares the queued tweens; add has no such check and ends those
        // too.
        if (tween.started && sameKindOnSameObject(starting, tween)) tween.done = true;
    }
}

// This and the next three helpers choose local or world space. A tween must read its start and
// write its progress in the same space, so both go through the same isLocal.
Vector3 position(const Transform& t, bool isLocal) {
    return isLocal ? t.localPosition() : t.position();
}
void setPosition(Transform& t, bool isLocal, Vector3 position) {
    isLocal ? t.setLocalPosition(position) : t.setPosition(position);
}
Quaternion rotation(const Transform& t, bool isLocal) {
    return isLocal ? t.localRotation() : t.rotation();
}
void setRotation(Transform& t, bool isLocal, Quaternion rotation) {
    isLocal ? t.setLocalRotation(rotation) : t.setRotation(rotation);
}

// The distance that speed is divided into: 10 units at speed 5 last 2 seconds. RotateBy measures
// its Euler offset, not the angle between the end poses, so a 360 degree turn counts as 360 and
// not as 0.
double distanceToCover(const RunningTween& tween) {
    switch (tween.motion) {
        case Motion::moveTo:
        case Motion::moveBy:
            return distance(tween.from, tween.to);
        case Motion::rotateTo:
            return angle(tween.fromRotation, tween.toRotation);
        case Motion::rotateBy:
            return magnitude(tween.goal);
    }
    return 0.0;
}

// The pose is read when the delay ends, not when the tween was requested, so a queued tween
// carries on from wherever the earlier one left the object.
void begin(RunningTween& tween, const Transform& t) {
    tween.started = true;
    const bool isLocal = tween.options.isLocal;
    switch (tween.motion) {
        case Motion::moveTo:
            tween.from = position(t, isLocal);
            tween.to = tween.goal;
            break;
        case Motion::moveBy:
            tween.from = position(t, isLocal);
            tween.to = tween.from + tween.goal;
            break;
        case Motion::rotateTo:
            tween.fromRotation = rotation(t, isLocal);
            tween.toRotation = tween.goalRotation;
            break;
        case Motion::rotateBy:
            // Kept as Euler angles because a quaternion cannot tell a full turn from none.
            tween.from = eulerAngles(rotation(t, isLocal));
            tween.to = tween.from + tween.goal;
            break;
    }
    const float speed = tween.options.speed;
    // A positive speed wins over time. If there is no distance to cover, the duration is 0 and the
    // tween ends on this advance.
    tween.duration = speed > 0.0f ? distanceToCover(tween) / speed : tween.options.time;
}

// Progress 1 writes the target itself, so the last frame lands exactly.
void apply(const RunningTween& tween, Transform& t, float progress) {
    const bool isLocal = tween.options.isLocal;
    const bool last = progress >= 1.0f;
    switch (tween.motion) {
        case Motion::moveTo:
        case Motion::moveBy:
            setPosition(t, isLocal,
                        last ? tween.to : tween.from + (tween.to - tween.from) * progress);
            break;
        case Motion::rotateTo:
            setRotation(
                t, isLocal,
                last ? tween.toRotation : slerp(tween.fromRotation, tween.toRotation, progress));
            break;
        case Motion::rotateBy: {
            // For a turn from 0 to 360 degrees, progress 0.5 gives 180, so the object really goes
            // round.
            const Vector3 angles =
                last ? tween.to : tween.from + (tween.to - tween.from) * progress;
            setRotation(t, isLocal, euler(angles.x, angles.y, angles.z));
            break;
        }
    }
}

GameObject* completionTarget(const TweenOptions& options, GameObject& tweened) {
    // An empty handle means no target was chosen, so the tweened object gets the message. A chosen
    // target that is gone yields null, and the message is dropped rather than redirected.
    if (options.onCompleteTarget.handle() == ObjectHandle{}) return &tweened;
    GameObject* target = options.onCompleteTarget.get();
    return target && !target->destroyRequested() ? target : nullptr;
}

// Takes what it needs out of the entry first: the handler may start tweens and so move the list.
void complete(RunningTween& tween, GameObject& tweened) {
    if (tween.options.onComplete.empty()) return;
    GameObject* target = completionTarget(tween.options, tweened);
    if (!target) return;
    const std::string message = std::move(tween.options.onComplete);
    const Value argument = std::move(tween.options.onCompleteParams);
    // A throwing handler is logged here so that the remaining tweens still advance in this update.
    try {
        target->SendMessage(message, argument);
    } catch (const std::exception& error) {
        Debug::LogError("exception in tween completion " + message + " on " + target->name() +
                        ": " + error.what());
    }
}

GameObject* liveObject(const RunningTween& tween) {
    GameObject* object = tween.object.get();
    // An object whose destruction has been requested already counts as gone.
    return object && !object->destroyRequested() ? object : nullptr;
}

// Advances one tween by `step` seconds; true when it has just finished.
bool advance(RunningTween& tween, GameObject& object, double step) {
    if (!tween.started) {
        tween.waited += step;
        const double delay = tween.options.delay;
        if (!reached(tween.waited, delay)) return false;
        // The time beyond the delay goes into the motion: with a delay of 0.5, waited at 0.48 and
        // a step of 0.04, the tween starts with 0.02 elapsed. The max covers a delay that reached
        // accepted slightly early, which would give a negative step.
        step = std::max(0.0, tween.waited - delay);
        takeOver(tween);
        begin(tween, object.transform());
    }
    tween.elapsed += step;
    const bool finished = reached(tween.elapsed, tween.duration);
    // A duration of 0 is always finished, so the division never sees it.
    const double fraction = finished ? 1.0 : tween.elapsed / tween.duration;
    const float progress = finished ? 1.0f : easeProgress(tween.options.ease, float(fraction));
    apply(tween, object.transform(), progress);
    return finished;
}

}  // namespace

// Each curve maps 0 to 0 and 1 to 1; clamping first keeps t from running past the ends.
float easeProgress(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::linear:
            return t;
        case Ease::easeInQuad:
            return t * t;
        case Ease::easeOutQuad:
            return t * (2.0f - t);
        case Ease::easeInOutQuad:
            // Two parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::easeInCubic:
            return t * t * t;
        case Ease::easeOutCubic:
            return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
        case Ease::easeInOutSine:
            return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t);
    }
    return t;
}

void Tween::MoveTo(GameObject& object, Vector3 target, const TweenOptions& options) {
    if (!acceptable(object, options, isFinite(target))) return;
    // The identity rotation only fills the field; moves don't read it.
    add(object, Motion::moveTo, target, kIdentityRotation, options);
}

void Tween::MoveBy(GameObject& object, Vector3 offset, const TweenOptions& options) {
    if (!acceptable(object, options, isFinite(offset))) return;
    add(object, Motion::moveBy, offset, kIdentityRotation, options);
}

void Tween::RotateTo(GameObject& object, Vector3 eulerDegrees, const TweenOptions& options) {
    if (!acceptable(object, options, isFinite(eulerDegrees))) return;
    // Stored as a quaternion, so whole turns are lost: 360 degrees is the same target as 0.
    // RotateBy keeps them.
    add(object, Motion::rotateTo, Vector3(0.0f),
        euler(eulerDegrees.x, eulerDegrees.y, eulerDegrees.z), options);
}

void Tween::RotateTo(GameObject& object, Quaternion target, const TweenOptions& options) {
    // One NaN or infinite component makes the length non-finite, so this single number checks all
    // four. A zero length has no rotation to normalize to, and the division below needs it
    // nonzero.
    const float length = glm::length(target);
    if (!acceptable(object, options, std::isfinite(length) && length > 0.0f)) return;
    add(object, Motion::rotateTo, Vector3(0.0f), target / length, options);
}

void Tween::RotateBy(GameObject& object, Vector3 eulerDegrees, const TweenOptions& options) {
    if (!acceptable(object, options, isFinite(eulerDegrees))) return;
    add(object, Motion::rotateBy, eulerDegrees, kIdentityRotation, options);
}

// Leaves the object in its current pose and sends no completion message, because update skips
// entries that are done. Flagging instead of erasing lets a completion handler call this during
// the update.
void Tween::Stop(GameObject& object) {
    for (RunningTween& tween : running()) {
        if (tween.object == &object) tween.done = true;
    }
}

// Tweens still waiting out their delay count too. Inside a completion handler, the tween that has
// just finished no longer does.
bool Tween::isTweening(const GameObject& object) {
    const auto& list = running();
    return std::any_of(list.begin(), list.end(), [&](const RunningTween& tween) {
        return !tween.done && tween.object.get() == &object;
    });
}

void Tweens::update() {
    auto& list = running();
    const double step = Time::deltaTime();
    // Tweens started by completion handlers are appended and wait for the next frame.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        RunningTween& tween = list[i];
        // An entry can have been ended earlier in this same loop, by a takeover or a completion
        // handler.
        if (tween.done) continue;
        GameObject* object = liveObject(tween);
        if (!object) {
            tween.done = true;
            continue;
        }
        // An inactive object pauses its tweens: neither the delay nor the motion advances until it
        // is active again.
        if (!object->activeInHierarchy() || !advance(tween, *object, step)) continue;
        // Must come before complete: the handler may grow the list and leave this reference
        // dangling.
        tween.done = true;
        complete(tween, *object);
    }
    std::erase_if(list, [](const RunningTween& tween) { return tween.done; });
}

// Drops the tweens without completion messages. Belongs outside update, whose loop relies on the
// list not shrinking.
void Tweens::reset() {
    running().clear();
}
