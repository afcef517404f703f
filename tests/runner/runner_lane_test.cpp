// Swipes between the three lanes, pickups and obstacles, through the real rider.
#include <gtest/gtest.h>

#include "tests/runner/RunnerStage.h"

namespace tv {
namespace {

using test::RunnerStage;

// Each inner list is one touch: the first number is where the finger goes down and the rest are
// where it moves, in screen x. Look has the opposite sign to the lane, x = -8 x Look, so the lane
// at +8 goes with -1.
struct SwipeCase {
  std::vector<std::vector<float>> touches;
  float x;
  int look;
  const char* what;
};

TEST(RunnerSwipeTest, EachTouchTakesOneLaneAndNoneBeyondTheEdges) {
  const SwipeCase cases[] = {
      {{{600, 700}}, 8, -1, "a swipe right reaches x = +8 in eight steps"},
      {{{600, 500}}, -8, 1, "a swipe left reaches x = -8"},
      {{{600, 700, 500, 800}}, 8, -1, "a second swipe in the same touch is ignored"},
      {{{600, 700}, {600, 700}}, 8, -1, "no lane beyond +8"},
      {{{600, 500}, {600, 500}}, -8, 1, "no lane beyond -8"},
      {{{600, 700}, {600, 500}}, 0, 0, "right then left is back in the middle"},
      {{{600, 600.4f}}, 0, 0, "a move under half a pixel is no swipe"},
  };
  for (const SwipeCase& c : cases) {
    RunnerStage s(3);
    s.rider->transform().setPosition(Vec3(0, 0, 5));
    for (const auto& t : c.touches) {
      auto it = t.begin();
      s.world.input().pointerDown(Vec2(*it, 500));
      // The finger rests for one step before it moves, so the rider has a starting point to
      // measure the swipe from.
      s.steps(1);
      for (++it; it != t.end(); ++it) {
        s.world.input().pointerDown(Vec2(*it, 500));
        s.steps(2);
      }
      s.world.input().pointerUp(Vec2(t.back(), 500));
      // A lane change takes eight steps, so ten are enough to finish it before the next touch
      // begins or the position is read.
      s.steps(10);
    }
    EXPECT_FLOAT_EQ(s.rider->transform().position().x, c.x) << c.what;
    EXPECT_EQ(s.cp->Look, c.look) << c.what;
  }
}

TEST(RunnerSwipeTest, ArrowKeysSwipeAsAFingerDoes) {
  RunnerStage s(3);
  s.rider->transform().setPosition(Vec3(0, 0, 5));
  s.world.input().keyDown("Left");
  // The key is down for one step only, then nine more let the change finish. The Right press below
  // starts from -8 and must end at 0, one lane over and not two.
  s.steps(1);
  s.world.input().keyUp("Left");
  s.steps(9);
  EXPECT_FLOAT_EQ(s.rider->transform().position().x, -8);
  s.world.input().keyDown("Right");
  s.steps(1);
  s.world.input().keyUp("Right");
  s.steps(9);
  EXPECT_FLOAT_EQ(s.rider->transform().position().x, 0);
}

TEST(RunnerObstacleTest, AShieldTakesOneHitWithItsGraceThenABlockEndsTheRun) {
  RunnerStage s(3);
  // Coins are stored beforehand so that the check at the end can tell an untouched total from an
  // empty one.
  s.world.store().setInt("Coins", 5);
  GameObject& start = *s.rider;
  start.transform().setPosition(Vec3(0, 0, 5));
  // The objects lie in the order they are met: the shield at 20, the block that uses it up at 40,
  // one at 48 inside the grace that follows, and one at 90 after the grace has run out.
  s.world.instantiate("RunnerShield", Vec3(0, 2.5f, 20), math::identity());
  s.world.instantiate("RunnerBlock", Vec3(0, 0, 40), math::identity());
  s.world.instantiate("RunnerBlock", Vec3(0, 0, 48), math::identity());  // within the grace
  s.world.instantiate("RunnerBlock", Vec3(0, 0, 90), math::identity());
  ASSERT_TRUE(s.until([&] { return s.cp->isBaria == 1; }, 40));
  EXPECT_EQ(s.cp->BariaTime, ControllPlayer::kShieldSteps);
  // isBariaCount rising above 0 marks the hit on the first block: the shield is gone from then on
  // and the grace is running.
  ASSERT_TRUE(s.until([&] { return s.cp->isBariaCount > 0; }, 40));
  EXPECT_EQ(s.cp->isBaria, 0);
  // Twelve steps carry the rider past the block at 48. With the shield already used, only the
  // grace can keep the run alive here.
  s.steps(12);
  EXPECT_EQ(s.cp->Finish, 0) << "the second block came within the grace steps";
  ASSERT_TRUE(s.until([&] { return s.cp->Finish == 1; }, 80));
  EXPECT_EQ(s.cp->isHit, 1);
  // A crash has its own panel; the other two belong to a goal that was reached, with or without
  // enough points.
  EXPECT_TRUE(s.shown("FinishCanvas/FailedPanel"));
  EXPECT_FALSE(s.shown("FinishCanvas/FinishPanel"));
  EXPECT_FALSE(s.shown("FinishCanvas/FailedPanel2"));
  const float z = s.rider->transform().position().z;
  s.steps(5);
  EXPECT_FLOAT_EQ(s.rider->transform().position().z, z) << "an ended run never moves again";
  EXPECT_EQ(s.world.store().getInt("Coins"), 5) << "a crash banks no coins";
  EXPECT_EQ(s.world.store().getInt("Now"), 3);
}

}  // namespace
}  // namespace tv
