/*
 * Drives AudioSource components through a World and checks their state, their position and the
 * cues they record. Most tests run headless, where playback time advances with the frames run, so
 * positions can be worked out exactly at 60 frames a second. The last two tests ask for a windowed
 * run and choose the SDL audio driver through the environment, which has to be set before the
 * World is built. They cover a run without a device and the handover of clips between the game and
 * the mixer's thread.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

// Beep: a 0.5 s one-shot; Hum: a 0.25 s loop; Broken: a description with a misspelt key.
WorldOptions audioOptions(bool headless = true) {
  WorldOptions o;
  o.contentDir = std::string(TV_TEST_DIR) + "/platform/audio/fixtures/content";
  o.headless = headless;
  return o;
}

json sourceJson(const std::string& clip, bool loop = false, bool playOnAwake = false) {
  return {{"type", "AudioSource"}, {"clip", clip}, {"loop", loop}, {"playOnAwake", playOnAwake}};
}

// Spawns an object with one source that does not play on awake. The world owns the object, so the
// reference is good only until that object is destroyed.
AudioSource& spawnSource(World& world, const std::string& name, const std::string& clip,
                         bool loop = false) {
  GameObject& o =
      world.spawn({{"name", name}, {"components", json::array({sourceJson(clip, loop)})}});
  return *o.getComponent<AudioSource>();
}

int errorsMentioning(World& world, const std::string& text) {
  int n = 0;
  for (const auto& line : world.log().lines())
    if (line.level == Log::Level::Error && line.text.find(text) != std::string::npos) ++n;
  return n;
}

// Sets an environment variable for the life of a test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) { setenv(name, value, 1); }
  ~ScopedEnv() { unsetenv(name_); }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass string
  // literals.
  const char* name_;
};

TEST(AudioSourceTest, PauseKeepsThePositionResumeGoesOnPlayRestartsStopRewinds) {
  World world(audioOptions());
  AudioSource& s = spawnSource(world, "Box", "Beep");
  EXPECT_DOUBLE_EQ(s.clipLength(), 0.5);
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  // 12 frames at 1/60 s each make 0.2 s.
  test::runFrames(world, 12);
  EXPECT_NEAR(s.time(), 0.2, 1e-9);

  s.Pause();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(s.isPaused());
  // A whole second passes here, twice the length of Beep, so a clock that kept running would have
  // ended the clip.
  test::runFrames(world, 60);
  EXPECT_NEAR(s.time(), 0.2, 1e-9) << "a paused source holds its place";

  s.UnPause();
  EXPECT_TRUE(s.isPlaying());
  // Playback goes on from 0.2 s, and 6 more frames add 0.1 s.
  test::runFrames(world, 6);
  EXPECT_NEAR(s.time(), 0.3, 1e-9);

  s.Play();
  EXPECT_DOUBLE_EQ(s.time(), 0.0) << "play starts over even while playing";
  test::runFrames(world, 3);
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_FALSE(s.isPaused());
  EXPECT_DOUBLE_EQ(s.time(), 0.0);
  s.UnPause();
  EXPECT_FALSE(s.isPlaying()) << "only a paused source resumes";
}

struct EndCase {
  const char* clip;
  bool loop;
  float pitch;
  double timeScale;
  int frames;
  bool playing;
};

class AudioSourceEndTest : public ::testing::TestWithParam<EndCase> {};

// The silent clock runs on frame time: a one-shot stops after its length (over pitch),
// whatever the game's time scale; a loop never stops.
TEST_P(AudioSourceEndTest, OneShotsEndOnTheSilentClockAndLoopsDoNot) {
  const EndCase& c = GetParam();
  World world(audioOptions());
  // With a time scale of 0 game time stands still, yet the one-shot must still end after its 31
  // frames.
  world.time().timeScale = c.timeScale;
  AudioSource& s = spawnSource(world, "Box", c.clip, c.loop);
  s.pitch = c.pitch;
  s.Play();
  test::runFrames(world, c.frames);
  EXPECT_EQ(s.isPlaying(), c.playing);
  // A source that ran out is rewound, just as after Stop().
  if (!c.playing) {
    EXPECT_DOUBLE_EQ(s.time(), 0.0);
  }
  // The position of a loop wraps round. Hum at pitch 1.5 plays 15 s of sound in 600 frames, which
  // is 60 passes of its 0.25 s, and the time must still lie inside the clip.
  if (c.loop) {
    EXPECT_LT(s.time(), s.clipLength());
  }
}

// Beep lasts 0.5 s, or 30 frames, so 29 frames leave it playing and 31 end it. At pitch 2 it lasts
// 15 frames, hence 14 and 16. Staying one frame away from the exact end keeps rounding from
// deciding the result.
INSTANTIATE_TEST_SUITE_P(Cases, AudioSourceEndTest,
                         ::testing::Values(EndCase{"Beep", false, 1, 1, 29, true},
                                           EndCase{"Beep", false, 1, 1, 31, false},
                                           EndCase{"Beep", false, 2, 1, 14, true},
                                           EndCase{"Beep", false, 2, 1, 16, false},
                                           EndCase{"Beep", false, 1, 0, 31, false},
                                           EndCase{"Beep", true, 1, 1, 600, true},
                                           EndCase{"Hum", true, 1.5f, 1, 600, true}));

TEST(AudioSourceTest, EveryActionIsACueInOrderNamedByPathAndIndex) {
  World world(audioOptions());
  // This source plays while it is being spawned, so its cue comes first and carries frame 0.
  world.spawn({{"name", "Auto"}, {"components", json::array({sourceJson("Beep", false, true)})}});
  // Three sources on one object are told apart by an index after the path, such as BGM#2. An
  // object with a single source is named by its path alone, as in Player/Board.
  GameObject& bgm = world.spawn(
      {{"name", "BGM"},
       {"components",
        json::array({sourceJson("Hum", true), sourceJson("Beep"), sourceJson("Beep")})}});
  GameObject& player = world.spawn(
      {{"name", "Player"},
       {"children",
        json::array({{{"name", "Board"}, {"components", json::array({sourceJson("Beep")})}}})}});
  auto sources = bgm.getComponents<AudioSource>();
  AudioSource* board = player.transform().find("Board")->getComponent<AudioSource>();

  sources[0]->Play();
  sources[2]->Play();
  // Moves the frame number on, so that the cues that follow carry frame 1.
  test::runFrames(world, 1);
  sources[0]->Pause();
  board->Play();
  sources[0]->UnPause();
  sources[2]->Stop();

  // The order within a frame counts as well. BGM#1 is never played and so must not appear.
  const std::vector<std::tuple<std::string, std::string, int64_t>> expected = {
      {"Auto", "play", 0},   {"BGM#0", "play", 0},        {"BGM#2", "play", 0},
      {"BGM#0", "pause", 1}, {"Player/Board", "play", 1}, {"BGM#0", "resume", 1},
      {"BGM#2", "stop", 1}};
  std::vector<std::tuple<std::string, std::string, int64_t>> got;
  for (const auto& c : world.soundCues()) got.emplace_back(c.source, c.action, c.frame);
  EXPECT_EQ(got, expected);
  EXPECT_TRUE(world.find("Auto")->getComponent<AudioSource>()->isPlaying())
      << "playOnAwake starts the source";
}

TEST(AudioSourceTest, ContentBindingsReachTheOperations) {
  World world(audioOptions());
  spawnSource(world, "Box", "Hum", true);
  world.invoke("AudioSource", "Play", std::nullopt);
  world.invoke("AudioSource", "Pause", std::nullopt);
  EXPECT_TRUE(world.find("Box")->getComponent<AudioSource>()->isPaused());
  // Content calls this operation Resume, while the C++ tests reach the same effect through
  // UnPause().
  world.invoke("AudioSource", "Resume", std::nullopt);
  EXPECT_TRUE(world.find("Box")->getComponent<AudioSource>()->isPlaying());
}

TEST(AudioSourceTest, ABrokenOrMissingClipIsLoggedOnceAndPlaysNothing) {
  World world(audioOptions());
  // Two sources share each bad clip and three plays are tried, yet the log may hold just one error
  // for that file.
  for (const char* clip : {"Broken", "Nope"}) {
    AudioSource& a = spawnSource(world, "A", clip);
    AudioSource& b = spawnSource(world, "B", clip);
    EXPECT_NO_THROW(a.Play());
    b.Play();
    a.Play();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(errorsMentioning(world, std::string(clip) + ".json"), 1) << clip;
  }
  // Only Broken has the misspelt key; Nope has no file to point into.
  EXPECT_EQ(errorsMentioning(world, "/duraton"), 1) << "the error points into the file";
  // Three plays for each of the two clips make six cues.
  EXPECT_EQ(world.soundCues().size(), 6u) << "refused plays are still cues";
}

TEST(AudioSourceTest, DisablingStopsAndDestroyingUnregisters) {
  World world(audioOptions());
  AudioSource& s = spawnSource(world, "Box", "Hum", true);
  s.Play();
  s.gameObject().setActive(false);
  EXPECT_FALSE(s.isPlaying());
  s.Play();
  EXPECT_FALSE(s.isPlaying()) << "an inactive source does not play";
  s.gameObject().setActive(true);
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  AudioSystem& audio = world.system<AudioSystem>();
  EXPECT_EQ(audio.sourceCount(), 1u);
  // The count is read after one more frame, and s must not be used from here on.
  world.destroy(s.gameObject());
  test::runFrames(world, 1);
  EXPECT_EQ(audio.sourceCount(), 0u);
}

TEST(AudioSystemTest, WithoutASoundDeviceAWindowedRunLogsOnceAndKeepsTime) {
  // SDL reads this variable when its audio starts, so it has to be set before the World is
  // created. Being declared first, it is also unset only after the World is gone.
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  World world(audioOptions(/*headless=*/false));
  AudioSource& s = spawnSource(world, "Box", "Beep");
  // A second source shows that the warning is logged for the run and not for each source.
  spawnSource(world, "Box2", "Beep");
  EXPECT_FALSE(world.system<AudioSystem>().hasDevice());
  int warnings = 0;
  for (const auto& line : world.log().lines())
    if (line.text.find("without sound") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
  s.Play();
  // 29 frames stay just short of Beep's 0.5 s and the next 2 pass it, so the silent clock has
  // taken over from the absent device.
  test::runFrames(world, 29);
  EXPECT_TRUE(s.isPlaying());
  test::runFrames(world, 2);
  EXPECT_FALSE(s.isPlaying());
}

