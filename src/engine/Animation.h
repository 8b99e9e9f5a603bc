// Named procedural clips played on the children of an object: each clip moves and turns child
// transforms (found by path) as functions of its time, and a cross-fade blends the outgoing
// clip into the incoming one.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/MathTypes.h"

enum class WrapMode { once, loop, clampForever };

// One animated child: its offsets from the pose it had when the animation first ran.
struct AnimationChannel {
    std::string path;  // child path from the animated object, "" for the object itself
    std::function<Vector3(float time)> position;     // may be empty: position not animated
    std::function<Quaternion(float time)> rotation;  // may be empty: rotation not animated
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds
    WrapMode wrapMode = WrapMode::once;
    std::vector<AnimationChannel> channels;
};

class Animation final : public Component {
  public:
    void AddClip(AnimationClip clip);
    bool HasClip(const std::string& name) const;

    // Starts `name` from its beginning at full weight, stopping everything else. False (with a
    // warning) when there is no such clip.
    bool Play(const std::string& name);
    // Fades `name` in over `fadeLength` seconds while the current clip fades out; a clip that
    // is already playing keeps its time.
    bool CrossFade(const std::string& name, float fadeLength = 0.3f);
    // Back to the beginning of `name` (or of every clip) without changing what plays.
    void Rewind(const std::string& name);
    void Rewind();
    void Stop();
    bool isPlaying() const;
    bool IsPlaying(const std::string& name) const;

    void Update() override;

  private:
    struct State {
        const AnimationClip* clip;
        float time;
        float weight;
        float fadeSpeed;  // weight per second: positive fades in, negative fades out
    };
    struct Rest {
        Ref<Transform> target;
        Vector3 position;
        Quaternion rotation;
    };

    const AnimationClip* find(const std::string& name) const;
    State* stateOf(const std::string& name);
    void captureRest();
    void apply();

    std::vector<AnimationClip> mClips;
    std::vector<State> mStates;
    std::vector<std::pair<std::string, Rest>> mRest;  // by channel path, captured once
};
