// Rides in the real parks: at a rail of each kind, into the water, off the edge. The rider is
// put at a start pose on the line the park builds for it, then only pushed and popped.
#include <string>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Dump.h"
#include "platform/engine/World.h"
#include "platform/physics/Rigidbody.h"
#include "skater/ControllLast.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

using json = nlohmann::json;

struct Pose {
  Vec3 at;
  float yaw;
};

// One park with its rider, stepped a frame at a time with the stick held forward.
class ParkRide {
 public:
  ParkRide(const std::string& scene, const Pose& start) {
    world.loadSceneNow(scene);
    test::runFrames(world, 2);
    GameObject* r = rider();
    if (!r) throw std::runtime_error(scene + ": no rider");
    const Quat q = math::euler(0, start.yaw, 0);
    r->getComponent<Rigidbody>()->setPosition(start.at);
    r->getComponent<Rigidbody>()->setRotation(q);
    r->transform().setPosition(start.at);
    r->transform().setRotation(q);
    world.input().sticks["move"] = Vec2(0, 1);
  }

  GameObject* rider() { return world.find("FreePlayer(Clone)"); }
  ControllLast& cl() { return *rider()->getComponent<ControllLast>(); }
  Vec3 position() { return rider()->transform().position(); }

  // Steps until `until` holds or `frames` pass; false when it never held.
  template <class Until>
  bool ride(int frames, Until until) {
    for (int i = 0; i < frames; ++i) {
      step();
      if (until()) return true;
    }
    return false;
  }
  void ride(int frames) {
    ride(frames, [] { return false; });
  }

  // A quick tap of the charge button: an ollie.
  void ollie() {
    world.input().keyDown("Space");
    step();
    world.input().keyUp("Space");
  }

  int cues(const std::string& source, const std::string& action) const {
    int n = 0;
    for (const auto& c : const_cast<World&>(world).soundCues())
      n += c.source == source && c.action == action;
    return n;
  }

  void step() { world.frame(1.0 / 60.0); }

  World world;
};

const json& fields(const json& dump, const std::string& path, const std::string& type) {
  for (const auto& o : dump["objects"])
    if (o["path"] == path)
      for (const auto& c : o["components"])
        if (c["type"] == type) return c["fields"];
  throw std::runtime_error("no " + type + " on " + path);
}

