#pragma once
// The game's sounds are made, not recorded: small recipes (assets/sounds/*.json) turned into clips by a
// little synthesiser. Effects are a few voices with pitch sweeps and envelopes; music is a looping score
// of drums, bass, chords and a tune. Synthesis is slow work: run it on a worker thread.
//
// An effect recipe:
//   {"name": "click", "voices": [{"wave": "sine", "freq": [1400, 700], "attack": 0.002, "decay": 0.05,
//                                  "gain": 0.5}]}
//   A voice may instead play "notes": ["C6", "E6", "G6"] one after another, "step" seconds apart.
// A music recipe:
//   {"name": "map1", "bpm": 118, "chords": ["Am", "F", "C", "G"], "barsPerChord": 1, "repeat": 2,
//    "drums": {"kick": "x...x...x...x...", "snare": "....x.......x...", "hat": "..x...x...x...x."},
//    "bass": "x..x..x.x..x..x.", "tune": ["E5 . G5 . A5 . . . G5 . E5 . D5 . . ."]}
//   Patterns are sixteenth steps of one bar; the tune is one line of steps per bar, "." holding.
//   "lead" names the tune's wave (triangle unless given).

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace art {

/// The frequency of a note name ("A4" = 440, "C#5", "Bb3"); 0 for a rest or a bad name.
float NoteFrequency(const std::string& name);

/// Whether a clip is made to be heard, or only to keep time in a world that plays silently: a timed clip
/// has the heard one's length and name, and its recipe meets the same checks, but it holds no samples.
enum class Synthesis { Heard, Timed };

/// Renders an effect recipe. Throws std::invalid_argument naming the bad field.
std::shared_ptr<eng::AudioClip> SynthesizeEffect(const nlohmann::json& recipe,
                                                 Synthesis how = Synthesis::Heard);
/// Renders a music recipe as one seamless loop: what rings past the end is folded onto the start.
std::shared_ptr<eng::AudioClip> SynthesizeMusic(const nlohmann::json& recipe,
                                                Synthesis how = Synthesis::Heard);

/// Soft-limits a stereo mix into [-1, 1] without hard clipping.
void SoftLimit(std::vector<float>& stereo, float drive = 1.0f);

}  // namespace art
