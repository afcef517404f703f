/*
 * Runs particle emitters in worlds without a window and checks how many particles live, and
 * whether the system counts as playing or emitting, after a known number of frames. Each test
 * spawns one emitter from JSON fields, steps the world and reads the component directly. A frame
 * is 1/60 s, and the first frame after the start brings the burst, so a burst particle's age is
 * one frame less than the frames run.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

// Headless worlds: the particles must still live and die so behaviours read isPlaying.
ParticleSystem& emitter(World& world, const std::string& fields) {
  // The fields are spliced into the component's JSON object, so they must be bare name and value
  // pairs without a trailing comma. The returned reference belongs to the world and must not
  // outlive it.
  GameObject& o = world.spawn(json::parse(R"({"name": "Dust", "components": [
      {"type": "ParticleSystem", )" + fields +
                                          "}]}"));
  return *o.getComponent<ParticleSystem>();
}

TEST(ParticleSystemTest, OneShotBurstLivesItsLifetimeThenStopsPlaying) {
  World world(test::fixtureOptions());
  ParticleSystem& p = emitter(world, R"("burstCount": 12, "emissionRate": 0, "lifetime": 0.5,
                                        "looping": false, "duration": 0.2)");
  EXPECT_TRUE(p.isPlaying()) << "plays on awake";
  test::runFrames(world, 1);
  EXPECT_EQ(p.particleCount(), 12);
  test::runFrames(world, 14);  // 0.25 s: the cycle is over, the particles are not
  EXPECT_FALSE(p.isEmitting());
  EXPECT_TRUE(p.isPlaying());
  EXPECT_EQ(p.particleCount(), 12);
  test::runFrames(world, 14);  // 0.47 s of life
  EXPECT_EQ(p.particleCount(), 12);
  // 31 frames in all, so the burst is 30 / 60 = 0.5 s old and has reached its lifetime. Only with
  // the last particle gone does a finished one-shot stop playing.
  test::runFrames(world, 2);
  EXPECT_EQ(p.particleCount(), 0);
  EXPECT_FALSE(p.isPlaying());
}

TEST(ParticleSystemTest, RateEmitsPerSecondAndLoopingBurstsEachCycle) {
  World world(test::fixtureOptions());
  ParticleSystem& p = emitter(world, R"("burstCount": 5, "emissionRate": 30, "lifetime": 10,
                                        "duration": 1)");
  test::runFrames(world, 30);  // half a second
  // The burst of 5 plus 30 per second * 0.5 s = 15. One either way allows for how fractions of a
  // particle are carried between frames.
  EXPECT_NEAR(p.particleCount(), 5 + 15, 1);
  test::runFrames(world, 33);  // a little past the first cycle: a second burst
  // 63 frames are 1.05 s: 31 particles from the rate and two bursts of 5. With a lifetime of 10 s
  // none has died yet, so the count is a plain sum.
  EXPECT_NEAR(p.particleCount(), 5 + 31 + 5, 1);
  EXPECT_TRUE(p.isPlaying());
}

TEST(ParticleSystemTest, StopEndsEmissionAndLivingParticlesFadeOut) {
  World world(test::fixtureOptions());
  ParticleSystem& p = emitter(world, R"("emissionRate": 60, "lifetime": 0.5)");
  test::runFrames(world, 20);
  const int alive = p.particleCount();
  EXPECT_GT(alive, 15);
  world.invoke("ParticleSystem", "Stop", std::nullopt);
  // Unlike a one-shot that runs out, an explicit Stop ends isPlaying at once, even while particles
  // are still in the air.
  EXPECT_FALSE(p.isPlaying());
  EXPECT_FALSE(p.isEmitting());
  test::runFrames(world, 1);
  EXPECT_LE(p.particleCount(), alive) << "no new particles after Stop";
  EXPECT_GT(p.particleCount(), 0) << "the living ones fly on";
  // 32 frames after Stop, more than the 30 that a lifetime of 0.5 s covers, so even the youngest
  // particle is gone.
  test::runFrames(world, 31);
  EXPECT_EQ(p.particleCount(), 0);
}

TEST(ParticleSystemTest, PlayOnAPlayingSystemDoesNotRestartItsBurst) {
  World world(test::fixtureOptions());
  ParticleSystem& p = emitter(world, R"("burstCount": 5, "emissionRate": 0, "playOnAwake": false,
                                        "duration": 10)");
  test::runFrames(world, 1);
  EXPECT_EQ(p.particleCount(), 0) << "waits for Play";
  p.Play();
  test::runFrames(world, 1);
  p.Play();
  test::runFrames(world, 1);
  EXPECT_EQ(p.particleCount(), 5);
  // Stop leaves the five living particles alone, and Play then starts a new cycle with its own
  // burst: 5 + 5 = 10.
  p.Stop();
  p.Play();
  test::runFrames(world, 1);
  EXPECT_EQ(p.particleCount(), 10) << "a stopped system starts a fresh cycle";
}

TEST(ParticleSystemTest, FrozenTimeFreezesParticlesAndGravityPullsThemDown) {
  World world(test::fixtureOptions());
  ParticleSystem& p = emitter(world, R"("burstCount": 1, "emissionRate": 0, "speed": 0,
                                        "gravity": 1, "lifetime": 5, "duration": 5)");
  test::runFrames(world, 31);  // the burst comes at the first frame, then 0.5 s fall
  ASSERT_EQ(p.particleCount(), 1);
  const float y = p.particles()[0].position.y;
  // Free fall from rest, 9.81 * 0.5 * 0.5 / 2, about 1.23 m. Moving in steps of 1/60 s can shift
  // this by about 0.04, which the tolerance covers.
  EXPECT_NEAR(y, -0.5f * 9.81f * 0.25f, 0.1f);
  world.time().timeScale = 0;
  test::runFrames(world, 30);
  EXPECT_EQ(p.particles()[0].position.y, y);
}

TEST(ParticleSystemTest, DeactivationClearsAndReactivationPlaysAgain) {
  World world(test::fixtureOptions());
  ParticleSystem& p = emitter(world, R"("burstCount": 8, "emissionRate": 0, "duration": 10)");
  test::runFrames(world, 1);
  ASSERT_EQ(p.particleCount(), 8);
  // No frame runs before the checks, so deactivation itself has to clear the particles.
  p.gameObject().setActive(false);
  EXPECT_EQ(p.particleCount(), 0);
  EXPECT_FALSE(p.isPlaying());
  p.gameObject().setActive(true);
  test::runFrames(world, 1);
  EXPECT_EQ(p.particleCount(), 8);
}

TEST(ParticleSystemTest, CapAndSpreadAreHonoured) {
  World world(test::fixtureOptions());
  ParticleSystem& p = emitter(world, R"("burstCount": 50, "maxParticles": 20, "emissionRate": 0,
                                        "spread": 10, "speed": 3, "direction": [0, 0, 1])");
  test::runFrames(world, 1);
  ASSERT_EQ(p.particleCount(), 20);
  for (const auto& q : p.particles()) {
    EXPECT_NEAR(glm::length(q.velocity), 3, 1e-3f);
    // Spread is taken as the largest angle from the direction, in degrees. The extra 0.01 absorbs
    // rounding in the angle.
    EXPECT_LE(math::angle(q.velocity, kForward), 10.01f);
  }
}

TEST(ParticleSystemTest, SameNameSameSequence) {
  // Both runs use a fresh world and an emitter named Dust, and the positions are compared exactly,
  // so a seed from the clock or one shared across worlds would show up.
  auto positions = [] {
    World world(test::fixtureOptions());
    ParticleSystem& p = emitter(world, R"("burstCount": 4, "emissionRate": 0, "spread": 90)");
    test::runFrames(world, 10);
    std::vector<Vec3> v;
    for (const auto& q : p.particles()) v.push_back(q.position);
    return v;
  };
  EXPECT_EQ(positions(), positions());
}

}  // namespace
}  // namespace tv
