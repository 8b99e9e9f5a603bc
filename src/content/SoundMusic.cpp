// The music loops: eight bars each, written as chord, bass, melody and drum parts and played
// into a loop track so the last bar's tails ring on into the first.
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "content/SoundSynth.h"

namespace synth {

namespace {

constexpr int kBars = 8;
constexpr int kBeatsPerBar = 4;

// A note of a melody: MIDI note number (0 rests) and length in beats.
struct Step {
    float note;
    float beats;
};

using Chord = std::array<float, 3>;

struct Song {
    float bpm;
    std::array<Chord, kBars> chords;     // MIDI notes, one chord per bar
    std::array<float, kBars> bassRoots;  // MIDI notes
    std::vector<Step> melody;            // kBars x kBeatsPerBar beats in all
};

class Score {
  public:
    explicit Score(float bpm)
        : mBeatSeconds(60.0 / bpm), mTrack(frames(kBars * kBeatsPerBar * mBeatSeconds)) {}

    double beatSeconds() const { return mBeatSeconds; }
    float seconds(float beats) const { return static_cast<float>(beats * mBeatSeconds); }
    // Places `sound` at `beat` (from the loop's start; wraps).
    void put(const Samples& sound, double beat, float gain, float pan) {
        mTrack.add(sound, std::lround(beat * mBeatSeconds * kRate), gain, pan);
    }
    std::vector<float> finish(float peak) const { return mTrack.interleaved(peak); }

  private:
    double mBeatSeconds;
    LoopTrack mTrack;
};

// One instrument's part. A note of the same pitch and length sounds the same every time it is
// played, so each is rendered once and placed as often as the part needs it.
class Part {
  public:
    using Instrument = std::function<Samples(float frequency, float held)>;
    explicit Part(Instrument instrument) : mInstrument(std::move(instrument)) {}

    const Samples& note(float midiNote, float held) {
        auto [entry, added] = mNotes.try_emplace({midiNote, held});
        if (added) entry->second = mInstrument(noteFrequency(midiNote), held);
        return entry->second;
    }

