// A rider roaming a park at random, as a restless player would, never ends up held fast: not
// inside a solid, not wedged in a crease, not shut in behind a pipe.
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/World.h"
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

}  // namespace
}  // namespace tv
