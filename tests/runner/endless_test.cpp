// The endless scene through the real rider, generator and course keeper: the run ends on
// the first crash with the best score and record kept, and a long run stays bounded.
#include <gtest/gtest.h>

#include "tests/runner/EndlessRun.h"

namespace tv {
namespace {

using test::Endless;

// Each row seeds a stored best and record, crashes with a score and lists what must be stored
// afterwards. The two values are judged separately: bestAfter is the larger of best and score,
// recordAfter the larger of record and score, and a flag is true just where the score is strictly
// higher. With 400, 300 and a score of 350, the best stays 400 while the record rises to 350.
struct CrashCase {
  int best, record, score;
  int bestAfter, recordAfter;
  bool overBest, overRecord;
  const char* what;
};

TEST(EndlessRunTest, TheFirstCrashEndsTheRunAndKeepsTheBestScore) {
  const CrashCase cases[] = {
      {0, 0, 0, 0, 0, false, false, "a scoreless crash on a fresh install stores nothing"},
      {0, 0, 250, 250, 250, true, true, "a first score is both best and record"},
      {400, 900, 600, 600, 900, true, false, "a new best under the record"},
      {400, 300, 350, 400, 350, false, true, "the record can fall below the best"},
      {400, 900, 100, 400, 900, false, false, "a lower score changes nothing"},
  };
  for (const CrashCase& c : cases) {
    Endless e(c.best, c.record);
    e.crashWithScore(c.score);
    // Fatal, because the checks below read the end panel and the stored scores, which mean nothing
    // while the run is still going.
    ASSERT_EQ(e.ip->Finish, 1) << c.what;
    EXPECT_EQ(e.ip->isHit, 1) << c.what;
    EXPECT_EQ(e.world.store().getInt("BS"), c.bestAfter) << c.what;
    EXPECT_EQ(e.world.store().getInt("WS"), c.recordAfter) << c.what;
    EXPECT_EQ(e.logged("OverBestScore"), c.overBest) << c.what;
    EXPECT_EQ(e.logged("OverWorldScore"), c.overRecord) << c.what;
    EXPECT_TRUE(e.logged("FinishChallenge")) << c.what;
    EXPECT_EQ(e.text("FailScore"), "Your Score:\n" + std::to_string(c.score)) << c.what;
    EXPECT_EQ(e.text("BestScore"), "Best Score:\n" + std::to_string(c.bestAfter)) << c.what;
    EXPECT_EQ(e.text("WorldScore"), "World Record:\n" + std::to_string(c.recordAfter)) << c.what;
    EXPECT_TRUE(e.world.find("FinishCanvas/FailedPanel")) << c.what;
    // The position is taken after the crash, so the 20 further steps would show movement if the
    // ended run were still being driven.
    const float z = e.rider->transform().position().z;
    e.steps(20);
    EXPECT_FLOAT_EQ(e.rider->transform().position().z, z) << c.what << ": the run stays ended";
  }
}

TEST(EndlessRunTest, EveryRestartShowsTheInterstitialOnce) {
  // Each pair is the stored Reload before the scene loads and the value left after one fixed step.
  // Only 1 is used up and becomes 0; 2 and 0 stay as they were.
  for (const auto& [reload, after] : {std::pair{1, 0}, std::pair{2, 2}, std::pair{0, 0}}) {
    World world;
    world.store().setInt("Syokai", 1);
    world.store().setInt("Reload", reload);
    world.loadSceneNow("Inifinite");
    world.frame(world.time().fixedDeltaTime);
    EXPECT_EQ(world.store().getInt("Reload"), after) << "Reload was " << reload;
  }
}

TEST(EndlessRunTest, ARampInTheMiddleLaneLaunchesAndTheRoadCatches) {
  Endless e;
  const float z = e.rider->transform().position().z;
  // The ramp is placed relative to the rider, 30 ahead at x = 0, so the test does not depend on
  // where the scene starts him.
  e.world.instantiate("InJumpDai", Vec3(0, 0.2f, z + 30), math::euler(70, 0, 0));
  bool launched = false;
  float highest = 0;
  for (int i = 0; i < 400; ++i) {
    e.steps(1);
    // The take-off state does not outlast the flight, so it is latched here along with the
    // greatest height; after the loop the rider is expected to be back at y = 0 and neither could
    // be read from him.
    launched = launched || e.ip->JumpKinda == -1;
    highest = std::max(highest, e.rider->transform().position().y);
  }
  EXPECT_TRUE(launched);
  EXPECT_GT(highest, 3);
  EXPECT_EQ(e.ip->JumpArea, 0);
  EXPECT_FLOAT_EQ(e.rider->transform().position().y, 0) << "back on the road";
}

TEST(EndlessRunTest, AShieldTakesTheCrashInstead) {
  Endless e;
  // The flag and its remaining time are set together by hand, so the shield is in force without a
  // pickup having to be met first.
  e.ip->isBaria = 1;
  e.ip->BariaTime = InControllPlayer::kShieldSteps;
  e.crashWithScore(50);
  EXPECT_EQ(e.ip->Finish, 0);
  // The best starts at 0 and must still be 0: a crash that the shield takes does not bank the 50
  // points.
  EXPECT_EQ(e.world.store().getInt("BS"), 0);
}

TEST(EndlessRunTest, ObstaclesComeCloserWithDistanceDownToAFloor) {
  // The two ends are compared exactly and the stretch between them only by order, so the curve can
  // be retuned without touching this test. A distance of 1e6 is far enough out to sit on the floor
  // value.
  EXPECT_EQ(EndlessCourse::obstacleDelay(0), EndlessCourse::kObstacleDelay);
  EXPECT_LT(EndlessCourse::obstacleDelay(20000), EndlessCourse::obstacleDelay(5000));
  EXPECT_EQ(EndlessCourse::obstacleDelay(1e6f), EndlessCourse::kHardestDelay);
}

// A bot that changes to an open lane whenever its own is about to be closed rides for
// minutes; the course never closes every lane and what lies behind is destroyed.
TEST(EndlessRunTest, ADodgingBotRidesMinutesWithTheCourseBounded) {
  Endless e;
  constexpr int kSteps = 3 * 60 * 50;  // three minutes of fixed steps
  size_t mostRoots = 0;
  float lowest = 0;
  for (int i = 0; i < kSteps && !e.ip->Finish; ++i) {
    // dodge() returns false when it finds no open lane, which is a fault of the course and not of
    // the bot, so the test stops at once and prints where it happened.
    ASSERT_TRUE(e.dodge()) << "every lane closed at z = " << e.rider->transform().position().z;
    // The peak over the whole run is kept, not the count at the end, so a pile-up that is cleared
    // again later still fails the limit of 80.
    mostRoots = std::max(mostRoots, e.world.roots().size());
    lowest = std::min(lowest, e.rider->transform().position().y);
  }
  EXPECT_GT(lowest, -3) << "every flight lands on the road";
  EXPECT_EQ(e.ip->Finish, 0) << "crashed at z = " << e.rider->transform().position().z;
  // More than 9000 units in 9000 steps proves that the rider really travelled; otherwise a stalled
  // run would pass the bounds below without effort.
  EXPECT_GT(e.rider->transform().position().z, 9000);
  EXPECT_GT(e.course->Removed, 50) << "pieces behind the rider are destroyed";
  EXPECT_LT(e.course->pieces(), 12);
  EXPECT_LT(mostRoots, 80u);
}

}  // namespace
}  // namespace tv
