/*
 * Rides the older rider components headlessly and checks broad behaviour: they stay on the ground,
 * move when pushed and rest when left alone. EarlyScene spawns a rider by its type name together
 * with the collider or body parts it needs. The tests then write the "move" stick, advance the
 * world in 0.02 s steps and read the transform or the component's speed.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "skater/ControllBoard.h"
#include "skater/ControllG.h"
#include "skater/ControllX.h"
#include "tests/skater/fixtures/RiderScene.h"

namespace tv {
namespace {

using nlohmann::json;

// A flat park with one older rider standing on it, driven by the stick.
struct EarlyScene {
  explicit EarlyScene(const std::string& type, json body) : world(test::riderOptions()) {
    GameObject& g = world.createObject("Ground");
    // A box 1 high centred at -0.5 has its top face at y = 0. With a width of 200 it reaches 100
    // each way, which is the limit the ten-second ride checks against.
    g.transform().setPosition({0, -0.5f, 0});
    g.addComponent<BoxCollider>().size = {200, 1, 200};
    // The rider's own component goes first in the list and its parts follow in the order given.
    json components = json::array({{{"type", type}}});
    for (auto& c : body) components.push_back(c);
    rider =
        &world.spawn({{"name", "Rider"}, {"position", {0, 0.6, 0}}, {"components", components}});
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) world.frame(0.02);
  }
  World world;
  GameObject* rider = nullptr;
};

json controller() {
  return json::array({{{"type", "CharacterController"}, {"radius", 0.3}, {"height", 1.2}}});
}
// The box is 0.2 high and centred at 0.1, so its underside lies level with the rider's origin.
json body() {
  return json::array(
      {{{"type", "Rigidbody"}, {"mass", 50}, {"angularDrag", 30}},
       {{"type", "BoxCollider"}, {"size", {0.6, 0.2, 1.2}}, {"center", {0, 0.1, 0}}}});
}
json none() {
  return json::array();
}

TEST(EarlyRidersTest, EachRidesTenSecondsOfStickOnFlatGroundWithoutLeavingIt) {
  const struct {
    const char* type;
    json parts;
  } riders[] = {
      {"ControllBoard", controller()}, {"ControllerF", controller()}, {"ControllX", controller()},
      {"ControllG", controller()},     {"ControllGX", body()},        {"ControllSkate", none()},
      {"ControllV", body()},           {"Controlltest", body()},      {"ControllA", body()},
      {"ControllZ", body()},           {"ControllBeta", body()},
  };
  for (const auto& r : riders) {
    EarlyScene s(r.type, r.parts);
    const Vec3 start = s.rider->transform().position();
    // Half a circle of sweeping stick, then pushes held still round a square, then a coast.
    const Vec2 square[] = {{0, 0.9f}, {0.9f, 0}, {0, -0.9f}, {-0.9f, 0}};
    // The square takes steps 150 to 389, 60 to a side: step 150 gives index 0 and step 389 gives
    // 239 / 60 = 3, the last entry. From 390 on the stick rests.
    for (int i = 0; i < 500; ++i) {
      const float a = static_cast<float>(i) / 250.0f * 3.14159f;
      s.world.input().sticks["move"] = i < 150   ? Vec2(std::sin(a) * 0.8f, std::cos(a) * 0.8f)
                                       : i < 390 ? square[(i - 150) / 60]
                                                 : Vec2(0);
      s.steps(1);
      const Vec3 p = s.rider->transform().position();
      // Tested before the bounds, because a NaN height would fail the next comparison too and be
      // reported as a fall. A failed ASSERT ends the whole test, so later riders are not run.
      ASSERT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z)) << r.type << " " << i;
      ASSERT_GT(p.y, -0.5f) << r.type << " fell through at step " << i;
      ASSERT_LT(std::max(std::abs(p.x), std::abs(p.z)), 100.0f) << r.type << " left the ground";
    }
    // Without this a rider that ignores the stick would pass all the checks above. It compares the
    // start with the end of the coast, not the length of the path.
    EXPECT_GT(glm::length(s.rider->transform().position() - start), 0.05f)
        << r.type << " never moved";
  }
}

TEST(EarlyRidersTest, TheFirstRiderStandsStillAndStopsSkatingWithTheStickAtRest) {
  EarlyScene s("ControllBoard", controller());
  // The rider is spawned at a height of 0.6, so it gets 20 steps to settle before its position is
  // taken as the reference.
  s.steps(20);
  const Vec3 before = s.rider->transform().position();
  s.steps(30);
  EXPECT_NEAR(glm::length(s.rider->transform().position() - before), 0, 1e-4f);
}

TEST(EarlyRidersTest, APushRiderPushesOnlyOnAStickHeldStill) {
  EarlyScene s("ControllX", controller());
  auto& c = *s.rider->getComponent<ControllX>();
  s.steps(5);
  s.world.input().sticks["move"] = Vec2(0, 0.9f);
  s.steps(10);
  EXPECT_GT(c.speed, 40.0f);  // ten steps held: five pushes of 10
  float held = 0;
  for (int i = 0; i < 11; ++i) {
    // Alternating x between 0 and 0.01 makes the stick differ from the step before, which is
    // enough to stop the pushes.
    s.world.input().sticks["move"] = Vec2(0.01f * (i % 2), 0.9f);  // wobbles by 0.01
    s.steps(1);
    // The first wobbling step still acts on the old, still stick, so the reference speed is taken
    // after it. The ten steps left should each keep 0.9975 of the speed, about 0.975 together: 50
    // would become about 48.8.
    if (i == 0) held = c.speed;  // the stick is read a step late
  }
  EXPECT_NEAR(c.speed, held * std::pow(0.9975f, 10.0f), 0.5f);
}

TEST(EarlyRidersTest, TheSlopeRiderStallsOnAClimbTurnsAboutAndRollsBackAtThirty) {
  EarlyScene s("ControllG", controller());
  // A 12 degree bank rising ahead of the rider.
  GameObject& bank = s.world.createObject("Bank");
  // Tilted about its centre, the bank has its top face near 1.0 at z = 10 and near 0.16 at z = 6,
  // where the rider is put above it at 1.6.
  bank.transform().setPosition({0, 0.5f, 10});
  bank.transform().setRotation(math::euler(-12, 0, 0));
  bank.addComponent<BoxCollider>().size = {20, 1, 20};
  s.rider->transform().setPosition({0, 1.6f, 6});
  auto& g = *s.rider->getComponent<ControllG>();
  s.steps(3);
  g.speed = 7;
  bool turned = false;
  for (int i = 0; i < 60 && !turned; ++i) {
    s.steps(1);
    // The rider starts the climb at 7, so a speed above 20 is taken as the sign that it has turned
    // about. The loop ends on that very step, so that the value close to 30 can still be read.
    turned = g.speed > 20;
  }
  ASSERT_TRUE(turned) << "never turned about, speed " << g.speed;
  EXPECT_LT(s.rider->transform().forward().z, -0.9f) << "faces back down the bank";
  EXPECT_NEAR(g.speed, 30, 1);
}

}  // namespace
}  // namespace tv
