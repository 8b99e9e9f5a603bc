// The game's effect sounds: gunfire, impacts, explosions, water, battle voices and the short
// jingles of play.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "content/SoundSynth.h"

namespace synth {

namespace {

// A struck note of an effect: when, which note, how long it is held and how loud.
struct Hit {
    float start;
    float note;
    float held;
    float gain;
};

float time(int frame) {
    return static_cast<float>(frame) / kRate;
}

double step(float frequency) {
    return static_cast<double>(frequency) / kRate;
}

// A ship's gun: a falling low thump, a blast of noise whose filter closes fast, a rumble that
// rolls on after it, and a few milliseconds of crack at the muzzle.
std::vector<float> cannon() {
    Noise noise(11);
    Samples out(frames(1.6));
    Svf blast(4000.0f, 0.7f);
    OnePole rumbleA(170.0f), rumbleB(170.0f);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = time(static_cast<int>(i));
        const float n = noise.next();
        const float thump = sine(phase) * attackDecay(t, 0.002f, 0.22f);
        phase += step(40.0f + 110.0f * decay(t, 0.04f));
        if (i % 8 == 0) blast.set(250.0f + 4000.0f * decay(t, 0.06f), 0.7f);
        blast.process(n);
        const float burst = blast.low() * attackDecay(t, 0.001f, 0.16f);
        const float rumble =
            rumbleB.lowPass(rumbleA.lowPass(n)) * 5.0f * attackDecay(t, 0.03f, 0.55f);
        const float crack = n * decay(t, 0.004f);
        out[i] = saturate(0.9f * thump + 0.9f * burst + 0.6f * rumble + 0.4f * crack, 1.4f);
    }
    finishEffect(out, 0.9f);
    return out;
}

// A small arm: a sharp band of crack, a short body and a faint echo off the field.
std::vector<float> musket() {
    Noise noise(23);
    Samples out(frames(0.7));
    Svf crackBand(2500.0f, 0.8f);
    Svf body(2500.0f, 0.7f);
    OnePole echoA(900.0f), echoB(900.0f);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = time(static_cast<int>(i));
        const float n = noise.next();
        crackBand.process(n);
        const float crack = crackBand.band() * attackDecay(t, 0.0005f, 0.012f);
        if (i % 8 == 0) body.set(400.0f + 2500.0f * decay(t, 0.03f), 0.7f);
        body.process(n);
        const float bang = body.low() * attackDecay(t, 0.001f, 0.07f);
        const float pop = sine(phase) * attackDecay(t, 0.001f, 0.05f);
        phase += step(70.0f + 110.0f * decay(t, 0.02f));
        const float tail =
            echoB.lowPass(echoA.lowPass(n)) * 2.0f * attackDecay(t - 0.04f, 0.03f, 0.2f);
        out[i] = 1.2f * crack + 0.8f * bang + 0.5f * pop + 0.6f * tail;
    }
    finishEffect(out, 0.85f);
    return out;
}

// A bullet striking home: a dull knock, a spit of dirt and a rattle of grit settling.
std::vector<float> impact() {
    Noise noise(61);
    Samples out(frames(0.45));
    Svf grit(1800.0f, 1.2f);
    OnePole dull(600.0f);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = time(static_cast<int>(i));
        const float n = noise.next();
        const float knock = sine(phase) * attackDecay(t, 0.001f, 0.035f);
        phase += step(65.0f + 140.0f * decay(t, 0.015f));
        const float spit = dull.lowPass(n) * 3.0f * attackDecay(t, 0.001f, 0.05f);
        grit.process(n);
        const float settle = grit.band() * attackDecay(t - 0.03f, 0.01f, 0.09f);
        out[i] = knock + 0.8f * spit + 0.35f * settle;
    }
    finishEffect(out, 0.8f);
    return out;
}

// A mortar's tube: a hollow low thoomp as the bomb leaves and a breath of gas after it.
std::vector<float> mortar() {
    Noise noise(67);
    Samples out(frames(0.9));
    OnePole gasA(400.0f), gasB(400.0f);
    Svf tube(220.0f, 4.0f);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = time(static_cast<int>(i));
        const float n = noise.next();
        const float thoomp = sine(phase) * attackDecay(t, 0.004f, 0.16f);
        phase += step(55.0f + 60.0f * decay(t, 0.05f));
        tube.process(n);
        const float ring = tube.band() * attackDecay(t, 0.003f, 0.12f);
        const float gas = gasB.lowPass(gasA.lowPass(n)) * 4.0f * attackDecay(t, 0.02f, 0.25f);
        out[i] = saturate(thoomp + 0.5f * ring + 0.5f * gas, 1.2f);
    }
    finishEffect(out, 0.85f);
    return out;
}

