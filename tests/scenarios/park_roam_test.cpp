// A rider roaming a park at random, as a restless player would, never ends up held fast: not
// inside a solid, not wedged in a crease, not shut in behind a pipe.
#include <functional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/physics/Rigidbody.h"
#include "skater/ControllLast.h"

namespace tv {
namespace {

struct Roam {
  const char* scene;
  unsigned seed;
};

class ParkRoamTest : public testing::TestWithParam<Roam> {};

TEST_P(ParkRoamTest, TwoMinutesOfRandomRidingNeverHoldTheRiderFast) {
  const Roam& roam = GetParam();
  std::mt19937 rng(roam.seed);
  std::uniform_real_distribution<float> u(-1, 1);
  World world;
  world.loadSceneNow(roam.scene);
  Vec2 stick(0, 1);
  Vec3 anchor(0);
  int still = 0;
  const int popLength = 1 + static_cast<int>(roam.seed % 3) * 20;
  for (int f = 0; f < 60 * 120; ++f) {
    // A new steer every second or so, the stick let go now and then, a pop every 1.6 s.
    if (f % 70 == 0) stick = Vec2(u(rng) * 0.8f, 0.6f + 0.4f * std::abs(u(rng)));
    world.input().sticks["move"] = f % 200 < 15 ? Vec2(0) : stick;
    if (f % 97 == 10) world.input().keyDown("Space");
    if (f % 97 == 10 + popLength) world.input().keyUp("Space");
    world.frame(1.0 / 60.0);
    GameObject* rider = world.find("FreePlayer(Clone)");
    if (!rider) continue;
    const Vec3 p = rider->transform().position();
    if (rider->getComponent<ControllLast>()->Die != 0 || glm::distance(p, anchor) > 1.0f) {
      anchor = p;
      still = 0;
      continue;
    }
    ASSERT_LT(++still, 300) << "held within a metre of (" << p.x << ", " << p.y << ", " << p.z
                            << ") for five seconds from frame " << f - 300;
  }
}

// Some of these seeds once found a rider pushed in under a deck, wedged where two quarter
// pipes met, stuck inside the foot of a drop-in or a thin parapet, or held in the corner of a
// deck leg and a wall.
const Roam kRoams[] = {
    {"FreePlayOpenTest", 1},  {"FreePlayOpenTest", 2}, {"FreePlayOpenTest", 3},
    {"FreePlayOpenTest", 4},  {"FreePlay4", 1},        {"FreePlay4", 2},
    {"FreePlay4", 19},        {"FreePlay4", 24},       {"FreePlay3", 1},
    {"FreePlay3", 5},         {"FreePlay3", 7},        {"FreePlay3", 12},
    {"FreePlayOpenTest", 43}, {"FreePlay4", 38},
};

INSTANTIATE_TEST_SUITE_P(Parks, ParkRoamTest, testing::ValuesIn(kRoams),
                         [](const testing::TestParamInfo<Roam>& info) {
                           return std::string(info.param.scene) + "_" +
                                  std::to_string(info.param.seed);
                         });

// Steps `frames` frames, `before` setting the input of each; fails when one rider is held
// within a metre of one place for 3.5 s, which is longer than a stuck rider takes to fall and
// be replaced. Frames up to `freeUntil` are not counted.
void neverHeldLong(World& world, int frames, const std::function<void(int)>& before,
                   int freeUntil = 0) {
  Vec3 anchor(0);
  ObjectHandle current;
  int still = 0;
  for (int f = 0; f < frames; ++f) {
    before(f);
    world.frame(1.0 / 60.0);
    GameObject* rider = world.find("FreePlayer(Clone)");
    if (!rider) continue;
    const Vec3 p = rider->transform().position();
    if (f <= freeUntil || rider->handle() != current || glm::distance(p, anchor) > 1.0f) {
      current = rider->handle();
      anchor = p;
      still = 0;
      continue;
    }
    ASSERT_LT(++still, 210) << "held within a metre of (" << p.x << ", " << p.y << ", " << p.z
                            << ") for 3.5 s from frame " << f - 210;
  }
}

// Straight rides from the spawn, the stick held forward, into whatever wall lies that way:
// a rider pinned there, or lying at its foot, falls and is replaced within a few seconds.
struct WallRide {
  const char* scene;
  float yaw;
};

class ParkWallRideTest : public testing::TestWithParam<WallRide> {};

TEST_P(ParkWallRideTest, ARiderHeldAtAWallIsReplacedWithinThreeSeconds) {
  const WallRide& ride = GetParam();
  World world;
  world.loadSceneNow(ride.scene);
  world.frame(1.0 / 60.0);
  GameObject* first = world.find("FreePlayer(Clone)");
  ASSERT_NE(first, nullptr);
  first->getComponent<Rigidbody>()->setRotation(math::euler(0, ride.yaw, 0));
  world.input().sticks["move"] = Vec2(0, 1);
  neverHeldLong(world, 60 * 25, [](int) {});
}

// A long turn on the spot, then straight into park 1's south wall at full speed.
TEST(ParkWallRideTest, TheSouthWallAtFullSpeedDoesNotHoldTheRider) {
  World world;
  world.loadSceneNow("FreePlayOpenTest");
  neverHeldLong(
      world, 60 * 30,
      [&](int f) { world.input().sticks["move"] = f < 206 ? Vec2(0.5f, 0) : Vec2(0, 1); }, 206);
}

const WallRide kWallRides[] = {
    {"FreePlayOpenTest", 0},   {"FreePlayOpenTest", 90},  {"FreePlayOpenTest", 180},
    {"FreePlayOpenTest", 270}, {"FreePlayOpenTest", 135}, {"FreePlayOpenTest", 225},
    {"FreePlay4", 0},          {"FreePlay4", 90},         {"FreePlay4", 180},
    {"FreePlay4", 270},        {"FreePlay4", 45},         {"FreePlay4", 315},
    {"FreePlay3", 0},          {"FreePlay3", 90},         {"FreePlay3", 180},
    {"FreePlay3", 270},        {"FreePlay3", 135},        {"FreePlay3", 225},
};

INSTANTIATE_TEST_SUITE_P(Parks, ParkWallRideTest, testing::ValuesIn(kWallRides),
                         [](const testing::TestParamInfo<WallRide>& info) {
                           return std::string(info.param.scene) + "_" +
                                  std::to_string(static_cast<int>(info.param.yaw));
                         });

}  // namespace
}  // namespace tv
