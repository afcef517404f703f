/*
 * Drives NavMeshAgents over floors built from box colliders and checks where they end up, how fast
 * they move and what gets logged. Most tests build a small world in code, give an agent a goal
 * with SetDestination and advance it with steps; the last two load scenes from JSON to check the
 * settings and the mesh made on loading. Time passes only through the frames a test runs, so step
 * counts double as time limits: 50 steps are one second.
 */
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/RunTarvello.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

// Makes a box with no Rigidbody, which is what the mesh takes as ground or obstacle. The position
// is the box's centre, so a floor 1 thick at y = -0.5 has its top at y = 0.
GameObject& solid(World& w, const std::string& name, Vec3 at, Vec3 size, Vec3 euler = Vec3(0)) {
  GameObject& o = w.createObject(name);
  o.transform().setPosition(at);
  o.transform().setEulerAngles(euler);
  o.addComponent<BoxCollider>().size = size;
  return o;
}

// An acceleration of 20 brings the default speed of 5 up in a quarter of a second, so start-up
// hardly counts in the step limits below.
NavMeshAgent& agentAt(World& w, Vec3 at, float speed = 5) {
  GameObject& o = w.createObject("Walker");
  o.transform().setPosition(at);
  NavMeshAgent& a = o.addComponent<NavMeshAgent>();
  a.speed = speed;
  a.acceleration = 20;
  return a;
}

// 0.02 s frames: one fixed step each.
void steps(World& w, int n) {
  for (int i = 0; i < n; ++i) w.frame(0.02);
}

// Counts log lines, not occurrences: a line holding the text twice adds one.
int lines(World& w, const std::string& part) {
  int n = 0;
  for (const auto& l : w.log().lines()) n += l.text.find(part) != std::string::npos;
  return n;
}

// A floor 40 by 40 with a wall 20 long across the middle (z = 0, x from -10 to 10).
struct WalledFloor {
  World world;
  WalledFloor() {
    solid(world, "Floor", {0, -0.5f, 0}, {40, 1, 40});
    solid(world, "Wall", {0, 1.5f, 0}, {20, 3, 1});
  }
};

TEST(NavigationTest, AnAgentWalksRoundAWallNotThroughIt) {
  WalledFloor s;
  NavMeshAgent& a = agentAt(s.world, {0, 0, -8});
  ASSERT_TRUE(a.SetDestination({0, 0, 8}));
  float widest = 0;
  int n = 0;
  // The shortest way round an end of the wall is about 2 * sqrt(10^2 + 8^2) = 25.6 m, some 5.1 s
  // or 256 steps at 5 m/s. The limit of 600 steps leaves room for a wider berth, and the loop
  // stops early on arrival so that n measures the walk.
  for (; n < 600 && glm::distance(a.transform().position(), Vec3(0, 0.2f, 8)) > 0.5f; ++n) {
    steps(s.world, 1);
    const Vec3 p = a.transform().position();
    widest = std::max(widest, std::abs(p.x));
    // The wall reaches 10 in x and 0.5 in z from its centre; the extra 0.2 demands that the
    // agent's middle also keeps a little clear of the faces.
    EXPECT_FALSE(std::abs(p.x) < 10.2f && std::abs(p.z) < 0.7f)
        << "inside the wall at step " << n << ": " << p.x << ", " << p.z;
  }
  EXPECT_LT(n, 600) << "never arrived";
  EXPECT_GT(widest, 10.0f) << "went round the wall's end";
  // The path is longer than the straight 16 m: at 5 m/s the walk takes well over 3.2 s.
  EXPECT_GT(n, 200);
}

TEST(NavigationTest, SpeedAccelerationAndStoppingDistanceComeFromTheAgent) {
  World w;
  solid(w, "Floor", {0, -0.5f, 0}, {60, 1, 60});
  NavMeshAgent& a = agentAt(w, {0, 0, -20}, 4);
  a.acceleration = 2;
  a.stoppingDistance = 3;
  ASSERT_TRUE(a.SetDestination({0, 0, 20}));
  steps(w, 1);
  EXPECT_NEAR(glm::length(a.velocity()), 2 * 0.02f, 1e-3f) << "one step of acceleration";
  float fastest = 0;
  Vec3 last = a.transform().position();
  // 30 s is ample: about 2 s to reach 4 m/s, then the rest of the 37 m to the stopping point.
  // Speed is taken from the change in position, so it checks real movement and not just the
  // reported velocity.
  for (int i = 0; i < 1500; ++i) {
    steps(w, 1);
    const Vec3 p = a.transform().position();
    fastest = std::max(fastest, glm::distance(p, last) / 0.02f);
    last = p;
  }
  EXPECT_NEAR(fastest, 4, 0.05f);
  EXPECT_NEAR(glm::distance(last, Vec3(0, last.y, 20)), 3, 0.3f) << "stands at its distance";
  EXPECT_LT(glm::length(a.velocity()), 0.05f);
}