// SDL's dummy driver pulls from the mixer on its own thread in real time, as a sound card does.
TEST(AudioSystemTest, WithADeviceAClipIsFreedOnlyAfterTheMixerLetGoOfIt) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  World world(audioOptions(/*headless=*/false));
  AudioSystem& audio = world.system<AudioSystem>();
  if (!audio.hasDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  EXPECT_EQ(audio.device()->driver(), "dummy");
  AudioSource& s = spawnSource(world, "Box", "Beep");
  EXPECT_EQ(audio.bank().renderedCount(), 1u) << "awake renders the clip ahead of the first play";
  // The shared pointer returned here dies with the statement. Keeping only a weak pointer lets the
  // test see the clip being freed without holding it alive itself.
  std::weak_ptr<const AudioClip> beep = audio.bank().clip("Beep");
  s.Play();
  test::runFrames(world, 1);

  // With the device held, the mixer cannot have seen the switch: Beep may still sound.
  SDL_LockAudioDevice(audio.device()->id());
  // Switching to Hum takes away the source's hold on Beep. Because the mixer may still be reading
  // Beep's samples, the system keeps it as a retired clip, and releasing unused assets must not
  // free it yet.
  s.clip = "Hum";
  s.Play();
  test::runFrames(world, 1);
  world.releaseUnusedAssets();
  EXPECT_FALSE(beep.expired());
  EXPECT_EQ(audio.retiredClips(), 1u);
  // The device has to be unlocked before the wait below, since the mixer cannot take up the switch
  // while its callback is held off.
  SDL_UnlockAudioDevice(audio.device()->id());

  // The callback runs on another thread at its own pace, so the test polls instead of counting
  // frames. The 5 s limit turns a clip that is never freed into a failure rather than a hang.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!beep.expired() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Each turn runs a frame and asks for the release again, because the mixer may let go of the
    // clip between any two turns.
    test::runFrames(world, 1);
    world.releaseUnusedAssets();
  }
  EXPECT_TRUE(beep.expired());
  // Beep is gone and Hum is left, so the count is 1.
  EXPECT_EQ(audio.bank().renderedCount(), 1u) << "the clip a source holds stays";
  EXPECT_TRUE(s.isPlaying());
}

}  // namespace
}  // namespace tv
