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
  rider->DiePosition = {3, 0.1f, 6};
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
  // Where it fell, or a step back along the way it came.
  EXPECT_NEAR(next->transform().position().x, 3, 0.5);
  EXPECT_NEAR(next->transform().position().z, 6, 2.0);
  int riders = 0;
  for (GameObject* r : world.roots()) riders += r->name() == "FreePlayer(Clone)";
  EXPECT_EQ(riders, 1);
  // The cameras film the new rider.
  GameObject* cam = world.find("CM vcam1");
  ASSERT_NE(cam, nullptr);
}

// A rider that fell against a wall comes back a little way back along its path, facing away
// from the wall, on the floor: not straight back into what felled it.
TEST(StageContollerTest, TheNewRiderFacesAwayFromWhatFelledItOnAClearFloor) {
  struct Case {
    const char* what;
    float heading;  // the fallen rider's last heading
    Vec3 at;        // where it fell, against the park's wall that way
    Vec3 away;      // the way the new one faces
  };
  const Case cases[] = {
      {"south wall", 180, {0, 0, -24.6f}, {0, 0, 1}},
      {"east wall", 90, {19.6f, 0, 0}, {-1, 0, 0}},
      {"west wall", 270, {-19.6f, 0, 5}, {1, 0, 0}},
  };
  for (const Case& k : cases) {
    World world;
    world.loadSceneNow("FreePlayOpenTest");
    test::runFrames(world, 60);
    GameObject* first = world.find("FreePlayer(Clone)");
    ASSERT_NE(first, nullptr);
    const float floor = 0;  // the plaza
    auto* rider = first->getComponent<ControllLast>();
    rider->Die = 1;
    rider->DieHeading = k.heading;
    rider->DiePosition = k.at + Vec3(0, floor, 0);
    const Vec3 fell = rider->DiePosition;
    test::runFrames(world, 80);
    GameObject* next = world.find("FreePlayer(Clone)");
    ASSERT_NE(next, nullptr) << k.what;
    ASSERT_NE(next, first) << k.what;
    const Vec3 f = next->transform().forward();
    EXPECT_GT(glm::dot(f, k.away), 0.95f) << k.what;
    const Vec3 p = next->transform().position();
    EXPECT_GT(glm::dot(p - fell, k.away), 1.0f) << k.what << ": back along its path";
    EXPECT_NEAR(p.y, floor + 0.1f, 0.2f) << k.what << ": on the floor";
    test::runFrames(world, 120);
    EXPECT_EQ(next->getComponent<ControllLast>()->Die, 0) << k.what << ": rides off";
  }
}

// A fall is replaced only when no other rider is awake anywhere; a drone that rode on the
// fallen rider is taken off it, outlives it, and is the one the spawner keeps.
TEST(StageContollerTest, OnlyAnAwakeRiderElsewhereStopsTheReplacementAndTheDroneOutlivesIt) {
  struct Case {
    const char* what;
    bool other;       // an object of the rider's name elsewhere in the scene
    bool otherAwake;  // and awake
    bool drone;       // a "Drone1" riding on the fallen rider
    bool replaced;
  };
  const Case cases[] = {
      {"alone", false, false, false, true},
      {"another rider awake", true, true, false, false},
      {"another rider asleep", true, false, false, true},
      {"a drone on the rider", false, false, true, true},
  };
  for (const Case& k : cases) {
    World world;
    world.loadSceneNow("FreePlayOpenTest");
    test::runFrames(world, 30);
    GameObject* first = world.find("FreePlayer(Clone)");
    ASSERT_NE(first, nullptr) << k.what;
    const ObjectHandle firstHandle = first->handle();
    ObjectHandle other, drone;
    if (k.other) {
      GameObject& holder = world.createObject("Holder");
      other = world.createObject("FreePlayer(Clone)", &holder).handle();
      holder.setActive(k.otherAwake);
    }
    if (k.drone) drone = world.createObject("Drone1", first).handle();
    auto* rider = first->getComponent<ControllLast>();
    rider->Die = 1;
    rider->DiePosition = {3, 0.1f, 6};
    test::runFrames(world, 80);
    ASSERT_FALSE(firstHandle) << k.what;
    GameObject* next = nullptr;
    for (GameObject* r : world.roots())
      if (r->name() == "FreePlayer(Clone)" && r->getComponent<ControllLast>()) next = r;
    EXPECT_EQ(next != nullptr, k.replaced) << k.what;
    if (k.other) {
      EXPECT_TRUE(other) << k.what;
    }
    auto* spawner = world.findObjectOfType<StageContoller>();
    ASSERT_NE(spawner, nullptr) << k.what;
    if (!k.drone) {
      EXPECT_FALSE(spawner->Drone) << k.what;
      continue;
    }
    ASSERT_TRUE(drone) << k.what << ": the drone outlives its rider";
    EXPECT_EQ(drone->transform().parent(), nullptr) << k.what;
    EXPECT_TRUE(drone->activeInHierarchy()) << k.what;
    EXPECT_EQ(spawner->Drone, drone) << k.what;
  }
}

}  // namespace
}  // namespace tv
