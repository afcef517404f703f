/*
 * Drives the interstitial placements frame by frame against the house network and reads the
 * outcome from its request records, the log, the sound cues and the card on screen. The counting
 * placements load by themselves, retry after failures and load again after a close. The two
 * runner-style ones are set up with a music manager and a probe on their closed hook, to follow
 * the music and the hook through a show. Timing matters throughout: a show before the load has
 * arrived finds no ad.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/EditInste.h"
#include "ads/Inste.h"
#include "ads/MissionInste.h"
#include "ads/ReloadInste.h"
#include "ads/ReloadInstex.h"
#include "platform/engine/World.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/AdSettings.h"
#include "platform/services/ConsentService.h"
#include "platform/ui/UiSystem.h"
#include "shell/EditHomeManager.h"
#include "tests/ads/AdsKit.h"
#include "tests/support/TestWorld.h"

namespace tv {

// Stands for whatever a scene hangs on a placement's closed hook.
class ClosedHookProbe : public Component {
 public:
  int calls = 0;
  void Hit() { ++calls; }
};
// The scene data names its hook by component and method, so Hit has to be registered here to be
// found.
TV_COMPONENT(ClosedHookProbe) {
  t.method("Hit", &ClosedHookProbe::Hit);
}

namespace {

using json = nlohmann::json;

// True if the source was given that action at any time in the recorded cues, not just in the
// latest one.
bool cued(World& world, const std::string& source, const std::string& action) {
  for (const auto& c : world.soundCues())
    if (c.source == source && c.action == action) return true;
  return false;
}

// The case tables hold type names as text, so the component is looked up by name. A missing one
// throws, which fails the test at once instead of handing back a null.
Component& placement(GameObject& o, const std::string& type) {
  for (const auto& c : o.components())
    if (c->typeName() == type) return *c;
  throw std::logic_error("no " + type);
}

// Calls through the reflection data, because the placements in the tables are known here only as
// Component.
void call(Component& c, const char* method) {
  c.type().method(method)->call(c, 0);
}
// The field's write turns the member into JSON, which gives its value without the concrete type.
int reloadCount(Component& c) {
  return c.type().field("adReloadCount")->write(c).get<int>();
}

// A load takes 30 frames and a retry goes out as the failure arrives: fifteen loads in a row
// are over well within 500 frames.
constexpr int kFifteenLoads = 500;

TEST(CountingInterstitialTest, RetriesUpToFifteenLoadsInARowEveryOneByTheConsentRule) {
  struct Case {
    const char* type;
    const char* object;
    const char* unit;
    int failures;
    bool refused;  // consent answer "no" before the first request
  };
  // Each type runs on both sides of the limit, and with both consent states. With 14 failures the
  // fifteenth load succeeds; with 15 it fails too and the placement gives up. Either way 15
  // requests go out.
  const std::vector<Case> cases = {
      {"EditInste", "EditBackInste", "house/interstitial/edit-back/android", 14, false},
      {"EditInste", "EditBackInste", "house/interstitial/edit-back/android", 15, true},
      {"ReloadInstex", "ReloadInste", "house/interstitial/retry/android", 14, true},
      {"ReloadInstex", "ReloadInste", "house/interstitial/retry/android", 15, false},
      {"MissionInste", "MissionInste", "house/interstitial/mission-clear/android", 14, false},
      {"MissionInste", "MissionInste", "house/interstitial/mission-clear/android", 15, true},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.type) + " with fail:" + std::to_string(c.failures);
    World world;
    test::useAds(world, "fail:" + std::to_string(c.failures));
    // Stored before the placement is spawned, so that its first request already follows the
    // refusal.
    if (c.refused) world.system<ConsentService>().setAnswer("Ads", false);
    GameObject& o = world.spawn({{"name", c.object}, {"components", {{{"type", c.type}}}}});
    Component& p = placement(o, c.type);
    test::runFrames(world, kFifteenLoads);
    const bool gaveUp = c.failures >= 15;
    const auto requests = test::adRecords(world, "request", c.unit);
    EXPECT_EQ(requests.size(), 15u) << what;
    for (const json& r : requests)
      EXPECT_EQ(r["extras"], c.refused ? json({{"npa", "1"}}) : json::object()) << what;
    EXPECT_EQ(test::logged(world, "Failed to Load Interstitial Ad"), gaveUp ? 1 : 0) << what;
    // The counter holds failures, not requests: 14 after a success on the fifteenth load, 15 after
    // giving up.
    EXPECT_EQ(reloadCount(p), gaveUp ? 15 : 14) << what;

    // No close is clicked in the 300 frames that follow, so the request count must stay at 15 in
    // both cases: a shown ad is not replaced while open, and a show with no ad does not ask for
    // one.
    call(p, "ShowInterstitial");
    test::runFrames(world, 300);
    EXPECT_EQ(world.find("AdCard(Clone)") != nullptr, !gaveUp) << what;
    EXPECT_EQ(test::adRecords(world, "request", c.unit).size(), 15u)
        << what << ": no load after giving up";
  }
}

TEST(CountingInterstitialTest, ACloseResetsTheCountAndLoadsTheNext) {
  World world;
  test::useAds(world, "fail:3");
  GameObject& o =
      world.spawn({{"name", "EditBackInste"}, {"components", {{{"type", "EditInste"}}}}});
  auto* p = o.getComponent<EditInste>();
  // Three failures and a success take about 4 x 30 = 120 frames, well within 200.
  test::runFrames(world, 200);
  ASSERT_TRUE(p->interstitial && p->interstitial->isLoaded());
  // A successful load leaves the counter alone; only the close below brings it back to 0.
  EXPECT_EQ(p->adReloadCount, 3);
  p->ShowInterstitial();
  test::runFrames(world, 121);
  ASSERT_TRUE(world.uiScript("click", "AdClose"));
  test::runFrames(world, 2);
  EXPECT_EQ(test::logged(world, "InterstitialOnAdClosed"), 1);
  EXPECT_EQ(p->adReloadCount, 0);
  // With the two frames already run this makes 33 after the click, enough for one more 30-frame
  // load.
  test::runFrames(world, 31);
  EXPECT_TRUE(p->interstitial && p->interstitial->isLoaded()) << "the next one is ready";
  // Three failed requests, the one that loaded and the one sent after the close.
  EXPECT_EQ(test::adRecords(world, "request", "house/interstitial/edit-back/android").size(), 5u);
}

TEST(CountingInterstitialTest, KeptPlacementsSurviveScenesAndTheirCopiesGo) {
  World world;
  test::useAds(world, "fill");
  world.loadSceneNow("Home");
  test::runFrames(world, 40);
  // Kept to compare identity later: the survivor must be this very object, not a new one in its
  // place.
  EditInste* first = EditInste::instance.get();
  ASSERT_NE(first, nullptr);
  world.loadSceneNow("Settings");
  test::runFrames(world, 40);
  // Home brings its own placements again. The copies have to go without sending a request, or the
  // unit's count below would be 2.
  world.loadSceneNow("Home");
  test::runFrames(world, 40);
  EXPECT_EQ(world.findObjectsOfType<EditInste>().size(), 1u);
  EXPECT_EQ(world.findObjectsOfType<ReloadInstex>().size(), 1u);
  EXPECT_EQ(EditInste::instance.get(), first);
  EXPECT_EQ(test::adRecords(world, "request", "house/interstitial/edit-back/android").size(), 1u)
      << "the kept one loaded once and is still holding its ad";
  EXPECT_TRUE(first->interstitial->isLoaded());
}

TEST(CountingInterstitialTest, HomeShowsTheOwedInterstitialOnlyWhenLoaded) {
  for (const std::string mode : {"fill", "fail:15"}) {
    World world;
    test::useAds(world, mode);
    world.loadSceneNow("Home");
    test::runFrames(world, kFifteenLoads);
    // Count is static, so the debt set here is still there when Home loads again. The first visit
    // only gives the kept placement time to load, or with fail:15 to give up.
    EditHomeManager::Count = 1;
    world.loadSceneNow("Home");
    test::runFrames(world, 1);
    EXPECT_EQ(world.find("AdCard(Clone)") != nullptr, mode == "fill") << mode;
    EXPECT_EQ(EditHomeManager::Count, 0) << mode << ": the debt is cleared either way";
  }
}

// A world with the music manager and one placement whose closed hook calls a probe on its child.
// The ad mode is set before the placement exists, and probe is borrowed from the world.
struct RunnerScene {
  World world;
  ClosedHookProbe* probe = nullptr;

  explicit RunnerScene(const std::string& mode, const char* type, const char* name) {
    test::useAds(world, mode);
    world.spawn({{"template", "BGMManager"}});
    GameObject& o = world.spawn(
        {{"name", name},
         {"components",
          {{{"type", type},
            {"OnClosedAd",
             {{{"target", "Hooked"}, {"component", "ClosedHookProbe"}, {"method", "Hit"}}}}}}},
         {"children", {{{"name", "Hooked"}, {"components", {{{"type", "ClosedHookProbe"}}}}}}}});
    probe = o.transform().find("Hooked")->getComponent<ClosedHookProbe>();
  }
};

TEST(ReloadInsteTest, GameOverShowsWithoutAskingAndTheCloseBringsTheMusicBack) {
  RunnerScene s("fill", "ReloadInste", "InsteReload");
  World& world = s.world;
  auto* p = ReloadInste::instance.get();
  ASSERT_NE(p, nullptr);
  test::runFrames(world, 31);
  EXPECT_EQ(test::logged(world, "HandleAdLoaded event received"), 1);
  // Shows the ad loaded during the 31 frames above and stops the music, which the close then
  // starts again.
  p->GameOverR();
  test::runFrames(world, 121);
  EXPECT_TRUE(cued(world, "BGMManager#4", "stop"));
  ASSERT_TRUE(world.uiScript("click", "AdClose"));
  test::runFrames(world, 2);
  EXPECT_EQ(s.probe->calls, 1);
  EXPECT_TRUE(cued(world, "BGMManager#4", "play"));
  // One request at creation and one after the close.
  EXPECT_EQ(test::adRecords(world, "request", "house/interstitial/runner-restart/android").size(),
            2u);
}

TEST(ReloadInsteTest, NoAdLeavesTheMusicStoppedAndAFailureIsNotRetried) {
  RunnerScene s("nofill", "ReloadInste", "InsteReload");
  World& world = s.world;
  auto* p = ReloadInste::instance.get();
  test::runFrames(world, 100);
  // The match is on the whole line, so the failure must come with an empty message after the
  // colon.
  EXPECT_EQ(test::logged(world, "HandleFailedToReceiveAd event received with message: "), 1);
  p->GameOverR();
  test::runFrames(world, 100);
  EXPECT_TRUE(cued(world, "BGMManager#4", "stop"));
  EXPECT_FALSE(cued(world, "BGMManager#4", "play"));
  EXPECT_EQ(world.find("AdCard(Clone)"), nullptr);
  // Loading again is left to an explicit call. The total of 2 below is the failed request plus
  // this one, so the failure itself sent nothing.
  p->Reloading();
  test::runFrames(world, 40);
  EXPECT_EQ(test::adRecords(world, "request", "house/interstitial/runner-restart/android").size(),
            2u);
}

TEST(InsteTest, ShowsOnlyWhatWasRequestedAndLoaded) {
  RunnerScene s("fill", "Inste", "Inste");
  World& world = s.world;
  auto* p = world.find("Inste")->getComponent<Inste>();
  test::runFrames(world, 40);
  EXPECT_TRUE(test::adRecords(world, "request", "house/interstitial/stage-clear/android").empty())
      << "nothing at creation";
  // Three states are told apart: nothing requested logs CannotTry, requested but still loading
  // logs NotLoaded, and a loaded ad is shown.
  p->DispTest();
  EXPECT_EQ(test::logged(world, "CannotTry"), 1);
  // Asking twice is not merged: both calls reach the network, and with the request after the close
  // they make the 3 counted at the end.
  p->RequestInterstitial();
  p->RequestInterstitial();
  p->DispTest();
  EXPECT_EQ(test::logged(world, "NotLoaded"), 1);
  test::runFrames(world, 31);
  p->DispTest();
  test::runFrames(world, 121);
  ASSERT_TRUE(world.uiScript("click", "AdClose"));
  test::runFrames(world, 2);
  EXPECT_TRUE(cued(world, "BGMManager#6", "play"));
  EXPECT_EQ(s.probe->calls, 1);
  EXPECT_EQ(test::adRecords(world, "request", "house/interstitial/stage-clear/android").size(), 3u);
}

}  // namespace
}  // namespace tv
