/*
 * Checks the order in which a World calls its components and systems over a frame. Recorder
 * components append each callback to one shared journal, and the tests compare that journal with
 * the exact sequence expected after spawning, activating, stepping and destroying. The journal is
 * static, so the fixture clears it before each test, and tests clear it again between phases to
 * look at one frame alone. The last test does without the journal and counts frames in a system
 * that is created halfway through a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Registry.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

// A function-local static lives longer than the worlds local to the tests, so a Recorder can still
// write while its world is torn down.
std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

// Writes every callback it gets into the journal, prefixed by its label.
class Recorder : public Component {
 public:
  std::string label = "r";
  // The default of -1 never matches, because steps is incremented before the comparison and so
  // starts at 1.
  int destroyAfterSteps = -1;
  int steps = 0;

  void note(const char* what) { journal().push_back(label + "." + what); }
  void Awake() override { note("Awake"); }
  void OnEnable() override { note("OnEnable"); }
  void Start() override { note("Start"); }
  void FixedUpdate() override {
    note("FixedUpdate");
    // Asks for destruction from inside the object's own step, the case in which the loop is still
    // visiting the object being removed.
    if (++steps == destroyAfterSteps) world().destroy(gameObject());
  }
  void Update() override { note("Update"); }
  void LateUpdate() override { note("LateUpdate"); }
  void OnDisable() override { note("OnDisable"); }
  void OnDestroy() override { note("OnDestroy"); }
};

// These names are the keys the JSON in the tests uses to set the two fields.
TV_COMPONENT(Recorder) {
  t.field("label", &Recorder::label);
  t.field("destroyAfterSteps", &Recorder::destroyAfterSteps);
}

// Has no per-step work; the loop must never visit it for steps or frames.
class Quiet : public Component {};
TV_COMPONENT(Quiet) {}

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { journal().clear(); }
};

TEST_F(LifecycleTest, AwakeOfWholeSceneBeforeAnyStartThenStepsFramesAndEndOfFrameDestruction) {
  World world(test::fixtureOptions());
  world.spawn(json::parse(R"({"name": "Root", "children": [
      {"name": "A", "components": [{"type": "Recorder", "label": "a", "destroyAfterSteps": 1}]},
      {"name": "B", "components": [{"type": "Recorder", "label": "b"}]}]})"));
  EXPECT_EQ(journal(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  journal().clear();

  // At 1/60 s per frame and 0.02 s per step, the first frame has no step, the second one.
  world.frame(1.0 / 60.0);
  // Only 0.0167 s have passed, less than a step of 0.02 s, so Start is followed directly by
  // Update.
  EXPECT_EQ(journal(), (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update",
                                                 "a.LateUpdate", "b.LateUpdate"}));
  journal().clear();
  world.frame(1.0 / 60.0);
  // Now 0.0333 s have passed, enough for one step. That step destroys A, which therefore misses
  // Update and LateUpdate of the same frame, yet its OnDisable and OnDestroy wait until B has
  // finished the frame.
  EXPECT_EQ(journal(),
            (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "b.Update", "b.LateUpdate",
                                      "a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(world.find("A"), nullptr);
  EXPECT_NE(world.find("B"), nullptr);
}

TEST_F(LifecycleTest, DestroyedObjectStaysReadableUntilEndOfFrameThenHandleEmpties) {
  World world(test::fixtureOptions());
  GameObject& o = world.createObject("Doomed");
  ObjectHandle h = o.handle();
  world.destroy(o);
  // The handle still resolves here although find no longer does: destruction is pending, and the
  // memory is released at the end of the frame.
  EXPECT_EQ(h.get(), &o);
  EXPECT_EQ(world.find("Doomed"), nullptr) << "find skips objects being destroyed";
  world.frame(1.0 / 60.0);
  EXPECT_FALSE(h);
  // A new object in the freed slot must not revive the old handle.
  world.createObject("Next");
  EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationAndFindSeesActiveOnly) {
  World world(test::fixtureOptions());
  GameObject& panel = world.spawn(json::parse(R"({"name": "Panel", "active": false, "tag": "UI",
      "components": [{"type": "Recorder", "label": "p"}]})"));
  // Spawning an inactive object runs no callback, not even Awake.
  EXPECT_TRUE(journal().empty());
  EXPECT_EQ(world.find("Panel"), nullptr);
  EXPECT_EQ(world.findWithTag("UI"), nullptr);
  panel.setActive(true);
  EXPECT_EQ(journal(), (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  EXPECT_EQ(world.find("Panel"), &panel);
  EXPECT_EQ(world.findWithTag("UI"), &panel);
  panel.setActive(false);
  EXPECT_EQ(journal().back(), "p.OnDisable");
}

TEST_F(LifecycleTest, TimeScaleZeroStopsFixedStepsButNotFrames) {
  World world(test::fixtureOptions());
  world.createObject("R").addComponent<Recorder>();
  test::runFrames(world, 60);
  // 50 steps of 0.02 s make one second, which the 60 frames cover at 1/60 s each.
  EXPECT_EQ(world.time().fixedStepCount, 50);
  world.time().timeScale = 0;
  journal().clear();
  test::runFrames(world, 30);
  EXPECT_EQ(world.time().fixedStepCount, 50);
  // The Recorder was added from code, so it keeps its default label "r".
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "r.Update"), 30);
}

TEST_F(LifecycleTest, ComponentsWithoutHooksAreNotScheduled) {
  const ComponentType& quiet = Registry::instance().typeOf<Quiet>();
  // Joined with || so that a single flag set by mistake fails the check; the Recorder line uses &&
  // to demand all three.
  EXPECT_FALSE(quiet.hasFixedUpdate || quiet.hasUpdate || quiet.hasLateUpdate);
  const ComponentType& rec = Registry::instance().typeOf<Recorder>();
  EXPECT_TRUE(rec.hasFixedUpdate && rec.hasUpdate && rec.hasLateUpdate);
}

}  // namespace
}  // namespace tv

namespace tv {
namespace {

// Its order number is lower than its maker's 50, so its place is not simply behind the system that
// is running when it is made.
struct LateSystem : EngineSystem {
  static constexpr int kOrder = 5;
  using EngineSystem::EngineSystem;
  int frames = 0;
  void endFrame() override { ++frames; }
};

// Makes another system from inside a phase, as a contact callback might on first use.
struct EagerSystem : EngineSystem {
  static constexpr int kOrder = 50;
  using EngineSystem::EngineSystem;
  // Runs each frame, but the first call creates the system and later calls must return that same
  // one, or the frame count would start over.
  void afterUpdate() override { world().system<LateSystem>(); }
};

TEST(SystemsTest, SystemMadeDuringAPhaseJoinsSafely) {
  World world;
  world.system<EagerSystem>();
  test::runFrames(world, 3);
  ASSERT_NE(world.findSystem<LateSystem>(), nullptr);
  // Created in the first frame's afterUpdate, it already receives that frame's endFrame: three
  // frames give 3, not 2.
  EXPECT_EQ(world.findSystem<LateSystem>()->frames, 3);
}

}  // namespace
}  // namespace tv