// How far `p` is, across the ground, from the line between a rail's two ends.
float offRail(World& world, const char* rail, Vec3 p) {
  GameObject* o = world.find(rail);
  if (!o) throw std::runtime_error(std::string("no rail ") + rail);
  const Vec3 a = o->transform().child(0)->transform().position();
  const Vec3 b = o->transform().child(1)->transform().position();
  const Vec2 ab(b.x - a.x, b.z - a.z), ap(p.x - a.x, p.z - a.z);
  const float t = glm::clamp(glm::dot(ap, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(ap - t * ab);
}

// Where a park lays a rail for a test to ride at, and when to pop: the rider is put on the
// run-up facing the rail and pushed; `pop` is the frame of the ollie.
struct RailLine {
  const char* scene;
  const char* rail;
  bool volume;  // taken by its "rail" volume, rather than by the down probe finding "railx"
  Pose start;
  int pop;
};

const RailLine kRailLines[] = {
    {"FreePlayOpenTest", "FlatRail", false, {{10, 0.5f, -18}, 0}, 112},
    {"FreePlayOpenTest", "GapRailBar", true, {{15, 0.5f, -24}, 0}, 168},
    {"FreePlay4", "FlatRail", false, {{-27, 0.5f, -2}, 180}, 95},
    {"FreePlay4", "GapRailBar", true, {{18, 0.5f, -31.5f}, 0}, 204},
    {"FreePlay3", "CampRail", false, {{8, 0.5f, 2.5f}, 180}, 105},
    {"FreePlay3", "GapRailBar", true, {{-32, 0.5f, -24}, 0}, 200},
};

constexpr const char* kGrindLoop = "BGMManager#23";

class RailLineTest : public testing::TestWithParam<RailLine> {};

TEST_P(RailLineTest, RideOllieGrindAndComeOffScoring) {
  const RailLine& line = GetParam();
  ParkRide r(line.scene, line.start);
  r.ride(line.pop);
  r.ollie();
  ControllLast* c = &r.cl();
  const auto onRail = [&] { return c->dirCount != 0; };
  ASSERT_TRUE(r.ride(90, onRail)) << "never took the rail";
  EXPECT_EQ(r.cues(kGrindLoop, "play"), 1) << "GrindIn";
  EXPECT_EQ(r.cues(kGrindLoop, "stop"), 0);
  EXPECT_LT(offRail(r.world, line.rail, r.position()), 0.6f) << "on the rail named";
  {
    const json take = makeDump(r.world);
    const json& f = fields(take, "FreePlayer(Clone)", "ControllLast");
    EXPECT_EQ(f["grind"], line.volume ? 1 : 0) << f.dump();
    EXPECT_EQ(f["gcount"], line.volume ? 0 : 1) << f.dump();
  }

  // Over once the rider has been off the rail for a quarter of a second.
  const float before = c->TrickPoint;
  int grindingSteps = 0, offFrames = 0, lastSteps = r.world.time().fixedStepCount;
  ASSERT_TRUE(r.ride(600, [&] {
    const int steps = r.world.time().fixedStepCount;
    if (onRail()) {
      grindingSteps += steps - lastSteps;
      offFrames = 0;
    } else {
      ++offFrames;
    }
    lastSteps = steps;
    return offFrames >= 15;
  })) << "never came off";
  EXPECT_GE(grindingSteps, 12) << "a grind worth the name";
  EXPECT_EQ(r.cues(kGrindLoop, "stop"), 1) << "GrindOut";
  EXPECT_NEAR(r.position().x, line.start.at.x, 1.5f) << "came off along the rail";
  // A probe grind is driven and earns two points a step; a volume's grind only carries the
  // jump's points across.
  if (!line.volume) {
    EXPECT_GE(c->TrickPoint - before, 2.0f * (grindingSteps - 3)) << "two points a grinding step";
  }

  // Back on the ground, the jump's points land in the score.
  r.ride(180);
  c = &r.cl();
  EXPECT_EQ(c->Die, 0);
  EXPECT_GT(c->TotalScore, 0);
  const json end = makeDump(r.world);
  EXPECT_EQ(fields(end, "FreePlayer(Clone)", "ControllLast")["TotalScore"], c->TotalScore);
}

std::string lineName(const testing::TestParamInfo<RailLine>& info) {
  return std::string(info.param.scene) + "_" + info.param.rail;
}

INSTANTIATE_TEST_SUITE_P(Parks, RailLineTest, testing::ValuesIn(kRailLines), lineName);

// Riding off a pier into the water: the catch volume lifts the rider to the warp's fixed
// place, where it lands on its feet and rides on.
struct LostRider {
  const char* scene;
  Pose start;
  Vec3 back;  // where the warp puts it
};

const LostRider kLostRiders[] = {
    {"FreePlayOpenTest", {{0, 8.5f, 155.5f}, 0}, {0, 17, 21.9f}},
    {"FreePlay4", {{0, 0.5f, -36}, 180}, {0, 125, 45}},
    {"FreePlay3", {{-38, 0.5f, 0}, 270}, {0, 125, 45}},
};

class WarpTest : public testing::TestWithParam<LostRider> {};

TEST_P(WarpTest, ARiderWhoLeavesTheParkIsPutBackAndRidesOn) {
  const LostRider& lost = GetParam();
  ParkRide r(lost.scene, lost.start);
  ASSERT_TRUE(r.ride(600, [&] { return glm::distance(r.position(), lost.back) < 0.5f; }))
      << "never warped; last at " << r.position().x << " " << r.position().y << " "
      << r.position().z;
  r.world.input().sticks["move"] = Vec2(0);
  r.ride(180);
  EXPECT_EQ(r.cl().Die, 0);
  EXPECT_NEAR(r.position().y, lost.back.y, 4.0f) << "landed on the floor under it";
}

std::string lostName(const testing::TestParamInfo<LostRider>& info) {
  return info.param.scene;
}

INSTANTIATE_TEST_SUITE_P(Parks, WarpTest, testing::ValuesIn(kLostRiders), lostName);

}  // namespace
}  // namespace tv
