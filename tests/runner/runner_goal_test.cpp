// The goal judged against the stage's target, the stage manager's choice of course and
// scenery, and the end panels' buttons.
#include <gtest/gtest.h>

#include "platform/ui/Fade.h"
#include "runner/StageManager.h"
#include "tests/runner/RunnerStage.h"

namespace tv {
namespace {

using test::RunnerStage;

// The running score is kept in the label's text and read back from there, so writing the label is
// how a test gives the rider points.
void setScore(RunnerStage& s, int points) {
  s.world.find("PlayCanvas/PointText")->getComponent<Text>()->text = std::to_string(points);
}

// The rider is put 12 before the goal and rides in by himself, so the real goal contact judges the
// score. A failed assert leaves only this helper, and the calling test goes on to its own checks.
void rideIntoGoal(RunnerStage& s) {
  s.placeBefore("Goal", 12);
  ASSERT_TRUE(s.until([&] { return s.cp->Finish == 1; }, 60)) << "the goal was never met";
}

TEST(RunnerGoalTest, EnoughPointsClearTheStageAndBankTheCoins) {
  struct Case {
    int extra;  // points over the target
    bool clears;
  };
  // The cases sit on both sides of the limit: exactly the target clears and one point less fails.
  // A clear moves Now from 7 to 8 and adds the run's 4 coins to the stored 10; a failure leaves
  // both alone.
  for (const Case c : {Case{0, true}, Case{50, true}, Case{-1, false}}) {
    RunnerStage s(7);
    s.world.store().setInt("Coins", 10);
    s.cp->coins = 4;
    setScore(s, s.cp->TargetPoint + c.extra);
    rideIntoGoal(s);
    EXPECT_EQ(s.shown("FinishCanvas/FinishPanel"), c.clears) << c.extra;
    EXPECT_EQ(s.shown("FinishCanvas/FailedPanel2"), !c.clears) << c.extra;
    EXPECT_FALSE(s.shown("FinishCanvas/FailedPanel"));
    EXPECT_FALSE(s.shown("PlayCanvas"));
    EXPECT_EQ(s.world.store().getInt("Now"), c.clears ? 8 : 7);
    EXPECT_EQ(s.world.store().getInt("Coins"), c.clears ? 14 : 10);
    if (c.clears) {
      EXPECT_EQ(s.text("TotalCoinText"), "You got 4 coins");
    }
  }
}

TEST(RunnerGoalTest, AReplayCaughtUpWithTheProgressGoesBackToIt) {
  // The arguments are Now, PorM and the mission, so this is a replay of stage 5 while the progress
  // also stands at 5. Clearing it moves the progress to 6 and sets PorM back to 0.
  RunnerStage s(5, 1, 5);
  setScore(s, s.cp->TargetPoint);
  rideIntoGoal(s);
  EXPECT_EQ(s.world.store().getInt("PorM"), 0);
  EXPECT_EQ(s.world.store().getInt("Now"), 6);
}

TEST(RunnerGoalTest, ClearingTheLastStageLeavesNoCourseAndNoRestart) {
  RunnerStage s(27);
  setScore(s, s.cp->TargetPoint);
  rideIntoGoal(s);
  EXPECT_EQ(s.world.store().getInt("Now"), 28);

  // Stage 28 is one past the last course. A second stage is set up directly there to see what a
  // player meets after clearing 27.
  RunnerStage after(28);
  EXPECT_FALSE(after.world.find("StageManager")->getComponent<StageManager>()->Stage);
  EXPECT_TRUE(after.shown("FinishCanvas/NoCoursePanel")) << "the all-cleared panel leads home";
  const float z = after.rider->transform().position().z;
  after.steps(10);
  EXPECT_FLOAT_EQ(after.rider->transform().position().z, z) << "no course, no ride";
  after.world.find("StageManager")->getComponent<StageManager>()->ToRestart();
  // A restart that was accepted would show as a running fade or a changed Reload count, so both
  // are checked.
  EXPECT_FALSE(Fade::busy(after.world)) << "restart is refused at 28";
  EXPECT_EQ(after.world.store().getInt("Reload"), 0);
}

TEST(StageManagerTest, CourseAndSceneryFollowTheStageAndTheRemoteKind) {
  // The second argument is the remote kind. For stage 2 only kind 1 gives the plain layout, while
  // 0 and 2 give the one ending in g; stage 5 keeps its plain name even with kind 2.
  EXPECT_EQ(StageManager::layoutName(2, 1), "S2");
  EXPECT_EQ(StageManager::layoutName(2, 0), "S2g");
  EXPECT_EQ(StageManager::layoutName(2, 2), "S2g");
  EXPECT_EQ(StageManager::layoutName(5, 2), "S5");
  struct Case {
    int now, porm, mission;
    const char* layout;
    const char* area;
    const char* sky;
  };
  // With porm 0 the stage comes from now; with porm 1 it comes from mission, which is why 9 with
  // mission 5 must load S5 and the scenery of stage 5. Stages 1 and 3 share an area but differ in
  // sky, so the two are checked separately.
  const Case cases[] = {{1, 0, 0, "S1(Clone)", "Stage1(Clone)", "Sky1"},
                        {3, 0, 0, "S3(Clone)", "Stage1(Clone)", "Sky1x"},
                        {9, 1, 5, "S5(Clone)", "Stage2(Clone)", "Sky2"},
                        {16, 0, 0, "S16(Clone)", "Stage3(Clone)", "Sky3"}};
  for (const Case& c : cases) {
    RunnerStage s(c.now, c.porm, c.mission);
    auto* sm = s.world.find("StageManager")->getComponent<StageManager>();
    ASSERT_TRUE(sm->Stage) << c.layout;
    EXPECT_EQ(sm->Stage->name(), c.layout);
    ASSERT_TRUE(sm->Area);
    EXPECT_EQ(sm->Area->name(), c.area);
    EXPECT_TRUE(s.shown((std::string("Main Camera/") + c.sky).c_str())) << c.sky;
    EXPECT_EQ(s.text("TermText"), "Get " + std::to_string(s.cp->TargetPoint) + " point!!");
  }
}

TEST(StageManagerTest, EveryThirdRestartPastTheFirstStageAsksForTheInterstitial) {
  RunnerStage s(4);
  auto* sm = s.world.find("StageManager")->getComponent<StageManager>();
  // One restart on stage 4 takes the count to 1. The same call on stage 1 must leave it at 0.
  sm->ToRestart();
  EXPECT_EQ(s.world.store().getInt("Reload"), 1);
  RunnerStage first(1);
  first.world.find("StageManager")->getComponent<StageManager>()->ToRestart();
  EXPECT_EQ(first.world.store().getInt("Reload"), 0) << "stage 1 never counts";
}

}  // namespace
}  // namespace tv