struct Blast {
    float length;
    float thumpFrom, thumpTo, thumpTau;  // Hz, Hz, seconds
    float noiseTop, noiseTau;            // the filter's opening (Hz) and how fast it closes
    float bodyTau, rumbleTau;
    float crackle;  // sparks per second at the start
    std::uint32_t seed;
};

// An explosion: a deep thump, a roar of noise darkening as it goes, a low rumble and crackling
// debris that thins out.
Samples boom(const Blast& b) {
    Noise noise(b.seed);
    Samples out(frames(b.length));
    Svf roar(b.noiseTop, 0.6f);
    Svf sparks(2800.0f, 3.0f);
    OnePole rumbleA(120.0f), rumbleB(120.0f);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = time(static_cast<int>(i));
        const float n = noise.next();
        const float thump = sine(phase) * attackDecay(t, 0.003f, b.thumpTau);
        phase += step(b.thumpTo + (b.thumpFrom - b.thumpTo) * decay(t, 0.06f));
        if (i % 8 == 0) roar.set(150.0f + b.noiseTop * decay(t, b.noiseTau), 0.6f);
        roar.process(n);
        const float body = roar.low() * attackDecay(t, 0.004f, b.bodyTau);
        const float rumble =
            rumbleB.lowPass(rumbleA.lowPass(n)) * 6.0f * attackDecay(t, 0.05f, b.rumbleTau);
        const float chance = b.crackle * decay(t, 0.45f) / kRate;
        sparks.process(noise.uniform() < chance ? noise.next() * 6.0f : 0.0f);
        out[i] = saturate(0.9f * thump + 1.1f * body + 0.7f * rumble + 0.5f * sparks.band(), 1.6f);
    }
    return out;
}

std::vector<float> explosionSmall() {
    Samples out = boom({1.5f, 90.0f, 36.0f, 0.3f, 3000.0f, 0.15f, 0.35f, 0.5f, 60.0f, 31});
    finishEffect(out, 0.9f);
    return out;
}

// The big one goes up twice: a second, smaller blast follows the first by a breath.
std::vector<float> explosionBig() {
    Samples out = boom({3.0f, 70.0f, 28.0f, 0.5f, 2200.0f, 0.4f, 0.8f, 1.2f, 120.0f, 41});
    const Samples second = boom({2.2f, 80.0f, 32.0f, 0.3f, 2600.0f, 0.25f, 0.5f, 0.8f, 80.0f, 43});
    mixInto(out, second, frames(0.14), 0.6f);
    finishEffect(out, 0.95f);
    return out;
}

// A droplet: a short sine that rises as the bubble closes.
Samples droplet(float frequency) {
    Samples out(frames(0.08));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = time(static_cast<int>(i));
        out[i] = sine(phase) * attackDecay(t, 0.002f, 0.02f);
        phase += step(frequency * (1.0f + 0.8f * std::fmin(t / 0.03f, 1.0f)));
    }
    return out;
}

// Something heavy into the water: a band of noise sweeping down from bright to dull, a low
// plunge, a hiss of spray, and droplets falling back.
std::vector<float> splash() {
    Noise noise(37);
    Samples out(frames(1.3));
    Svf sweep(4500.0f, 1.3f);
    OnePole spray(3000.0f), sprayTop(9000.0f);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = time(static_cast<int>(i));
        const float n = noise.next();
        if (i % 8 == 0) sweep.set(500.0f + 4000.0f * decay(t, 0.18f), 1.3f);
        sweep.process(n);
        const float body = sweep.band() * attackDecay(t, 0.012f, 0.28f);
        const float plunge = sine(phase) * attackDecay(t, 0.003f, 0.08f);
        phase += step(90.0f + 130.0f * decay(t, 0.05f));
        const float hiss = sprayTop.lowPass(spray.highPass(n)) * attackDecay(t, 0.02f, 0.25f);
        out[i] = body + 0.35f * plunge + 0.15f * hiss;
    }
    for (int drop = 0; drop < 9; ++drop) {
        const float start = 0.12f + 0.8f * noise.uniform();
        const float frequency = 700.0f + 1200.0f * noise.uniform();
        mixInto(out, droplet(frequency), frames(start), 0.3f * decay(start, 0.5f));
    }
    finishEffect(out, 0.75f);
    return out;
}

// A town changes hands: a bright rising major arpeggio of bells.
std::vector<float> capture() {
    Samples out;
    constexpr std::array<Hit, 4> hits{{{0.0f, 72, 0.6f, 0.6f},
                                       {0.07f, 76, 0.6f, 0.65f},
                                       {0.14f, 79, 0.6f, 0.7f},
                                       {0.21f, 84, 0.9f, 0.9f}}};
    for (const Hit& hit : hits)
        mixInto(out, bell(noteFrequency(hit.note), hit.held), frames(hit.start), hit.gain);
    for (float chordNote : {60.0f, 64.0f, 67.0f})
        mixInto(out, electricPiano(noteFrequency(chordNote), 0.4f), frames(0.21), 0.25f);
    finishEffect(out, 0.7f);
    return out;
}

