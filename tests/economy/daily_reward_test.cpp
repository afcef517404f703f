/*
 * Checks which gift the home scene offers on each date, what its buttons grant and which events
 * are recorded. A test sets the device clock, enters home through enterHome() and compares the
 * offered button with the count and date kept in the store. That store lives as long as its World,
 * so repeated entries into one World build up a history, and a fresh World starts from the first
 * day again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/DailyReward.h"
#include "platform/engine/World.h"
#include "platform/store/Store.h"
#include "shell/Keys.h"
#include "tests/ads/AdsKit.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

// Returns the names of the events recorded since index `from`. Take the size of the session list
// before the action under test and pass it here, so that earlier events do not count.
std::vector<std::string> eventNames(World& world, size_t from) {
  std::vector<std::string> out;
  const auto& all = world.store().sessionEvents();
  for (size_t i = from; i < all.size(); ++i) out.push_back(all[i].name);
  return out;
}

bool shown(World& world, const char* name) {
  return world.find(name) != nullptr;  // find sees active objects only
}

// Enters home at `clock` and returns the button the gift panel offers, 0 for none.
int enterHome(World& world, const char* clock) {
  // The clock string must parse, since the result is dereferenced at once. It is set before the
  // load because entering home is what reads the date.
  world.device().setClock(*Device::parse(clock));
  world.loadSceneNow("Home");
  test::runFrames(world, 2);
  int offered = 0;
  for (int i = 1; i <= 4; ++i)
    if (shown(world, ("GetButton" + std::to_string(i)).c_str())) {
      EXPECT_EQ(offered, 0) << "one button at a time";
      offered = i;
    }
  // The panel and its buttons must agree: it is open exactly when one of the four is offered.
  EXPECT_EQ(shown(world, "DRPanel"), offered != 0) << clock;
  return offered;
}

TEST(DailyRewardTest, EachNewDateOffersTheNextGiftFromTheSecondToTheFifth) {
  // One visit and the state expected after it. The first date counts as 1 and offers nothing, so
  // the button for a new date is drCount - 1 while that lies between 1 and 4.
  struct Entry {
    const char* clock;
    int button;
    int drCount;
    std::vector<std::string> events;
    const char* daily;
  };
  const std::vector<Entry> entries = {
      {"2024-12-30T09:00:00", 0, 1, {}, "2024/12/30"},
      {"2024-12-31T20:00:00", 1, 2, {"DR1"}, "2024/12/31"},
      {"2024-12-31T21:30:00", 0, 2, {}, "2024/12/31"},  // the same day again
      {"2025-01-01T00:10:00", 2, 3, {"DR2"}, "2025/1/1"},
      {"2025-01-09T08:00:00", 3, 4, {"DR3"}, "2025/1/9"},  // days need not follow on
      {"2025-02-03T08:00:00", 4, 5, {"DR4"}, "2025/2/3"},
      {"2025-03-07T08:00:00", 0, 6, {"DR5"}, "2025/3/7"},
      {"2024-06-01T08:00:00", 0, 7, {"DR6"}, "2024/6/1"},  // a clock turned back is a new day
  };
  // One World serves all rows, so their order matters: each expected count builds on the rows
  // before it.
  World world;
  test::useAds(world, "nofill");
  for (const Entry& e : entries) {
    const size_t seen = world.store().sessionEvents().size();
    // The log count is cumulative, so the line is judged by the difference across this visit. It
    // is expected on the first date alone.
    const int lines = test::logged(world, "F0");
    EXPECT_EQ(enterHome(world, e.clock), e.button) << e.clock;
    EXPECT_EQ(world.store().getInt(keys::DRCount), e.drCount) << e.clock;
    EXPECT_EQ(world.store().getString(keys::Daily), e.daily) << e.clock;
    EXPECT_EQ(world.store().getInt(keys::TCount), 0) << e.clock;
    std::vector<std::string> dr;
    for (const std::string& n : eventNames(world, seen))
      if (n.starts_with("DR")) dr.push_back(n);
    EXPECT_EQ(dr, e.events) << e.clock;
    EXPECT_EQ(test::logged(world, "F0") - lines, e.drCount == 1 ? 1 : 0) << e.clock;
  }
}

TEST(DailyRewardTest, EachButtonGrantsItsGiftAndThePanelCloses) {
  struct Case {
    int day;  // distinct day that offers the button
    const char* key;
    int value;
  };
  const std::vector<Case> cases = {
      {2, "Skin6", 1}, {3, "Board3", 1}, {4, "Coin", 3500}, {5, "Skin12", 1}};
  const char* days[] = {"2025-05-01T10:00:00", "2025-05-02T10:00:00", "2025-05-03T10:00:00",
                        "2025-05-04T10:00:00", "2025-05-05T10:00:00"};
  for (const Case& c : cases) {
    World world;
    test::useAds(world, "nofill");
    // The Coin row expects the final balance and not the gift: 3500 - 500 means a grant of 3000.
    world.store().setInt(keys::Coin, 500);
    // Walks through the earlier dates without taking their gifts, which shows that an unclaimed
    // offer still moves the count on. For day 4 this enters on days[0] to days[2], and the visit
    // on days[3] offers button 3.
    for (int d = 0; d < c.day - 1; ++d) enterHome(world, days[d]);
    const int button = enterHome(world, days[c.day - 1]);
    ASSERT_EQ(button, c.day - 1);
    const std::string name = "GetButton" + std::to_string(button);
    const size_t seen = world.store().sessionEvents().size();
    ASSERT_TRUE(world.uiScript("click", name));
    test::runFrames(world, 2);
    EXPECT_EQ(world.store().getInt(c.key), c.value) << name;
    // Compares the whole list, so an extra event from the click would fail as well as a missing
    // one.
    EXPECT_EQ(eventNames(world, seen), std::vector<std::string>{"GetDR" + std::to_string(button)});
    EXPECT_FALSE(shown(world, "DRPanel")) << name;
  }
}

TEST(DailyRewardTest, NotNowClosesWithoutAGift) {
  World world;
  test::useAds(world, "nofill");
  enterHome(world, "2025-05-01T10:00:00");
  ASSERT_EQ(enterHome(world, "2025-05-02T10:00:00"), 1);
  const size_t seen = world.store().sessionEvents().size();
  ASSERT_TRUE(world.uiScript("click", "DRClose"));
  test::runFrames(world, 2);
  EXPECT_FALSE(shown(world, "DRPanel"));
  EXPECT_EQ(world.store().getInt("Skin6"), 0);
  EXPECT_EQ(eventNames(world, seen), std::vector<std::string>{"NotNowDR"});
}

// The date is read when home opens: midnight passing on the screen changes nothing until
// home is entered again.
TEST(DailyRewardTest, MidnightOnTheHomeScreenCountsAtTheNextEntry) {
  World world;
  test::useAds(world, "nofill");
  enterHome(world, "2025-07-01T12:00:00");
  enterHome(world, "2025-07-01T23:59:50");
  // 1200 frames are twenty seconds at 60 a second, enough to carry the clock from 23:59:50 past
  // midnight.
  test::runFrames(world, 20 * 60);
  // Proves that midnight did pass; otherwise the unchanged count below would show nothing.
  EXPECT_EQ(world.device().now().day, 2);
  EXPECT_EQ(world.store().getInt(keys::DRCount), 1);
  EXPECT_FALSE(shown(world, "DRPanel"));
  world.loadSceneNow("Home");
  test::runFrames(world, 2);
  EXPECT_TRUE(shown(world, "GetButton1"));
  EXPECT_EQ(world.store().getString(keys::Daily), "2025/7/2");
}

}  // namespace
}  // namespace tv
