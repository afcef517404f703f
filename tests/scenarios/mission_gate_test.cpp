// Free play's mission gates: riding through it opens the mission list, which goes straight
// on into the current mission.
#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Store.h"
#include "platform/ui/Fade.h"
#include "platform/ui/SceneFader.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

class MissionGateTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MissionGateTest, RidingThroughTheGateBehindTheSpawnLeadsIntoTheCurrentMission) {
  World world;
  world.store().setInt("Syokai", 1);
  world.store().setInt("Now", 3);
  world.store().setInt("PorM", 1);
  world.loadSceneNow(GetParam());
  test::runFrames(world, 2);
  GameObject* rider = world.find("FreePlayer(Clone)");
  ASSERT_NE(rider, nullptr);
  // Facing the gate behind the spawn, a few metres short of it.
  const Vec3 at(0, 0.5f, -9);
  const Quat back = math::euler(0, 180, 0);
  rider->getComponent<Rigidbody>()->setPosition(at);
  rider->getComponent<Rigidbody>()->setRotation(back);
  rider->transform().setPosition(at);
  rider->transform().setRotation(back);
  world.input().sticks["move"] = Vec2(0, 1);
  bool left = false;
  for (int i = 0; i < 600 && !left; ++i) {
    world.frame(1.0 / 60.0);
    left = world.sceneName() == "MissionSelect";
  }
  ASSERT_TRUE(left) << "never reached the mission list";
  EXPECT_EQ(world.store().getInt("PorM"), 0);
  world.input().sticks["move"] = Vec2(0);
  for (int i = 0; i < 120 && world.sceneName() != "Mission"; ++i) world.frame(1.0 / 60.0);
  EXPECT_EQ(world.sceneName(), "Mission");
  ASSERT_NE(world.findWithTag("Mission"), nullptr);
  EXPECT_EQ(world.findWithTag("Mission")->name(), "M3(Clone)");
}

INSTANTIATE_TEST_SUITE_P(Parks, MissionGateTest,
                         ::testing::Values("FreePlayOpenTest", "FreePlay4", "FreePlay3"));

}  // namespace
}  // namespace tv