TEST(NavigationTest, AnAgentClimbsARampOntoADeck) {
  World w;
  solid(w, "Floor", {0, -0.5f, 0}, {40, 1, 40});
  // A deck 2 m up, reached only by a ramp rising 2 m over about 8 m towards +z.
  solid(w, "Deck", {0, 1, 12}, {10, 2, 8});
  // The slope is atan2(2, 8), about 14 degrees, and the ramp is hypot(8, 2), about 8.25 long.
  // Centred at z = 4 it spans roughly z = 0 to 8, where the deck's near edge lies (12 - 4).
  // Lowering its centre by half its thickness puts the top surface, not the middle, on the line
  // from floor to deck.
  const float slope = std::atan2(2.0f, 8.0f) * math::kRad2Deg;
  solid(w, "Ramp", {0, 1 - 0.25f, 4}, {4, 0.5f, std::hypot(8.0f, 2.0f)}, {-slope, 0, 0});
  NavMeshAgent& a = agentAt(w, {0, 0, -6});
  ASSERT_TRUE(a.SetDestination({0, 2, 13}));
  steps(w, 400);
  const Vec3 p = a.transform().position();
  EXPECT_NEAR(p.y, 2, 0.4f);
  EXPECT_NEAR(p.z, 13, 0.5f);
}

TEST(NavigationTest, TheAgentRepathsWhenItsGoalMoves) {
  WalledFloor s;
  NavMeshAgent& a = agentAt(s.world, {-15, 0, -8});
  a.SetDestination({-15, 0, 8});
  // Two seconds cover at most 10 of the 16 m, so the agent is still under way when the goal
  // changes.
  steps(s.world, 100);
  // The goal moves to the far side: the agent turns and follows, round the wall's other end.
  for (int i = 0; i < 500; ++i) {
    // The goal is set again before every step, as a chaser would do, so repeating the same
    // destination must not keep the agent from making progress.
    a.SetDestination({15, 0, -8});
    steps(s.world, 1);
  }
  EXPECT_LT(glm::distance(a.transform().position(), Vec3(15, a.transform().position().y, -8)),
            0.6f);
}

TEST(NavigationTest, AgentsSentToOneGoalMakeRoomForEachOther) {
  World w;
  solid(w, "Floor", {0, -0.5f, 0}, {40, 1, 40});
  std::vector<NavMeshAgent*> agents;
  for (float x : {-8.0f, 0.0f, 8.0f}) {
    agents.push_back(&agentAt(w, {x, 0, -10}));
    // Two radii add up to 1.6; the check below asks for more than 1.5, which leaves 0.1 of slack
    // for agents pressing towards the same point.
    agents.back()->radius = 0.8f;
  }
  for (int i = 0; i < 300; ++i) {
    for (NavMeshAgent* a : agents) a->SetDestination({0, 0, 10});
    steps(w, 1);
  }
  for (size_t i = 0; i < agents.size(); ++i)
    for (size_t j = i + 1; j < agents.size(); ++j) {
      Vec3 d = agents[i]->transform().position() - agents[j]->transform().position();
      // Spacing is measured on the ground plane, so a difference in height cannot pass for room
      // between two agents.
      d.y = 0;
      EXPECT_GT(glm::length(d), 1.5f) << i << " and " << j;
      EXPECT_LT(glm::length(agents[i]->transform().position() - Vec3(0, 0.2f, 10)), 3) << i;
    }
}

