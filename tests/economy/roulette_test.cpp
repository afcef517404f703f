/*
 * Covers the free coins screen: where the wheel rests, what it pays, and that a spin needs an ad
 * watched to its end. Some tests click through the screen as a player would, while the segment
 * test starts the wheel directly with a chosen random draw. A throw goes from StartSpin() through
 * frames until isSpin returns to 0, and the coins are paid when they are taken with the button.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "economy/RouletteController.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "shell/Keys.h"
#include "shell/isMission.h"
#include "tests/ads/AdsKit.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

// Opens the screen with a balance of 1000 and the given ad behaviour. `wheel` belongs to the
// loaded scene and may be null if the lookup fails, since EXPECT_NE does not stop a constructor.
struct FreeCoins {
  World world;
  RouletteController* wheel = nullptr;

  explicit FreeCoins(const std::string& ads) {
    test::useAds(world, ads);
    world.store().setInt(keys::Coin, 1000);
    world.loadSceneNow("FreeCoins");
    test::runFrames(world, 2);
    GameObject* g = world.find("Roulette");
    EXPECT_NE(g, nullptr) << "the wheel";
    wheel = g ? g->getComponent<RouletteController>() : nullptr;
  }
  bool shown(const char* name) { return world.find(name) != nullptr; }
  void spinToRest() {
    // The cap of 2000 frames makes a wheel that never stops fail the test instead of hanging it.
    for (int i = 0; i < 2000 && wheel->isSpin == 1; ++i) test::runFrames(world, 1);
    ASSERT_EQ(wheel->isSpin, 0) << "the wheel comes to rest";
  }
  // The segment under the pointer at the top: its stud stands highest.
  std::string topSegment() {
    std::string best;
    float bestY = -1e9f;
    for (GameObject* seg : wheel->transform().children()) {
      const std::string& name = seg->name();
      if (!name.starts_with("Segment")) continue;
      // Uses the world position, because that is what changes as the parent wheel turns.
      const float y = seg->transform().find("Stud")->transform().position().y;
      if (y > bestY) bestY = y, best = name;
    }
    return best;
  }
};

// A seed whose first draw from 1 to 100 is `a`.
uint32_t seedDrawing(int a) {
  // Tries seeds in order until one fits. The upper bound of range() is exclusive, so `a` must lie
  // from 1 to 100; for any other value the search would never end.
  for (uint32_t s = 1;; ++s) {
    Random r(s);
    if (r.range(1, 101) == a) return s;
  }
}

TEST(RouletteTest, EveryThrowRestsOnADrawnSegmentThatPaysItsPayout) {
  struct Row {
    int a;
    int payout;
    float restDegrees;  // counter-clockwise from the start
  };
  // The draws include both sides of each change in payout: 5 pays 1000 and 6 pays 500, then 40
  // pays 500 and 41 pays 300. Equal payouts can rest at different angles, as 16 and 26 do at 165
  // and 65 degrees.
  const std::vector<Row> rows = {{1, 1000, 285}, {5, 1000, 285}, {6, 500, 185},  {15, 500, 185},
                                 {16, 500, 165}, {26, 500, 65},  {36, 500, 185}, {40, 500, 185},
                                 {41, 300, 245}, {51, 300, 345}, {61, 300, 145}, {71, 300, 5},
                                 {81, 300, 265}, {91, 300, 225}, {100, 300, 225}};
  FreeCoins s("nofill");
  ASSERT_NE(s.wheel, nullptr);
  for (const Row& r : rows) {
    // Seeded right before the spin, so that the spin receives the first draw of this seed.
    s.world.random().seed(seedDrawing(r.a));
    s.wheel->StartSpin();
    EXPECT_EQ(s.wheel->maisuu, r.payout) << r.a;
    s.spinToRest();
    const float z = s.wheel->transform().localEulerAngles().z;
    // Brings any angle into 0 to 360, also a negative one: -75 stays -75 after the inner fmod,
    // becomes 285 with the addition, and 285 is the result.
    const float rest = std::fmod(std::fmod(z, 360.0f) + 360.0f, 360.0f);
    EXPECT_NEAR(rest, r.restDegrees, 1.0f) << r.a;
    // The part of the segment's name after the underscore is its payout, so this ties the visible
    // resting place to the amount paid.
    EXPECT_EQ(s.topSegment().substr(s.topSegment().find('_') + 1), std::to_string(r.payout))
        << r.a << " rests on " << s.topSegment();
    const int before = s.world.store().getInt(keys::Coin);
    ASSERT_TRUE(s.world.uiScript("click", "GetButton")) << r.a;
    test::runFrames(s.world, 1);
    EXPECT_EQ(s.world.store().getInt(keys::Coin), before + r.payout) << r.a;
    // The next row relies on this reset, because its resting angle is measured from zero.
    EXPECT_NEAR(s.wheel->transform().localEulerAngles().z, 0.0f, 1e-3f) << "back to the start";
  }
}

TEST(RouletteTest, AWatchedAdSpinsAndThePayoutIsTakenOnce) {
  FreeCoins s("fill");
  World& world = s.world;
  EXPECT_FALSE(s.shown("GetButton"));
  EXPECT_FALSE(s.shown("BlackOut"));
  // Lets the rewarded ad load before the button asks for it.
  test::runFrames(world, 31);
  ASSERT_TRUE(world.uiScript("click", "SpinButton"));
  test::runFrames(world, 5 * 60 + 5);
  ASSERT_EQ(s.wheel->isSpin, 1);
  EXPECT_FALSE(s.shown("Back")) << "no leaving mid-spin";
  EXPECT_TRUE(s.shown("BlackOut"));
  s.spinToRest();
  // This spin is not seeded, so the amount is read from the wheel and the later checks are built
  // on it.
  const int payout = s.wheel->maisuu;
  EXPECT_TRUE(s.shown("Back"));
  EXPECT_FALSE(s.shown("SpinButton"));
  ASSERT_TRUE(s.shown("GetButton"));
  EXPECT_EQ(world.find("GetButton")->getComponentInChildren<Text>()->text,
            "GET " + std::to_string(payout) + " COINS");
  EXPECT_EQ(world.store().getInt(keys::Coin), 1000) << "nothing paid before the button";
  ASSERT_TRUE(world.uiScript("click", "GetButton"));
  test::runFrames(world, 1);
  EXPECT_EQ(world.store().getInt(keys::Coin), 1000 + payout);
  EXPECT_EQ(world.find("CoinsText")->getComponent<Text>()->text, std::to_string(1000 + payout));
  // Called directly because the button is hidden by now and could not be clicked a second time.
  s.wheel->GetCoins();
  EXPECT_EQ(world.store().getInt(keys::Coin), 1000 + payout) << "a second take pays nothing";
  EXPECT_TRUE(s.shown("SpinButton"));
  EXPECT_FALSE(s.shown("GetButton"));
  EXPECT_FALSE(s.shown("BlackOut"));
}

TEST(RouletteTest, NoSpinWithoutAnEarnedAd) {
  for (const bool filled : {false, true}) {
    FreeCoins s(filled ? "fill" : "nofill");
    World& world = s.world;
    test::runFrames(world, 31);
    // Counted before the click, so that a new request made by the click stands out from those made
    // on loading.
    const size_t requests = test::adRecords(world, "request").size();
    ASSERT_TRUE(world.uiScript("click", "SpinButton"));
    // 130 frames are well short of the 300 that the ad runs, so the close below comes before the
    // reward.
    test::runFrames(world, 130);
    if (filled) {
      ASSERT_TRUE(world.uiScript("click", "AdClose")) << "closed before it is earned";
    } else {
      EXPECT_EQ(world.find("AdCard(Clone)"), nullptr);
      EXPECT_GT(test::adRecords(world, "request").size(), requests) << "asked again";
    }
    // Longer than a whole ad, so a reward that arrived late would still be caught by the checks
    // below.
    test::runFrames(world, 400);
    EXPECT_EQ(s.wheel->isSpin, 0) << filled;
    EXPECT_TRUE(s.shown("SpinButton")) << filled;
    EXPECT_TRUE(s.shown("Back")) << filled;
    EXPECT_EQ(world.store().getInt(keys::Coin), 1000) << filled;
  }
}

// Entered from home, the screen's own copy of the placement has gone: the kept one pays.
TEST(FreeCoinsTest, TheKeptPlacementSpinsAWheelOfALaterScene) {
  World world;
  test::useAds(world, "fill");
  world.loadSceneNow("Home");
  // The ad loads while home is open, and the click in the next scene uses it without another wait.
  test::runFrames(world, 40);
  world.loadSceneNow("FreeCoins");
  test::runFrames(world, 2);
  ASSERT_TRUE(world.uiScript("click", "SpinButton"));
  test::runFrames(world, 5 * 60 + 5);
  EXPECT_EQ(world.find("Roulette")->getComponent<RouletteController>()->isSpin, 1);
}

TEST(FreeCoinsTest, BackReturnsWhereTheScreenWasEnteredFrom) {
  for (const auto& [how, scene] : {std::pair{0, "Home"}, std::pair{1, "Mission"}}) {
    // Static, so it has to be set for each case, and it is put back after the loop for the tests
    // that follow.
    isMission::how = how;
    FreeCoins s("nofill");
    ASSERT_TRUE(s.world.uiScript("click", "Back"));
    test::runFrames(s.world, 60);
    EXPECT_EQ(s.world.sceneName(), scene) << how;
  }
  isMission::how = 0;
}

}  // namespace
}  // namespace tv
