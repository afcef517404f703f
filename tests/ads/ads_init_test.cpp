/*
 * Spawns the StartUp template in fresh worlds and checks what a launch leaves in the store, the
 * consent dialog and the ad requests. The first test sets the consent rules and the stored launch
 * flag by hand and clicks nothing. The second plays through the dialog, then opens another world
 * on the same store to show that a refusal outlives the run that recorded it. In both, the
 * network's record list is the evidence for what a request carried.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsInit.h"
#include "ads/EditInste.h"
#include "platform/engine/World.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/AdSettings.h"
#include "platform/services/ConsentService.h"
#include "platform/store/Store.h"
#include "platform/ui/UiSystem.h"
#include "tests/ads/AdsKit.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

using json = nlohmann::json;

TEST(AdsInitTest, FirstAndLaterLaunchesWithAndWithoutConsentRules) {
  struct Case {
    const char* what;
    bool rules;
    bool firstLaunch;
    bool dialog;
  };
  // The dialog needs both conditions, so only the row with rules and a first launch expects it.
  const std::vector<Case> cases = {
      {"first launch, rules apply: the dialog", true, true, true},
      {"first launch, no rules: no dialog", false, true, false},
      {"later launch, rules apply: no dialog", true, false, false},
      {"later launch, no rules", false, false, false},
  };
  for (const Case& c : cases) {
    World world;
    AdSettings s;
    s.consentRulesApply = c.rules;
    configureAds(world, s);
    world.system<UiSystem>();
    // A stored 1 marks a later launch; an unset key makes it the first. Now starts at 7 so that a
    // first launch, which puts it back to 0, can be told from one that keeps it.
    if (!c.firstLaunch) world.store().setInt("Syokai", 1);
    world.store().setInt("Now", 7);
    world.spawn({{"template", "StartUp"}});
    test::runFrames(world, 2);
    EXPECT_EQ(world.time().targetFrameRate, 60) << c.what;
    EXPECT_EQ(world.store().getInt("Skin1"), 1) << c.what;
    EXPECT_EQ(test::logged(world, "Adapter: HouseAds is initialized."), 1) << c.what;
    EXPECT_EQ(world.system<ConsentService>().dialogOpen(), c.dialog) << c.what;
    EXPECT_EQ(world.find("ConsentDialog(Clone)") != nullptr, c.dialog) << c.what;
    EXPECT_EQ(world.store().sessionEvents().size(), c.firstLaunch ? 1u : 0u) << c.what;
    EXPECT_EQ(world.store().getInt("Now"), c.firstLaunch ? 0 : 7) << c.what;
    EXPECT_EQ(world.store().getInt("Syokai"), 1) << c.what << ": asked once, answered or not";
    EXPECT_EQ(world.system<ConsentService>().answer("Ads"), ConsentAnswer::Unanswered) << c.what;
    // The first requests go out before any answer: without "npa".
    for (const json& r : world.system<AdNetwork>().records())
      if (r["event"] == "request") {
        EXPECT_EQ(r["extras"], json::object()) << c.what;
      }
  }
}

TEST(AdsInitTest, TogglingOffMakesEveryLaterRequestNonPersonalised) {
  test::TempDir dir;
  Log log;
  // Both worlds borrow this store through a raw pointer, so it is declared before them and
  // destroyed after them.
  auto store = Store::open(dir.path() + "/progress.db", log);
  WorldOptions o;
  o.store = store.get();
  World world(o);
  world.system<UiSystem>();
  world.spawn({{"template", "StartUp"}});
  test::runFrames(world, 40);
  ASSERT_TRUE(world.uiScript("click", "ConsentToggle"));
  test::runFrames(world, 1);
  ASSERT_TRUE(world.uiScript("click", "ConsentClose"));
  test::runFrames(world, 1);
  EXPECT_EQ(world.system<ConsentService>().answer("Ads"), ConsentAnswer::No);

  // Requests sent before the answer carry no npa, so the check starts at the first record after
  // them.
  const size_t before = world.system<AdNetwork>().records().size();
  EditInste::instance->ShowInterstitial();
  test::runFrames(world, 121);
  ASSERT_TRUE(world.uiScript("click", "AdClose"));
  test::runFrames(world, 40);
  int later = 0;
  const json& all = world.system<AdNetwork>().records();
  for (size_t i = before; i < all.size(); ++i)
    if (all[i]["event"] == "request") {
      ++later;
      EXPECT_EQ(all[i]["extras"], json({{"npa", "1"}}));
    }
  // The close asks for exactly one new ad; the count also proves that the loop above had a request
  // to check.
  EXPECT_EQ(later, 1);

  // And on the next launch, from the stored answer.
  World next(o);
  next.spawn({{"template", "StartUp"}});
  test::runFrames(next, 1);
  for (const json& r : next.system<AdNetwork>().records())
    if (r["event"] == "request") {
      EXPECT_EQ(r["extras"], json({{"npa", "1"}}));
    }
  EXPECT_EQ(next.find("ConsentDialog(Clone)"), nullptr);
}

}  // namespace
}  // namespace tv