TEST(NavigationTest, WithoutAMeshOrOffItTheAgentStandsAndSaysSoOnce) {
  struct Case {
    bool floor;
    Vec3 goal;
    const char* line;
    const char* what;
  };
  // The floor ends at z = 15, which puts the second goal far outside it. The third lies over the
  // floor but 30 m up, so being right in x and z is not enough.
  const Case cases[] = {
      {false, {0, 0, 10}, "has no mesh", "nothing static to walk on"},
      {true, {0, 0, 80}, "off the mesh", "a goal past the floor's edge"},
      {true, {0, 30, 5}, "off the mesh", "a goal high above the floor"},
  };
  for (const Case& k : cases) {
    World w;
    if (k.floor) solid(w, "Floor", {0, -0.5f, 0}, {30, 1, 30});
    // A moving body is no floor.
    GameObject& crate = solid(w, "Crate", {0, 5, 0}, {30, 1, 30});
    // The Rigidbody is what keeps this 30 by 30 box out of the mesh. In the first row it is the
    // only collider, so counting it as ground would produce a mesh and the expected line would not
    // appear.
    crate.addComponent<Rigidbody>().isKinematic = true;
    NavMeshAgent& a = agentAt(w, {0, 0, 0});
    // The call is refused on all 50 steps, yet the log must hold a single line about it, not one
    // per attempt.
    for (int i = 0; i < 50; ++i) {
      EXPECT_FALSE(a.SetDestination(k.goal)) << k.what;
      steps(w, 1);
    }
    EXPECT_LT(glm::length(a.transform().position() - Vec3(0, a.transform().position().y, 0)), 1e-3f)
        << k.what;
    EXPECT_EQ(lines(w, k.line), 1) << k.what;
  }
}

TEST(NavigationTest, AnUnusableSettingIsNamedAndItsDefaultKept) {
  struct Case {
    const char* setting;
    const char* says;
  };
  // 1e300 and 1e39 are valid JSON numbers but exceed the largest float, about 3.4e38. The other
  // rows are zero, negative and not a number at all.
  const Case cases[] = {
      {R"("cellSize": 1e300)", "/settings/navigation/cellSize: expected a number from 0.01"},
      {R"("cellHeight": 0)", "/settings/navigation/cellHeight"},
      {R"("agentHeight": -2)", "/settings/navigation/agentHeight"},
      {R"("agentMaxSlope": 1e39)", "/settings/navigation/agentMaxSlope"},
      {R"("agentRadius": "wide")", "got the string \"wide\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    // Declared before the world, so the folder is removed only after the world using it is gone.
    test::TempDir content;
    std::filesystem::create_directories(content.path() + "/scenes");
    test::writeFile(content.path() + "/scenes/Yard.json",
                    std::string(R"({"settings": {"navigation": {)") + c.setting + R"(}},
        "objects": [{"name": "Floor", "position": [0, -0.5, 0],
                     "components": [{"type": "BoxCollider", "size": [30, 1, 30]}]},
                    {"name": "Walker", "components": [{"type": "NavMeshAgent"}]}]})");
    WorldOptions o;
    o.contentDir = content.path();
    World w(o);
    w.loadSceneNow("Yard");
    const NavMesh* mesh = w.system<NavigationSystem>().mesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_GT(mesh->polygonCount(), 0);
    // One line naming the scene file means the bad setting draws a single complaint. The mesh
    // checks above show that the build still went ahead.
    EXPECT_EQ(lines(w, "Yard.json: "), 1);
    EXPECT_EQ(lines(w, c.says), 1);
  }
}

TEST(NavigationTest, TheMeshIsBuiltWhenASceneWithAnAgentLoads) {
  World w;
  w.loadSceneNow("HazardTest");
  auto* nav = w.findSystem<NavigationSystem>();
  ASSERT_NE(nav, nullptr);
  // No frame has run yet, so the build must have happened during loading.
  EXPECT_GT(nav->lastBuildSeconds(), 0);
  const NavMesh* mesh = nav->mesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_GT(mesh->polygonCount(), 0);
  // The wall between the start and the first robot is cut out of it.
  EXPECT_FALSE(mesh->nearest({0, 0.2f, 20}, {0.1f, 0.5f, 0.1f}));
  // The counterpart of the check above: the same small search finds mesh on open ground, so the
  // miss at z = 20 is due to the wall and not to too tight a search.
  EXPECT_TRUE(mesh->nearest({0, 0.2f, 5}, {0.1f, 0.5f, 0.1f}));
}

}  // namespace
}  // namespace tv
