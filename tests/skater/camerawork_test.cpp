/*
 * Advances the camera shots and the freeze anchor one fixed step at a time, so that durations and
 * turns can be checked to the exact step. The tests set public fields or call Land, run some
 * steps, then read active flags and rotations. A change to a field takes effect in the next step,
 * which is why a step follows each one.
 */
#include <gtest/gtest.h>

#include "skater/FreezeRotate.h"
#include "skater/Vcamerawork.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

// 0.02 s steps at 50 frames a second: one step per frame.
void steps(World& world, int n) {
  for (int i = 0; i < n; ++i) world.frame(0.02);
}

TEST(VcameraworkTest, LandingShotLastsFiftyStepsAndASecondLandDoesNotRestartIt) {
  World world;
  for (const char* n : {"vcam1", "vcam2", "vcam3", "vcam4", "vcam5"}) world.createObject(n);
  auto& work = world.createObject("StageManager").addComponent<Vcamerawork>();
  steps(world, 1);
  EXPECT_FALSE(work.V5->activeSelf());
  work.Land();
  EXPECT_TRUE(work.V5->activeSelf());
  steps(world, 20);
  // Comes 20 steps into the shot. If it restarted the count, V5 would still be on after the 31
  // steps that follow.
  work.Land();
  steps(world, 30);
  EXPECT_TRUE(work.V5->activeSelf()) << "50 steps counted, the shot ends on the next one";
  steps(world, 1);
  EXPECT_FALSE(work.V5->activeSelf());
  EXPECT_EQ(work.isLand, 0);
  // The opening shot ends after 100 steps.
  EXPECT_TRUE(work.V2->activeSelf());
  // So far 1 + 20 + 30 + 1 = 52 steps have run; 60 more make 112, past the 100 of the opening
  // shot.
  steps(world, 60);
  EXPECT_FALSE(work.V2->activeSelf());
}

TEST(FreezeRotateTest, ModeOneTurnsAboutOncePerStayUnlessFlagResetsIt) {
  World world;
  GameObject& anchor = world.createObject("Freeze");
  auto& f = anchor.addComponent<FreezeRotate>();
  f.step = 0;  // no settling: only the turn-about moves it
  auto yaw = [&] { return anchor.transform().localEulerAngles().y; };
  f.flagx = 1;
  steps(world, 1);
  EXPECT_NEAR(yaw(), 180, 1e-3);
  steps(world, 3);
  EXPECT_NEAR(yaw(), 180, 1e-3) << "only once per stay in mode 1";
  f.flagx = 0;
  steps(world, 1);
  f.flagx = 1;
  steps(world, 1);
  EXPECT_NEAR(yaw(), 180, 1e-3) << "coming back without flag = 1 does not turn again";
  // The flag is held for one step to clear the turn-about, then dropped. The next turn takes the
  // yaw from 180 to 360, which reads as 0.
  f.flag = 1;
  steps(world, 1);
  f.flag = 0;
  steps(world, 1);
  EXPECT_NEAR(yaw(), 0, 1e-3) << "flag = 1 in between resets the turn-about";
}

TEST(FreezeRotateTest, ModeTwoHoldsTheRememberedWorldRotationWhileTheParentSpins) {
  World world;
  GameObject& rider = world.createObject("Rider");
  GameObject& anchor = world.createObject("Freeze", &rider);
  auto& f = anchor.addComponent<FreezeRotate>();
  steps(world, 1);
  // Copied before the rider turns, so it is the rotation the anchor has to keep in world space
  // while its parent moves.
  const Quat remembered = f.targetRotx;
  f.flagx = 2;
  rider.transform().rotate({0, 90, 0});
  steps(world, 1);
  EXPECT_LT(math::angle(anchor.transform().rotation(), remembered), 1e-3f);
  f.flagx = 0;
  // The anchor is 90 degrees off its parent when released; at 5 degrees a step that takes 18
  // steps, so 30 leave some to spare.
  steps(world, 30);
  EXPECT_LT(math::angle(anchor.transform().localRotation(), math::identity()), 1e-3f)
      << "settles back onto its parent at 5 degrees a step";
}

}  // namespace
}  // namespace tv
