/*
 * Plays rewarded ads against the house network and checks what an earn pays, what an early close
 * withholds and when the closed hook runs. The first tests run the same rules over a table of
 * placements, reached by type name through reflection. The later ones give each placement the
 * objects or scene it works on, let an ad run to its end and read the payout from the store, the
 * analytics events and the interface. A show needs a finished load, so the tests run the load
 * frames before it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/BonusReward.h"
#include "ads/BonusShow.h"
#include "ads/CoinReward.h"
#include "ads/MissionReward.h"
#include "ads/SkinAdsReward.h"
#include "ads/SkipReward.h"
#include "ads/SkipShow.h"
#include "economy/RouletteController.h"
#include "modes/MissionGUI.h"
#include "modes/SurvivalGUI.h"
#include "platform/engine/World.h"
#include "platform/services/ConsentService.h"
#include "platform/store/Store.h"
#include "platform/ui/Fade.h"
#include "platform/ui/Text.h"
#include "shell/Keys.h"
#include "tests/ads/AdsKit.h"
#include "tests/support/TestWorld.h"

namespace tv {

// Whatever a scene hangs on a rewarded placement's closed hook.
class RewardedHookProbe : public Component {
 public:
  // Frame numbers rather than a plain count, so a test can check when the hook ran as well as how
  // often.
  std::vector<int64_t> frames;
  void Hit() { frames.push_back(world().time().frameCount); }
};
TV_COMPONENT(RewardedHookProbe) {
  t.method("Hit", &RewardedHookProbe::Hit);
}

namespace {

using json = nlohmann::json;

constexpr int kLoad = 31;             // a load and its event
// 305 frames. A test that waits this long needs no click: the earn and the close both arrive
// within it, so the hook has run and the next request has gone out.
constexpr int kWatched = 5 * 60 + 5;  // the ad runs its length and earns
// Fifteen loads of 30 frames are 450, which leaves 50 spare.
constexpr int kFifteenLoads = 500;

// The analytics events of this run from the `from`-th on.
std::vector<std::string> eventNames(World& world, size_t from = 0) {
  // Names are copied in order of recording. If from equals the number of events so far, the result
  // is empty.
  std::vector<std::string> out;
  const auto& all = world.store().sessionEvents();
  for (size_t i = from; i < all.size(); ++i) out.push_back(all[i].name);
  return out;
}
int events(World& world, const std::string& name) {
  int n = 0;
  for (const std::string& e : eventNames(world)) n += e == name;
  return n;
}

// Throws when the type is absent, so callers can use the reference without a check.
Component& placement(GameObject& o, const std::string& type) {
  for (const auto& c : o.components())
    if (c->typeName() == type) return *c;
  throw std::logic_error("no " + type);
}
void call(Component& c, const char* method) {
  c.type().method(method)->call(c, 0);
}
// Reads the counter through its registered field, as the table's types share no base that declares
// it here.
int reloadCount(Component& c) {
  return c.type().field("adReloadCount")->write(c).get<int>();
}

// One row per placement: the component type, the scene object that carries it and its ad unit. The
// object's name often differs from the type, as with MissionReward on CoinByReward.
struct Kind {
  const char* type;
  const char* object;
  const char* unit;
};
const std::vector<Kind> kKinds = {
    {"MissionReward", "CoinByReward", "house/rewarded/mission-coins/android"},
    {"SkipReward", "SkipReward", "house/rewarded/mission-skip/android"},
    {"SkinAdsReward", "SkinEditReward", "house/rewarded/skin/android"},
    {"CoinReward", "FreeCoinReward", "house/rewarded/roulette/android"},
    {"BonusReward", "BonusReward", "house/rewarded/bonus/android"},
};

// One placement of `kind` with a probe on its closed hook.
struct Placed {
  World world;
  Component* p = nullptr;
  RewardedHookProbe* probe = nullptr;

  // Configures the network before spawning. The probe sits on a child named Hooked, which the
  // closed hook finds by name; both pointers are borrowed from the world and last as long as it
  // does.
  Placed(const Kind& kind, const std::string& mode) {
    test::useAds(world, mode);
    GameObject& o = world.spawn(
        {{"name", kind.object},
         {"components",
          {{{"type", kind.type},
            {"onClosed",
             {{{"target", "Hooked"}, {"component", "RewardedHookProbe"}, {"method", "Hit"}}}}}}},
         {"children", {{{"name", "Hooked"}, {"components", {{{"type", "RewardedHookProbe"}}}}}}}});
    p = &placement(o, kind.type);
    probe = o.transform().find("Hooked")->getComponent<RewardedHookProbe>();
  }
};

TEST(KeptRewardedTest, RetriesUpToFifteenLoadsInARowAndAShowAsksAgain) {
  for (const Kind& k : kKinds) {
    for (const int failures : {14, 15}) {
      const std::string what = std::string(k.type) + " fail:" + std::to_string(failures);
      Placed s(k, "fail:" + std::to_string(failures));
      World& world = s.world;
      // The refusal is tied to the case that gives up, so one flag decides both the expected
      // extras and the expected outcome.
      const bool refused = failures == 15;
      // The placement already exists here, yet all 15 requests are expected to carry npa. The
      // first one must therefore go out when frames run, not while the object is being spawned.
      if (refused) world.system<ConsentService>().setAnswer("Ads", false);
      test::runFrames(world, kFifteenLoads);
      const auto requests = test::adRecords(world, "request", k.unit);
      ASSERT_EQ(requests.size(), 15u) << what;
      for (const json& r : requests)
        EXPECT_EQ(r["extras"], refused ? json({{"npa", "1"}}) : json::object()) << what;
      int failedLines = 0;
      // Matched by prefix, since the text after the colon is the failure's own message.
      for (const auto& l : world.log().lines())
        failedLines += l.text.starts_with("HandleRewardedAd2FailedToLoad : ");
      EXPECT_EQ(failedLines, failures) << what;
      EXPECT_EQ(test::logged(world, "Failed to Load Rewarded Ad"), refused ? 1 : 0) << what;
      EXPECT_EQ(test::logged(world, "HandleRewardedAdLoaded"), refused ? 0 : 1) << what;
      EXPECT_EQ(reloadCount(*s.p), failures) << what;

      // Idle after giving up until a show asks again; a loaded one is shown.
      call(*s.p, "ShowRewardedAd");
      test::runFrames(world, 2);
      // Unlike the interstitials, a show after giving up sends a new request, the sixteenth. With
      // an ad ready the show uses it and the count stays at 15.
      EXPECT_EQ(test::adRecords(world, "request", k.unit).size(), refused ? 16u : 15u) << what;
      EXPECT_EQ(world.find("AdCard(Clone)") != nullptr, !refused) << what;
    }
  }
}

TEST(KeptRewardedTest, ACloseWithoutTheEarnGrantsNothingAndRunsTheHookNextFrame) {
  for (const Kind& k : kKinds) {
    Placed s(k, "fill");
    World& world = s.world;
    // Values other than zero, so that a wrongly paid reward or a reset would both be noticed.
    world.store().setInt(keys::Now, 3);
    world.store().setInt(keys::Coin, 100);
    test::runFrames(world, kLoad);
    call(*s.p, "ShowRewardedAd");
    // Well short of the 305 frames of a watched ad, so the click closes it before the reward is
    // earned.
    test::runFrames(world, 130);
    ASSERT_TRUE(world.uiScript("click", "AdClose")) << k.type;
    // Taken before more frames run, as the hook's timing is measured from the click: a click in
    // frame 200 must give a hook in frame 202.
    const int64_t clickFrame = world.time().frameCount;
    test::runFrames(world, 4);
    EXPECT_EQ(test::logged(world, "HandleUserEarnedRewardAd"), 0) << k.type;
    EXPECT_TRUE(eventNames(world).empty()) << k.type;
    EXPECT_EQ(world.store().getInt(keys::Now), 3) << k.type;
    EXPECT_EQ(world.store().getInt(keys::Coin), 100) << k.type;
    EXPECT_FALSE(world.sceneLoadPending()) << k.type;
    // An assertion, because the next check reads element 0.
    ASSERT_EQ(s.probe->frames.size(), 1u) << k.type;
    // The close arrives at the start of the frame after the click; the hook one frame later.
    EXPECT_EQ(s.probe->frames[0], clickFrame + 2) << k.type;
    EXPECT_EQ(test::adRecords(world, "request", k.unit).size(), 2u) << k.type << ": reloaded";
  }
}

TEST(KeptRewardedTest, ACloseResetsTheFailureCount) {
  Placed s(kKinds[0], "fail:4");
  World& world = s.world;
  // Four failures and a success take about 150 frames. The counter still reads 4 afterwards, which
  // is what makes the reset by the close visible.
  test::runFrames(world, 300);
  EXPECT_EQ(reloadCount(*s.p), 4);
  call(*s.p, "ShowRewardedAd");
  test::runFrames(world, kWatched);
  EXPECT_EQ(reloadCount(*s.p), 0);
  EXPECT_EQ(s.probe->frames.size(), 1u);
}

// Earns one ad of the placement on `object` of the world's scene.
void earnOne(World& world, const char* object, const char* type) {
  // A failed assertion leaves only this helper, and the calling test goes on to its own checks.
  GameObject* g = world.find(object);
  ASSERT_NE(g, nullptr) << object;
  test::runFrames(world, kLoad);
  call(placement(*g, type), "ShowRewardedAd");
  test::runFrames(world, kWatched);
}

TEST(MissionRewardTest, TheEarnTriplesTheClearOnceAndTakesTheOfferAway) {
  World world;
  test::useAds(world, "fill");
  world.spawn({{"name", "CoinByReward"}, {"components", {{{"type", "MissionReward"}}}}});
  world.spawn({{"name", "GetCoinText"}, {"components", {{{"type", "Text"}, {"text", "+100"}}}}});
  world.spawn({{"name", "CoinX3"}});
  // The 100 coins of the clear are already in the balance, so tripling adds two more hundreds: 100
  // + 200 = 300. Paying the full three on top would give 400.
  world.store().setInt(keys::Coin, 100);
  earnOne(world, "CoinByReward", "MissionReward");
  EXPECT_EQ(world.store().getInt(keys::Coin), 300);
  EXPECT_EQ(world.find("GetCoinText")->getComponent<Text>()->text, "YOU got 300 coins");
  // The offer object was spawned just to see it disappear with the earn.
  EXPECT_EQ(world.find("CoinX3"), nullptr);
  EXPECT_EQ(events(world, "Finish3CoinReward"), 1);
  EXPECT_EQ(test::logged(world, "HandleUserEarnedRewardAd"), 1);
}

TEST(SkipRewardTest, TheEarnCountsTheMissionAndLoadsTheNext) {
  World world;
  test::useAds(world, "fill");
  world.spawn({{"name", "SkipReward"}, {"components", {{{"type", "SkipReward"}}}}});
  world.spawn({{"name", "SkipButton"}, {"components", {{{"type", "SkipShow"}}}}});
  world.store().setInt(keys::Now, 7);
  test::runFrames(world, kLoad);
  // Goes through the button's component, so the path from SkipShow to the kept placement is tested
  // as well.
  world.find("SkipButton")->getComponent<SkipShow>()->showSkipReward();
  test::runFrames(world, kWatched);
  EXPECT_EQ(world.store().getInt(keys::Now), 8);
  // The first event carries the mission that was skipped, 7, although the store already holds 8.
  EXPECT_EQ(eventNames(world), (std::vector<std::string>{"Skip7", "FinishSkipReward"}));
  // The reward also leads to the mission scene; these frames give the change time to happen.
  test::runFrames(world, 30);
  EXPECT_EQ(world.sceneName(), "Mission");
}

TEST(SkinAdsRewardTest, TwoViewsGiveTheSkaterAndLaterViewsOnlyCount) {
  World world;
  test::useAds(world, "fill");
  // NewSkin is 6 while the view counter is stored under SkinAds7, so the key's number is one
  // higher than the field.
  GameObject& o = world.spawn(
      {{"name", "SkinEditReward"}, {"components", {{{"type", "SkinAdsReward"}, {"NewSkin", 6}}}}});
  world.spawn({{"name", "WAText"}, {"components", {{{"type", "Text"}, {"text", "0/2"}}}}});
  auto* p = o.getComponent<SkinAdsReward>();
  // Events of each view in order. The third view no longer sends a watch event, though its counter
  // still rises to 3.
  const std::vector<std::vector<std::string>> expected = {
      {"WatchNewSkinAds161", "FinishCoinReaward"},
      {"WatchNewSkinAds261", "FinishCoinReaward"},
      {"FinishCoinReaward"},
  };
  for (size_t view = 0; view < expected.size(); ++view) {
    // Remembers how many events came before, so each view is compared with its own events alone.
    const size_t seen = world.store().sessionEvents().size();
    test::runFrames(world, kLoad);
    p->ShowRewardedAd();
    test::runFrames(world, kWatched);
    EXPECT_EQ(world.store().getInt("SkinAds7"), static_cast<int>(view) + 1);
    EXPECT_EQ(eventNames(world, seen), expected[view]) << "view " << view + 1;
  }
  // The label moves from 0/2 to 1/2 and stays there, even after the third view.
  EXPECT_EQ(world.find("WAText")->getComponent<Text>()->text, "1/2");
}

TEST(BonusRewardTest, EachBonusKindPaysItsGiftAndTheCloseFinishesTheClear) {
  struct Case {
    int kind;
    const char* key;
    int value;
    const char* event;
  };
  // Kinds 1 to 4 each pay a gift and send its event. Kind 7 stands for a value with no gift: the
  // key stays 0, no event goes out and a log line appears instead.
  const std::vector<Case> cases = {{1, "Skin2", 1, "BonusSkin2"},
                                   {2, "Board2", 1, "BonusBoard2"},
                                   {3, "Coin", 1000, "BonusCoin"},
                                   {4, "Skin4", 1, "BonusSkin4"},
                                   {7, "Skin2", 0, nullptr}};
  for (const Case& c : cases) {
    World world;
    test::useAds(world, "fill");
    world.loadSceneNow("Mission");
    test::runFrames(world, 2);
    auto* gui = world.find("MissionCanvas")->getComponent<MissionGUI>();
    ASSERT_NE(gui, nullptr);
    // Set after the scene has run its first frames and before the show, because the earn reads the
    // kind from this canvas.
    gui->BonusNum = c.kind;
    // Spawned for kind 7 as well, since the object must be gone after the earn whether or not a
    // gift was paid.
    world.spawn({{"name", "GET"}});
    world.spawn({{"name", "Bonus"}, {"components", {{{"type", "BonusShow"}}}}});
    test::runFrames(world, kLoad);
    world.find("Bonus")->getComponent<BonusShow>()->showBonusReward();
    test::runFrames(world, kWatched);
    EXPECT_EQ(world.store().getInt(c.key), c.value) << c.kind;
    // Skater gifts are also put on: kind 1 selects skin 2 and kind 4 selects skin 4. A 0 means the
    // gift is not a skater and the selection is not checked.
    const int skin = c.kind == 1 ? 2 : c.kind == 4 ? 4 : 0;
    if (skin) {
      EXPECT_EQ(world.store().getInt(keys::Skin), skin);
    }
    EXPECT_EQ(events(world, c.event ? c.event : ""), c.event ? 1 : 0) << c.kind;
    EXPECT_EQ(test::logged(world, "YWDDDDDDDDD"), c.event ? 0 : 1) << c.kind;
    EXPECT_EQ(world.find("GET"), nullptr) << c.kind;
    // Checked before the panel is used below, so a missing one ends the test cleanly.
    ASSERT_TRUE(gui->SucPanel) << c.kind;
    EXPECT_TRUE(gui->SucPanel->activeSelf())
        << c.kind << ": the close moves on to the success panel";
  }
}

// Survival's result panel offers the same bonus; its referee holds the kind.
TEST(BonusRewardTest, TheSurvivalBonusPaysAndTheCloseFinishesTheClear) {
  World world;
  test::useAds(world, "fill");
  world.loadSceneNow("Survival");
  test::runFrames(world, 2);
  auto* gui = world.find("SurvivalCanvas")->getComponent<SurvivalGUI>();
  ASSERT_NE(gui, nullptr);
  // Kind 3 pays the same 1000 coins as in the mission scene, here read from the survival canvas.
  gui->BonusNum = 3;
  world.spawn({{"name", "Bonus"}, {"components", {{{"type", "BonusShow"}}}}});
  test::runFrames(world, kLoad);
  world.find("Bonus")->getComponent<BonusShow>()->showBonusReward();
  test::runFrames(world, kWatched);
  EXPECT_EQ(world.store().getInt("Coin"), 1000);
  EXPECT_EQ(events(world, "BonusCoin"), 1);
  ASSERT_TRUE(gui->SucPanel);
  EXPECT_TRUE(gui->SucPanel->activeSelf());
}

TEST(BonusRewardTest, AtHomeTheEarnIsTheFirstDailyGift) {
  World world;
  test::useAds(world, "fill");
  world.loadSceneNow("Home");
  // Home already holds this placement, so nothing is spawned. The same component pays a different
  // gift here: skater 6, with no bonus kind set.
  earnOne(world, "BonusReward", "BonusReward");
  EXPECT_EQ(world.store().getInt("Skin6"), 1);
  EXPECT_EQ(events(world, "GetDR1ByRewa"), 1);
}

TEST(KeptRewardedTest, PlacementsSurviveScenesAndTheirCopiesGo) {
  World world;
  test::useAds(world, "fill");
  world.loadSceneNow("Home");
  test::runFrames(world, 40);
  // Identity is compared at the end, so a fresh copy that took over the instance would be noticed.
  MissionReward* first = MissionReward::instance.get();
  ASSERT_NE(first, nullptr);
  world.loadSceneNow("FreeCoins");
  test::runFrames(world, 40);
  // The second visit brings a new set of placements with the scene. Each copy has to go before it
  // sends a request, or its unit would show 2.
  world.loadSceneNow("Home");
  test::runFrames(world, 40);
  EXPECT_EQ(world.findObjectsOfType<MissionReward>().size(), 1u);
  EXPECT_EQ(world.findObjectsOfType<SkipReward>().size(), 1u);
  EXPECT_EQ(world.findObjectsOfType<SkinAdsReward>().size(), 1u);
  EXPECT_EQ(world.findObjectsOfType<CoinReward>().size(), 1u);
  EXPECT_EQ(world.findObjectsOfType<BonusReward>().size(), 1u);
  EXPECT_EQ(MissionReward::instance.get(), first);
  for (const Kind& k : kKinds)
    EXPECT_EQ(test::adRecords(world, "request", k.unit).size(), 1u) << k.type;
  // The ad loaded on the first visit is still held after two scene changes, ready to show without
  // another load.
  EXPECT_TRUE(first->rewardedAd->isLoaded());
}

}  // namespace
}  // namespace tv
