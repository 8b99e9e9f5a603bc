// The game's sounds, made by the synthesizer at start-up instead of read from files: gunfire,
// impacts, explosions, splashes, two battle voices, the jingles of play and three music loops.
// Effects are mono, loops stereo and seamless (their end runs on into their start); all are
// 44.1 kHz and come out the same on every run. Game code finds them by name in AudioLibrary:
//   cannon, musket, explosionSmall, explosionBig, splash, capture, upgrade, win, lose,
//   levelStart, impact, mortar, battleCry, battleCall, musicMenu, musicBattle1, musicBattle2
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/AudioClip.h"

// Every sound's name: the effects, then the music loops.
std::vector<std::string_view> soundNames();

// Makes the clip called `name`; nullptr, with an error logged, for a name that is not a sound.
std::shared_ptr<const AudioClip> synthesizeSound(std::string_view name);

// Makes every sound that AudioLibrary does not hold yet and adds it there; call at start-up
// (a few hundred milliseconds the first time, nothing after).
void registerSounds();
