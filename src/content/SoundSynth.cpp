/*
 * Renders instruments and drums as mono sample buffers and provides the tools for joining them
 * into finished sounds. Each instrument sizes its buffer for the note plus a tail, then runs one
 * loop that advances a phase, reads oscillators or noise, filters where needed and multiplies by
 * an envelope. Phases, filters and envelopes hold state that moves on with each sample, so they
 * are local to one note and stepped once per output frame. The buffers are then summed, either
 * into a growing effect or into a stereo loop that wraps, and scaled to a peak only at the end.
 */
#include "content/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace synth {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSineTableSize = 4096;

// One turn of a sine with a guard entry, read with linear interpolation: far cheaper than
// std::sin per sample and exact to about 3e-7.
const std::array<float, kSineTableSize + 1>& sineTable() {
    // Built on the first call and shared by every oscillator afterwards.
    static const auto table = [] {
        std::array<float, kSineTableSize + 1> t{};
        // The bound is inclusive so that entry 4096 exists: interpolating from entry 4095 reads
        // one past it.
        for (int i = 0; i <= kSineTableSize; ++i)
            t[i] = static_cast<float>(std::sin(2.0 * kPi * i / kSineTableSize));
        return t;
    }();
    return table;
}

// The step correction that removes most of the aliasing of a naive sawtooth edge.
float polyBlep(double t, double dt) {
    // `t` is the position in the turn and `dt` the step per sample, so only the samples within one
    // step of the edge are changed. The correction runs from -1 at t = 0 to 0 at t = dt, and from
    // 0 at 1 - dt to 1 at the turn's end.
    if (t < dt) {
        const double x = t / dt;
        return static_cast<float>(x + x - x * x - 1.0);
    }
    if (t > 1.0 - dt) {
        const double x = (t - 1.0) / dt;
        return static_cast<float>(x * x + x + x + 1.0);
    }
    return 0.0f;
}

// The fractional part, by truncation: std::floor is a library call on baseline x86-64.
double wrap(double phase) {
    // Truncation goes toward zero, so a negative phase leaves a negative fraction: -0.25 stays
    // -0.25 and the next line makes it 0.75. The phase must fit in a long long.
    const double fraction = phase - static_cast<double>(static_cast<long long>(phase));
    return fraction < 0.0 ? fraction + 1.0 : fraction;
}

// The phase step of `frequency` Hz per sample.
double increment(float frequency) {
    return static_cast<double>(frequency) / kRate;
}

float time(int frame) {
    return static_cast<float>(frame) / kRate;
}

// A slow, shallow vibrato that fades in after the attack, as a player would add it.
float vibrato(float t, float onset, float depth) {
    // The depth is zero until `onset` and takes 0.3 s to reach full. The result is a factor for
    // the frequency: a depth of 0.005 swings it between 0.995 and 1.005, 5.2 times a second.
    const float amount = std::clamp((t - onset) / 0.3f, 0.0f, 1.0f) * depth;
    return 1.0f + amount * sine(5.2 * t);
}

}  // namespace

int frames(double seconds) {
    return static_cast<int>(std::lround(seconds * kRate));
}

