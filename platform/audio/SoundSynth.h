#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"

namespace tv {

using json = nlohmann::json;

// Renders the game's sound descriptions (content/sounds/NAME.json) into PCM.
//
// A description is one node; a node is an object with exactly one of these keys:
//   "tone": "sine" | "square" | "saw" | "triangle"
//       "freq" Hz or note name ("A4"); not needed when a music track plays it
//       "to" Hz or note, or "bend" semitones: pitch sweep over "sweep" seconds (default: all)
//       "duty" (square), "ratio" (times the note's frequency), "vibrato" {"rate", "depth"}
//   "noise": "white" | "pink", optional "seed"
//       both: "duration" seconds held, then the envelope's release;
//       "envelope" {"attack", "decay", "sustain", "release", "curve"}
//   "seq": [nodes] one after another      "mix": [nodes], each starting at its "at"
//   "rest": seconds of silence
//   "music": {"tempo" bpm, "beats" loop length, "tracks": [track]}
//       track: {"instrument": node | "kit": {"key": node}, "notes": "C4 1, E4 1/2, r 1/2,
//               C4+E4+G4 2, 60 1 0.8" (pitch, beats, velocity), "gain", "legato",
//               "transpose", "start" (beats), "repeat"}
// Any node may also carry "gain", "filter" {"type": lowpass|highpass|bandpass, "cutoff",
// "to", "q", "sweep"}, "tremolo" {"rate", "depth"}, "repeat", "at" and "//" comments.
// The top node may carry "loop" (fold tails onto the start so the clip repeats seamlessly),
// "crossfade" seconds (blend the end into the start; for steady noise loops) and "peak".
// Noise is seeded, so the same description always renders the same samples.
class SoundSynth {
 public:
  // Throws ContentError naming `file` and the JSON pointer of the first bad value.
  static AudioClip render(const json& description, const std::string& file, int sampleRate);
  // Length in seconds of what render() would make, without rendering; validates as render().
  static double length(const json& description, const std::string& file, int sampleRate);
};

}  // namespace tv