// A noise band sweeping up: the rush under a power-up.
Samples whoosh(float length) {
    Noise noise(53);
    Samples out(frames(length));
    Svf band(600.0f, 2.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = time(static_cast<int>(i));
        if (i % 8 == 0) band.set(600.0f * std::exp2(3.0f * t / length), 2.0f);
        band.process(noise.next());
        out[i] = band.band() * std::sin(3.14159265f * t / length);
    }
    return out;
}

// A structure grows: quick rising notes, a rush of air, and a chord of bells on top.
std::vector<float> upgrade() {
    Samples out;
    constexpr std::array<float, 4> run{67, 71, 74, 79};
    for (std::size_t i = 0; i < run.size(); ++i)
        mixInto(out, pulseLead(noteFrequency(run[i]), 0.06f), frames(0.06 * i), 0.45f);
    mixInto(out, whoosh(0.4f), 0, 0.25f);
    for (float chordNote : {79.0f, 83.0f, 86.0f})
        mixInto(out, bell(noteFrequency(chordNote), 0.8f), frames(0.26), 0.4f);
    finishEffect(out, 0.7f);
    return out;
}

// Victory: a brass call in C major, three quick Gs, a C, then the full chord over timpani.
std::vector<float> win() {
    Noise noise(61);
    Samples out;
    constexpr std::array<Hit, 6> call{{{0.0f, 67, 0.1f, 0.7f},
                                       {0.13f, 67, 0.1f, 0.7f},
                                       {0.26f, 67, 0.1f, 0.75f},
                                       {0.4f, 72, 0.38f, 0.85f},
                                       {0.82f, 67, 0.14f, 0.7f},
                                       {1.0f, 72, 1.3f, 0.9f}}};
    for (const Hit& hit : call)
        mixInto(out, brass(noteFrequency(hit.note), hit.held, 0.8f), frames(hit.start), hit.gain);
    constexpr std::array<Hit, 4> chord{{{1.0f, 64, 1.3f, 0.5f},
                                        {1.0f, 67, 1.3f, 0.5f},
                                        {1.0f, 76, 1.3f, 0.45f},
                                        {1.0f, 48, 1.3f, 0.6f}}};
    for (const Hit& hit : chord)
        mixInto(out, brass(noteFrequency(hit.note), hit.held, 0.6f), frames(hit.start), hit.gain);
    mixInto(out, tom(65.0f), frames(0.4), 0.7f);
    mixInto(out, tom(65.0f), frames(1.0), 0.9f);
    mixInto(out, crashCymbal(noise), frames(1.0), 0.25f);
    finishEffect(out, 0.8f);
    return out;
}

// Defeat: a muted horn falling through C minor to a low C over a dark minor chord.
std::vector<float> lose() {
    Samples out;
    constexpr std::array<Hit, 4> fall{{{0.0f, 67, 0.3f, 0.8f},
                                       {0.38f, 65, 0.3f, 0.8f},
                                       {0.76f, 63, 0.3f, 0.8f},
                                       {1.14f, 60, 1.2f, 0.9f}}};
    for (const Hit& hit : fall)
        mixInto(out, brass(noteFrequency(hit.note), hit.held, 0.3f), frames(hit.start), hit.gain);
    for (float chordNote : {48.0f, 55.0f, 63.0f})
        mixInto(out, warmPad(noteFrequency(chordNote), 1.1f), frames(1.14), 0.45f);
    mixInto(out, pluckedBass(noteFrequency(36.0f), 1.0f), frames(1.14), 0.6f);
    mixInto(out, tom(55.0f), frames(1.14), 0.5f);
    finishEffect(out, 0.7f);
    return out;
}

// A level begins: a snare roll swelling into a short horn call and a crash.
std::vector<float> levelStart() {
    Noise noise(71);
    Samples out;
    for (int stroke = 0; stroke < 15; ++stroke) {
        const float gain = 0.04f + 0.22f * stroke / 14.0f;
        mixInto(out, snareDrum(noise, 0.2f), frames(0.04 * stroke), gain);
    }
    mixInto(out, brass(noteFrequency(67), 0.12f, 0.8f), frames(0.62), 0.7f);
    for (float chordNote : {60.0f, 64.0f, 67.0f, 72.0f})
        mixInto(out, brass(noteFrequency(chordNote), 0.55f, 0.8f), frames(0.78), 0.5f);
    mixInto(out, kickDrum(), frames(0.78), 0.8f);
    mixInto(out, tom(98.0f), frames(0.78), 0.6f);
    mixInto(out, crashCymbal(noise), frames(0.78), 0.3f);
    finishEffect(out, 0.75f);
    return out;
}

