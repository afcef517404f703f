/*
 * Checks the score display and the pressed look of a button in a test world. The score tests store
 * a best and a record, spawn a rider whose BestScore is set by hand, and advance one step per
 * value, so ScoreChanger alone decides what reaches the store, the labels and the session events.
 * Stored values go in before the objects are spawned, and the rider's controller stays disabled so
 * that it cannot change the score. The button test loads the Home scene and drives a press and a
 * release through the UI script calls.
 */
#include <gtest/gtest.h>

#include "platform/store/Store.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "runner/ButtonSize.h"
#include "runner/ScoreChanger.h"
#include "skater/ControllLast.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

// wr and best are the stored values before the display exists. recordEvents counts the UpdateWR
// events of the session, which separates a record written once from one written again on each
// step.
struct BestCase {
  const char* name;
  int wr, best;
  std::vector<int> riderBest;  // the rider's best score at each physics step
  int wantBest, wantWr, recordEvents;
  const char* bestLine;
  const char* recordLine;
};

class ScoreChangerTest : public ::testing::TestWithParam<BestCase> {};

TEST_P(ScoreChangerTest, WritesBestAndRecord) {
  const BestCase& c = GetParam();
  World world;
  world.store().setInt("WR", c.wr);
  world.store().setInt("BEST", c.best);
  // The rider only carries its score here; its controller stays switched off.
  GameObject& rider = world.spawn(
      R"j({"name": "FreePlayer(Clone)", "components": [{"type": "ControllLast", "enabled": false}]})j"_json);
  auto* cl = rider.getComponent<ControllLast>();
  // The fields WR and YS hold the names of the child objects whose Text shows the record line and
  // the best line. They must match the children below, which the last two checks look up by the
  // same names.
  GameObject& hud = world.spawn(R"({"name": "ScoreHud",
    "components": [{"type": "ScoreChanger", "WR": "Record", "YS": "Best"}],
    "children": [{"name": "Record", "components": [{"type": "Text"}]},
                 {"name": "Best", "components": [{"type": "Text"}]}]})"_json);
  for (int score : c.riderBest) {
    cl->BestScore = score;
    // One frame of exactly one fixed step, so each listed score is seen by one physics step and
    // none is skipped or seen twice.
    world.frame(world.time().fixedDeltaTime);
  }
  EXPECT_EQ(world.store().getInt("BEST"), c.wantBest);
  EXPECT_EQ(world.store().getInt("WR"), c.wantWr);
  int records = 0;
  // The comparison adds 1 for a matching name and 0 otherwise, so other events of the session do
  // not disturb the count.
  for (const auto& e : world.store().sessionEvents()) records += e.name == "UpdateWR";
  EXPECT_EQ(records, c.recordEvents);
  EXPECT_EQ(hud.transform().find("Best")->getComponent<Text>()->text, c.bestLine);
  EXPECT_EQ(hud.transform().find("Record")->getComponent<Text>()->text, c.recordLine);
}

// NewRecordTwice shows the rule for events: from a record of 1000 the first 1200 writes and logs,
// the second 1200 is only equal and does neither, and 1500 writes again, which makes two. In the
// two NewRider cases the rider's score drops back after 800, and the stored 800 must survive it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreChangerTest,
    ::testing::Values(
        BestCase{"NothingYet", 19900, 0, {0, 0}, 0, 19900, 0, "BEST SCORE:0", "WORLD RECORD:19900"},
        BestCase{"BelowTheStoredBest",
                 19900,
                 500,
                 {300, 450},
                 500,
                 19900,
                 0,
                 "BEST SCORE:500",
                 "WORLD RECORD:19900"},
        BestCase{"NewBest",
                 19900,
                 500,
                 {300, 800, 900},
                 900,
                 19900,
                 0,
                 "BEST SCORE:900",
                 "WORLD RECORD:19900"},
        BestCase{"NewRecordTwice",
                 1000,
                 500,
                 {1200, 1200, 1500},
                 1500,
                 1500,
                 2,
                 "BEST SCORE:1500",
                 "WORLD RECORD:1500"},
        // After a fall the new rider's first landings score less than the best of the visit.
        BestCase{"NewRiderBelowTheBestOfTheVisit",
                 19900,
                 500,
                 {800, 0, 600, 600},
                 800,
                 19900,
                 0,
                 "BEST SCORE:800",
                 "WORLD RECORD:19900"},
        BestCase{"NewRiderStartsFromZero",
                 19900,
                 500,
                 {800, 0, 0},
                 800,
                 19900,
                 0,
                 "BEST SCORE:800",
                 "WORLD RECORD:19900"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScoreChangerTest, FindsTheRiderAgainAfterItIsReplaced) {
  World world;
  world.store().setInt("WR", 19900);
  GameObject& first = world.spawn(
      R"j({"name": "FreePlayer(Clone)", "components": [{"type": "ControllLast", "enabled": false}]})j"_json);
  // No label names are given here, so the display also has to work without its two texts.
  world.spawn(R"({"name": "ScoreHud", "components": [{"type": "ScoreChanger"}]})"_json);
  world.frame(0.02);
  world.destroy(first);
  // This frame runs with no rider in the world. The display must get through it and then look for
  // the rider again instead of keeping the destroyed one.
  world.frame(0.02);
  GameObject& second = world.spawn(
      R"j({"name": "FreePlayer(Clone)", "components": [{"type": "ControllLast", "enabled": false}]})j"_json);
  // 640 is set only on the second rider, so it can reach the store only if the display has found
  // the replacement.
  second.getComponent<ControllLast>()->BestScore = 640;
  world.frame(0.02);
  EXPECT_EQ(world.store().getInt("BEST"), 640);
}

TEST(ButtonSizeTest, HeldButtonShowsAtEightyPercentUntilReleased) {
  World world;
  world.store().setInt("Syokai", 1);
  world.loadSceneNow("Home");
  test::runFrames(world, 1);
  auto* rt = world.find("EventsButton")->getComponent<RectTransform>();
  // The size is copied before the press, since sizeDelta itself changes while the button is held.
  const Vec2 size = rt->sizeDelta;
  ASSERT_TRUE(world.uiScript("press", "EventsButton"));
  // Three frames of holding show that the shrinking does not build up: the size stays at 0.8 of
  // the original and does not go on to 0.8 x 0.8 x 0.8 = 0.512.
  test::runFrames(world, 3);
  EXPECT_EQ(rt->sizeDelta, size * 0.8f);
  EXPECT_TRUE(world.find("EventsButton")->getComponent<ButtonSize>()->buttonDownFlag);
  ASSERT_TRUE(world.uiScript("release", "EventsButton"));
  test::runFrames(world, 1);
  EXPECT_EQ(rt->sizeDelta, size);
}

}  // namespace
}  // namespace tv
