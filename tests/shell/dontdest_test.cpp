/*
 * Checks that an object kept across scene loads stays the only one of its kind, and that an
 * instance left by an ended world does not stop a new world from keeping its own. A component that
 * counts its Awake calls shows whether a later copy woke before it was removed. The counter is
 * shared by the whole file, so a test that reads it must reset it first.
 */
#include <gtest/gtest.h>

#include "platform/engine/Registry.h"
#include "shell/DontDest.h"
#include "shell/DontDest2.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

int wakes = 0;

class WakeCounter : public Component {
 public:
  void Awake() override { ++wakes; }
};
TV_COMPONENT(WakeCounter) {}

WorldOptions shellFixtures() {
  WorldOptions o;
  o.contentDir = std::string(TV_TEST_DIR) + "/shell/fixtures/content";
  return o;
}

TEST(DontDestTest, KeptObjectSurvivesLoadsAndALaterCopyRemovesItselfBeforeWaking) {
  World world(shellFixtures());
  wakes = 0;
  world.loadSceneNow("First");
  EXPECT_EQ(wakes, 2);
  GameObject* kept = world.find("BGMManager");
  ASSERT_NE(kept, nullptr);
  const ObjectHandle keptHandle = kept->handle();

  world.loadScene("Second");
  test::runFrames(world, 1);
  EXPECT_EQ(world.sceneName(), "Second");
  EXPECT_EQ(wakes, 2) << "neither the copy nor its children may wake";
  EXPECT_EQ(world.find("Local"), nullptr);
  // The extra frame lets the removed copy leave the roots before they are counted.
  test::runFrames(world, 1);
  int copies = 0;
  for (GameObject* r : world.roots()) copies += r->name() == "BGMManager";
  EXPECT_EQ(copies, 1);
  EXPECT_EQ(world.find("BGMManager"), keptHandle.get());
  EXPECT_TRUE(keptHandle.get()->keepAlive());
  EXPECT_EQ(DontDest::instance.object(), keptHandle.get());
  // Each class keeps its own instance.
  ASSERT_NE(world.find("Other"), nullptr);
  EXPECT_TRUE(world.find("Other")->keepAlive());

  world.loadScene("First");
  test::runFrames(world, 2);
  EXPECT_EQ(world.find("BGMManager"), keptHandle.get());
  EXPECT_NE(world.find("Other"), nullptr);
}

TEST(DontDestTest, InstanceFromAnEndedWorldDoesNotBlockANewOne) {
  {
    // The static instance outlives this world, which ends with the scope.
    World first(shellFixtures());
    first.loadSceneNow("First");
  }
  World second(shellFixtures());
  second.loadSceneNow("First");
  EXPECT_NE(second.find("BGMManager"), nullptr);
  EXPECT_EQ(DontDest::instance.object(), second.find("BGMManager"));
}

}  // namespace
}  // namespace tv
