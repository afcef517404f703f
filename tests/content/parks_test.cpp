// The three free-play parks load through the real content with a rider, hold every piece the
// rider's code looks for, and have a floor under each place a warp puts a rider.
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

const char* const kParks[] = {"FreePlayOpenTest", "FreePlay4", "FreePlay3"};

// Where each warp tag puts a rider, as the rider's code has it.
const std::map<std::string, Vec3> kWarps = {
    {"warp", {0, 125, 45}}, {"warpm", {0, 17, 21.9f}}, {"warp2", {-70, 75, 265}}};

class ParkTest : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    world.loadSceneNow(GetParam());
    test::runFrames(world, 2);
  }

  // The first solid thing straight under `p`, within `reach`.
  std::optional<RaycastHit> floorUnder(Vec3 p, float reach) {
    return world.system<PhysicsWorld>().raycast(p, {0, -1, 0}, reach);
  }

  World world;
};

TEST_P(ParkTest, HoldsARiderAndEveryPieceTheRiderLooksFor) {
  ASSERT_NE(world.find("FreePlayer(Clone)"), nullptr);
  for (const char* tag : {"railx", "rail", "HalfPipe", "HalfWall", "BigSlope"})
    EXPECT_FALSE(world.findAllWithTag(tag).empty()) << "no " << tag;
  for (const char* tag : {"railx", "rail"})
    for (GameObject* r : world.findAllWithTag(tag))
      EXPECT_GE(r->transform().childCount(), 2u) << r->name() << ": a rail needs both ends";
  int warps = 0;
  for (const auto& [tag, to] : kWarps) warps += world.findAllWithTag(tag).size();
  EXPECT_GE(warps, 1) << "nothing returns a lost rider";
  for (const auto& line : world.log().lines()) EXPECT_EQ(line.level, Log::Level::Info) << line.text;
  // The saved best and the record are on screen.
  for (const auto& [name, label] :
       {std::pair{"BestScore", "BEST SCORE:"}, std::pair{"WorldRecord", "WORLD RECORD:"}}) {
    GameObject* o = world.find(name);
    ASSERT_NE(o, nullptr) << name;
    EXPECT_EQ(o->getComponent<Text>()->text.rfind(label, 0), 0u) << o->getComponent<Text>()->text;
  }
}

TEST_P(ParkTest, EveryWarpInTheParkLandsOnAFloorAndTheSpawnStandsOnOne) {
  const auto spawn = floorUnder({0, 4, 0}, 1.0f);
  ASSERT_TRUE(spawn) << "nothing under the spawn";
  EXPECT_GE(spawn->point.y, 0.2f);
  for (const auto& [tag, to] : kWarps) {
    if (world.findAllWithTag(tag).empty()) continue;
    const auto floor = floorUnder(to, 4.0f);
    ASSERT_TRUE(floor) << tag << ": nothing to land on";
    EXPECT_GE(to.y - floor->point.y, 0.3f) << tag << " lands inside " << floor->gameObject->name();
    EXPECT_GT(floor->normal.y, 0.9f) << tag << " lands on a slope";
    for (GameObject* net : world.findAllWithTag(tag)) {
      EXPECT_FALSE(net->getComponents<Collider>().empty()) << net->name();
      const Vec3 at = net->transform().position();
      EXPECT_GT(glm::distance(at, to), 3.0f) << net->name() << " would catch where it puts";
    }
  }
}

// The main floor lies at y = 0 and nothing a rider rolls on round it lies lower: a rider's
// head below 0.2 is a fall, so a surface sunk under the floor (a bowl dug into it) would fell
// whoever rode it.
TEST_P(ParkTest, TheMainFloorIsAtZeroAndNothingRoundItLiesLower) {
  int onFloor = 0;
  for (float x = -60; x <= 60; x += 2.5f) {
    for (float z = -50; z <= 60; z += 2.5f) {
      const auto hit = floorUnder({x, 30, z}, 40.0f);
      if (!hit) continue;
      EXPECT_GE(hit->point.y, -0.01f) << hit->gameObject->name() << " at " << x << ", " << z;
      onFloor += std::abs(hit->point.y) < 0.01f;
    }
  }
  EXPECT_GT(onFloor, 100);
}

TEST_P(ParkTest, ARiderDroppedAnywhereOutsideIsPutBack) {
  std::vector<Vec3> drops = {{220, 30, 0}, {-220, 30, 120}, {0, 30, -220}, {0, 30, 420}};
  // The harbour's water between the lighthouse and the nets beside the mega ramp.
  if (std::string(GetParam()) == "FreePlay4") drops.push_back({8, 30, 46});
  for (const Vec3& drop : drops) {
    World w;
    w.loadSceneNow(GetParam());
    test::runFrames(w, 2);
    GameObject* rider = w.find("FreePlayer(Clone)");
    ASSERT_NE(rider, nullptr);
    rider->getComponent<Rigidbody>()->setPosition(drop);
    rider->transform().setPosition(drop);
    bool back = false;
    for (int f = 0; f < 600 && !back; ++f) {
      w.frame(1.0 / 60.0);
      if (GameObject* r = w.find("FreePlayer(Clone)"))
        for (const auto& [tag, to] : kWarps)
          back |= glm::distance(r->transform().position(), to) < 1.0f;
    }
    EXPECT_TRUE(back) << "dropped at (" << drop.x << ", " << drop.y << ", " << drop.z << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Parks, ParkTest, testing::ValuesIn(kParks),
                         [](const auto& info) { return std::string(info.param); });

TEST(ParksTest, EachHasItsOwnSkyAndFog) {
  std::set<std::string> skies, fogs;
  for (const char* park : kParks) {
    World world;
    world.loadSceneNow(park);
    const json& s = world.sceneSettings();
    ASSERT_TRUE(s.contains("sky") && s.contains("fog")) << park;
    skies.insert(s["sky"].dump());
    fogs.insert(s["fog"]["color"].dump());
  }
  EXPECT_EQ(skies.size(), std::size(kParks));
  EXPECT_EQ(fogs.size(), std::size(kParks));
}

}  // namespace
}  // namespace tv
