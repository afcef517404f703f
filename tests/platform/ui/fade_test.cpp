/*
 * Steps a world through scene fades in 1/60 s frames and checks when the new scene loads, how the
 * cover's alpha moves and which requests are taken. The timing test follows one fade from start to
 * end for a table of intervals; the others make requests during a running fade, with game time
 * stopped, or for an unknown scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Fade.h"
#include "platform/ui/SceneFader.h"
#include "tests/platform/ui/UiTestKit.h"

namespace tv {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The load frame is the interval times 60, and at least 1: 0.25 s gives 15, while 0.01 s is
// shorter than a frame and still takes one.
struct FadeCase {
  float interval;
  int loadFrame;  // frames after the request's frame on which the load is asked for
};

class FadeTimingTest : public ::testing::TestWithParam<FadeCase> {};

TEST_P(FadeTimingTest, LoadsAtTheMidpointAndClearsAfterTwoIntervals) {
  const auto [interval, loadFrame] = GetParam();
  World world(uitest::options());
  world.loadSceneNow("Start");
  ASSERT_TRUE(Fade::LoadScene(world, "Home", interval));
  float last = 0;
  // Stops one frame short of the load, so a loadFrame of 1 skips the loop.
  for (int k = 1; k < loadFrame; ++k) {
    world.frame(kFrame);
    EXPECT_EQ(world.sceneName(), "Start") << "frame " << k;
    EXPECT_GT(Fade::alpha(world), last) << "darkening, frame " << k;
    last = Fade::alpha(world);
  }
  world.frame(kFrame);
  EXPECT_EQ(world.sceneName(), "Home") << "loaded at the end of frame " << loadFrame;
  EXPECT_EQ(Fade::alpha(world), 1) << "fully covered while loading";
  EXPECT_NEAR(loadFrame * kFrame, interval, kFrame);
  int frames = loadFrame;
  last = 1;
  // The cap ends the loop if the fade stays busy for good; the frame count below then fails
  // instead of the test hanging.
  while (Fade::busy(world) && frames < 1000) {
    world.frame(kFrame);
    ++frames;
    EXPECT_LT(Fade::alpha(world), last) << "clearing, frame " << frames;
    last = Fade::alpha(world);
  }
  EXPECT_EQ(frames, 2 * loadFrame);
  EXPECT_EQ(Fade::alpha(world), 0);
  EXPECT_NE(world.find("Fader"), nullptr) << "the fader is kept across the load";
  EXPECT_TRUE(world.find("Fader")->keepAlive());
}

INSTANTIATE_TEST_SUITE_P(Intervals, FadeTimingTest,
                         ::testing::Values(FadeCase{0.1f, 6}, FadeCase{0.25f, 15},
                                           FadeCase{0.75f, 45}, FadeCase{0.01f, 1}));

TEST(FadeTest, TheFirstRequestWinsWhileDarkeningAndALaterOneTakesOverWhileClearing) {
  World world(uitest::options());
  world.loadSceneNow("Start");
  Fade::LoadScene(world, "Home", 0.1f);
  test::runFrames(world, 3);
  // Three of the six frames in 0.1 s, so half covered.
  EXPECT_NEAR(Fade::alpha(world), 0.5f, 1e-4);
  EXPECT_FALSE(Fade::LoadScene(world, "Shop", 0.1f)) << "a double tap loads nothing more";
  test::runFrames(world, 3);
  EXPECT_EQ(world.sceneName(), "Home") << "on the first request's schedule";

  // While clearing over the new scene: darken again from there and go on.
  test::runFrames(world, 2);
  const float cover = Fade::alpha(world);
  EXPECT_LT(cover, 1);
  EXPECT_TRUE(Fade::LoadScene(world, "Shop", 0.2f));
  EXPECT_EQ(Fade::find(world)->phase(), SceneFader::Phase::FadingOut);
  test::runFrames(world, 1);
  EXPECT_GT(Fade::alpha(world), cover);
  // 0.2 s is 12 frames and one has run, so these 12 would be enough even if darkening had
  // restarted from zero.
  test::runFrames(world, 12);
  EXPECT_EQ(world.sceneName(), "Shop");
  test::runFrames(world, 12);
  EXPECT_FALSE(Fade::busy(world));
}

TEST(FadeTest, WorksInAPausedGameAndRefusesUnknownScenes) {
  World world(uitest::options());
  world.loadSceneNow("Start");
  EXPECT_FALSE(Fade::LoadScene(world, "Nowhere", 0.1f));
  EXPECT_FALSE(Fade::busy(world));
  bool named = false;
  for (const auto& l : world.log().lines())
    named = named || l.text.find("'Nowhere'") != std::string::npos;
  EXPECT_TRUE(named);

  // Scaled time stands still at 0, so the fade must advance on unscaled time to load within 6
  // frames.
  world.time().timeScale = 0;
  Fade::LoadScene(world, "Home", 0.1f);
  test::runFrames(world, 6);
  EXPECT_EQ(world.sceneName(), "Home");

  // The fade to Home is still clearing here; a zero interval ends it at once, while the scene
  // changes with the next frame.
  Fade::LoadScene(world, "Shop", 0);
  EXPECT_FALSE(Fade::busy(world));
  test::runFrames(world, 1);
  EXPECT_EQ(world.sceneName(), "Shop") << "no interval: at the end of the frame";
}

}  // namespace
}  // namespace tv
