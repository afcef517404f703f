// Every course can be won: a rider that dodges the blocks, takes the shields and taps
// each ramp's red area reaches the goal with the target met.
#include <cmath>

#include <gtest/gtest.h>

#include "tests/runner/RunnerStage.h"

namespace tv {
namespace {

using test::RunnerStage;

bool blocked(RunnerStage& s, float lane, float from, float to, float y) {
  for (GameObject* g : s.world.findAllWithTag("Obsta")) {
    const Vec3 p = g->transform().position();
    if (std::abs(p.x - lane) < 1 && p.z > from && p.z < to && std::abs(p.y - y) < 3) return true;
  }
  return false;
}

float shieldLane(RunnerStage& s, float from, float to) {
  for (GameObject* g : s.world.findAllWithTag("Shield")) {
    const Vec3 p = g->transform().position();
    if (p.z > from && p.z < to) return p.x;
  }
  return NAN;
}

// One step of the bot: a lane to head for, then a key press towards it.
void drive(RunnerStage& s) {
  InputDevices& in = s.world.input();
  const Vec3 p = s.rider->transform().position();
  ControllPlayer& cp = *s.cp;
  if (cp.JumpKinda == 1 && cp.JumpPoint == 5 && cp.Limited == 0)
    in.pointerDown(Vec2(640, 500));
  else if (in.pointerHeld)
    in.pointerUp(Vec2(640, 500));
  // A swipe shows in the position only from the next step on.
  const bool onLane = std::abs(p.x + 8.0f * cp.Look) < 1e-3f;
  if (cp.JumpArea == 1 || !onLane) return;
  float want = p.x;
  const float shield = shieldLane(s, p.z, p.z + 70);
  if (!std::isnan(shield) && cp.isBaria == 0 && !blocked(s, shield, p.z, p.z + 40, p.y))
    want = shield;
  if (blocked(s, want, p.z - 3, p.z + 45, p.y)) {
    float best = 1e9f;
    for (const float lane : {0.0f, -8.0f, 8.0f})
      if (!blocked(s, lane, p.z - 3, p.z + 60, p.y) && std::abs(lane - p.x) < best) {
        best = std::abs(lane - p.x);
        want = lane;
      }
  }
  if (want > p.x + 1) in.keyDown("Right");
  if (want < p.x - 1) in.keyDown("Left");
}

class RunnerCourseTest : public ::testing::TestWithParam<int> {};

TEST_P(RunnerCourseTest, ABotThatTapsTheRedAreaClearsIt) {
  const int stage = GetParam();
  RunnerStage s(stage);
  for (int i = 0; i < 20000 && s.cp->Finish == 0; ++i) {
    drive(s);
    s.steps(1);
    s.world.input().keyUp("Right");
    s.world.input().keyUp("Left");
  }
  ASSERT_EQ(s.cp->Finish, 1) << "never finished";
  EXPECT_EQ(s.cp->isHit, 0) << "crashed at z " << s.rider->transform().position().z;
  EXPECT_EQ(s.cp->TargetClear, 1) << s.text("PointText") << " of " << s.cp->TargetPoint;
  EXPECT_EQ(s.world.store().getInt("Now"), stage + 1);
}

INSTANTIATE_TEST_SUITE_P(Courses, RunnerCourseTest, ::testing::Range(1, 28));

}  // namespace
}  // namespace tv
