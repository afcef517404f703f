// Ramp jumps rated by the moment of the touch, through the real rider on real courses.
#include <gtest/gtest.h>

#include "tests/runner/RunnerStage.h"

namespace tv {
namespace {

using test::RunnerStage;

// The score is counted in by 4 a step, so counted is points rounded up to a multiple of 4: 10 goes
// in as 4, 8, 12, and 150 ends at 152, while 100 and 300 come out even.
struct JumpCase {
  int mark;           // the mark the touch falls on; 0: no touch
  int placeBefore;    // 0: the run's first ramp, 1: after a landing
  float speedBefore;  // the stretch's extra speed coming in
  const char* rating;
  float points;  // set at take-off
  int counted;   // in the score once counted in
  float speedAfter;
  const char* what;
};

class RunnerJumpTest : public ::testing::TestWithParam<JumpCase> {};

TEST_P(RunnerJumpTest, TouchOnAMarkGivesItsRatingPointsAndSpeed) {
  const JumpCase& c = GetParam();
  RunnerStage s(1);
  s.placeBefore("JumpDai", 30);
  // Place and speed are set by hand to stand for what an earlier ramp would have left, so one jump
  // is enough to test the carry-over.
  s.cp->Place = c.placeBefore;
  s.cp->speed = c.speedBefore;
  if (c.mark > 0) {
    // Waits until the rider is on the wanted mark and only then touches, for a single step, so the
    // touch is rated by that mark and not by a neighbouring one.
    ASSERT_TRUE(s.until([&] { return s.cp->JumpKinda == 1 && s.cp->JumpPoint == c.mark; }));
    s.world.input().pointerDown(Vec2(640, 500));
    s.steps(1);
    s.world.input().pointerUp(Vec2(640, 500));
  }
  ASSERT_TRUE(s.until([&] { return s.cp->JumpKinda == -1; })) << "no take-off";
  EXPECT_EQ(s.text("TrickText"), c.rating) << c.what;
  // The panel stays hidden in one case only: the first ramp of a run with no touch. After a
  // landing, a missed touch still shows Bad.
  EXPECT_EQ(s.shown("PlayCanvas/TrickPanel"), c.placeBefore != 0 || c.mark > 0) << c.what;
  EXPECT_FLOAT_EQ(s.cp->Point, c.points) << c.what;
  EXPECT_FLOAT_EQ(s.cp->speed, c.speedAfter) << c.what;
  // Landing and counting in are separate, and a high score can still be running into the label
  // after the rider is down. Point may end below zero, as 10 - 12 = -2, hence the test for <= 0.
  ASSERT_TRUE(s.until([&] { return s.cp->JumpKinda == 0 && s.cp->Point <= 0; })) << "no landing";
  EXPECT_EQ(s.text("PointText"), std::to_string(c.counted)) << c.what;
  EXPECT_EQ(s.cp->Place, 1) << "a landing leaves Bad for the next ramp";
  s.steps(1);
  EXPECT_FLOAT_EQ(s.rider->transform().position().y, 0) << "JumpArea " << s.cp->JumpArea;
}

// The speed coming in picks the factor for the points: a Perfect is worth 300, with 0.3 it gives
// 300 x 1.5 = 450 and with 0.35 it gives 300 x 2 = 600. The 0.45 of a dash gives no factor, so a
// Great stays at 150. Ratings below Fantastic set the speed back to 0.
INSTANTIATE_TEST_SUITE_P(
    Marks, RunnerJumpTest,
    ::testing::Values(
        JumpCase{1, 1, 0, "Bad", 10, 12, 0, "J1: Bad, 12 once counted in"},
        JumpCase{2, 1, 0, "Good!", 100, 100, 0, "J2: Good"},
        JumpCase{3, 1, 0, "Great!!", 150, 152, 0, "J3: Great"},
        JumpCase{4, 1, 0, "Fantastic!!", 250, 252, 0.3f, "J4: Fantastic, x1.5 next"},
        JumpCase{5, 1, 0, "Perfect!!!", 300, 300, 0.35f, "J5: Perfect, x2 next"},
        JumpCase{0, 1, 0, "Bad", 10, 12, 0, "no touch after a landing: Bad"},
        JumpCase{0, 0, 0, "", 0, 0, 0, "no touch on the first ramp: no rating"},
        JumpCase{5, 1, 0.3f, "Perfect!!!", 450, 452, 0.35f, "Perfect after Fantastic"},
        JumpCase{5, 1, 0.35f, "Perfect!!!", 600, 600, 0.35f, "Perfect after Perfect"},
        JumpCase{3, 1, 0.45f, "Great!!", 150, 152, 0, "Great after a dash: no bonus"}));

TEST(RunnerLongJumpTest, TheLongRampRatesNothingButSpeedsUpAndLengthensEveryLaterFlight) {
  RunnerStage s(8);
  s.placeBefore("J6", 20);
  // Starts from the value a landing leaves, so the 6 checked below must come from the long ramp
  // itself.
  s.cp->Place = 1;
  ASSERT_TRUE(s.until([&] { return s.cp->JumpKinda == -1; }));
  EXPECT_EQ(s.cp->Place, 6);
  EXPECT_EQ(s.cp->isJump6, 1);
  EXPECT_FLOAT_EQ(s.cp->Point, 0);
  EXPECT_FLOAT_EQ(s.cp->speed, 0.35f);
  const float z = s.rider->transform().position().z;
  s.steps(1);
  // The difference of two large z values loses some float precision, so this comparison has a
  // tolerance.
  EXPECT_NEAR(s.rider->transform().position().z - z, 2, 1e-3) << "long flights go 2 a step";
  ASSERT_TRUE(s.until([&] { return s.cp->JumpKinda == 0; })) << "no landing";
  EXPECT_EQ(s.cp->isJump6, 1) << "a landing keeps the long flights";
}

TEST(RunnerScoreTest, AScoreLabelThatIsNotANumberCountsAsZero) {
  RunnerStage s(1);
  s.world.find("PlayCanvas/PointText")->getComponent<Text>()->text = "12ab";
  s.cp->Point = 10;
  s.steps(1);
  // The bad text counts as 0 and one step adds 4. Reading the leading digits would have given 16
  // instead.
  EXPECT_EQ(s.text("PointText"), "4");
  bool logged = false;
  for (const Log::Line& line : s.world.log().lines())
    logged = logged || line.text.find("score label") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace tv
