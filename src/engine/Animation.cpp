/*
 * Poses transforms from clips that are functions of time, blending the running ones by weight.
 * Play and CrossFade set up the list of states, Update advances their times and weights, and apply
 * writes the blend as offsets from the rest poses. Those rest poses must be captured before the
 * first apply, while the transforms are still unanimated. States point into the clip list, so it
 * must not grow while states exist.
 */
#include "engine/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Vector.h"

namespace {

// Looping time folds back into the clip: with length 1.5, a time of 4.0 samples at 1.0. The other
// modes hold at the end, and the length test keeps fmod away from a zero divisor.
float wrapped(float time, const AnimationClip& clip) {
    if (clip.wrapMode != WrapMode::loop || clip.length <= 0.0f) return std::min(time, clip.length);
    return std::fmod(time, clip.length);
}

// Loop and clampForever clips never finish, so they count as playing until they are stopped or
// faded out.
bool finished(float time, const AnimationClip& clip) {
    return clip.wrapMode == WrapMode::once && time >= clip.length;
}

}  // namespace

void Animation::AddClip(AnimationClip clip) {
    auto same = [&](const AnimationClip& c) { return c.name == clip.name; };
    if (std::any_of(mClips.begin(), mClips.end(), same)) {
        Debug::LogWarning("Animation on " + name() + ": clip \"" + clip.name + "\" added twice");
        return;
    }
    // States point into mClips; adding clips once playback began would move them.
    mStates.clear();
    mClips.push_back(std::move(clip));
}

bool Animation::HasClip(const std::string& clipName) const {
    return find(clipName) != nullptr;
}

const AnimationClip* Animation::find(const std::string& clipName) const {
    for (const auto& clip : mClips) {
        if (clip.name == clipName) return &clip;
    }
    return nullptr;
}

Animation::State* Animation::stateOf(const std::string& clipName) {
    for (auto& state : mStates) {
        if (state.clip->name == clipName) return &state;
    }
    return nullptr;
}

bool Animation::Play(const std::string& clipName) {
    const AnimationClip* clip = find(clipName);
    if (!clip) {
        Debug::LogWarning("Animation on " + name() + ": no clip named \"" + clipName + "\"");
        return false;
    }
    captureRest();
    mStates = {{clip, 0.0f, 1.0f, 0.0f}};
    apply();
    return true;
}

bool Animation::CrossFade(const std::string& clipName, float fadeLength) {
    const AnimationClip* clip = find(clipName);
    if (!clip) {
        Debug::LogWarning("Animation on " + name() + ": no clip named \"" + clipName + "\"");
        return false;
    }
    // With no fade time or nothing to blend from, this is a hard switch; it also keeps the
    // division below away from zero.
    if (fadeLength <= 0.0f || mStates.empty()) return Play(clipName);
    captureRest();
    const float speed = 1.0f / fadeLength;
    // All states are set to fade out first, then the wanted one is turned round. A fade of 0.5 s
    // gives speeds of -2 and +2 per second.
    for (auto& state : mStates)
        state.fadeSpeed = -speed;
    if (State* existing = stateOf(clipName)) {
        existing->fadeSpeed = speed;
        // A once clip that has run out starts over; otherwise it would fade in frozen on its last
        // pose.
        if (finished(existing->time, *clip)) existing->time = 0.0f;
        return true;
    }
    mStates.push_back({clip, 0.0f, 0.0f, speed});
    return true;
}

void Animation::Rewind(const std::string& clipName) {
    if (State* state = stateOf(clipName)) state->time = 0.0f;
}

void Animation::Rewind() {
    for (auto& state : mStates)
        state.time = 0.0f;
}

// No transform is written here, so the children stay in the last pose applied.
void Animation::Stop() {
    mStates.clear();
}

bool Animation::isPlaying() const {
    return std::any_of(mStates.begin(), mStates.end(), [](const State& s) {
        return s.fadeSpeed >= 0.0f && !finished(s.time, *s.clip);
    });
}

bool Animation::IsPlaying(const std::string& clipName) const {
    return std::any_of(mStates.begin(), mStates.end(), [&](const State& s) {
        return s.clip->name == clipName && s.fadeSpeed >= 0.0f && !finished(s.time, *s.clip);
    });
}

void Animation::captureRest() {
    for (const auto& clip : mClips) {
        for (const auto& channel : clip.channels) {
            auto known = [&](const auto& entry) { return entry.first == channel.path; };
            // A known path is not captured again, because its transform may by now hold an
            // animated pose instead of the rest pose.
            if (std::any_of(mRest.begin(), mRest.end(), known)) continue;
            Transform* target =
                channel.path.empty() ? &transform() : transform().find(channel.path);
            if (!target) continue;
            mRest.push_back(
                {channel.path,
                 {Ref<Transform>(target), target->localPosition(), target->localRotation()}});
        }
    }
}

void Animation::Update() {
    if (mStates.empty()) return;
    const float dt = Time::deltaTime();
    for (auto& state : mStates) {
        state.time += dt;
        state.weight = std::clamp(state.weight + state.fadeSpeed * dt, 0.0f, 1.0f);
        if (state.weight >= 1.0f) state.fadeSpeed = 0.0f;
    }
    // Both tests are needed: a clip that has just begun to fade in may also have weight 0, but its
    // speed is positive.
    std::erase_if(mStates, [](const State& s) { return s.weight <= 0.0f && s.fadeSpeed < 0.0f; });
    apply();
}

void Animation::apply() {
    float total = 0.0f;
    for (const auto& state : mStates)
        total += state.weight;
    if (total <= 0.0f) return;
    // Captured paths that no running clip moves are written too, with no offset, which brings them
    // back to rest.
    for (auto& [path, rest] : mRest) {
        Transform* target = rest.target.get();
        if (!target) continue;
        Vector3 offset(0.0f);
        Quaternion turn = kIdentityRotation;
        for (const auto& state : mStates) {
            // Dividing by the total makes the shares add up to 1: weights 0.6 and 0.2 become 0.75
            // and 0.25.
            const float share = state.weight / total;
            const float t = wrapped(state.time, *state.clip);
            for (const auto& channel : state.clip->channels) {
                if (channel.path != path) continue;
                if (channel.position) offset += channel.position(t) * share;
                // Turns cannot be summed like offsets, so each state applies its share of its own
                // turn on top of the turn gathered so far.
                if (channel.rotation) turn = slerp(turn, channel.rotation(t) * turn, share);
            }
        }
        target->setLocalPosition(rest.position + offset);
        target->setLocalRotation(rest.rotation * turn);
    }
}
