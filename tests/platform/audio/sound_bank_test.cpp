/*
 * Checks the path from a JSON sound description to samples: SoundSynth renders or measures one
 * document, and SoundBank renders by name and keeps the clips. Rendering and measuring must agree
 * on both lengths and errors, because a run without sound relies on measuring alone. The last test
 * walks the shipped sounds folder and holds each description to common rules for loudness, looping
 * and length.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundSynth.h"
#include "platform/engine/Content.h"
#include "platform/engine/ContentError.h"
#include "tests/platform/audio/GameClips.h"

namespace tv {
namespace {

constexpr int kRate = SoundBank::kSampleRate;

json parse(const char* text) {
  return json::parse(text);
}

struct LengthCase {
  const char* what;
  const char* doc;
  double seconds;
};

class SoundLengthTest : public ::testing::TestWithParam<LengthCase> {};

// The length known without rendering (for runs without sound) must be the rendered one.
TEST_P(SoundLengthTest, RendersTheDescribedLengthAndMeasuresItWithoutRendering) {
  const LengthCase& c = GetParam();
  const json doc = parse(c.doc);
  const AudioClip clip = SoundSynth::render(doc, "t.json", kRate);
  // A rendered clip has a whole number of samples, so its length may differ from the described one
  // by up to one sample.
  EXPECT_NEAR(clip.length(), c.seconds, 1.0 / kRate) << c.what;
  EXPECT_NEAR(SoundSynth::length(doc, "t.json", kRate), clip.length(), 1e-12) << c.what;
}

// The sequence adds up to 0.1 + 0.2 + 0.05 + 0.05 = 0.4 s, and the other 0.01 s is the release a
// sound gets when it names none. Four beats at tempo 120 take 2 s. The ringing note is held for
// 0.9 s of its 1 s beat and then releases for 1 s, giving 1.9 s. In the music loop, 8 beats give
// exactly 4 s, since the release does not lengthen a loop.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundLengthTest,
    ::testing::Values(
        LengthCase{"held, then released",
                   R"({"tone": "saw", "freq": 220, "duration": 0.3, "envelope": {"release": 0.1}})",
                   0.4},
        LengthCase{"sequence with a rest",
                   R"({"seq": [{"tone": "sine", "freq": "A4", "duration": 0.1},
                               {"rest": 0.2},
                               {"noise": "pink", "duration": 0.05, "envelope": {"release": 0.05}}]})",
                   0.41},
        LengthCase{"mix with a late start",
                   R"({"mix": [{"tone": "sine", "freq": 300, "duration": 0.1},
                               {"at": 0.5, "noise": "white", "duration": 0.2,
                                "envelope": {"release": 0}}]})",
                   0.7},
        LengthCase{"repeat",
                   R"({"repeat": 3, "tone": "square", "freq": 500, "duration": 0.1,
                       "envelope": {"release": 0}})",
                   0.3},
        LengthCase{"music: beats at the tempo",
                   R"({"music": {"tempo": 120, "tracks": [
                       {"instrument": {"tone": "triangle"}, "notes": "C4 1, E4 1/2, r 1/2, G4 2"}]}})",
                   2.0},
        LengthCase{"music: a release rings past the last beat",
                   R"({"music": {"tempo": 60, "tracks": [
                       {"instrument": {"tone": "sine", "envelope": {"release": 1}},
                        "notes": "C4 1"}]}})",
                   1.9},
        LengthCase{"music loop: exactly its beats",
                   R"({"loop": true, "music": {"tempo": 120, "beats": 8, "tracks": [
                       {"instrument": {"tone": "sine", "envelope": {"release": 1}},
                        "notes": "C4 1, D4 1", "repeat": 4}]}})",
                   4.0},
        LengthCase{"crossfaded loop: minus the fade",
                   R"({"loop": true, "crossfade": 0.1,
                       "noise": "white", "duration": 1.1, "envelope": {"release": 0}})",
                   1.0}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(SoundSynthTest, RenderingIsDeterministicAndTheSeedMatters) {
  const char* text = R"({"mix": [
      {"noise": "white", "duration": 0.2, "filter": {"type": "lowpass", "cutoff": 800, "to": 3000}},
      {"noise": "pink", "duration": 0.2, "seed": 7},
      {"music": {"tempo": 300, "tracks": [{"kit": {"h": {"noise": "white", "duration": 0.01}},
                                           "notes": "h 1, h 1 0.5, r 1"}]}}]})";
  json doc = parse(text);
  const AudioClip a = SoundSynth::render(doc, "t.json", kRate);
  const AudioClip b = SoundSynth::render(doc, "t.json", kRate);
  // The samples must be identical, not merely close, although all three layers contain noise.
  EXPECT_EQ(a.samples, b.samples);
  // Only the pink layer's seed changes, which is enough to make the whole mix differ.
  doc["mix"][1]["seed"] = 8;
  EXPECT_NE(SoundSynth::render(doc, "t.json", kRate).samples, a.samples);
}

TEST(SoundSynthTest, ALoopCarriesItsLastNotesTailOverItsStart) {
  // The only note starts on beat 2 of 2; its release must sound again at the top.
  const json doc = parse(R"({"loop": true, "music": {"tempo": 60, "beats": 2, "tracks": [
      {"instrument": {"tone": "sine", "envelope": {"release": 1.5}}, "notes": "r 1, A4 1"}]}})");
  const AudioClip clip = SoundSynth::render(doc, "t.json", kRate);
  // Two beats at tempo 60 are 2 s. This check stops the test if the clip is shorter, before the
  // loop below indexes into it.
  ASSERT_EQ(clip.samples.size(), size_t(2 * kRate));
  float head = 0;
  // The first beat is a rest, so anything heard in the first quarter second can only be the tail
  // of the note, wrapped round from the end.
  for (int i = 0; i < kRate / 4; ++i) head = std::max(head, std::abs(clip.samples[i]));
  EXPECT_GT(head, 0.1f);
  EXPECT_TRUE(clip.seamless);
}

TEST(SoundSynthTest, LoudSumsAreBroughtBackWithinFullScale) {
  // With a gain of 8 the sum of both tones goes far beyond full scale, so the result has to be
  // scaled back or limited. The lower bound on the peak checks that it is still loud afterwards.
  const json doc = parse(R"({"gain": 8, "mix": [
      {"tone": "square", "freq": 100, "duration": 0.1}, {"tone": "saw", "freq": 150, "duration": 0.1}]})");
  const AudioClip clip = SoundSynth::render(doc, "t.json", kRate);
  float peak = 0;
  for (float x : clip.samples) peak = std::max(peak, std::abs(x));
  EXPECT_LE(peak, 1.0f);
  EXPECT_GT(peak, 0.9f);
}

struct BadCase {
  const char* doc;
  const char* pointer;  // what the message must point at
};

class SoundErrorTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(SoundErrorTest, ABadDescriptionNamesTheFileAndThePlace) {
  const BadCase& c = GetParam();
  const json doc = parse(c.doc);
  // Measuring must refuse the same documents with the same kind of message, so that a mistake also
  // shows up in a run without sound.
  for (bool measure : {false, true}) {
    try {
      if (measure)
        SoundSynth::length(doc, "sounds/bad.json", kRate);
      else
        SoundSynth::render(doc, "sounds/bad.json", kRate);
      ADD_FAILURE() << "accepted " << c.doc;
    } catch (const ContentError& e) {
      const std::string m = e.what();
      // Searching backwards from position 0 can match only at the very start, so this tests for a
      // prefix.
      EXPECT_EQ(m.rfind("sounds/bad.json: ", 0), 0u) << m;
      EXPECT_NE(m.find(c.pointer), std::string::npos) << m;
    }
  }
}

// The root of a document is written as "/". Array indexes in a pointer count from 0, so the bad
// entry "E4" is at notes/1, while notes inside one string count from 1, so "k+s 1" is note 2. A
// crossfade is refused here because the sound does not loop; the same key is accepted in the
// looping length case.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundErrorTest,
    ::testing::Values(
        BadCase{R"(42)", ": /: expected a sound node"},
        BadCase{R"({"gain": 1})", ": /: expected one of the keys tone"},
        BadCase{R"({"tone": "sine", "noise": "white", "duration": 1})", "only one of"},
        BadCase{R"({"tone": "cosine", "freq": 440, "duration": 1})", "/tone: expected one of"},
        BadCase{R"({"tone": "sine", "freq": 440})", "/duration: expected"},
        BadCase{R"({"tone": "sine", "duration": 1})", "/freq: expected"},
        BadCase{R"({"noise": "white", "duration": 1, "gian": 2})",
                "/gian: expected one of the keys"},
        BadCase{R"({"noise": "white", "duration": -1})", "/duration: expected a number"},
        BadCase{R"({"seq": [{"tone": "sine", "freq": "H4", "duration": 1}]})", "/seq/0/freq"},
        BadCase{R"({"mix": []})", "/mix: expected a non-empty array"},
        BadCase{R"({"noise": "white", "duration": 1,
                    "filter": {"type": "notch", "cutoff": 100}})",
                "/filter/type"},
        BadCase{R"({"crossfade": 0.1, "noise": "white", "duration": 1})", "/crossfade"},
        BadCase{R"({"music": {"tempo": 120, "tracks": [{"instrument": {"tone": "saw"},
                    "notes": "C4 1, X9 1"}]}})",
                "/music/tracks/0/notes: expected a note name"},
        BadCase{R"({"music": {"tempo": 120, "tracks": [{"instrument": {"tone": "saw"},
                    "notes": ["C4 1", "E4"]}]}})",
                "/music/tracks/0/notes/1: expected \"pitch beats\""},
        BadCase{R"({"music": {"tempo": 120, "tracks": [{"kit": {"k": {"noise": "white",
                    "duration": 0.1}}, "notes": "k 1, k+s 1"}]}})",
                "in note 2 (\"k+s 1\")"},
        BadCase{R"({"music": {"tempo": 120, "tracks": [{"kit": {"k": {"noise": "white"}},
                    "notes": "k 1"}]}})",
                "/music/tracks/0/kit/k/duration"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

std::string fixtureContent() {
  return std::string(TV_TEST_DIR) + "/platform/audio/fixtures/content";
}

TEST(SoundBankTest, RendersOnceKeepsWhatIsHeldAndReleasesTheRest) {
  Content content(fixtureContent());
  SoundBank bank(content);
  auto beep = bank.clip("Beep");
  EXPECT_EQ(bank.clip("Beep"), beep) << "rendered once";
  EXPECT_EQ(beep->name, "Beep");
  // The returned pointer is dropped at once, so only the bank itself still holds Hum and
  // releaseUnused() may let it go. Beep survives because the local variable holds it.
  bank.clip("Hum");
  EXPECT_EQ(bank.renderedCount(), 2u);
  bank.releaseUnused();
  EXPECT_EQ(bank.renderedCount(), 1u) << "Hum was held by nobody";
  EXPECT_EQ(bank.clip("Beep"), beep);
  // Hum is no longer rendered at this point, and its length is still available.
  EXPECT_DOUBLE_EQ(bank.length("Hum"), 0.25);
  EXPECT_THROW(bank.clip("Nope"), ContentError);
  // A name that leads out of the sounds folder is refused with the same error type as a missing
  // sound.
  EXPECT_THROW(bank.length("../Beep"), ContentError);
}

// Every source of the game's sound controller has its clip under these names.
using testing_clips::kGameClips;
// These names must loop and must last between 8 and 16 seconds.
const std::set<std::string> kMusic = {"MenuMusic", "StageMusic", "Stage1", "Stage2", "Stage3"};

TEST(GameSoundsTest, EveryShippedSoundRendersAudiblyWithinFullScaleAndLoopsCleanly) {
  Content content(TV_CONTENT_DIR);
  SoundBank bank(content);
  std::set<std::string> found;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(TV_CONTENT_DIR) + "/sounds")) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    found.insert(name);
    const json& doc = content.document("sounds", name);
    // JSON has no comments, so each description explains itself in a string under the key "//".
    EXPECT_TRUE(doc.contains("//") && doc["//"].is_string()) << "says what it is";
    // Measured before the clip is requested, so the length cannot simply be read off a rendered
    // clip.
    const double measured = bank.length(name);
    auto clip = bank.clip(name);
    EXPECT_NEAR(clip->length(), measured, 1e-9);
    // Also protects the code below, which divides by the sample count less one and reads the first
    // and last samples.
    ASSERT_GT(clip->samples.size(), 100u);

    // Gathers the sum of squares for the RMS level and the sum of the steps between neighbouring
    // samples, which shows how fast the sound normally moves.
    double sum = 0, steps = 0;
    float peak = 0;
    for (size_t i = 0; i < clip->samples.size(); ++i) {
      const float x = clip->samples[i];
      // A NaN would slip past the peak check, because std::max keeps the old peak when the
      // comparison with NaN is false.
      ASSERT_TRUE(std::isfinite(x));
      peak = std::max(peak, std::abs(x));
      sum += double(x) * x;
      if (i) steps += std::abs(x - clip->samples[i - 1]);
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(std::sqrt(sum / clip->samples.size()), 0.03) << "audible";
    const bool loops = doc.value("loop", false);
    EXPECT_EQ(loops, kMusic.count(name) || name.rfind("Idle", 0) == 0 || name == "Grind")
        << "music, rolling and grinding loop; the rest are one-shots";
    if (loops) {
      // The wrap from the last sample to the first must not be a click.
      const double meanStep = steps / double(clip->samples.size() - 1);
      // The jump at the wrap is judged against the sound's own movement: with an average step of
      // 0.01, the first and last samples must lie less than 0.04 apart. A noisy loop is therefore
      // allowed a larger jump than a smooth one.
      EXPECT_LT(std::abs(clip->samples.front() - clip->samples.back()), 4 * meanStep);
    } else {
      EXPECT_LT(std::abs(clip->samples.back()), 0.01f) << "a one-shot ends in silence";
    }
    if (kMusic.count(name)) {
      EXPECT_GE(clip->length(), 8.0);
      EXPECT_LE(clip->length(), 16.0);
    }
  }
  // Checks one direction only: each name the game uses must have a file, while extra files in the
  // folder are accepted as long as they pass the rules above.
  for (const auto& name : kGameClips) EXPECT_TRUE(found.count(name)) << "missing " << name;
}

}  // namespace
}  // namespace tv