float noteFrequency(float note) {
    // Twelve notes double the frequency, so note 81 gives 880 Hz. Fractional notes work too.
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

Noise::Noise(std::uint32_t seed) : mState(0x9E3779B97F4A7C15ull ^ seed) {}

float Noise::uniform() {
    // splitmix64: small, fast and good enough for sound.
    std::uint64_t z = (mState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the result can be 0 but stays below 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1u << 24);
}

float Noise::next() {
    return uniform() * 2.0f - 1.0f;
}

float sine(double phase) {
    const auto& table = sineTable();
    const double x = wrap(phase) * kSineTableSize;
    const int i = static_cast<int>(x);
    const float t = static_cast<float>(x - i);
    return table[i] + (table[i + 1] - table[i]) * t;
}

float saw(double phase, double increment) {
    const double t = wrap(phase);
    // At the edge the naive ramp jumps from 1 to -1. Subtracting the correction, 1 just before and
    // -1 just after, brings both sides to 0.
    return static_cast<float>(2.0 * t - 1.0) - polyBlep(t, increment);
}

float square(double phase, double increment) {
    // The ramps of two saws half a turn apart cancel and leave two flat levels. At phase 0.25 they
    // are -0.5 and 0.5, giving -0.5; at 0.75 the result is 0.5.
    return 0.5f * (saw(phase, increment) - saw(phase + 0.5, increment));
}

OnePole::OnePole(float cutoff) {
    setCutoff(cutoff);
}

void OnePole::setCutoff(float cutoff) {
    // The share of the remaining distance covered in one sample. mState is left alone, so the
    // cutoff can change during a sound without a jump.
    mCoefficient = 1.0f - static_cast<float>(std::exp(-2.0 * kPi * cutoff / kRate));
}

float OnePole::lowPass(float x) {
    // highPass goes through here as well, so call just one of the two per sample on a given
    // filter, or its state advances twice.
    mState += mCoefficient * (x - mState);
    return mState;
}

Svf::Svf(float cutoff, float q) {
    set(cutoff, q);
}

void Svf::set(float cutoff, float q) {
    // The tangent grows without bound at half the sample rate; the upper limit of 19845 Hz keeps
    // `g` finite.
    const float limited = std::clamp(cutoff, 10.0f, 0.45f * kRate);
    const float g = static_cast<float>(std::tan(kPi * limited / kRate));
    // A higher `q` means less damping and a sharper resonance. It must not be zero.
    mK = 1.0f / q;
    mA1 = 1.0f / (1.0f + g * (g + mK));
    mA2 = g * mA1;
    mA3 = g * mA2;
}

void Svf::process(float x) {
    const float v3 = x - mIc2;
    const float v1 = mA1 * mIc1 + mA2 * v3;
    const float v2 = mIc2 + mA2 * mIc1 + mA3 * v3;
    // The integrator states carry over to the next sample, and set() does not touch them, which
    // lets the instruments sweep the cutoff in mid-note.
    mIc1 = 2.0f * v1 - mIc1;
    mIc2 = 2.0f * v2 - mIc2;
    mLow = v2;
    mBand = v1;
    mHigh = x - mK * v1 - v2;
}

float decay(float t, float tau) {
    return t < 0.0f ? 0.0f : std::exp(-t / tau);
}

float attackDecay(float t, float attack, float tau) {
    if (t < 0.0f) return 0.0f;
    // With a zero attack this test fails for every t that gets here, so nothing is divided by
    // zero.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

float note(float t, float held, float attack, float decayTau, float sustain, float releaseTau) {
    auto level = [&](float at) {
        if (at < attack) return at / attack;
        return sustain + (1.0f - sustain) * std::exp(-(at - attack) / decayTau);
    };
    if (t < 0.0f) return 0.0f;
    if (t < held) return level(t);
    // The release starts from whatever level the hold had reached. A note let go halfway through
    // its attack fades from 0.5, not from 1.
    return level(held) * std::exp(-(t - held) / releaseTau);
}

Decay::Decay(float tau) : mFactor(static_cast<float>(std::exp(-1.0 / (tau * kRate)))) {}

float Decay::next() {
    // The value is read before the multiply, so the first call returns exactly 1.
    const float value = mValue;
    mValue *= mFactor;
    return value;
}

NoteEnvelope::NoteEnvelope(float held, float attack, float decayTau, float sustain,
                           float releaseTau)
    : mAttackFrames(std::max(1, frames(attack))),
      mHeldFrames(frames(held)),
      mSustain(sustain),
      mDecay(decayTau),
      mRelease(releaseTau) {}

float NoteEnvelope::next() {
    const int frame = mFrame++;
    // mRelease is first stepped here, so it starts at 1 and the release continues from the last
    // held level. The second test sends frame 0 through the attack even when the hold is zero
    // frames; that level is 0, so such a note is silent.
    if (frame >= mHeldFrames && frame > 0) return mHeldLevel * mRelease.next();
    float level = 0.0f;
    if (frame < mAttackFrames) {
        level = static_cast<float>(frame) / mAttackFrames;
    } else {
        // mDecay stands still during the attack, so the first frame after it has the full level of
        // 1.
        level = mSustain + (1.0f - mSustain) * mDecay.next();
    }
    mHeldLevel = level;
    return level;
}

NoteEnvelope struck(float attack, float tau) {
    // An hour is 158,760,000 frames, which still fits the int frame counts. With a sustain of 0
    // the sound has long died away by then.
    constexpr float kForever = 3600.0f;
    return NoteEnvelope(kForever, attack, tau, 0.0f, tau);
}

void mixInto(Samples& target, const Samples& source, int offset, float gain) {
    // `offset` must not be negative, as it is converted to an unsigned size here.
    const std::size_t end = static_cast<std::size_t>(offset) + source.size();
    if (target.size() < end) target.resize(end, 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i)
        target[offset + i] += gain * source[i];
}

float softTanh(float x) {
    // The curve reaches 1 at x = 3 (3 * 36 / 108), so the cut-off joins it without a step; beyond
    // that the formula would keep growing.
    if (x > 3.0f) return 1.0f;
    if (x < -3.0f) return -1.0f;
    const float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

float saturate(float x, float drive) {
    // Dividing by the curve's value at `drive` maps an input of 1 back to 1. `drive` must not be
    // zero.
    return softTanh(drive * x) / softTanh(drive);
}

namespace {

float peakOf(std::span<const float> samples) {
    float peak = 0.0f;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

void scaleTo(std::span<float> samples, float peak) {
    const float loudest = peakOf(samples);
    // Silence, or an empty buffer, has no peak to divide by and is left as it is.
    if (loudest <= 0.0f) return;
    const float gain = peak / loudest;
    for (float& s : samples)
        s = std::clamp(s * gain, -peak, peak);
}

}  // namespace

void finishEffect(Samples& samples, float peak) {
    const int size = static_cast<int>(samples.size());
    // Sounds shorter than a fade use their whole length for it, and the two fades may then
    // overlap.
    const int fadeIn = std::min(frames(0.002), size);
    for (int i = 0; i < fadeIn; ++i)
        samples[i] *= static_cast<float>(i) / fadeIn;
    const int fadeOut = std::min(frames(0.01), size);
    for (int i = 0; i < fadeOut; ++i)
        samples[size - fadeOut + i] *= 1.0f - static_cast<float>(i + 1) / fadeOut;
    // Scaling comes last because the fades can lower the loudest sample.
    scaleTo(samples, peak);
}

LoopTrack::LoopTrack(int frameCount) : mLeft(frameCount, 0.0f), mRight(frameCount, 0.0f) {}

void LoopTrack::add(const Samples& source, long start, float gain, float pan) {
    // Maps pan to a quarter circle, so the squares of the two gains sum to 1 before `gain`. At the
    // centre each side gets about 0.707.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * kPi / 4.0;
    const float left = gain * static_cast<float>(std::cos(angle));
    const float right = gain * static_cast<float>(std::sin(angle));
    const long length = frameCount();
    // The second remainder handles negative starts: in a loop of 100 frames, -5 becomes 95 and 230
    // becomes 30. The track must have at least one frame.
    long at = ((start % length) + length) % length;
    for (float s : source) {
        mLeft[at] += left * s;
        mRight[at] += right * s;
        if (++at == length) at = 0;
    }
}

std::vector<float> LoopTrack::interleaved(float peak) const {
    std::vector<float> out(2 * mLeft.size());
    for (std::size_t i = 0; i < mLeft.size(); ++i) {
        out[2 * i] = mLeft[i];
        out[2 * i + 1] = mRight[i];
    }
    // Both channels share one gain, which preserves the stereo balance. Only the copy is scaled,
    // so the track can still be added to.
    scaleTo(out, peak);
    return out;
}

// --- Instruments -------------------------------------------------------------------------------

Samples electricPiano(float frequency, float held) {
    Samples out(frames(held + 1.0));
    const double step = increment(frequency);
    double phase = 0.0;
    NoteEnvelope envelope(held, 0.004f, 0.9f, 0.0f, 0.18f);
    Decay bark(0.22f), ping(0.05f);
    for (float& sample : out) {
        // The bark of a struck tine: a bright FM attack mellowing into a near sine.
        const float index = 0.25f + 1.4f * bark.next();
        // The index is in radians and the phase in turns, hence the division by 2 pi. The index
        // falls from 1.65 to 0.25 as the bark fades.
        const float body = sine(phase + index * sine(phase) / (2.0 * kPi));
        const float tine = 0.12f * sine(7.0 * phase) * ping.next();
        sample = envelope.next() * (body + tine);
        phase += step;
    }
    return out;
}

Samples warmPad(float frequency, float held) {
    Samples out(frames(held + 0.8));
    const double stepA = increment(frequency * 1.0035f);
    const double stepB = increment(frequency * 0.9965f);
    const double stepSub = increment(frequency * 0.5f);
    // The saws are detuned by 0.35% each way, which at 440 Hz beats about three times a second.
    // Starting `b` at 0.31 keeps their edges from coinciding at the start.
    double a = 0.0, b = 0.31, sub = 0.0;
    OnePole first(1300.0f), second(1300.0f);
    NoteEnvelope envelope(held, 0.35f, 1.0f, 0.8f, 0.3f);
    for (float& sample : out) {
        const float raw = 0.5f * (saw(a, stepA) + saw(b, stepB)) + 0.3f * sine(sub);
        // Two first-order filters in series double the slope above 1300 Hz.
        sample = envelope.next() * second.lowPass(first.lowPass(raw));
        a += stepA;
        b += stepB;
        sub += stepSub;
    }
    return out;
}

Samples pluckedBass(float frequency, float held) {
    Samples out(frames(held + 0.15));
    const double step = increment(frequency);
    double phase = 0.0;
    NoteEnvelope envelope(held, 0.004f, 0.25f, 0.6f, 0.04f);
    Decay second(0.15f), third(0.06f);
    for (float& sample : out) {
        // The upper harmonics fade faster than the fundamental, so the pluck starts bright and
        // turns round.
        const float tone = sine(phase) + 0.35f * sine(2.0 * phase) * second.next() +
                           0.12f * sine(3.0 * phase) * third.next();
        sample = envelope.next() * saturate(0.8f * tone, 1.5f);
        phase += step;
    }
    return out;
}

Samples flute(float frequency, float held, Noise& noise) {
    Samples out(frames(held + 0.3));
    double phase = 0.0;
    Svf breath(frequency * 2.0f, 2.0f);
    NoteEnvelope envelope(held, 0.045f, 0.4f, 0.85f, 0.09f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float tone = sine(phase) + 0.18f * sine(2.0 * phase) + 0.06f * sine(3.0 * phase);
        // This advances the caller's generator, so a note's breath depends on what was drawn
        // before it; changing the rendering order changes the samples.
        breath.process(noise.next());
        out[i] = envelope.next() * (tone + 0.25f * breath.band());
        // The pitch varies, so the phase is summed step by step; multiplying the current frequency
        // by the time would make it jump.
        phase += increment(frequency * vibrato(time(static_cast<int>(i)), 0.18f, 0.004f));
    }
    return out;
}

Samples brass(float frequency, float held, float brightness) {
    Samples out(frames(held + 0.25));
    double a = 0.0, b = 0.5;
    Svf filter(frequency, 0.9f);
    NoteEnvelope envelope(held, 0.03f, 0.3f, 0.8f, 0.08f);
    // The lip's buzz: the filter opens with the breath and settles a little after it.
    NoteEnvelope opening(held, 0.04f, 0.25f, 0.55f, 0.08f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Stepped every sample although the filter reads it every eighth, because the envelope
        // counts calls as time.
        const float open = opening.next();
        // Updating every eighth sample saves most of the tangent calls. With a brightness of 0.7
        // the cutoff climbs from 1.2 to about 5.4 times the note's frequency, then settles near
        // 3.5.
        if (i % 8 == 0) filter.set(frequency * (1.2f + brightness * 6.0f * open), 0.9f);
        const float wobble = vibrato(time(static_cast<int>(i)), 0.25f, 0.003f);
        const double stepA = increment(frequency * 1.002f * wobble);
        const double stepB = increment(frequency * 0.998f * wobble);
        filter.process(0.5f * (saw(a, stepA) + saw(b, stepB)));
        out[i] = envelope.next() * filter.low();
        a += stepA;
        b += stepB;
    }
    return out;
}

Samples pulseLead(float frequency, float held) {
    Samples out(frames(held + 0.2));
    double phase = 0.0;
    Svf filter(2600.0f, 0.8f);
    NoteEnvelope envelope(held, 0.008f, 0.2f, 0.7f, 0.07f);
    Decay brightness(0.12f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double step = increment(frequency * vibrato(time(static_cast<int>(i)), 0.2f, 0.005f));
        const float bright = brightness.next();
        // For a 440 Hz note the cutoff falls from 3940 Hz toward 1340 Hz. Adding the frequency
        // keeps high notes from being muffled.
        if (i % 8 == 0) filter.set(900.0f + 2600.0f * bright + frequency, 0.8f);
        filter.process(0.6f * square(phase, step) + 0.4f * saw(phase, step));
        out[i] = envelope.next() * filter.low();
        phase += step;
    }
    return out;
}

Samples bell(float frequency, float ring) {
    // Long enough for the tone to die away (below -50 dB) rather than stop.
    Samples out(frames(ring * 2.0f));
    const double step = increment(frequency);
    double phase = 0.0;
    NoteEnvelope envelope = struck(0.002f, ring * 0.35f);
    Decay shimmer(0.12f), octaveFade(ring * 0.3f);
    for (float& sample : out) {
        // An inharmonic modulator gives the metallic shimmer; it fades faster than the tone.
        const float index = 1.8f * shimmer.next() + 0.2f;
        // The modulator runs at 3.5 times the pitch, which puts partials between the harmonics,
        // such as 4.5 times.
        const float body = sine(phase + index * sine(3.5 * phase) / (2.0 * kPi));
        const float octave = 0.3f * sine(2.0 * phase) * octaveFade.next();
        sample = envelope.next() * (body + octave);
        phase += step;
    }
    return out;
}

Samples kickDrum() {
    Samples out(frames(0.45));
    double phase = 0.0;
    NoteEnvelope envelope = struck(0.001f, 0.16f);
    Decay sweep(0.03f);
    for (float& sample : out) {
        // Saturating before the envelope keeps the tone's shape constant as the drum fades.
        sample = envelope.next() * saturate(sine(phase), 1.3f);
        // The pitch drops from 158 Hz toward 48 Hz and is near 88 Hz after 30 ms.
        phase += increment(48.0f + 110.0f * sweep.next());
    }
    return out;
}

Samples snareDrum(Noise& noise, float tone) {
    Samples out(frames(0.3));
    const double step = increment(185.0f);
    double phase = 0.0;
    Svf band(3200.0f, 0.7f);
    NoteEnvelope rattle = struck(0.001f, 0.08f);
    Decay body(0.05f);
    for (float& sample : out) {
        band.process(noise.next());
        // `tone` scales only the drum's pitched body, not the noise. The body needs no attack
        // because its sine starts at zero.
        sample =
            tone * sine(phase) * body.next() + (band.band() + 0.4f * band.high()) * rattle.next();
        phase += step;
    }
    return out;
}

Samples hiHat(Noise& noise, float length) {
    // `length` is the decay time constant, not the duration: four of them bring the level down to
    // about 2%.
    Samples out(frames(length * 4.0f));
    OnePole first(6500.0f), second(6500.0f);
    NoteEnvelope envelope = struck(0.0005f, length);
    for (float& sample : out)
        sample = second.highPass(first.highPass(noise.next())) * envelope.next();
    return out;
}

Samples tom(float frequency) {
    Samples out(frames(0.5));
    double phase = 0.0;
    NoteEnvelope envelope = struck(0.001f, 0.18f);
    Decay bend(0.04f);
    for (float& sample : out) {
        sample = envelope.next() * sine(phase);
        // The pitch starts at one and a half times `frequency` and sinks to it, so 82 Hz begins at
        // 123 Hz.
        phase += increment(frequency * (1.0f + 0.5f * bend.next()));
    }
    return out;
}

Samples crashCymbal(Noise& noise) {
    Samples out(frames(1.6));
    // As in the hi-hat, two high-passes in series steepen the cut, here from a lower corner that
    // lets more body through.
    OnePole first(4500.0f), second(4500.0f);
    NoteEnvelope envelope = struck(0.002f, 0.45f);
    for (float& sample : out)
        sample = second.highPass(first.highPass(noise.next())) * envelope.next();
    return out;
}

}  // namespace synth
