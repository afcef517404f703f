/*
 * Checks the bonus box in two ways: alone, with a tagged ball dropped through it, and in each
 * park, with a rider rolling into it. The stored DRCount decides whether the box stays, so it is
 * set before anything is spawned or loaded. Entries are then read from the store's session events
 * and the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/engine/World.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "shell/Keys.h"
#include "tests/ads/AdsKit.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

// Counts the events of this name in the World's own store, so a fresh World starts the count anew.
int events(World& world, const std::string& name) {
  int n = 0;
  for (const auto& e : world.store().sessionEvents()) n += e.name == name;
  return n;
}

// A ball tagged `tag` dropped through the box from above, under real physics.
void dropThrough(World& world, const char* tag) {
  world.spawn(
      {{"name", "Ball"},
       {"tag", tag},
       {"position", {0, 4, 0}},
       {"components", {{{"type", "SphereCollider"}, {"radius", 0.3}}, {{"type", "Rigidbody"}}}}});
  test::runFrames(world, 120);
}

TEST(BonusBoxTest, OnlyTheFirstDayKeepsTheBoxAndOnlyTheRiderSetsItOff) {
  struct Case {
    int drCount;
    const char* tag;
    bool kept;
    int entered;
  };
  // The kept column turns between 1 and 2. The Untagged row has a box in place, so its zero
  // entries come from the tag and not from a missing box.
  const Case cases[] = {{0, "Player", true, 1},
                        {1, "Player", true, 1},
                        {1, "Untagged", true, 0},
                        {2, "Player", false, 0},
                        {9, "Player", false, 0}};
  for (const Case& c : cases) {
    World world;
    world.store().setInt(keys::DRCount, c.drCount);
    world.spawn({{"template", "BonusBox"}});
    test::runFrames(world, 2);
    EXPECT_EQ(world.find("BonusBox") != nullptr, c.kept) << c.drCount;
    dropThrough(world, c.tag);
    EXPECT_EQ(events(world, "EnterDBOX"), c.entered) << c.drCount << " " << c.tag;
    // One line going in and one coming out.
    EXPECT_EQ(test::logged(world, "DEV"), 2 * c.entered) << c.drCount << " " << c.tag;
  }
}

// Each free-play park: a new rider rolling straight off the start deck meets the box, and its
// flash shows on the park's HUD on the first day only.
TEST(BonusBoxTest, ANewRiderMeetsItOffTheStartDeckOnTheFirstDayOnly) {
  for (const char* park : {"FreePlayOpenTest", "FreePlay4", "FreePlay3"}) {
    for (const int drCount : {1, 2}) {
      World world;
      world.store().setInt(keys::Syokai, 1);
      world.store().setInt(keys::DRCount, drCount);
      world.loadSceneNow(park);
      world.input().sticks["move"] = Vec2(0, 1);
      const GameObject* text = world.find("BonusText");
      ASSERT_NE(text, nullptr) << park;
      float brightest = 0;
      // Stops at the first entry or after 8 s. With drCount 2 no entry is expected, so the full
      // 480 frames run.
      for (int f = 0; f < 60 * 8 && events(world, "EnterDBOX") == 0; ++f) {
        world.frame(1.0 / 60.0);
        // The peak is kept because a flash can fade again before the run ends.
        brightest = std::max(brightest, text->getComponent<Text>()->color.a);
      }
      // The loop ends on the frame of the entry itself; two more give the flash time to reach the
      // text.
      test::runFrames(world, 2);
      brightest = std::max(brightest, text->getComponent<Text>()->color.a);
      const bool first = drCount <= 1;
      EXPECT_EQ(world.find("BonusBox") != nullptr, first) << park << " day " << drCount;
      EXPECT_EQ(events(world, "EnterDBOX"), first ? 1 : 0) << park << " day " << drCount;
      EXPECT_EQ(brightest > 0.9f, first) << park << " day " << drCount;
    }
  }
}

}  // namespace
}  // namespace tv
