/*
 * Turns a JSON sound description into a clip, or just measures it. Reader checks the JSON and
 * builds a tree of nodes, tracks and notes, throwing ContentError at the first bad value; Renderer
 * then walks the tree, each node returning a Buffer that its parent adds in at an offset. render()
 * finishes the result by folding loops, removing any offset and scaling the peak. length() takes
 * the same path with a dry Renderer that tracks sizes without samples, so both must compute sizes
 * alike. The renderer leans on the ranges the reader enforces, such as frequencies above zero.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/Codec.h"
#include "platform/engine/ContentError.h"

namespace tv {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The order must match kKinds in Reader::node(), which casts an index into that table to Kind.
enum class Kind { Tone, Noise, Seq, Mix, Rest, Music };
enum class Wave { Sine, Square, Saw, Triangle };
enum class FilterType { Low, High, Band };

// Times are in seconds and sustain is a level from 0 to 1. The curve is an exponent on the decay
// and the release; the attack stays linear.
struct Envelope {
  // A short default attack and release keep bare tones from clicking.
  double attack = 0.002, decay = 0, sustain = 1, release = 0.01, curve = 1;
};

// The cutoff moves only when `to` is set. A sweep of 0 spreads the move over the whole buffer.
struct Filter {
  FilterType type = FilterType::Low;
  double cutoff = 1000;
  std::optional<double> to;
  double q = 0.7071;
  double sweep = 0;
};

// The rate is in Hz. The depth is in semitones for vibrato and a fraction of the level for
// tremolo.
struct Lfo {
  double rate = 0, depth = 0;
};

// Declared ahead because nodes hold tracks and tracks hold nodes; a vector member accepts the
// incomplete type.
struct Track;

// One struct serves every kind, and the fields of other kinds keep their defaults. `at` counts
// only for a child of a mix. A missing freq or duration means that the track's note supplies it.
struct Node {
  Kind kind = Kind::Rest;
  std::string pointer;
  double gain = 1;
  int repeat = 1;
  double at = 0;
  std::optional<Filter> filter;
  std::optional<Lfo> tremolo;
  // tone and noise
  Wave wave = Wave::Sine;
  bool pink = false;
  uint32_t seed = 1;
  std::optional<double> freq, to, bend;
  double sweep = 0, duty = 0.5, ratio = 1;
  Lfo vibrato;
  std::optional<double> duration;
  Envelope envelope;
  // seq and mix
  std::vector<Node> children;
  // rest
  double rest = 0;
  // music
  double tempo = 120;
  std::optional<double> beats;
  std::vector<Track> tracks;
};

// `beat` counts from the start of the track's pattern. A rest has neither pitches nor hits and
// still takes up its beats.
struct Note {
  double beat = 0, beats = 1, velocity = 1;
  std::vector<int> midi;  // the pitches of a note or chord
  std::vector<int> hits;  // the drums of a kit struck together
};

// kit[i] is the sound named kitKeys[i], and Note::hits stores that index. patternBeats is the sum
// of the note lengths, hence also the distance between two repeats.
struct Track {
  std::vector<Node> instrument;  // zero or one
  std::vector<std::string> kitKeys;
  std::vector<Node> kit;
  std::vector<Note> notes;
  double patternBeats = 0;
  double gain = 1, legato = 0.9, transpose = 0, start = 0;
  int repeat = 1;
};

// ---- Reading --------------------------------------------------------------------------

std::string escapeKey(std::string_view key) {
  // Escapes a key for use in a JSON pointer: "a/b" becomes "a~1b". Working character by character
  // keeps an inserted '~' from being escaped again.
  std::string out;
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

std::string trim(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return std::string(s.substr(a, b - a));
}

// MIDI number of a note name such as "C4", "F#3" or "Bb2" (C4 = 60).
std::optional<int> noteNumber(std::string_view s) {
  if (s.size() < 2) return std::nullopt;
  static constexpr int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
  const char letter = s[0];
  if (letter < 'A' || letter > 'G') return std::nullopt;
  // An accidental may leave the octave: "Cb4" has semitone -1 and comes out as 59, one below C4.
  int semi = kSemis[letter - 'A'];
  size_t i = 1;
  if (s[i] == '#')
    ++semi, ++i;
  else if (s[i] == 'b')
    --semi, ++i;
  if (i >= s.size()) return std::nullopt;
  int sign = 1;
  if (s[i] == '-') sign = -1, ++i;
  // Exactly one octave digit must remain, so "C10" and "C4x" are refused.
  if (i + 1 != s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return std::nullopt;
  // The octave below zero starts at MIDI 0, hence the + 1: "F#3" gives 12 * (3 + 1) + 6 = 54, and
  // "C-1" gives 0.
  const int midi = 12 * (sign * (s[i] - '0') + 1) + semi;
  if (midi < 0 || midi > 127) return std::nullopt;
  return midi;
}

std::optional<int> midiNumber(std::string_view s) {
  // Three digits at most, which also keeps the sum below from overflowing.
  if (s.empty() || s.size() > 3) return std::nullopt;
  int v = 0;
  for (char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v > 127) return std::nullopt;
  return v;
}

// Reads "0.5" or a fraction such as "3/4" (0.75). Only the first slash splits, so "1/2/4" fails
// because "2/4" is not a number. Signs pass through here; the callers check the range.
std::optional<double> beatCount(std::string_view s) {
  auto number = [](std::string_view t) -> std::optional<double> {
    if (t.empty()) return std::nullopt;
    std::string text(t);
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it can't use, so the end is compared to refuse "1x". It
    // also accepts "inf" and "nan", which the finite test turns away.
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
  };
  const size_t slash = s.find('/');
  if (slash == std::string_view::npos) return number(s);
  auto a = number(s.substr(0, slash)), b = number(s.substr(slash + 1));
  if (!a || !b || *b == 0) return std::nullopt;
  return *a / *b;
}

// Each 12 steps double the frequency: 69 gives 440 Hz and 81 gives 880 Hz. The argument is a
// double so that a track can be transposed by part of a semitone.
double midiToHz(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// Derives a noise seed from a node's place in the document, so a sound renders the same every time
// while noises at different places normally differ. Zero is replaced because the generator in
// Renderer::noise() would stay at zero.
uint32_t hashSeed(std::string_view s) {
  uint32_t h = 2166136261u;
  for (char c : s) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h ? h : 1;
}

// Checks values and builds the tree in one pass. `p` is the JSON pointer of the value at hand and
// is extended on the way down, so an error names the exact spot. The file name is held by
// reference and must outlive the reader.
class Reader {
 public:
  explicit Reader(const std::string& file) : file_(file) {}

  [[noreturn]] void fail(const std::string& pointer, const std::string& expected) const {
    throw ContentError(
        fmt::format("{}: {}: expected {}", file_, pointer.empty() ? "/" : pointer, expected));
  }
  [[noreturn]] void fail(const std::string& pointer, const std::string& expected,
                         const json& got) const {
    fail(pointer, expected + ", got " + describeJson(got));
  }

  // Unknown keys are errors, so a misspelt option is reported instead of silently falling back to
  // its default.
  void object(const json& j, const std::string& p, std::initializer_list<std::string_view> keys) {
    if (!j.is_object()) fail(p, "an object", j);
    checkKeys(j, p, {keys.begin(), keys.size()});
  }

  double number(const json& j, const std::string& p, double lo, double hi) const {
    if (!j.is_number() || j.get<double>() < lo || j.get<double>() > hi)
      fail(p, fmt::format("a number from {} to {}", lo, hi), j);
    return j.get<double>();
  }
  // A missing key gives nullopt rather than an error, which lets the caller choose a default or
  // keep the difference between absent and given.
  std::optional<double> number(const json& obj, const std::string& p, const char* key, double lo,
                               double hi) const {
    if (!obj.contains(key)) return std::nullopt;
    return number(obj[key], p + "/" + key, lo, hi);
  }
  int integer(const json& obj, const std::string& p, const char* key, int lo, int hi,
              int fallback) const {
    if (!obj.contains(key)) return fallback;
    const json& j = obj[key];
    // Compared as 64-bit before narrowing, so a value too large for int is reported and not
    // wrapped. A number written as 2.0 is not an integer here.
    if (!j.is_number_integer() || j.get<int64_t>() < lo || j.get<int64_t>() > hi)
      fail(p + "/" + key, fmt::format("a whole number from {} to {}", lo, hi), j);
    return static_cast<int>(j.get<int64_t>());
  }
  std::optional<double> frequency(const json& obj, const std::string& p, const char* key) const {
    if (!obj.contains(key)) return std::nullopt;
    const json& j = obj[key];
    // A string that is no note name falls through to the error below. Zero is refused as well,
    // because glides take the logarithm of a ratio of frequencies.
    if (j.is_string())
      if (auto m = noteNumber(j.get<std::string>())) return midiToHz(*m);
    if (j.is_number() && j.get<double>() > 0 && j.get<double>() <= 24000) return j.get<double>();
    fail(p + "/" + key, "a frequency in Hz up to 24000 or a note name like \"A4\"", j);
  }
  template <typename E>
  E choice(const json& j, const std::string& p,
           std::initializer_list<std::pair<std::string_view, E>> options) const {
    if (j.is_string())
      for (const auto& [name, value] : options)
        if (j.get<std::string>() == name) return value;
    std::string list;
    for (const auto& o : options)
      list += (list.empty() ? "\"" : ", \"") + std::string(o.first) + "\"";
    fail(p, "one of " + list, j);
  }

  // `maxDepth` carries the unit of the caller: 1 for tremolo, where it is a fraction, and 12
  // semitones for vibrato.
  Lfo lfo(const json& j, const std::string& p, double maxDepth) {
    object(j, p, {"rate", "depth"});
    Lfo l;
    l.rate = number(j, p, "rate", 0, 200).value_or(0);
    l.depth = number(j, p, "depth", 0, maxDepth).value_or(0);
    return l;
  }

  Envelope envelope(const json& j, const std::string& p) {
    object(j, p, {"attack", "decay", "sustain", "release", "curve"});
    Envelope e;
    e.attack = number(j, p, "attack", 0, 60).value_or(e.attack);
    e.decay = number(j, p, "decay", 0, 60).value_or(e.decay);
    e.sustain = number(j, p, "sustain", 0, 1).value_or(e.sustain);
    e.release = number(j, p, "release", 0, 60).value_or(e.release);
    e.curve = number(j, p, "curve", 0.1, 10).value_or(e.curve);
    return e;
  }

  Filter filter(const json& j, const std::string& p) {
    object(j, p, {"type", "cutoff", "to", "q", "sweep"});
    Filter f;
    if (!j.contains("type")) fail(p + "/type", "the filter type");
    f.type = choice<FilterType>(j["type"], p + "/type",
                                {{"lowpass", FilterType::Low},
                                 {"highpass", FilterType::High},
                                 {"bandpass", FilterType::Band}});
    if (!j.contains("cutoff")) fail(p + "/cutoff", "the cutoff frequency");
    // The check above guarantees a value here, since frequency() returns nullopt only for a
    // missing key.
    f.cutoff = *frequency(j, p, "cutoff");
    f.to = frequency(j, p, "to");
    f.q = number(j, p, "q", 0.1, 30).value_or(f.q);
    f.sweep = number(j, p, "sweep", 0, 600).value_or(0);
    return f;
  }

  // `playable`: inside a track's instrument, where notes give frequency and length.
  Node node(const json& j, const std::string& p, bool top, bool playable) {
    if (!j.is_object()) fail(p, "a sound node (an object)", j);
    static constexpr std::string_view kKinds[] = {"tone", "noise", "seq", "mix", "rest", "music"};
    // The kind is given by which of the six keys is present, and exactly one must be.
    int found = -1;
    for (int i = 0; i < 6; ++i) {
      if (!j.contains(kKinds[i])) continue;
      if (found >= 0)
        fail(p, fmt::format("only one of \"{}\" and \"{}\" in one node", kKinds[found], kKinds[i]));
      found = i;
    }
    if (found < 0) fail(p, "one of the keys tone, noise, seq, mix, rest, music");
    Node n;
    n.pointer = p;
    n.kind = static_cast<Kind>(found);

    // The allowed keys depend on the kind and the place, so "duty" on a noise is an error. The
    // three extra keys of the top node are read later by finishOf().
    std::vector<std::string_view> keys = {"gain", "filter", "tremolo", "repeat", "at"};
    if (top) keys.insert(keys.end(), {"loop", "crossfade", "peak"});
    switch (n.kind) {
      case Kind::Tone:
        keys.insert(keys.end(), {"tone", "freq", "to", "bend", "sweep", "duty", "ratio", "vibrato",
                                 "duration", "envelope"});
        break;
      case Kind::Noise:
        keys.insert(keys.end(), {"noise", "seed", "duration", "envelope"});
        break;
      case Kind::Seq:
        keys.push_back("seq");
        break;
      case Kind::Mix:
        keys.push_back("mix");
        break;
      case Kind::Rest:
        keys.push_back("rest");
        break;
      case Kind::Music:
        keys.push_back("music");
        break;
    }
    checkKeys(j, p, keys);

    n.gain = number(j, p, "gain", 0, 16).value_or(1);
    n.repeat = integer(j, p, "repeat", 1, 1000, 1);
    n.at = number(j, p, "at", 0, 3600).value_or(0);
    if (j.contains("filter")) n.filter = filter(j["filter"], p + "/filter");
    if (j.contains("tremolo")) n.tremolo = lfo(j["tremolo"], p + "/tremolo", 1);

    switch (n.kind) {
      case Kind::Tone:
        n.wave = choice<Wave>(j["tone"], p + "/tone",
                              {{"sine", Wave::Sine},
                               {"square", Wave::Square},
                               {"saw", Wave::Saw},
                               {"triangle", Wave::Triangle}});
        n.freq = frequency(j, p, "freq");
        // Inside an instrument the pitch may come from the note. A tone that does give a frequency
        // there keeps it for every note, which suits a fixed click or thump layered under a
        // melody.
        if (!n.freq && !playable)
          fail(p + "/freq", "the frequency of a tone outside an instrument");
        n.to = frequency(j, p, "to");
        n.bend = number(j, p, "bend", -96, 96);
        if (n.to && n.bend) fail(p + "/bend", "either \"to\" or \"bend\", not both");
        n.sweep = number(j, p, "sweep", 0, 600).value_or(0);
        n.duty = number(j, p, "duty", 0.01, 0.99).value_or(0.5);
        n.ratio = number(j, p, "ratio", 0.01, 64).value_or(1);
        if (j.contains("vibrato")) n.vibrato = lfo(j["vibrato"], p + "/vibrato", 12);
        voiced(n, j, p, playable);
        break;
      case Kind::Noise:
        n.pink = choice<bool>(j["noise"], p + "/noise", {{"white", false}, {"pink", true}});
        // A given seed starts at 1, as the generator needs a state other than zero.
        n.seed = j.contains("seed") ? static_cast<uint32_t>(integer(j, p, "seed", 1, 2147483647, 1))
                                    : hashSeed(p);
        voiced(n, j, p, playable);
        break;
      case Kind::Seq:
      case Kind::Mix: {
        const char* key = n.kind == Kind::Seq ? "seq" : "mix";
        const json& list = j[key];
        const std::string lp = p + "/" + key;
        if (!list.is_array() || list.empty()) fail(lp, "a non-empty array of sound nodes", list);
        // Children inherit `playable`, so tones nested in an instrument's seq or mix may also
        // leave pitch and length to the note.
        for (size_t i = 0; i < list.size(); ++i)
          n.children.push_back(node(list[i], lp + "/" + std::to_string(i), false, playable));
        break;
      }
      case Kind::Rest:
        n.rest = number(j["rest"], p + "/rest", 0, 3600);
        break;
      case Kind::Music:
        music(n, j["music"], p + "/music");
        break;
    }
    return n;
  }

 private:
  void checkKeys(const json& j, const std::string& p, std::span<const std::string_view> keys) {
    for (const auto& [key, value] : j.items()) {
      // "//" is accepted in every checked object as a place for remarks.
      if (key == "//" || std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
      std::string list;
      for (std::string_view k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
      fail(p + "/" + escapeKey(key), "one of the keys " + list);
    }
  }

  // The part that tone and noise share. Without a note to set the length, a missing duration would
  // leave nothing to hold, so it is required outside an instrument.
  void voiced(Node& n, const json& j, const std::string& p, bool playable) {
    n.duration = number(j, p, "duration", 0, 600);
    if (!n.duration && !playable) fail(p + "/duration", "how long the sound is held (seconds)");
    if (j.contains("envelope")) n.envelope = envelope(j["envelope"], p + "/envelope");
  }

  void music(Node& n, const json& j, const std::string& p) {
    object(j, p, {"tempo", "beats", "tracks"});
    if (!j.contains("tempo")) fail(p + "/tempo", "the tempo in beats per minute");
    n.tempo = number(j["tempo"], p + "/tempo", 20, 2000);
    n.beats = number(j, p, "beats", 0.25, 4096);
    if (!j.contains("tracks") || !j["tracks"].is_array() || j["tracks"].empty())
      fail(p + "/tracks", "a non-empty array of tracks", j.value("tracks", json()));
    const json& tracks = j["tracks"];
    for (size_t i = 0; i < tracks.size(); ++i)
      n.tracks.push_back(track(tracks[i], p + "/tracks/" + std::to_string(i)));
  }

  Track track(const json& j, const std::string& p) {
    object(j, p, {"instrument", "kit", "notes", "gain", "legato", "transpose", "start", "repeat"});
    Track t;
    // Equal answers mean that both keys are present or neither is; both cases are errors.
    if (j.contains("instrument") == j.contains("kit"))
      fail(p, "either an \"instrument\" or a \"kit\"");
    if (j.contains("instrument")) {
      t.instrument.push_back(node(j["instrument"], p + "/instrument", false, true));
    } else {
      const json& kit = j["kit"];
      if (!kit.is_object() || kit.empty()) fail(p + "/kit", "an object of named drum sounds", kit);
      for (const auto& [key, value] : kit.items()) {
        if (key == "//") continue;
        // These characters separate notes, tokens and chord members in note text, and "r" and "-"
        // stand for rests there, so a drum with such a name could not be written.
        if (key == "r" || key == "-" || key.find_first_of(" ,|+\t") != std::string::npos)
          fail(p + "/kit/" + escapeKey(key),
               "a drum name without spaces, ',', '|' or '+' "
               "other than \"r\" and \"-\" (rests)");
        t.kitKeys.push_back(key);
        // Drums are struck without a note context, so they are read as not playable and must bring
        // their own frequency and duration.
        t.kit.push_back(node(value, p + "/kit/" + escapeKey(key), false, false));
      }
    }
    t.gain = number(j, p, "gain", 0, 16).value_or(1);
    t.legato = number(j, p, "legato", 0.01, 1).value_or(t.legato);
    t.transpose = number(j, p, "transpose", -48, 48).value_or(0);
    t.start = number(j, p, "start", 0, 4096).value_or(0);
    t.repeat = integer(j, p, "repeat", 1, 1000, 1);
    if (!j.contains("notes")) fail(p + "/notes", "the notes of the track");
    const json& notes = j["notes"];
    if (notes.is_string()) {
      noteList(t, notes.get<std::string>(), p + "/notes");
    } else if (notes.is_array() && !notes.empty()) {
      // The strings of an array join into one pattern: each call goes on from the patternBeats the
      // last one left.
      for (size_t i = 0; i < notes.size(); ++i) {
        if (!notes[i].is_string())
          fail(p + "/notes/" + std::to_string(i), "a string of notes", notes[i]);
        noteList(t, notes[i].get<std::string>(), p + "/notes/" + std::to_string(i));
      }
    } else {
      fail(p + "/notes", "a string of notes or an array of them", notes);
    }
    // Each note or rest adds more than zero beats, so zero here means that the text held nothing
    // but blanks and separators.
    if (t.patternBeats <= 0) fail(p + "/notes", "at least one note or rest");
    return t;
  }

  // Splits at ',' and '|', which mean the same, so bars are there for the eye. Empty items are
  // skipped: "C4 1, | D4 1" yields two notes. The index counts the notes of this string for error
  // messages.
  void noteList(Track& t, const std::string& text, const std::string& p) {
    size_t begin = 0;
    int index = 0;
    while (begin <= text.size()) {
      size_t end = text.find_first_of(",|", begin);
      if (end == std::string::npos) end = text.size();
      const std::string item = trim(std::string_view(text).substr(begin, end - begin));
      begin = end + 1;
      if (item.empty()) continue;
      ++index;
      // note() takes its start from patternBeats, so the new length must be added after the call.
      t.notes.push_back(note(t, item, p, index));
      t.patternBeats += t.notes.back().beats;
    }
  }

  // Parses one item. With 4 beats already in the pattern, "C4+E4 1/2 0.8" becomes beat 4, beats
  // 0.5, velocity 0.8 and pitches 60 and 64.
  Note note(const Track& t, const std::string& item, const std::string& p, int index) {
    auto bad = [&](const std::string& what) {
      fail(p, fmt::format("{} in note {} (\"{}\")", what, index, item));
    };
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < item.size()) {
      while (i < item.size() && std::isspace(static_cast<unsigned char>(item[i]))) ++i;
      size_t e = i;
      while (e < item.size() && !std::isspace(static_cast<unsigned char>(item[e]))) ++e;
      if (e > i) tokens.push_back(item.substr(i, e - i));
      i = e;
    }
    if (tokens.size() < 2 || tokens.size() > 3) bad("\"pitch beats\" or \"pitch beats velocity\"");
    Note n;
    n.beat = t.patternBeats;
    const auto beats = beatCount(tokens[1]);
    if (!beats || *beats <= 0 || *beats > 4096) bad("a length in beats such as 1, 0.5 or 1/4");
    n.beats = *beats;
    if (tokens.size() == 3) {
      const auto v = beatCount(tokens[2]);
      if (!v || *v < 0 || *v > 1) bad("a velocity from 0 to 1");
      n.velocity = *v;
    }
    const std::string& pitch = tokens[0];
    // The length is already set, so a rest still moves the following notes along.
    if (pitch == "r" || pitch == "-") return n;
    // Chords and drums struck together are joined by '+'.
    size_t s = 0;
    // Running up to and including the end makes a trailing '+' produce an empty name, which is
    // then refused.
    while (s <= pitch.size()) {
      size_t e = pitch.find('+', s);
      if (e == std::string::npos) e = pitch.size();
      const std::string_view one = std::string_view(pitch).substr(s, e - s);
      s = e + 1;
      if (!t.kit.empty()) {
        auto it = std::find(t.kitKeys.begin(), t.kitKeys.end(), one);
        if (it == t.kitKeys.end()) bad("drums of the kit joined by '+', or \"r\"");
        n.hits.push_back(static_cast<int>(it - t.kitKeys.begin()));
        continue;
      }
      // A name begins with a letter and a number with a digit, so trying one after the other can't
      // confuse them.
      auto m = noteNumber(one);
      if (!m) m = midiNumber(one);
      if (!m) bad("a note name like C4, F#3 or Bb2, a MIDI number 0-127, or \"r\"");
      n.midi.push_back(*m);
    }
    return n;
  }

  const std::string& file_;
};

// ---- Rendering ------------------------------------------------------------------------

struct Buffer {
  std::vector<float> s;  // left empty in a dry run, which only measures
  // Samples including any tail, and so possibly longer than `nominal`: a note held for 0.5 s with
  // a release of 0.2 s has a size of 0.7 s and a nominal of 0.5 s.
  size_t size = 0;
  double nominal = 0;  // seconds; where the next node of a sequence starts
};

// What a track hands to its instrument for one note; the gate is the held time in seconds. Outside
// an instrument a null pointer is passed instead.
struct NoteContext {
  double freq = 440, gate = 0.5, velocity = 1;
};

// Topology-preserving state-variable filter: stable under fast cutoff sweeps.
class Svf {
 public:
  // The cutoff stays just under half the sample rate, where the tangent would run off to infinity.
  // The state in ic1_ and ic2_ is left alone, so the cutoff can move in the middle of a sound.
  void set(double cutoff, double q, int rate) {
    const double fc = std::clamp(cutoff, 10.0, 0.49 * rate);
    const double g = std::tan(kPi * fc / rate);
    k_ = 1.0 / q;
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  // One step yields all three outputs: v2 is the low-pass, v1 the band-pass, and the high-pass is
  // what remains of the input after both are taken out.
  double process(double x, FilterType type) {
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    switch (type) {
      case FilterType::Low:
        return v2;
      case FilterType::Band:
        return v1;
      case FilterType::High:
        return x - k_ * v1 - v2;
    }
    return v2;
  }

 private:
  double k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

// Softens the hard edges of square and saw waves so high notes do not alias.
double polyBlep(double t, double dt) {
  // `t` is the phase from 0 to 1 and `dt` its step per sample. The result is zero except within
  // one step of the wrap. At t = 0 it is -1, which pulls a square that has just jumped from -1 to
  // 1 back to the midpoint 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Level at `t` seconds for a sound held for `gate` seconds. With attack 0.1, decay 0.1, sustain
// 0.5 and curve 1, t = 0.15 is halfway down the decay and gives 0.5 + 0.5 * 0.5 = 0.75. An attack
// or decay of 0 skips its branch, so neither is divided by.
double envelopeLevel(const Envelope& e, double t, double gate) {
  auto shape = [&](double u) { return std::pow(std::clamp(1.0 - u, 0.0, 1.0), e.curve); };
  auto held = [&](double x) {
    if (x < e.attack) return x / e.attack;
    if (x < e.attack + e.decay)
      return e.sustain + (1.0 - e.sustain) * shape((x - e.attack) / e.decay);
    return e.sustain;
  };
  if (t < gate) return held(t);
  if (e.release <= 0) return 0.0;
  // The release starts from the level reached at the gate, not from sustain, so a note let go
  // during its attack does not jump.
  return held(gate) * shape((t - gate) / e.release);
}

// Renders a node tree bottom up. A dry renderer makes the same walk but leaves the sample vectors
// empty; a change to any size or nominal has to hold in both modes.
class Renderer {
 public:
  Renderer(int rate, bool dry) : rate_(rate), dry_(dry) {}

  size_t samples(double seconds) const {
    return static_cast<size_t>(std::llround(std::max(0.0, seconds) * rate_));
  }

  Buffer render(const Node& n, const NoteContext* note) {
    Buffer b = once(n, note);
    if (!dry_) {
      // Tones and noises were filtered in voice(), ahead of their envelope. The other kinds are
      // filtered here, over the finished sum.
      if (n.filter && n.kind != Kind::Tone && n.kind != Kind::Noise) applyFilter(b, *n.filter);
      if (n.tremolo) applyTremolo(b, *n.tremolo);
      if (n.gain != 1)
        for (float& x : b.s) x = static_cast<float>(x * n.gain);
    }
    if (n.repeat > 1) {
      Buffer r;
      r.nominal = b.nominal * n.repeat;
      // Each start is rounded from the exact time, so rounding errors don't pile up. Copies are
      // spaced by the nominal length and tails overlap: 0.5 s nominal with 0.6 s of samples,
      // repeated 3 times, starts at 0, 0.5 and 1 s and ends at 1.6 s.
      for (int i = 0; i < n.repeat; ++i) addAt(r, b, samples(b.nominal * i));
      return r;
    }
    return b;
  }

 private:
  void addAt(Buffer& out, const Buffer& in, size_t offset, double scale = 1.0) const {
    // The size is updated before the dry exit because a dry run needs it too.
    out.size = std::max(out.size, offset + in.size);
    if (dry_) return;
    if (out.s.size() < out.size) out.s.resize(out.size, 0.0f);
    for (size_t i = 0; i < in.s.size(); ++i)
      out.s[offset + i] += static_cast<float>(in.s[i] * scale);
  }

  Buffer once(const Node& n, const NoteContext* note) {
    switch (n.kind) {
      case Kind::Tone:
      case Kind::Noise:
        return voice(n, note);
      case Kind::Rest: {
        Buffer b;
        b.nominal = n.rest;
        return b;
      }
      case Kind::Seq: {
        Buffer out;
        double cursor = 0;
        for (const Node& c : n.children) {
          Buffer b = render(c, note);
          addAt(out, b, samples(cursor));
          // Advancing by the nominal length lets the tail of one child ring under the next.
          cursor += b.nominal;
        }
        out.nominal = cursor;
        // A rest has no samples, so a sequence ending in one is stretched to its full time here.
        out.size = std::max(out.size, samples(cursor));
        if (!dry_) out.s.resize(out.size, 0.0f);
        return out;
      }
      case Kind::Mix: {
        Buffer out;
        for (const Node& c : n.children) {
          Buffer b = render(c, note);
          addAt(out, b, samples(c.at));
          // The mix lasts until its latest child ends, counted from the start of the mix.
          out.nominal = std::max(out.nominal, c.at + b.nominal);
        }
        return out;
      }
      case Kind::Music:
        return music(n);
    }
    return {};
  }

  Buffer voice(const Node& n, const NoteContext* note) {
    // A duration of its own wins over the length of the note.
    const double gate = n.duration ? *n.duration : (note ? note->gate : 0.0);
    const double total = gate + n.envelope.release;
    Buffer b;
    b.size = samples(total);
    // Played by a track, the note decides where the next one starts.
    b.nominal = note ? gate : total;
    if (dry_) return b;
    b.s.resize(b.size);
    if (n.kind == Kind::Tone)
      tone(n, note, b);
    else
      noise(n, b);
    // Filtering before the envelope means that whatever rings in the filter fades out with the
    // sound instead of being cut at the end.
    if (n.filter) applyFilter(b, *n.filter);
    // The envelope runs at a control rate and is interpolated between.
    const double velocity = note ? note->velocity : 1.0;
    double level = envelopeLevel(n.envelope, 0.0, gate);
    for (size_t i = 0; i < b.size; i += kControl) {
      // The envelope is evaluated at the end of each step, and that level becomes the start of the
      // next one, so the line between them has no jumps.
      const double next = envelopeLevel(n.envelope, double(i + kControl) / rate_, gate);
      const size_t end = std::min(b.size, i + kControl);
      for (size_t k = i; k < end; ++k)
        b.s[k] = static_cast<float>(b.s[k] * velocity *
                                    (level + (next - level) * double(k - i) / kControl));
      level = next;
    }
    return b;
  }

  void tone(const Node& n, const NoteContext* note, Buffer& b) const {
    // The ratio shifts the pitch relative to its base: 2 is an octave above the note, useful for
    // overtones in a mix.
    const double f0 = (n.freq ? *n.freq : (note ? note->freq : 440.0)) * n.ratio;
    double f1 = f0;
    if (n.to) f1 = *n.to * (n.freq ? 1.0 : n.ratio);
    // A bend is relative to the starting pitch, so it works for any note: 12 ends at double the
    // frequency, -12 at half.
    if (n.bend) f1 = f0 * std::pow(2.0, *n.bend / 12.0);
    // Without a sweep time the glide lasts for the whole buffer, release included.
    const double sweep = n.sweep > 0 ? n.sweep : double(b.size) / rate_;
    // Gliding in the logarithm makes the pitch move evenly: from 220 to 880 Hz the halfway point
    // is 440, not 550.
    const double logRatio = std::log(f1 / f0);
    const double vibrato = n.vibrato.depth * std::log(2.0) / 12.0;
    double phase = 0, dt = 0;
    for (size_t i = 0; i < b.size; ++i) {
      // Sweeps and vibrato move at a control rate; the phase stays continuous.
      if (i % kControl == 0) {
        const double t = double(i) / rate_;
        double e = logRatio * std::min(1.0, t / sweep);
        if (vibrato > 0) e += vibrato * std::sin(2 * kPi * n.vibrato.rate * t);
        // Capped at half a cycle per sample, the highest frequency the rate can carry. It also
        // means that a single subtraction is enough to wrap the phase below.
        dt = std::min(0.5, f0 * std::exp(e) / rate_);
      }
      double v = 0;
      switch (n.wave) {
        case Wave::Sine:
          v = std::sin(2 * kPi * phase);
          break;
        case Wave::Square: {
          v = phase < n.duty ? 1.0 : -1.0;
          v += polyBlep(phase, dt);
          // The phase measured from the falling edge, so the same correction serves there. With a
          // duty of 0.25, phase 0.3 becomes 0.05 and phase 0.1 becomes 0.85.
          const double falling = phase >= n.duty ? phase - n.duty : phase + 1.0 - n.duty;
          v -= polyBlep(falling, dt);
          break;
        }
        case Wave::Saw:
          v = 2.0 * phase - 1.0 - polyBlep(phase, dt);
          break;
        case Wave::Triangle:
          // Runs from 1 at phase 0 down to -1 at 0.5 and back. It has corners but no jumps, so it
          // gets no edge correction.
          v = 4.0 * std::abs(phase - 0.5) - 1.0;
          break;
      }
      b.s[i] = static_cast<float>(v);
      phase += dt;
      if (phase >= 1.0) phase -= 1.0;
    }
  }

  void noise(const Node& n, Buffer& b) const {
    // A xorshift generator: the same seed gives the same noise, and a state other than zero can't
    // become zero.
    uint32_t state = n.seed;
    double p0 = 0, p1 = 0, p2 = 0, p3 = 0, p4 = 0, p5 = 0, p6 = 0;
    for (size_t i = 0; i < b.size; ++i) {
      state ^= state << 13;
      state ^= state >> 17;
      state ^= state << 5;
      // Maps the 32-bit state to between -1 and 1.
      const double white = double(state) / 2147483648.0 - 1.0;
      if (!n.pink) {
        b.s[i] = static_cast<float>(white);
        continue;
      }
      // A sum of first-order filters whose slopes add up to -3 dB per octave.
      p0 = 0.99886 * p0 + white * 0.0555179;
      p1 = 0.99332 * p1 + white * 0.0750759;
      p2 = 0.96900 * p2 + white * 0.1538520;
      p3 = 0.86650 * p3 + white * 0.3104856;
      p4 = 0.55000 * p4 + white * 0.5329522;
      p5 = -0.7616 * p5 - white * 0.0168980;
      const double pink = p0 + p1 + p2 + p3 + p4 + p5 + p6 + white * 0.5362;
      // Set after the sum, so p6 adds the white value of the previous sample.
      p6 = white * 0.115926;
      b.s[i] = static_cast<float>(pink * 0.2);
    }
  }

  void applyFilter(Buffer& b, const Filter& f) const {
    Svf svf;
    // The lower bound of one sample keeps the sweep time above zero for an empty buffer.
    const double sweep = f.sweep > 0 ? f.sweep : std::max(1.0, double(b.s.size())) / rate_;
    const double logRatio = f.to ? std::log(*f.to / f.cutoff) : 0.0;
    svf.set(f.cutoff, f.q, rate_);
    for (size_t i = 0; i < b.s.size(); ++i) {
      // The coefficients are renewed every 32 samples to save the tangent and the exponential; a
      // fixed cutoff keeps those set above.
      if (f.to && i % 32 == 0)
        svf.set(f.cutoff * std::exp(logRatio * std::min(1.0, double(i) / rate_ / sweep)), f.q,
                rate_);
      b.s[i] = static_cast<float>(svf.process(b.s[i], f.type));
    }
  }

  // Starts at full level and dips to 1 - depth half a cycle later: a depth of 0.4 swings between 1
  // and 0.6. It can lower the sound but not raise it.
  void applyTremolo(Buffer& b, const Lfo& l) const {
    for (size_t i = 0; i < b.s.size(); ++i) {
      const double t = double(i) / rate_;
      b.s[i] = static_cast<float>(b.s[i] *
                                  (1.0 - l.depth * (0.5 - 0.5 * std::cos(2 * kPi * l.rate * t))));
    }
  }

  Buffer music(const Node& n) {
    const double beat = 60.0 / n.tempo;
    double length = 0;
    for (const Track& t : n.tracks) length = std::max(length, t.start + t.patternBeats * t.repeat);
    // An explicit length replaces the longest track: a shorter one drops the notes that start
    // after it, a longer one adds silence.
    if (n.beats) length = *n.beats;
    Buffer out;
    out.nominal = length * beat;
    out.size = samples(out.nominal);
    if (!dry_) out.s.resize(out.size, 0.0f);
    for (const Track& t : n.tracks) {
      // Repeated notes and drum hits render once.
      std::map<std::tuple<int, size_t, int>, Buffer> notes;
      std::map<int, Buffer> hits;
      for (int r = 0; r < t.repeat; ++r) {
        for (const Note& note : t.notes) {
          const double at = t.start + t.patternBeats * r + note.beat;
          // The small tolerance drops a note that belongs exactly at the end but lands a hair
          // before it through rounding, as lengths like 1/3 can. Notes that start earlier keep
          // their tails, which may ring past the end.
          if (at >= length - 1e-9) continue;
          const size_t offset = samples(at * beat);
          for (int hit : note.hits) {
            auto it = hits.find(hit);
            // Drums are rendered without a velocity, so one rendering serves all strengths; the
            // velocity is applied as it is added.
            if (it == hits.end()) it = hits.emplace(hit, render(t.kit[hit], nullptr)).first;
            addAt(out, it->second, offset, t.gain * note.velocity);
          }
          for (int midi : note.midi) {
            // At tempo 120 a one-beat note with legato 0.9 is held for 0.45 s, while the next one
            // starts after 0.5 s.
            const double gate = note.beats * beat * t.legato;
            // Everything that differs between two notes of a track is in the key: pitch, held
            // samples and velocity in thousandths. The transposition is the same for the whole
            // track and can stay out.
            const auto key = std::make_tuple(midi, samples(gate),
                                             static_cast<int>(std::lround(note.velocity * 1000)));
            auto it = notes.find(key);
            if (it == notes.end()) {
              const NoteContext ctx{midiToHz(midi + t.transpose), gate, note.velocity};
              it = notes.emplace(key, render(t.instrument.front(), &ctx)).first;
            }
            // No velocity here, as the rendering already contains it through the context.
            addAt(out, it->second, offset, t.gain);
          }
        }
      }
    }
    return out;
  }

  // Samples per control step, shared by the envelopes and by the pitch in tone(): 3000 updates a
  // second at 48000 Hz.
  static constexpr size_t kControl = 16;

  int rate_;
  bool dry_;
};

// Options of the top node that apply to the finished clip rather than to any single node.
struct Finish {
  bool loop = false;
  double crossfade = 0;
  std::optional<double> peak;
};

Finish finishOf(Reader& reader, const json& doc) {
  Finish f;
  if (doc.contains("loop")) {
    if (!doc["loop"].is_boolean()) reader.fail("/loop", "true or false", doc["loop"]);
    f.loop = doc["loop"].get<bool>();
  }
  f.crossfade = reader.number(doc, "", "crossfade", 0, 10).value_or(0);
  if (f.crossfade > 0 && !f.loop) reader.fail("/crossfade", "\"loop\": true beside a crossfade");
  f.peak = reader.number(doc, "", "peak", 0.01, 1);
  return f;
}

// The clip's length in samples once loops are folded.
size_t finalSize(const Renderer& r, const Buffer& b, const Finish& f, Reader& reader) {
  // A one-shot keeps the longer of its tail and its nominal time, so a closing rest is not lost.
  if (!f.loop) return std::max(b.size, r.samples(b.nominal));
  // The margin of a millisecond keeps the loop from shrinking to nothing, since its length is
  // later used as a divisor.
  if (b.nominal <= f.crossfade + 1e-3)
    reader.fail("/crossfade", "a crossfade shorter than the sound");
  // The crossfade is taken off the end: 2 s with a crossfade of 0.5 s leaves 72000 samples at
  // 48000 Hz.
  return r.samples(b.nominal - f.crossfade);
}

}  // namespace

AudioClip SoundSynth::render(const json& description, const std::string& file, int sampleRate) {
  Reader reader(file);
  const Node root = reader.node(description, "", true, false);
  const Finish finish = finishOf(reader, description);
  Renderer renderer(sampleRate, false);
  Buffer b = renderer.render(root, nullptr);
  const size_t n = finalSize(renderer, b, finish, reader);
  // The samples can stop short of the final length, for instance when a mix ends in a rest.
  // Without the padding the copy below would read past the end.
  b.s.resize(std::max(b.s.size(), n), 0.0f);

  AudioClip clip;
  clip.sampleRate = sampleRate;
  clip.seamless = finish.loop;
  if (finish.loop) {
    clip.samples.assign(b.s.begin(), b.s.begin() + static_cast<std::ptrdiff_t>(n));
    // `i` walks on from the loop's end through both steps below: first the crossfade part, then
    // whatever is left of the tail.
    size_t i = n;
    const size_t fade = renderer.samples(finish.crossfade);
    // The end blends into the start at equal power, so steady noise keeps its level.
    for (size_t k = 0; k < fade && i < b.s.size(); ++k, ++i) {
      // At k = 0 the start is replaced entirely by the sample that followed the loop's last one,
      // so the jump back is seamless.
      const double theta = 0.5 * kPi * double(k) / double(fade);
      clip.samples[k] =
          static_cast<float>(clip.samples[k] * std::sin(theta) + b.s[i] * std::cos(theta));
    }
    // Whatever rings past the loop's end sounds again over its start, as it would on repeat.
    for (; i < b.s.size(); ++i) clip.samples[i % n] += b.s[i];
  } else {
    clip.samples = std::move(b.s);
  }

  // Offsets from lopsided waves would eat the mixer's headroom. A loop can lose its mean
  // outright; a one-shot goes through a gentle high-pass so it still starts and ends at zero.
  if (finish.loop) {
    double mean = 0;
    for (float x : clip.samples) mean += x;
    mean /= std::max<size_t>(1, clip.samples.size());
    for (float& x : clip.samples) x = static_cast<float>(x - mean);
  } else {
    // The feedback factor of a one-pole high-pass at about 15 Hz, roughly 0.998 at 48000 Hz. A
    // constant input contributes no difference and so dies away.
    const double r = 1.0 - 2.0 * kPi * 15.0 / sampleRate;
    double x1 = 0, y1 = 0;
    for (float& x : clip.samples) {
      const double y = x - x1 + r * y1;
      x1 = x;
      y1 = y;
      x = static_cast<float>(y);
    }
  }

  // Measured after the offset is gone, because removing it changes the peak.
  float peak = 0;
  for (float x : clip.samples) peak = std::max(peak, std::abs(x));
  double scale = 1.0;
  // A silent clip is left as it is, which avoids dividing by zero. A peak of 0.5 with 0.8 asked
  // for gives a scale of 1.6.
  if (finish.peak && peak > 0) scale = *finish.peak / peak;
  // Never leave the clip beyond full scale: the mixer adds many of them.
  if (peak * scale > 0.999) scale = 0.999 / peak;
  if (scale != 1.0)
    for (float& x : clip.samples) x = static_cast<float>(x * scale);
  return clip;
}

// Reads and checks the whole description just as render() does, so a broken one fails here with
// the same error, but no samples are computed.
double SoundSynth::length(const json& description, const std::string& file, int sampleRate) {
  Reader reader(file);
  const Node root = reader.node(description, "", true, false);
  const Finish finish = finishOf(reader, description);
  Renderer renderer(sampleRate, true);
  const Buffer b = renderer.render(root, nullptr);
  return double(finalSize(renderer, b, finish, reader)) / sampleRate;
}

}  // namespace tv
