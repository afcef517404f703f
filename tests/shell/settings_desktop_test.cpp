/*
 * Checks the desktop part of the settings: music and effects volume, fullscreen and vsync. The
 * cases act on the real settings screen and then look at the store, the labels, the source volumes
 * or the mixed sound itself. Two cases go below the screen: one reads stored values directly
 * through DesktopSettings, the other runs the program twice on one data directory to show that a
 * saved value survives a restart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/store/Store.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/DesktopSettings.h"
#include "shell/SettingsController.h"
#include "shell/SoundController.h"
#include "tests/support/RunTarvello.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

// Samples per channel in one frame: 48000 / 60 = 800.
constexpr int kFrameSamples = 48000 / 60;
constexpr const char* kMusicKey = "DesktopMusic";
constexpr const char* kEffectsKey = "DesktopEffects";

// The real settings screen over the game's sound object, heard through the mixer.
struct DesktopScreen {
  World world;
  Mixer* mixer = nullptr;
  SettingsController* settings = nullptr;

  explicit DesktopScreen(int se = 0) {
    world.store().setInt("SE", se);
    // The mixer is set up before the scene loads, so the music is mixed from its first frame and
    // two screens can be compared over the same stretch.
    mixer = &world.system<AudioSystem>().mixWithoutDevice();
    world.loadSceneNow("Settings");
    settings = world.findObjectOfType<SettingsController>();
  }
  AudioSystem& audio() { return world.system<AudioSystem>(); }
  SoundController& sc() { return *world.find("BGMManager")->getComponent<SoundController>(); }
  float slider(const char* name) { return world.find(name)->getComponent<Slider>()->value(); }
  std::string text(const char* name) { return world.find(name)->getComponent<Text>()->text; }
  // Loudness of the next `frames` frames of the loop, left channel.
  double rms(int frames) {
    // Left and right samples alternate, so the left channel sits at the even indexes. Each game
    // frame is followed by 800 mixed samples, which keeps the game and the sound in step.
    std::vector<float> stereo(2 * kFrameSamples);
    double sum = 0;
    for (int f = 0; f < frames; ++f) {
      world.frame(1.0 / 60.0);
      mixer->mix(stereo.data(), kFrameSamples);
      for (int i = 0; i < kFrameSamples; ++i) sum += stereo[2 * i] * stereo[2 * i];
    }
    // Root mean square over all the samples heard; rms(30) averages 24000 of them.
    return std::sqrt(sum / (frames * kFrameSamples));
  }
};

TEST(DesktopSettingsTest, AFreshSaveShowsTheDefaultsAndOpeningWritesNothing) {
  DesktopScreen s;
  test::runFrames(s.world, 2);
  EXPECT_EQ(s.slider("MusicSlider"), 100);
  EXPECT_EQ(s.slider("EffectsSlider"), 100);
  EXPECT_EQ(s.text("FullscreenValue"), "OFF");
  EXPECT_EQ(s.text("VSyncValue"), "ON");
  // Showing the defaults must not store them, so a key that is present means the player chose a
  // value.
  for (const char* key : {"DesktopFullscreen", "DesktopVSync", kMusicKey, kEffectsKey})
    EXPECT_FALSE(s.world.store().has(key)) << key;
}

// The music slider scales only the music the player hears; the sound switch still
// silences everything, and a volume change while it is off starts nothing.
TEST(DesktopSettingsTest, MusicVolumeScalesTheHeardMusicOnly) {
  // One screen after the other (the sound object is one per process), each from its start,
  // so both hear the same bars of the music.
  double loud = 0;
  {
    DesktopScreen full;
    ASSERT_TRUE(full.sc().source(0)->isPlaying()) << "the menu music plays on settings";
    // These ten frames are thrown away. The second screen also skips ten before measuring, so both
    // measurements cover frames 11 to 40.
    full.rms(10);
    loud = full.rms(30);
  }
  // Guards the division below: with silence here the ratio would mean nothing.
  ASSERT_GT(loud, 0.001);
  DesktopScreen half;
  for (int i = 0; i < 5; ++i) half.settings->musicDown();
  // With effects at 0 the music must still come out at half loudness, so the two volumes do not
  // touch each other.
  half.settings->setEffectsVolume(0);
  half.rms(10);  // the gain ramps to its new target meanwhile
  // Five presses of 10 take the volume from 100 to 50, and the gain is linear, so the loudness
  // halves.
  EXPECT_NEAR(half.rms(30) / loud, 0.5, 0.02);
  EXPECT_EQ(half.world.store().getInt(kMusicKey), 50);
  EXPECT_EQ(half.world.store().getInt(kEffectsKey), 0);
  EXPECT_EQ(half.slider("MusicSlider"), 50);

  // Eight more presses would go from 50 to -30 without the lower limit.
  for (int i = 0; i < 8; ++i) half.settings->musicDown();
  EXPECT_EQ(half.world.store().getInt(kMusicKey), 0) << "held at the bottom";
  half.rms(10);
  EXPECT_LT(half.rms(30), loud * 0.01);

  // The order matters: the sound is switched off first, so the volume change has the chance to
  // start the music by mistake.
  half.settings->SoundOffAc();
  half.settings->setMusicVolume(40);
  EXPECT_FALSE(half.sc().source(0)->isPlaying()) << "the sound switch still rules";
}

TEST(DesktopSettingsTest, EffectsVolumeReachesEverySourceButTheMusic) {
  DesktopScreen s;
  // One press lowers the effects from 100 to 90, hence the factor 0.9 below; the music keeps 1.0.
  s.settings->effectsDown();
  for (const auto& ref : s.sc().sources) {
    const AudioSource* src = ref.get();
    if (!src) continue;
    EXPECT_FLOAT_EQ(s.audio().heardVolume(*src), src->volume * (src->music ? 1.0f : 0.9f))
        << src->clip;
  }
  EXPECT_TRUE(s.sc().source(0)->music) << "the menu music is marked as music";
  EXPECT_FALSE(s.sc().source(11)->music) << "the jump is an effect";
}

TEST(DesktopSettingsTest, SliderDragAndSwitchesAreStored) {
  DesktopScreen s;
  // Only the slider is touched, so the stored 35 shows that its change reaches the settings. The
  // audio system holds it as a fraction, 35 / 100.
  s.world.find("MusicSlider")->getComponent<Slider>()->setValue(35);  // as a drag does
  EXPECT_EQ(s.world.store().getInt(kMusicKey), 35);
  EXPECT_FLOAT_EQ(s.audio().musicVolume(), 0.35f);

  s.settings->toggleFullscreen();
  s.settings->toggleVSync();
  EXPECT_EQ(s.world.store().getInt("DesktopFullscreen"), 1);
  EXPECT_EQ(s.world.store().getInt("DesktopVSync"), 0);
  EXPECT_EQ(s.text("FullscreenValue"), "ON");
  EXPECT_EQ(s.text("VSyncValue"), "OFF");
  // Switching back writes 1 rather than removing the key.
  s.settings->toggleVSync();
  EXPECT_EQ(s.world.store().getInt("DesktopVSync"), 1);
}

TEST(DesktopSettingsTest, StoredValuesAreReadBackAndHeldToTheirRange) {
  struct Case {
    int stored, read;
  };
  // Values inside 0 to 100 come back unchanged, while 500 is held to 100 and -3 to 0.
  for (const Case& c : {Case{40, 40}, Case{0, 0}, Case{500, 100}, Case{-3, 0}}) {
    Log log;
    const auto store = Store::open(":memory:", log);
    store->setInt(kMusicKey, c.stored);
    // A switch is stored as an integer, and 7 must read as on just as 1 does.
    store->setInt("DesktopVSync", 7);
    const DesktopSettings d = DesktopSettings::read(*store);
    EXPECT_EQ(d.music, c.read) << c.stored;
    EXPECT_EQ(d.effects, 100) << "absent: full";
    EXPECT_TRUE(d.vsync);
    EXPECT_FALSE(d.fullscreen);
  }
}

// A later start shows what was saved, and `tarvello prefs` knows the keys.
TEST(DesktopSettingsTest, ALaterStartShowsTheSavedVolume) {
  // Both runs share this directory, so the saved value is all that links them.
  test::TempDir tmp;
  const std::string dir = " --data-dir '" + tmp.path() + "'";
  ASSERT_EQ(test::runTarvello("prefs set DesktopEffects 30" + dir).exitCode, 0);
  const std::string dump = tmp.path() + "/dump.json";
  const auto r =
      test::runTarvello("--headless --scene Settings --frames 3 --dump '" + dump + "'" + dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto d = nlohmann::json::parse(test::readFile(dump));
  // Without this flag the test would pass if the dump had no EffectsSlider at all, since the check
  // in the loop would never run.
  bool seen = false;
  for (const auto& o : d["objects"])
    if (o["name"] == "EffectsSlider")
      for (const auto& c : o["components"])
        if (c["type"] == "Slider") {
          EXPECT_EQ(c["fields"]["value"], 30);
          seen = true;
        }
  EXPECT_TRUE(seen);
  EXPECT_EQ(test::runTarvello("prefs set DesktopMusic 101" + dir).exitCode, 0)
      << "an integer key; the game holds it to range when read";
}

}  // namespace
}  // namespace tv
