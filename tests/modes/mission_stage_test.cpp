// The "Mission" scene builds the layout of the mission in play, with its sky, and the
// referee takes the layout's goal.
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "liveops/RemoteConfig.h"
#include "modes/MissionController.h"
#include "modes/MissionGUI.h"
#include "modes/TargetScore.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Store.h"
#include "tests/shell/NavKit.h"

namespace tv {
namespace {

using navtest::events;
using ::testing::Contains;

// Loads the Mission scene over saved keys and a remote switch, and checks that the layout, sky,
// start event and referee all agree on the mission in play. The keys and the kept RemoteConfig are
// set before the load, since the scene chooses its layout from them. Two further tests look at the
// layouts themselves: one lets the rider settle on mission 4's other layout, the other
// instantiates each template to check its goal and items.
struct Stage {
  // With porm 0 the mission is now, with porm 1 it is snow. A remote of 2 swaps mission 4's layout
  // for M55.
  int now, porm, snow, remote;
  const char* layout;
  const char* sky;
  const char* event;
};

class MissionStageTest : public ::testing::TestWithParam<Stage> {};

TEST_P(MissionStageTest, LoadsTheLayoutOfTheMissionInPlay) {
  const Stage& s = GetParam();
  World world;
  world.store().setInt("Syokai", 1);
  world.store().setInt("Now", s.now);
  world.store().setInt("PorM", s.porm);
  world.store().setInt("SNow", s.snow);
  // The switches as a fetch left them on the kept holder.
  GameObject& kept = world.instantiate("RemoteConfig");
  kept.setName("RemoteConfig");
  // Without this the scene load would destroy the holder, and the switch set on it would be lost.
  world.dontDestroyOnLoad(kept);
  kept.getComponent<RemoteConfig>()->MissionRemote = s.remote;
  world.loadSceneNow("Mission");
  test::runFrames(world, 2);
  GameObject* layout = world.findWithTag("Mission");
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->name(), std::string(s.layout) + "(Clone)");
  // Comparing both sides as booleans also catches an extra sky: the expected one must be found and
  // the other two must not.
  for (const char* sky : {"Sky1", "Sky2", "Sky3"})
    EXPECT_EQ(world.find(sky) != nullptr, std::string(sky) == s.sky) << sky;
  EXPECT_THAT(events(world), Contains(s.event));
  const auto* goal = layout->getComponent<TargetScore>();
  const auto* gui = world.findObjectOfType<MissionGUI>();
  ASSERT_NE(goal, nullptr);
  EXPECT_EQ(gui->MissionType, goal->MissionType);
  // Still the full time after two frames, because the countdown waits for StartMission.
  EXPECT_EQ(gui->Seconds, goal->Times);
  EXPECT_EQ(world.find("Target")->getComponent<Text>()->text,
            "TARGET:" + std::to_string(goal->Target));
}

// The third row plays M10 although Now is 12. The rows with M55 still log mission 4, as the event
// follows the mission number and not the layout.
INSTANTIATE_TEST_SUITE_P(Layouts, MissionStageTest,
                         ::testing::Values(Stage{0, 0, 0, 1, "M0", "Sky1", "StartMission0"},
                                           Stage{7, 0, 0, 1, "M7", "Sky2", "StartMission7"},
                                           Stage{12, 1, 10, 1, "M10", "Sky3",
                                                 "StartMissionAgain10"},
                                           Stage{4, 0, 0, 1, "M4", "Sky1", "StartMission4"},
                                           Stage{4, 0, 0, 2, "M55", "Sky3", "StartMission4"},
                                           Stage{9, 1, 4, 2, "M55", "Sky3", "StartMissionAgain4"}));

TEST(MissionStageTest, MissionFoursOtherLayoutPutsTheRiderOnItsTower) {
  World world;
  world.store().setInt("Syokai", 1);
  world.store().setInt("Now", 4);
  GameObject& kept = world.instantiate("RemoteConfig");
  kept.setName("RemoteConfig");
  world.dontDestroyOnLoad(kept);
  kept.getComponent<RemoteConfig>()->MissionRemote = 2;
  world.loadSceneNow("Mission");
  // 60 frames give the rider time to drop if the tower did not hold it.
  test::runFrames(world, 60);
  const GameObject* rider = world.find("FreePlayer(Clone)");
  ASSERT_NE(rider, nullptr);
  const Vec3 p = rider->transform().position();
  EXPECT_NEAR(p.x, 0, 0.5f);
  EXPECT_NEAR(p.z, 50, 0.5f);
  EXPECT_NEAR(p.y, 59.5f, 1.0f) << "standing on the tower, not fallen through it";
}

TEST(MissionStageTest, EveryLayoutHasItsGoalAndEnoughItemsToReachIt) {
  World world;
  for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 55}) {
    GameObject& layout = world.instantiate("M" + std::to_string(n));
    EXPECT_EQ(layout.tag(), "Mission") << n;
    const auto* goal = layout.getComponent<TargetScore>();
    ASSERT_NE(goal, nullptr) << n;
    EXPECT_GT(goal->Target, 0) << n;
    EXPECT_GT(goal->Times, 0) << n;
    EXPECT_FALSE(goal->Terms.empty()) << n;
    if (goal->MissionType == 1 || goal->MissionType == 2) {
      // Type 1 is fed by Term1 components and type 2 by Term2; other types need no items and skip
      // this count.
      const char* item = goal->MissionType == 1 ? "Term1" : "Term2";
      int items = 0;
      for (Component* c : layout.getComponentsInChildren<Component>(true))
        items += c->typeName() == item;
      // Cans come from the hazards' "Cola" template at spots the layout marks.
      for (GameObject* child : layout.transform().children())
        items += child->tag() == "Spawn" && child->name() == "Cola";
      // Strictly more than the target: a goal of 5 needs at least 6 items.
      EXPECT_GT(items, goal->Target) << "M" << n << ": a spare, so one miss is not the end";
    }
    world.destroy(layout);
    // The frame lets the destroy take effect before the next layout is built.
    test::runFrames(world, 1);
  }
}

}  // namespace
}  // namespace tv