  private:
    Instrument mInstrument;
    std::map<std::pair<float, float>, Samples> mNotes;
};

void playMelody(Score& score, const std::vector<Step>& melody, float gain, Part part) {
    double beat = 0.0;
    for (const Step& step : melody) {
        if (step.note > 0.0f) {
            const Samples& sound = part.note(step.note, score.seconds(step.beats));
            score.put(sound, beat, gain, 0.0f);
            // A dotted-eighth echo, left then right, widens the lead without blurring it.
            score.put(sound, beat + 0.75, gain * 0.28f, -0.6f);
            score.put(sound, beat + 1.5, gain * 0.12f, 0.6f);
        }
        beat += step.beats;
    }
}

// The chord of every bar, its three notes spread across the stereo field.
void playChords(Score& score, const Song& song, float gain, Part part) {
    constexpr std::array<float, 3> pans{-0.5f, 0.1f, 0.5f};
    const float held = score.seconds(kBeatsPerBar - 0.1f);
    for (int bar = 0; bar < kBars; ++bar) {
        for (int i = 0; i < 3; ++i)
            score.put(part.note(song.chords[bar][i], held), bar * kBeatsPerBar, gain, pans[i]);
    }
}

// Bass notes from a per-bar rhythm: beat offsets and intervals above the bar's root.
void playBass(Score& score, const Song& song, std::span<const Step> pattern, float gain) {
    Part part(pluckedBass);
    for (int bar = 0; bar < kBars; ++bar) {
        double beat = bar * kBeatsPerBar;
        for (const Step& step : pattern) {
            const float note = song.bassRoots[bar] + step.note;
            score.put(part.note(note, score.seconds(step.beats * 0.85f)), beat, gain, 0.0f);
            beat += step.beats;
        }
    }
}

// Broken chords in eighths, the piano's part in the menu.
void playArpeggio(Score& score, const Song& song, float gain) {
    constexpr std::array<int, 8> order{0, 1, 2, 1, 0, 1, 2, 1};
    Part part(electricPiano);
    const float held = score.seconds(0.45f);
    for (int bar = 0; bar < kBars; ++bar) {
        for (int eighth = 0; eighth < 8; ++eighth) {
            const float note = song.chords[bar][order[eighth]] + (eighth >= 4 ? 12.0f : 0.0f);
            const float pan = eighth % 2 == 0 ? -0.35f : 0.35f;
            score.put(part.note(note, held), bar * kBeatsPerBar + 0.5 * eighth, gain, pan);
        }
    }
}

// One bar of drums in sixteenths, a line per drum: 'x' a hit, 'g' a ghost snare, 'o' an open hat,
// anything else nothing.
struct Groove {
    std::string_view kick, snare, hat, tom;
};

// A few takes of each drum, played in turn, so repeated hits differ a little as played ones do.
struct Kit {
    static constexpr int kTakes = 4;
    explicit Kit(std::uint32_t seed) : kick(kickDrum()), low(tom(82.0f)) {
        Noise noise(seed);
        for (int i = 0; i < kTakes; ++i) {
            snares.push_back(snareDrum(noise, 0.5f));
            ghosts.push_back(snareDrum(noise, 0.3f));
            hats.push_back(hiHat(noise, 0.03f));
            openHats.push_back(hiHat(noise, 0.12f));
        }
    }
    Samples kick;
    Samples low;
    std::vector<Samples> snares, ghosts, hats, openHats;
};

void playDrumBar(Score& score, const Groove& groove, int bar, const Kit& kit) {
    const double barBeat = bar * kBeatsPerBar;
    for (std::size_t i = 0; i < 16; ++i) {
        const double beat = barBeat + 0.25 * i;
        const std::size_t take = (bar * 16 + i) % Kit::kTakes;
        if (groove.kick[i] == 'x') score.put(kit.kick, beat, 0.9f, 0.0f);
        if (groove.tom[i] == 'x') score.put(kit.low, beat, 0.6f, -0.2f);
        if (groove.snare[i] == 'x') score.put(kit.snares[take], beat, 0.45f, 0.1f);
        if (groove.snare[i] == 'g') score.put(kit.ghosts[take], beat, 0.12f, 0.1f);
        const float hatGain = i % 4 == 0 ? 0.16f : 0.1f;
        if (groove.hat[i] == 'x') score.put(kit.hats[take], beat, hatGain, 0.4f);
        if (groove.hat[i] == 'o') score.put(kit.openHats[take], beat, 0.12f, 0.4f);
    }
}

// The groove in every bar but the last, which plays the fill that turns the loop round.
void playDrums(Score& score, const Groove& groove, const Groove& fill, std::uint32_t seed) {
    const Kit kit(seed);
    for (int bar = 0; bar < kBars; ++bar)
        playDrumBar(score, bar == kBars - 1 ? fill : groove, bar, kit);
}

// The menu: a calm C major, I vi IV V, piano, pad, bass and a flute.
std::vector<float> musicMenu() {
    const Song song{
        120.0f,
        {{{60, 64, 67},
          {57, 60, 64},
          {57, 60, 65},
          {55, 59, 62},
          {60, 64, 67},
          {55, 59, 64},
          {57, 60, 65},
          {55, 59, 62}}},
        {48, 45, 41, 43, 48, 40, 41, 43},
        {{67, 0.5f}, {72, 0.5f}, {76, 1},    {74, 1},    {72, 1},    {76, 1.5f}, {74, 0.5f},
         {72, 1},    {69, 1},    {69, 0.5f}, {72, 0.5f}, {77, 1},    {76, 1},    {72, 1},
         {74, 2},    {71, 1},    {67, 1},    {67, 0.5f}, {72, 0.5f}, {76, 1},    {79, 1},
         {76, 1},    {79, 1.5f}, {77, 0.5f}, {76, 1},    {71, 1},    {72, 1},    {69, 0.5f},
         {72, 0.5f}, {77, 1},    {81, 1},    {79, 1},    {77, 1},    {74, 1},    {71, 1}}};
    Score score(song.bpm);
    Noise breath(101);
    playChords(score, song, 0.1f, Part(warmPad));
    playArpeggio(score, song, 0.11f);
    constexpr std::array<Step, 2> halves{{{0, 2}, {7, 2}}};
    playBass(score, song, halves, 0.32f);
    playMelody(score, song.melody, 0.22f,
               Part([&](float frequency, float held) { return flute(frequency, held, breath); }));
    return score.finish(0.8f);
}

// Battle, first: A minor at a run, driving eighth-note bass, rock drums and a synth lead.
std::vector<float> musicBattle1() {
    const Song song{132.0f,
                    {{{57, 60, 64},
                      {57, 60, 65},
                      {55, 60, 64},
                      {55, 59, 62},
                      {57, 60, 64},
                      {57, 60, 65},
                      {55, 59, 62},
                      {56, 59, 64}}},
                    {45, 41, 48, 43, 45, 41, 43, 40},
                    {{69, 1},    {76, 1},    {74, 0.5f}, {72, 0.5f}, {71, 0.5f}, {72, 0.5f},
                     {69, 1.5f}, {72, 0.5f}, {77, 1},    {76, 1},    {76, 0.5f}, {74, 0.5f},
                     {72, 1},    {79, 1},    {76, 1},    {74, 2},    {71, 1},    {67, 1},
                     {69, 1},    {76, 1},    {81, 1},    {79, 0.5f}, {77, 0.5f}, {76, 1},
                     {77, 0.5f}, {76, 0.5f}, {72, 1},    {69, 1},    {71, 1},    {74, 1},
                     {79, 1},    {77, 1},    {76, 1.5f}, {74, 0.5f}, {71, 1},    {68, 1}}};
    Score score(song.bpm);
    playChords(score, song, 0.09f, Part(warmPad));
    constexpr std::array<Step, 8> eighths{
        {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {12, 0.5f}, {0, 0.5f}, {0, 0.5f}, {7, 0.5f}, {12, 0.5f}}};
    playBass(score, song, eighths, 0.3f);
    playMelody(score, song.melody, 0.2f, Part(pulseLead));
    playDrums(
        score, {"x.......x.x.....", "....x.......x...", "x.x.x.x.x.x.x.o.", "................"},
        {"x.......x.......", "....x...x.x.xxxx", "x.x.x.x.........", "................"}, 202);
    return score.finish(0.8f);
}

// Battle, second: a D minor march, brass over marching snare and toms.
std::vector<float> musicBattle2() {
    const Song song{120.0f,
                    {{{57, 62, 65},
                      {58, 62, 65},
                      {58, 62, 67},
                      {57, 61, 64},
                      {57, 62, 65},
                      {58, 62, 65},
                      {55, 60, 64},
                      {57, 61, 64}}},
                    {50, 46, 43, 45, 50, 46, 48, 45},
                    {{74, 1.5f}, {69, 0.5f}, {74, 1},    {77, 1},    {77, 1},   {74, 1}, {70, 1},
                     {74, 1},    {79, 1.5f}, {77, 0.5f}, {74, 1},    {70, 1},   {69, 2}, {73, 1},
                     {76, 1},    {77, 1.5f}, {76, 0.5f}, {74, 1},    {81, 1},   {82, 1}, {81, 0.5f},
                     {79, 0.5f}, {77, 1},    {74, 1},    {76, 1},    {72, 1},   {76, 1}, {79, 1},
                     {81, 2},    {79, 0.5f}, {77, 0.5f}, {76, 0.5f}, {73, 0.5f}}};
    Score score(song.bpm);
    playChords(score, song, 0.1f, Part(warmPad));
    constexpr std::array<Step, 4> march{{{0, 1}, {0, 1}, {7, 1}, {12, 1}}};
    playBass(score, song, march, 0.32f);
    playMelody(score, song.melody, 0.2f,
               Part([](float frequency, float held) { return brass(frequency, held, 0.7f); }));
    playDrums(
        score, {"x.......x.x.....", "....x..g....x.gg", "..x...x...x...x.", "x..............."},
        {"x.......x.......", "....x.x.....xxxx", "................", "x.x.....x.xx...."}, 303);
    return score.finish(0.8f);
}

constexpr std::array<Recipe, 3> kMusic{{
    {"musicMenu", 2, musicMenu},
    {"musicBattle1", 2, musicBattle1},
    {"musicBattle2", 2, musicBattle2},
}};

}  // namespace

std::span<const Recipe> musicRecipes() {
    return kMusic;
}

}  // namespace synth
