/*
 * Feeds the Mixer synthetic clips and reads back the samples it produces, with no sound device
 * involved. Commands such as play and pause are queued, handed over by submit() and take effect in
 * the next mix(), so each test follows that order. Constant clips show how long a voice sounds and
 * how loud it is, and ramps show where in the clip it is.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/Mixer.h"

namespace tv {
namespace {

AudioClip constant(float value, int frames, int rate = 48000) {
  AudioClip c;
  c.sampleRate = rate;
  c.samples.assign(frames, value);
  return c;
}

// Values 0, 1/n, 2/n...: where playback is shows in the output.
AudioClip ramp(int frames) {
  AudioClip c;
  for (int i = 0; i < frames; ++i) c.samples.push_back(float(i) / frames);
  return c;
}

// The mixer writes left and right interleaved; this returns the left channel and checks that the
// right one equals it. Some callers drop the result and use the call only to move playback on.
std::vector<float> mixLeft(Mixer& m, int frames) {
  std::vector<float> stereo(2 * frames);
  m.mix(stereo.data(), frames);
  std::vector<float> left(frames);
  for (int i = 0; i < frames; ++i) {
    left[i] = stereo[2 * i];
    EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]);
  }
  return left;
}

struct RateCase {
  float pitch;
  int clipRate;
  int outputRate;
  bool loop;
  int soundingFrames;  // of 20000 mixed
};

class MixerRateTest : public ::testing::TestWithParam<RateCase> {};

// 4800 clip frames last 4800 / (pitch * clipRate / outputRate) output frames.
TEST_P(MixerRateTest, PitchAndRateResampleAndOnlyLoopsGoOn) {
  const RateCase& c = GetParam();
  // The mixer is given the address of the clip, so the clip is declared first and outlives it.
  const AudioClip clip = constant(0.5f, 4800, c.clipRate);
  Mixer m(c.outputRate);
  m.play(0, &clip, 0.8f, c.pitch, c.loop);
  m.submit();
  const auto out = mixLeft(m, 20000);
  // The clip has no zero samples, so a zero in the output means that the voice is silent.
  const auto sounding = std::count_if(out.begin(), out.end(), [](float x) { return x != 0; });
  EXPECT_NEAR(double(sounding), c.soundingFrames, 1.0);
  EXPECT_FLOAT_EQ(out[10], 0.4f) << "volume scales";
}

// At 44100 Hz output, a 48000 Hz clip of 4800 frames lasts 4800 * 44100 / 48000 = 4410 frames. The
// loop fills all 20000.
INSTANTIATE_TEST_SUITE_P(Cases, MixerRateTest,
                         ::testing::Values(RateCase{1, 48000, 48000, false, 4800},
                                           RateCase{2, 48000, 48000, false, 2400},
                                           RateCase{0.5f, 48000, 48000, false, 9600},
                                           RateCase{1, 48000, 44100, false, 4410},
                                           RateCase{1, 24000, 48000, false, 9600},
                                           RateCase{1.5f, 48000, 48000, true, 20000}));

TEST(MixerTest, CommandsWaitForSubmitAndAreAcknowledgedAfterMixing) {
  const AudioClip clip = constant(0.5f, 1000);
  Mixer m;
  m.play(3, &clip, 1, 1, true);
  EXPECT_EQ(mixLeft(m, 64)[0], 0.0f) << "not handed over yet";
  EXPECT_EQ(m.applied(), 0u);
  m.submit();
  EXPECT_EQ(mixLeft(m, 64)[0], 0.5f);
  EXPECT_EQ(m.applied(), m.queued());
}

TEST(MixerTest, PauseFadesOutAndResumeGoesOnFromTheSamePlace) {
  const AudioClip clip = ramp(48000);
  Mixer m;
  m.play(0, &clip, 1, 1, false);
  m.submit();
  mixLeft(m, 1000);
  m.pause(0);
  m.submit();
  const auto fading = mixLeft(m, 480);
  EXPECT_GT(fading[0], 0.0f);
  EXPECT_NEAR(fading[479], 0.0f, 0.001f) << "faded, not cut";
  const auto paused = mixLeft(m, 4800);
  EXPECT_TRUE(std::all_of(paused.begin(), paused.end(), [](float x) { return x == 0; }));
  m.resume(0);
  m.submit();
  mixLeft(m, 480);  // fades back in
  // The position is 1000 frames before the pause, 480 during the fade out and 480 during the fade
  // in, so 1960 / 48000, about 0.041. The 4800 silent frames add nothing.
  EXPECT_NEAR(mixLeft(m, 1)[0], (1000 + 480 + 480) / 48000.0f, 1e-4f)
      << "the pause did not move the position";
  // Both commands go over in one submit, so they must also be applied in the order they were
  // queued.
  m.stop(0);
  m.resume(0);
  m.submit();
  mixLeft(m, 480);
  EXPECT_EQ(mixLeft(m, 1)[0], 0.0f) << "a stopped voice does not resume";
}

TEST(MixerTest, ManyLoudSourcesAreLimitedWithinFullScale) {
  std::vector<AudioClip> clips;
  for (int v = 0; v < 26; ++v) {
    AudioClip c;
    for (int i = 0; i < 4800; ++i) c.samples.push_back(0.95f * std::sin(0.01f * (v + 1) * i));
    clips.push_back(std::move(c));
  }
  Mixer m;
  // Voices start only after the vector is full, because push_back may move the clips and leave
  // earlier addresses dangling.
  for (int v = 0; v < 26; ++v) m.play(v, &clips[v], 1, 1, true);
  m.submit();
  const auto out = mixLeft(m, 9600);
  float peak = 0;
  for (float x : out) peak = std::max(peak, std::abs(x));
  EXPECT_LE(peak, 1.0f);
  // The lower bound rules out a limiter that stays within range by making everything quiet.
  EXPECT_GT(peak, 0.9f);
}

}  // namespace
}  // namespace tv
