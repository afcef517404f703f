/*
 * Spawns a main camera and a few virtual cameras into a fresh world, steps it frame by frame and
 * checks what the brain puts on screen: which camera is live, how a blend moves and ends, when a
 * cut replaces it, and how walls and shake change the picture. The blend tests share one order of
 * steps: run a frame with A on top, change a priority, then run frames and measure. The frame that
 * first sees the change counts as time zero of the blend, so frame counts here are one more than
 * the blend time alone suggests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/camera/CameraBrain.h"
#include "platform/camera/ImpulseSource.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/World.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

// The blend time is in seconds and reaches the brain through a settings component on the main
// camera's own object. At 1/60 s a frame the default 0.5 lasts 30 frames.
GameObject& spawnMainCamera(World& world, float defaultBlend = 0.5f, bool easeInOut = false) {
  return world.spawn(json{{"name", "Main Camera"},
                          {"tag", "MainCamera"},
                          {"components", json::array({{{"type", "CameraBrainSettings"},
                                                       {"defaultBlend", defaultBlend},
                                                       {"easeInOut", easeInOut}}})}});
}

// The fields in `extra` are merged last, so they add to the component's description and replace a
// field of the same name, the priority included.
VirtualCamera& spawnCamera(World& world, const std::string& name, int priority, Vec3 at,
                           json extra = json::object()) {
  json c = {{"type", "VirtualCamera"}, {"priority", priority}};
  c.update(extra);
  GameObject& o = world.spawn(
      json{{"name", name}, {"position", {at.x, at.y, at.z}}, {"components", json::array({c})}});
  return *o.getComponent<VirtualCamera>();
}

// Turns the null that stands for no live camera into the text "none", so that the table below can
// expect that case like any other name.
std::string liveName(World& world) {
  VirtualCamera* c = world.system<CameraBrain>().activeCamera();
  return c ? c->gameObject().name() : "none";
}

// Each case gets its own world, so activation order, which decides ties, starts afresh. With A and
// B both at 10, B wins because it was spawned last; switching A off and on again makes A the
// latest and hands it the win.
TEST(CameraBrain, HighestPriorityActiveCameraWins) {
  struct Cam {
    const char* name;
    int priority;
    bool active = true;
    bool enabled = true;
  };
  struct Case {
    const char* what;
    std::vector<Cam> cams;
    // A change made after the first choice of camera; null when the first choice is itself the
    // thing tested.
    std::function<void(World&)> then;
    const char* live;
  };
  // One case below captures this lambda by reference, so it has to be declared before the table
  // and stay in scope while the cases run.
  auto cam = [](World& w, const char* n) { return w.find(n)->getComponent<VirtualCamera>(); };
  const std::vector<Case> cases = {
      {"higher wins", {{"A", 10}, {"B", 20}}, nullptr, "B"},
      {"inactive object ignored", {{"A", 10}, {"B", 20, false}}, nullptr, "A"},
      {"disabled component ignored", {{"A", 10}, {"B", 20, true, false}}, nullptr, "A"},
      {"tie: most recently activated", {{"A", 10}, {"B", 10}}, nullptr, "B"},
      {"tie: reactivated camera takes over",
       {{"A", 10}, {"B", 10}},
       [](World& w) {
         GameObject* a = w.find("A");
         a->setActive(false);
         a->setActive(true);
       },
       "A"},
      {"priority raised at run time",
       {{"A", 10}, {"B", 20}},
       [&](World& w) { cam(w, "A")->setPriority(30); },
       "A"},
      {"live camera switched off",
       {{"A", 10}, {"B", 20}},
       [](World& w) { w.find("B")->setActive(false); },
       "A"},
      {"none competing", {{"A", 10, false}}, nullptr, "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world(test::fixtureOptions());
    spawnMainCamera(world);
    world.system<CameraBrain>();
    for (const Cam& k : c.cams) {
      // The camera is spawned first and its flags are set afterwards, but before any frame runs,
      // so a camera meant to be ignored is already out when the first frame picks.
      VirtualCamera& v = spawnCamera(world, k.name, k.priority, Vec3(0));
      v.setEnabled(k.enabled);
      v.gameObject().setActive(k.active);
    }
    test::runFrames(world, 1);
    if (c.then) {
      // The change comes after a frame in which a camera was already chosen, so these cases show
      // that the choice is made anew and not kept from the start.
      c.then(world);
      test::runFrames(world, 1);
    }
    EXPECT_EQ(liveName(world), c.live);
  }
}

TEST(CameraBrain, BlendTakesItsTimeAndLandsExactlyOnTheNewCamera) {
  struct Case {
    float defaultBlend;
    float blendIn;  // the new camera's own override; below 0 none
    int frames;     // 1/60 s frames from the switch to landing
  };
  // Frames are seconds times 60: the override of 0.2 gives 12 where the default of 0.5 would give
  // 30. An override of 0 is a real value and means a cut, unlike -1, which leaves the default in
  // force.
  const Case cases[] = {{0.5f, -1, 30}, {0.5f, 0.2f, 12}, {1.0f, -1, 60}, {0.5f, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "blend " << c.defaultBlend << " override " << c.blendIn);
    World world(test::fixtureOptions());
    GameObject& main = spawnMainCamera(world, c.defaultBlend, false);
    spawnCamera(world, "A", 10, {0, 0, 0}, {{"fieldOfView", 40}});
    VirtualCamera& b =
        spawnCamera(world, "B", 5, {10, 0, 0}, {{"fieldOfView", 80}, {"blendIn", c.blendIn}});
    // A has to be live for a frame before the switch, otherwise there would be no picture to blend
    // from.
    test::runFrames(world, 1);
    CameraBrain& brain = world.system<CameraBrain>();
    EXPECT_EQ(main.transform().position(), Vec3(0));

    b.setPriority(20);
    test::runFrames(world, 1);
    EXPECT_EQ(liveName(world), "B") << "the destination is live from the first frame";
    if (c.frames == 0) {
      EXPECT_FALSE(brain.isBlending());
      EXPECT_EQ(main.transform().position(), Vec3(10, 0, 0));
      // A cut has no half way point to measure; the new position must already be there in the
      // frame that sees the switch.
      continue;
    }
    EXPECT_TRUE(brain.isBlending());
    // No blend time has passed yet in this frame, so the picture is still exactly A's.
    EXPECT_EQ(main.transform().position().x, 0);
    test::runFrames(world, c.frames / 2);
    EXPECT_NEAR(main.transform().position().x, 5, 1e-3);  // linear half way
    EXPECT_NEAR(brain.fieldOfView(), 60, 1e-2);
    // Stops one frame short of the end. For 30 frames that is 15 + 14 = 29, with x near 9.67 and
    // the blend still running; the single frame after it must finish the job.
    test::runFrames(world, c.frames / 2 - 1);
    EXPECT_TRUE(brain.isBlending());
    EXPECT_LT(main.transform().position().x, 10);
    test::runFrames(world, 1);
    EXPECT_FALSE(brain.isBlending());
    // Compared exactly, without a tolerance: once the blend is over, no rounding left from
    // interpolation may remain in position or field of view.
    EXPECT_EQ(main.transform().position(), Vec3(10, 0, 0));
    EXPECT_EQ(brain.fieldOfView(), 80);
  }
}

TEST(CameraBrain, EaseInOutStartsSlowAndEndsOnTime) {
  World world(test::fixtureOptions());
  GameObject& main = spawnMainCamera(world, 0.5f, true);
  spawnCamera(world, "A", 10, {0, 0, 0});
  VirtualCamera& b = spawnCamera(world, "B", 5, {10, 0, 0});
  test::runFrames(world, 1);
  b.setPriority(20);
  // Four frames are the switch frame plus three of blending.
  test::runFrames(world, 4);  // 0.05 s of 0.5: linear would be at 1
  EXPECT_LT(main.transform().position().x, 0.5f);
  // Now 15 of 30 blend frames have passed. An ease that is symmetrical in time is at the middle
  // here, like a linear blend; the wide tolerance leaves room for the exact curve.
  test::runFrames(world, 12);
  EXPECT_NEAR(main.transform().position().x, 5, 0.7);
  // The last 15 frames bring the total to 30: easing changes the speed along the way but not the
  // length of the blend.
  test::runFrames(world, 15);
  EXPECT_EQ(main.transform().position(), Vec3(10, 0, 0));
}

TEST(CameraBrain, SwitchingMidBlendCarriesOnFromTheScreen) {
  World world(test::fixtureOptions());
  GameObject& main = spawnMainCamera(world, 0.5f, false);
  VirtualCamera& a = spawnCamera(world, "A", 10, {0, 0, 0});
  VirtualCamera& b = spawnCamera(world, "B", 5, {10, 0, 0});
  test::runFrames(world, 1);
  b.setPriority(20);
  test::runFrames(world, 16);  // half way: x = 5
  // A goes above B while B's blend is only half done. The new blend has to start from the mixed
  // picture at x = 5; starting from B's own place would show a jump to 10.
  a.setPriority(30);
  test::runFrames(world, 1);
  EXPECT_NEAR(main.transform().position().x, 5, 1e-3) << "no jump back to A";
  // The second blend gets its full 0.5 s, 30 frames after its own switch frame, although it has
  // only half the distance to cover.
  test::runFrames(world, 30);
  EXPECT_EQ(main.transform().position(), Vec3(0));
}

TEST(CameraBrain, ANewSceneCutsToItsCameraInsteadOfBlending) {
  WorldOptions o;
  o.contentDir = std::string(TV_TEST_DIR) + "/platform/camera/fixtures/content";
  World world(o);
  world.loadSceneNow("A");
  // Lets the first scene's camera be on screen before the change, so there is an old picture that
  // a blend could have started from.
  test::runFrames(world, 5);
  world.loadScene("B");
  test::runFrames(world, 2);  // the load happens at the end of the first
  CameraBrain& brain = world.system<CameraBrain>();
  EXPECT_FALSE(brain.isBlending());
  EXPECT_EQ(world.find("Main Camera")->transform().position(), Vec3(50, 3, 0));
}

// Only cameras on screen look for scenery in the way, yet one switched to is clear of
// the wall from its very first frame, and so is the one a blend runs from.
TEST(CameraBrain, ACameraIsPulledOutOfTheWallFromItsFirstFrameOnScreen) {
  World world(test::fixtureOptions());
  GameObject& main = spawnMainCamera(world, 0.5f, false);
  GameObject& rider = world.spawn(json{{"name", "Rider"}});
  // Both want to sit 6 behind the rider; the wall's near face stands 4 behind it.
  const json behind = {
      {"followOffset", {0, 0, -6}}, {"damping", {0, 0, 0}}, {"avoidObstacles", 0.5f}};
  // Damping is zero, so any distance from the free place at z = -6 comes from the wall alone. The
  // wall spans z from -6 to -4, and avoidObstacles keeps 0.5 in front of the near face: -4 + 0.5 =
  // -3.5.
  VirtualCamera& a = spawnCamera(world, "A", 10, {0, 0, 0}, behind);
  VirtualCamera& b = spawnCamera(world, "B", 5, {0, 0, 0}, behind);
  a.setFollow(&rider);
  b.setFollow(&rider);
  world.spawn(json{{"name", "Wall"},
                   {"position", {0, 0, -5}},
                   {"components", json::array({{{"type", "BoxCollider"}, {"size", {4, 4, 2}}}})}});
  test::runFrames(world, 2);
  EXPECT_NEAR(a.state().position.z, -3.5f, 1e-3f);
  EXPECT_NEAR(b.state().position.z, -6, 1e-3f) << "off screen: at its free place";

  b.setPriority(20);
  test::runFrames(world, 1);
  EXPECT_NEAR(b.state().position.z, -3.5f, 1e-3f) << "pulled in on its first frame shown";
  EXPECT_NEAR(a.state().position.z, -3.5f, 1e-3f) << "the blend runs from it";
  // Longer than the 30 frame blend, so this reads the main camera after it has landed on B.
  test::runFrames(world, 40);
  EXPECT_NEAR(main.transform().position().z, -3.5f, 1e-3f);
}

TEST(CameraBrain, ImpulseShakesThenSettlesToZero) {
  // Plays one shake in a world of its own and appends 30 offsets from the camera's resting place.
  // Nothing but the seed differs between runs, so equal lists mean the shake draws its randomness
  // from the world's seed.
  auto run = [](uint32_t seed, std::vector<Vec3>* offsets) {
    WorldOptions o = test::fixtureOptions();
    o.seed = seed;
    World world(o);
    GameObject& main = spawnMainCamera(world);
    spawnCamera(world, "A", 10, {1, 2, 3});
    GameObject& shake = world.spawn(json::parse(R"({"name": "Shake", "components": [
        {"type": "ImpulseSource", "amplitude": 0.5, "frequency": 10, "duration": 0.5}]})"));
    test::runFrames(world, 1);
    CameraBrain& brain = world.system<CameraBrain>();
    shake.getComponent<ImpulseSource>()->GenerateImpulse(2);
    float peak = 0;
    for (int i = 0; i < 30; ++i) {
      test::runFrames(world, 1);
      const Vec3 d = main.transform().position() - Vec3(1, 2, 3);
      // Amplitude 0.5 times force 2 allows 1 on each axis, so the length can reach the square root
      // of 3 when all three axes peak together.
      EXPECT_LE(math::magnitude(d), 1.0f * std::sqrt(3.0f) + 1e-4f);  // amplitude x force
      peak = std::max(peak, math::magnitude(d));
      offsets->push_back(d);
    }
    // Without a lower bound, a shake that never moved the camera would pass the check above.
    EXPECT_GT(peak, 0.2f);
    EXPECT_EQ(brain.impulseCount(), 0u);
    // The impulse is gone after its 30 frames; one more frame shows that no offset stays behind in
    // the main camera's position.
    test::runFrames(world, 1);
    EXPECT_EQ(main.transform().position(), Vec3(1, 2, 3));
    EXPECT_EQ(brain.shakeOffset(), Vec3(0));
  };
  std::vector<Vec3> first, again, other;
  run(7, &first);
  run(7, &again);
  run(8, &other);
  EXPECT_EQ(first, again) << "same seed, same shake";
  EXPECT_NE(first, other);
}

}  // namespace
}  // namespace tv
