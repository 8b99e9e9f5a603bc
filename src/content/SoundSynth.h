// Building blocks of the game's synthesized sounds: noise, oscillators, filters, envelopes and
// the instruments the effects and music loops are played on. Everything runs at kRate, mono
// unless a loop track says otherwise, and depends only on its arguments (noise is seeded by the
// caller), so a sound comes out the same on every run.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace synth {

inline constexpr int kRate = 44100;

using Samples = std::vector<float>;

// One sound the game ships: its name and how to make it.
struct Recipe {
    std::string_view name;
    int channels;                  // 1 for effects, 2 for music loops
    std::vector<float> (*make)();  // interleaved samples at kRate, peak inside -1..1
};

// --- Numbers -----------------------------------------------------------------------------------

// Frames in `seconds`, rounded to the nearest frame.
int frames(double seconds);
// Equal temperament with A4 (note 69) at 440 Hz.
float noteFrequency(float note);

// A small seeded generator; each sound owns one so no sound depends on another.
class Noise {
  public:
    explicit Noise(std::uint32_t seed);
    float next();     // uniform in -1..1
    float uniform();  // uniform in 0..1

  private:
    std::uint64_t mState;
};

// --- Oscillators (phase in turns; any real value) ----------------------------------------------

float sine(double phase);
// Band-limited sawtooth in -1..1; `increment` is the phase step per sample (frequency / rate).
float saw(double phase, double increment);
// Band-limited square in -1..1.
float square(double phase, double increment);

// --- Filters -----------------------------------------------------------------------------------

// First-order smoothing: a gentle low-pass, or its complement as a high-pass.
class OnePole {
  public:
    explicit OnePole(float cutoff);
    void setCutoff(float cutoff);
    float lowPass(float x);
    float highPass(float x) { return x - lowPass(x); }

  private:
    float mCoefficient = 0.0f;
    float mState = 0.0f;
};

// State-variable filter (trapezoidal), stable at any cutoff, for sweeps and resonant bands.
class Svf {
  public:
    Svf(float cutoff, float q);
    void set(float cutoff, float q);
    // Feeds one sample; read the three responses after it.
    void process(float x);
    float low() const { return mLow; }
    float band() const { return mBand; }
    float high() const { return mHigh; }

  private:
    float mA1 = 0.0f, mA2 = 0.0f, mA3 = 0.0f, mK = 1.0f;
    float mIc1 = 0.0f, mIc2 = 0.0f;
    float mLow = 0.0f, mBand = 0.0f, mHigh = 0.0f;
};

// --- Envelopes (t in seconds) ------------------------------------------------------------------

float decay(float t, float tau);  // exp(-t / tau), 0 before t = 0
// A linear rise over `attack`, then an exponential decay.
float attackDecay(float t, float attack, float tau);
// A note held for `held` seconds: a linear attack to 1, a decay toward `sustain`, and after the
// hold an exponential release.
float note(float t, float held, float attack, float decayTau, float sustain, float releaseTau);

// The same curves advanced one sample per call, for instruments that run for seconds: a multiply
// per sample instead of an exponential.
class Decay {
  public:
    explicit Decay(float tau);
    float next();  // exp(-t / tau) at this sample, t from 0

  private:
    float mValue = 1.0f;
    float mFactor;
};

class NoteEnvelope {
  public:
    NoteEnvelope(float held, float attack, float decayTau, float sustain, float releaseTau);
    float next();  // note(t, ...) at this sample, t from 0

  private:
    int mFrame = 0;
    int mAttackFrames;
    int mHeldFrames;
    float mSustain;
    Decay mDecay;
    Decay mRelease;
    float mHeldLevel = 0.0f;
};

// A struck sound: a linear rise over `attack`, then exp decay with `tau`, never released.
NoteEnvelope struck(float attack, float tau);

// --- Assembly ----------------------------------------------------------------------------------

// Adds `gain` x `source` into `target` from frame `offset` on, growing `target` as needed.
void mixInto(Samples& target, const Samples& source, int offset, float gain);
// Fades the first 2 ms in and the last 10 ms out, so an effect never starts or ends on a step,
// then scales it so the loudest sample reaches `peak`.
void finishEffect(Samples& samples, float peak);
// Soft saturation that keeps small signals and rounds off large ones (weight for booms).
float saturate(float x, float drive);
// A rational tanh, close enough for saturation and far cheaper.
float softTanh(float x);

// A stereo loop of a fixed number of frames. Notes that ring past the end wrap round to the start,
// so the last frame flows into the first exactly as any frame flows into the next.
class LoopTrack {
  public:
    explicit LoopTrack(int frameCount);
    int frameCount() const { return static_cast<int>(mLeft.size()); }
    // Adds `gain` x `source` from frame `start`, placed at `pan` (-1 left .. 1 right, equal power).
    void add(const Samples& source, long start, float gain, float pan);
    // Left, right, left, ... scaled so the loudest sample reaches `peak`.
    std::vector<float> interleaved(float peak) const;

  private:
    std::vector<float> mLeft;
    std::vector<float> mRight;
};

// --- Instruments: one note of `held` seconds, with its own release tail after it ----------------

Samples electricPiano(float frequency, float held);
Samples warmPad(float frequency, float held);
Samples pluckedBass(float frequency, float held);
Samples flute(float frequency, float held, Noise& noise);
Samples brass(float frequency, float held, float brightness);
Samples pulseLead(float frequency, float held);
// Rings for about `ring` seconds (its sound lasts twice that while it dies away).
Samples bell(float frequency, float ring);
Samples kickDrum();
Samples snareDrum(Noise& noise, float tone);
Samples hiHat(Noise& noise, float length);
Samples tom(float frequency);
Samples crashCymbal(Noise& noise);

// --- The recipes -------------------------------------------------------------------------------

std::span<const Recipe> effectRecipes();
std::span<const Recipe> musicRecipes();

}  // namespace synth
