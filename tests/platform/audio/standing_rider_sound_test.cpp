#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

constexpr int kRate = 48000;
constexpr int kFrameSamples = kRate / 60;
constexpr int kJumpSource = 11;

// Park 1 with the real rider, heard through the mixer with only the jump source on.
struct Listener {
  World world;
  Mixer* mixer;

  Listener() {
    mixer = &world.system<AudioSystem>().mixWithoutDevice();
    world.loadSceneNow("FreePlayOpenTest");
    GameObject* bgm = world.find("BGMManager");
    const auto jump = bgm->getComponents<AudioSource>().at(kJumpSource);
    for (AudioSource* s : world.findObjectsOfType<AudioSource>(true))
      if (s != jump) s->setEnabled(false);
  }

  // Left channel of `frames` frames of the loop.
  std::vector<float> listen(int frames) {
    std::vector<float> out, stereo(2 * kFrameSamples);
    for (int f = 0; f < frames; ++f) {
      world.frame(1.0 / 60.0);
      mixer->mix(stereo.data(), kFrameSamples);
      for (int i = 0; i < kFrameSamples; ++i) out.push_back(stereo[2 * i]);
    }
    return out;
  }
};

// Attacks: the start of a run of loud milliseconds, each half again above what the sound
// before it left (its peaks, falling away over 30 ms). A clip restarted while it still
// sounds counts again; the rise and fall inside one clip does not.
int attacks(const std::vector<float>& out) {
  const int window = kRate / 1000;
  const float fall = std::exp(-1.0f / 30.0f);
  int found = 0;
  float level = 0;
  bool rising = false;
  for (size_t at = 0; at + window <= out.size(); at += window) {
    float peak = 0;
    for (int i = 0; i < window; ++i) peak = std::max(peak, std::abs(out[at + i]));
    const bool rise = peak > 0.1f && peak > 1.5f * level;
    found += rise && !rising;
    rising = rise;
    level = std::max(level * fall, peak);
  }
  return found;
}

float peak(const std::vector<float>& out) {
  float p = 0;
  for (float x : out) p = std::max(p, std::abs(x));
  return p;
}

// The ride asks for the jump sound on every step near the ground, standing included.
TEST(StandingRiderSoundTest, StandingStillIsSilentAndAnOllieSnapsOnce) {
  Listener l;
  l.listen(180);  // the drop from the spawn point and the settling after it
  const auto standing = l.listen(120);
  EXPECT_EQ(attacks(standing), 0);
  EXPECT_LT(peak(standing), 1e-4f);

  l.world.input().keyDown("Space");
  auto ollie = l.listen(30);
  l.world.input().keyUp("Space");
  const auto rest = l.listen(120);
  ollie.insert(ollie.end(), rest.begin(), rest.end());
  EXPECT_EQ(attacks(ollie), 1) << "one snap for one jump";
  EXPECT_GT(peak(ollie), 0.2f);
}

}  // namespace
}  // namespace tv
