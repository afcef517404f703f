#include <cmath>

#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "tests/support/TestWorld.h"
#include "world/Chasing.h"

namespace tv {
namespace {

// The test park as the program runs it: 1/60 s frames from the scene's load.
TEST(HazardParkTest, TheRobotBehindTheWallReachesTheRiderRoundItWithinFifteenSeconds) {
  World w;
  w.loadSceneNow("HazardTest");
  GameObject* robot = w.find("RobotSphere");
  ASSERT_NE(robot, nullptr);
  auto* chasing = robot->getComponent<Chasing>();
  ASSERT_NE(chasing, nullptr);
  // The wall stands across x -15..15 at z 19.5..20.5, between the robot (z 40) and the start.
  float widest = 0;
  int frames = 0;
  for (; frames < 15 * 60 && !chasing->isDead; ++frames) {
    test::runFrames(w, 1);
    const Vec3 p = robot->transform().position();
    widest = std::max(widest, std::abs(p.x));
    ASSERT_FALSE(std::abs(p.x) < 15 && std::abs(p.z - 20) < 0.5f)
        << "through the wall at frame " << frames << ": " << p.x << ", " << p.z;
  }
  EXPECT_EQ(chasing->isDead, 1) << "not caught within 15 s";
  EXPECT_GT(widest, 15) << "the robot went round an end of the wall";
  // It waits its 200 steps (4 s) first, and the way round is longer than the straight 40 m.
  EXPECT_GT(frames, 4 * 60 + 40 * 60 / 7);
}

}  // namespace
}  // namespace tv
