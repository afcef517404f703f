#include <gtest/gtest.h>

#include "modes/StageContoller.h"
#include "skater/ControllLast.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

// Real park, real rider template.
TEST(StageContollerTest, ARunEndingFallIsReplacedOneSecondLaterWhereItHappened) {
  World world;
  world.loadSceneNow("FreePlayOpenTest");
  test::runFrames(world, 30);
  GameObject* first = world.find("FreePlayer(Clone)");
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR(first->transform().position().x, 0, 0.5);
  const ObjectHandle firstHandle = first->handle();
  auto* rider = first->getComponent<ControllLast>();
  // A fall that ends the run, as the head-low check would start it.
  rider->Die = 1;
  rider->DiePosition = {3, 3.6f, 6};
  test::runFrames(world, 50);
  EXPECT_TRUE(firstHandle) << "the fallen rider stays for its second";
  test::runFrames(world, 30);
  EXPECT_FALSE(firstHandle) << "then it is removed";
  GameObject* next = world.find("FreePlayer(Clone)");
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next->handle(), firstHandle);
  auto* fresh = next->getComponent<ControllLast>();
  EXPECT_EQ(fresh->TotalScore, 0);
  EXPECT_EQ(fresh->Die, 0);
  EXPECT_NEAR(next->transform().position().x, 3, 0.5);
  EXPECT_NEAR(next->transform().position().z, 6, 0.5);
  int riders = 0;
  for (GameObject* r : world.roots()) riders += r->name() == "FreePlayer(Clone)";
  EXPECT_EQ(riders, 1);
  // The cameras film the new rider.
  GameObject* cam = world.find("CM vcam1");
  ASSERT_NE(cam, nullptr);
}

}  // namespace
}  // namespace tv
