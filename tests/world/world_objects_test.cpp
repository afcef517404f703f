/*
 * Tests the rest of the hazard world: cans, water, spawners, beams, moving obstacles, the endless
 * course and props. Each scene is built afresh and advanced in fixed steps of 0.02 s, and the
 * outcome is read from referee fields, object counts or positions. Many checks come in pairs, one
 * on the last step before an event and one on the step that brings it, so changing a delay or a
 * bound by a single step breaks them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "tests/world/HazardScene.h"
#include "world/BeamMove.h"
#include "world/BoxGen.h"
#include "world/GenBeam.h"
#include "world/GenerateObject.h"
#include "world/ItemGenerater.h"
#include "world/MoveSide.h"
#include "world/MoveSide2.h"
#include "world/MoveWall.h"
#include "world/RotateBoard.h"
#include "world/Rotator.h"
#include "world/SwitchWall.h"

namespace tv {
namespace {

using hazards::kBattle;
using hazards::kMission;
using hazards::kSurvival;
using test::field;
using test::HazardScene;

// ---- Cans and the water --------------------------------------------------------------------

TEST(CanTest, ACanCountsOneItemOnceHoweverManyRiderPartsTouchIt) {
  HazardScene s;
  Component& mg = s.referee(kMission);
  s.make("Cola", {0, 0, 0});  // the rider's board and its front sensor both inside
  // The mark is taken before any step, because the can already overlaps the rider and is collected
  // as soon as the steps run.
  const size_t mark = s.cueMark();
  s.steps(3);
  EXPECT_EQ(field(mg, "ItemNum"), 1);
  EXPECT_EQ(s.count("Cola(Clone)"), 0);
  EXPECT_EQ(s.cues(8, "play", mark), 1) << "GetCoin once";
}

TEST(CanTest, ABattleCanRestartsTheClockAtFifteenAndFeedsTheItemSpawner) {
  HazardScene s;
  Component& bg = s.referee(kBattle);
  // The clock shows Seconds minus fakeTime, here 15 - 12 = 3. The can sets fakeTime back to 0 and
  // leaves Seconds alone, which puts the clock at 15 again.
  hazards::write(&bg, "fakeTime", 12.0f);  // the clock showed 3 s
  hazards::write(&bg, "Seconds", 15.0f);
  GameObject& spawner = s.world.createObject("ItemGenerater");
  auto& items = spawner.addComponent<ItemGenerater>();
  s.make("ColaBattle", {0, 0, 0});
  s.steps(2);
  EXPECT_EQ(field(bg, "ItemNum"), 1);
  EXPECT_FLOAT_EQ(hazards::readFloat(&bg, "fakeTime"), 0);
  EXPECT_FLOAT_EQ(hazards::readFloat(&bg, "Seconds"), 15);
  // The scene's referee gives the score text a size of 195, so 300 can only come from the can.
  EXPECT_EQ(s.world.find("Score")->getComponent<Text>()->fontSize, 300);
  EXPECT_EQ(items.count, 1);
}

TEST(PoolTest, RidingIntoTheWaterFailsTheMission) {
  HazardScene s;
  Component& mg = s.referee(kMission);
  s.world.spawn({{"name", "Pool"},
                 {"tag", "Pool"},
                 {"position", {0, 0, 0}},
                 {"components",
                  {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {6, 1, 6}}},
                   {{"type", "PoolFin"}}}}});
  // The pool already surrounds the rider, but touching is only reported once steps run, so the
  // mission has not failed yet.
  EXPECT_EQ(field(mg, "Fin"), 0);
  s.steps(2);
  EXPECT_EQ(field(mg, "Fin"), 1);
}

// ---- Item sets, boxes, beams ---------------------------------------------------------------

TEST(ItemGeneraterTest, EveryFifthCanBringsSixSetsOneAStep) {
  struct Case {
    std::vector<int> counts;  // the can count on each step
    int sets;
    const char* what;
  };
  // In the last case six of the seven steps at 5 each add a set and the seventh adds none. The
  // step at 6 adds none either, and six of the seven steps at 10 add the rest: 6 + 6 = 12.
  const Case cases[] = {
      {{0, 0, 0, 0, 0, 0, 0, 0}, 0, "no cans yet"},
      {{4, 4, 4, 4, 4, 4, 4, 4}, 0, "four cans"},
      {{5, 5, 5}, 3, "one set a step"},
      {{5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, 6, "six and no more"},
      {{5, 5, 5, 5, 5, 5, 5, 6, 7, 8, 9}, 6, "none between the fifth and the tenth"},
      {{5, 5, 5, 5, 5, 5, 5, 6, 10, 10, 10, 10, 10, 10, 10}, 12, "six more at the tenth"},
  };
  for (const Case& k : cases) {
    HazardScene s;
    auto& gen = s.world.createObject("ItemGenerater").addComponent<ItemGenerater>();
    for (int c : k.counts) {
      // The count is written directly in place of collected cans, one value for each step. Sets
      // stay in the world, so the final number is the sum over all steps.
      gen.count = c;
      s.steps(1);
    }
    EXPECT_EQ(s.count("Items(Clone)"), k.sets) << k.what;
  }
}

TEST(BoxGenTest, BoxesKeepOutOfTheCentralStrip) {
  struct Case {
    float drawn, placed;
  };
  for (const Case& k : {Case{10, 40}, Case{20, 20}, Case{-20, -20}, Case{-19.5f, 10.5f},
                        Case{19.9f, 49.9f}, Case{-90, -90}, Case{160, 160}})
    EXPECT_FLOAT_EQ(BoxGen::clearOfStrip(k.drawn), k.placed) << k.drawn;
}

TEST(BoxGenTest, ADroneShotBurstsCoinsOutOfABoxAndAnotherBoxAppears) {
  HazardScene s;
  auto& gen = s.world.createObject("BoxGen").addComponent<BoxGen>();
  (void)gen;
  // The starting boxes are made in Awake, which has already run when addComponent returns, so no
  // step is needed.
  ASSERT_EQ(s.count("Box(Clone)"), BoxGen::kStartBoxes);
  for (GameObject* r : s.world.roots())
    if (r->name() == "Box(Clone)") {
      const Vec3 p = r->transform().position();
      EXPECT_TRUE(p.x >= -90 && p.x <= 190 && p.z >= -170 && p.z <= 260);
    }
  // The shot starts 10 m short of this box and flies 1 m a step, so 12 steps are enough to reach
  // it. The final count is the starting boxes, this one and the one that appears after the hit.
  GameObject& box = s.make("Box", {0, 0, 40});
  s.make("Bullet", {0, 1.5f, 30});  // no turret about: it flies straight on
  s.steps(12);
  EXPECT_EQ(s.count("CoinDes(Clone)"), 1);
  EXPECT_EQ(s.count("Box(Clone)"), BoxGen::kStartBoxes + 2) << "the shot box stays";
  EXPECT_TRUE(box.handle());
}

TEST(BeamTest, BeamsComeEveryTwoHundredTwoStepsAndSweepTowardsMinusZ) {
  HazardScene s;
  s.world.createObject("GenBeam").addComponent<GenBeam>();
  // The 202nd step makes the first beam, which has not yet moved when it is checked at z 200. Ten
  // steps later it is at 200 - 9.5 = 190.5. Another 192 steps make 404 in all, twice 202, so the
  // second beam has just appeared. The first is then at about z 8.1 and has not reached the rider.
  s.steps(201);
  EXPECT_EQ(s.count("BeamTate(Clone)"), 0);
  s.steps(1);
  ASSERT_EQ(s.count("BeamTate(Clone)"), 1);
  GameObject* beam = s.world.find("BeamTate(Clone)");
  EXPECT_NEAR(beam->transform().position().z, 200, 1e-3f);
  s.steps(10);
  EXPECT_NEAR(beam->transform().position().z, 200 - 10 * BeamMove::kStep, 1e-2f);
  s.steps(192);
  EXPECT_EQ(s.count("BeamTate(Clone)"), 2);
}

TEST(BeamTest, ABeamFailsTheSurvivalRunOnceAndLeavesPastMinus250) {
  HazardScene s;
  Component& sg = s.referee(kSurvival);
  const ObjectHandle rider = s.rider->handle();
  // Starting at z 3 and moving 0.95 a step, the beam covers 5.7 in six steps and so passes over
  // the rider at the origin.
  GameObject& beam = s.make("BeamTate", {0, 0.05f, 3}, {0, 0, 90});
  const ObjectHandle handle = beam.handle();
  s.steps(6);
  EXPECT_EQ(field(sg, "Fin"), 1);
  EXPECT_FALSE(handle) << "the beam that hit is gone";
  EXPECT_FALSE(rider) << "the tagged collider's object goes with it";
  // A beam far from the rider sweeps out of the arena.
  GameObject& far = s.make("BeamTate", {0, 50, -248});
  const ObjectHandle farHandle = far.handle();
  s.steps(2);
  EXPECT_TRUE(farHandle);
  s.steps(1);
  EXPECT_FALSE(farHandle);
}

// ---- Sliding, rising and lane-switching obstacles ------------------------------------------

template <typename Slide>
std::vector<float> sweep(float start, int axis, int n) {
  HazardScene s;
  GameObject& o = s.world.createObject("Block");
  Vec3 p(0);
  p[axis] = start;
  o.transform().setPosition(p);
  o.addComponent<Slide>();
  std::vector<float> out;
  for (int i = 0; i < n; ++i) {
    s.steps(1);
    out.push_back(o.transform().position()[axis]);
  }
  return out;
}

TEST(SlideTest, ObstaclesSweepBetweenTheirBounds) {
  struct Case {
    std::vector<float> path;
    float start, lowest, highest, first;
    const char* what;
  };
  // At 0.1 a step, 0 to 8.1 and back to -0.1 takes about 163 steps, so 400 steps meet both ends.
  // The wall moves 0.2 a step and needs about 83 of its 200.
  const Case cases[] = {
      // Forward while below the upper bound, so the sweep ends one step past it.
      {sweep<MoveSide>(0, 0, 400), 0, -0.1f, 8.1f, 0.1f, "centre to right lane and back"},
      {sweep<MoveSide>(9, 0, 400), 9, -0.1f, 9.0f, 8.9f, "placed at 9 it first goes back"},
      {sweep<MoveSide2>(-8, 0, 400), -8, -8.1f, 0.1f, -7.9f, "left lane to centre and back"},
      {sweep<MoveWall>(0, 1, 200), 0, -0.2f, 8.2f, 0.2f, "rising to 8 and sinking back"},
  };
  for (const Case& k : cases) {
    EXPECT_NEAR(k.path.front(), k.first, 1e-3f) << k.what;
    // The range begins with the start because the path leaves it out. For the obstacle placed at
    // 9, whose first recorded value is 8.9, the highest point is the start.
    float lo = k.start, hi = k.start;
    for (float v : k.path) {
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    EXPECT_NEAR(lo, k.lowest, 0.02f) << k.what;
    EXPECT_NEAR(hi, k.highest, 0.02f) << k.what;
  }
}

TEST(SlideTest, ASwitchWallJumpsLanesEveryFortySteps) {
  struct Case {
    float start;
    std::vector<float> after40s;  // x after each 40 steps
  };
  // The lanes follow a cycle from 0 to -8 to 8 and back to 0, entered wherever the wall stands. A
  // wall at 4 is on none of these lanes and stays put.
  for (const Case& k : {Case{0, {-8, 8, 0, -8}}, Case{8, {0, -8, 8}}, Case{4, {4, 4, 4}}}) {
    HazardScene s;
    GameObject& o = s.world.createObject("Wall");
    o.transform().setPosition({k.start, 0, 0});
    o.addComponent<SwitchWall>();
    s.steps(39);
    EXPECT_EQ(o.transform().position().x, k.start) << "no jump before the 40th step";
    s.steps(1);
    for (size_t i = 0; i < k.after40s.size(); ++i) {
      EXPECT_EQ(o.transform().position().x, k.after40s[i]) << k.start << " jump " << i;
      s.steps(40);
    }
  }
}

// ---- The endless course ---------------------------------------------------------------------

TEST(GenerateObjectTest, PiecesComeAheadOfTheRunnerAfterTheirDelays) {
  HazardScene s;
  GameObject& runner = s.world.createObject("t-pose_with_skateboard");
  // The runner is put away from the origin, so that a piece placed at a fixed z would not pass for
  // one placed ahead of it.
  runner.transform().setPosition({0, 0, 500});
  auto& gen = s.world.createObject("Course").addComponent<GenerateObject>();
  s.steps(150);
  EXPECT_EQ(gen.Obsta, "");
  s.steps(1);
  ASSERT_NE(gen.Obsta, "") << "the first piece after 151 steps";
  const std::string first = gen.Obsta;
  GameObject* piece = s.world.find(first + "(Clone)");
  ASSERT_NE(piece, nullptr);
  // Searching backwards from position 0 can only match at the very start, so this tests for a
  // prefix. The test accepts whichever piece comes: a ramp stands at z 630 and is followed by a
  // delay of 200, another piece at z 600 with a delay of 80.
  const bool ramp = first.rfind("InJumpDai", 0) == 0;
  EXPECT_NEAR(piece->transform().position().z, 500 + (ramp ? 130 : 100), 1e-3f);
  EXPECT_EQ(gen.Second, ramp ? 200 : 80);
  // The next one after the piece's delay and one more step.
  const int delay = gen.Second;
  // Count climbs by one a step until it equals the delay, and the step after that resets it. A
  // ramp is therefore followed by the next piece 201 steps later.
  s.steps(delay);
  EXPECT_EQ(gen.Count, delay);
  s.steps(1);
  EXPECT_EQ(gen.Count, 0);
}

// ---- Props and effects ----------------------------------------------------------------------

TEST(PropTest, PropsTurnAtTheirRatesAndEffectsLeaveAfterTenSeconds) {
  HazardScene s;
  GameObject& board = s.world.createObject("Board");
  board.addComponent<RotateBoard>().angle = {0, 90, 0};
  GameObject& sign = s.world.createObject("Sign");
  sign.transform().setEulerAngles({0, 0, 30});  // tilted: it still turns about the world's up
  sign.addComponent<Rotator>().speed = 45;
  const ObjectHandle effect = s.make("GunEffect", {0, 1, 0}).handle();
  s.steps(50);  // one second of 0.02 s steps and frames
  EXPECT_NEAR(board.transform().eulerAngles().y, 90, 0.1f);
  EXPECT_NEAR(sign.transform().eulerAngles().y, 45, 0.1f);
  EXPECT_NEAR(sign.transform().eulerAngles().z, 30, 0.1f);
  // 50 + 445 steps are 9.9 s, and the ten that follow bring it to 10.1 s.
  s.steps(445);
  EXPECT_TRUE(effect) << "still there at 9.9 s";
  s.steps(10);
  EXPECT_FALSE(effect) << "gone after 10 s";
}

}  // namespace
}  // namespace tv