// One vowel target of a shouted syllable: the first three formants of the mouth, in Hz.
struct Vowel {
    float f1, f2, f3;
};

constexpr Vowel kVowelU{350.0f, 800.0f, 2300.0f};
constexpr Vowel kVowelA{750.0f, 1200.0f, 2600.0f};
constexpr Vowel kVowelI{300.0f, 2250.0f, 3000.0f};
constexpr Vowel kVowelO{500.0f, 900.0f, 2500.0f};

// A syllable: from one vowel to the next over `length`, its pitch rising from `pitch` by `lift`
// semitones at the middle and falling back, with a breath of noise for its consonant.
struct Syllable {
    float start;
    float length;
    Vowel from, to;
    float pitch;  // fundamental in Hz
    float lift;
    float breath;  // how much noise opens the syllable
};

float glide(float a, float b, float x) {
    return a + (b - a) * x;
}

// One throat: a buzzing sawtooth through three resonances of the mouth, shaped syllable by
// syllable, with a slow waver in the pitch and breath in the voice.
Samples shout(const std::vector<Syllable>& syllables, float waver, std::uint32_t seed) {
    Noise noise(seed);
    Samples out;
    for (const Syllable& syl : syllables) {
        Samples part(frames(syl.length + 0.05f));
        Svf f1(syl.from.f1, 6.0f), f2(syl.from.f2, 8.0f), f3(syl.from.f3, 10.0f);
        double phase = 0.0;
        for (std::size_t i = 0; i < part.size(); ++i) {
            const float t = time(static_cast<int>(i));
            const float x = std::min(t / syl.length, 1.0f);
            const float bend = syl.lift * 4.0f * x * (1.0f - x);
            const float vibrato = waver * sine(t * 5.5f);
            const float f0 = syl.pitch * std::pow(2.0f, (bend + vibrato) / 12.0f);
            const double inc = step(f0);
            phase += inc;
            if (i % 16 == 0) {
                f1.set(glide(syl.from.f1, syl.to.f1, x), 6.0f);
                f2.set(glide(syl.from.f2, syl.to.f2, x), 8.0f);
                f3.set(glide(syl.from.f3, syl.to.f3, x), 10.0f);
            }
            const float n = noise.next();
            const float source = saw(phase, inc) + 0.15f * n;
            f1.process(source);
            f2.process(source);
            f3.process(source);
            const float voiced = f1.band() + 0.6f * f2.band() + 0.3f * f3.band();
            const float envelope = note(t, syl.length, 0.03f, 0.4f, 0.8f, 0.04f);
            const float consonant = syl.breath * n * attackDecay(t, 0.005f, 0.05f);
            part[i] = voiced * envelope + consonant;
        }
        mixInto(out, part, frames(syl.start), 1.0f);
    }
    return out;
}

// The men cheer: a crowd's "hur-rah!", each voice a little higher or lower, later or sooner.
std::vector<float> battleCry() {
    Noise spread(83);
    Samples out;
    for (int voice = 0; voice < 5; ++voice) {
        const float pitch = 130.0f * (1.0f + 0.12f * spread.next());
        const float late = 0.04f * spread.uniform();
        const std::vector<Syllable> hurrah = {
            {late, 0.16f, kVowelU, kVowelU, pitch, 1.0f, 0.3f},
            {late + 0.2f, 0.7f, kVowelA, kVowelA, pitch * 1.2f, 3.0f, 0.1f},
        };
        mixInto(out, shout(hurrah, 0.4f, 89 + static_cast<std::uint32_t>(voice)), 0, 0.5f);
    }
    finishEffect(out, 0.8f);
    return out;
}

// An officer's order across the field: one voice calling "fi-re, o!", the last note held.
std::vector<float> battleCall() {
    const std::vector<Syllable> call = {
        {0.0f, 0.32f, kVowelA, kVowelI, 150.0f, 2.0f, 0.6f},
        {0.4f, 0.55f, kVowelA, kVowelO, 165.0f, -2.0f, 0.2f},
    };
    Samples out = shout(call, 0.3f, 97);
    finishEffect(out, 0.8f);
    return out;
}

constexpr std::array<Recipe, 14> kEffects{{
    {"cannon", 1, cannon},
    {"musket", 1, musket},
    {"explosionSmall", 1, explosionSmall},
    {"explosionBig", 1, explosionBig},
    {"splash", 1, splash},
    {"capture", 1, capture},
    {"upgrade", 1, upgrade},
    {"win", 1, win},
    {"lose", 1, lose},
    {"levelStart", 1, levelStart},
    {"impact", 1, impact},
    {"mortar", 1, mortar},
    {"battleCry", 1, battleCry},
    {"battleCall", 1, battleCall},
}};

}  // namespace

std::span<const Recipe> effectRecipes() {
    return kEffects;
}

}  // namespace synth
