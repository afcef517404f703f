/*
 * Drives the ad services inside a simulated World and checks what interstitial, rewarded and
 * banner ads report, draw and record. A test picks a fill mode, makes an ad object, calls load and
 * then steps frames by hand, because the answers arrive frames later through callbacks that Heard
 * turns into a list of strings. Time is counted in frames, 60 to the second, so the frame counts
 * sit just before or just after a limit. The last test needs no World: it checks how a settings
 * file and a flag combine into one set of ad settings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/services/Ad.h"
#include "platform/services/AdCard.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/AdSettings.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/ads/AdsKit.h"
#include "tests/support/RunTarvello.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

using json = nlohmann::json;

// Units of content/ads/units.json.
const std::string kInterstitialUnit = "house/interstitial/edit-back/android";
const std::string kRewardedUnit = "house/rewarded/mission-coins/android";
const std::string kBannerUnit = "house/banner/menus/android";

// What one ad object heard, in order.
struct Heard {
  std::vector<std::string> events;
  // The callbacks capture the address of this Heard, so it has to stay where it is while the ad
  // can still call back. A copy would not receive later events.
  void attach(Ad& ad) {
    ad.onLoaded = [this] { events.push_back("loaded"); };
    ad.onFailedToLoad = [this](const AdError& e) { events.push_back("failed: " + e.message); };
    ad.onOpening = [this] { events.push_back("opening"); };
    ad.onClosed = [this] { events.push_back("closed"); };
    ad.onFailedToShow = [this](const AdError& e) { events.push_back("showFailed: " + e.message); };
    ad.onEarned = [this](const AdReward&) { events.push_back("earned"); };
  }
};

TEST(AdNetworkTest, FillModesDecideEachLoad) {
  struct Case {
    const char* what;
    std::string mode;
    std::string unit;
    int loads;       // loads made one after another, each waited for
    int framesEach;  // frames waited after each load
    std::vector<std::string> expect;
  };
  // The default latency is 30 frames and slow takes 300, so 31 and 301 frames are just enough
  // while 29 and 60 are too few. An empty list means the load is still pending, which is neither a
  // success nor a failure.
  const std::vector<Case> cases = {
      {"fill loads after the latency", "fill", kInterstitialUnit, 1, 31, {"loaded"}},
      {"a load is not there before its latency", "fill", kInterstitialUnit, 1, 29, {}},
      {"nofill fails every load",
       "nofill",
       kInterstitialUnit,
       2,
       31,
       {"failed: No fill.", "failed: No fill."}},
      {"fail:2 fails the first two, then fills",
       "fail:2",
       kInterstitialUnit,
       3,
       31,
       {"failed: Network error (1 of 2).", "failed: Network error (2 of 2).", "loaded"}},
      {"slow is still loading after a second", "slow", kInterstitialUnit, 1, 60, {}},
      {"slow loads in the end", "slow", kInterstitialUnit, 1, 301, {"loaded"}},
      {"an unknown unit fails",
       "fill",
       "nobody/knows",
       1,
       31,
       {"failed: Invalid ad unit id 'nobody/knows'."}},
      {"a banner unit serves no interstitial",
       "fill",
       kBannerUnit,
       1,
       31,
       {"failed: Ad unit 'house/banner/menus/android' serves banner ads, not interstitial."}},
  };
  for (const Case& c : cases) {
    // A new World for each case starts the failure count from zero, so fail:2 is not used up by an
    // earlier case.
    World world;
    test::useAds(world, c.mode);
    InterstitialAd ad(world, c.unit);
    Heard heard;
    heard.attach(ad);
    for (int i = 0; i < c.loads; ++i) {
      ad.load(AdRequest{});
      // Waiting here gives each load its outcome before the next one starts. With fail:2 the three
      // rounds give error 1 of 2, error 2 of 2, then loaded.
      test::runFrames(world, c.framesEach);
    }
    EXPECT_EQ(heard.events, c.expect) << c.what;
    // The ad is ready only if the last event was a load. The empty check comes first because
    // back() on an empty vector is undefined.
    EXPECT_EQ(ad.isLoaded(), !c.expect.empty() && c.expect.back() == "loaded") << c.what;
    // A request is recorded for failed and pending loads too, so the fail:2 case must show three.
    EXPECT_EQ(static_cast<int>(test::adRecords(world, "request").size()), c.loads) << c.what;
  }
}

// With fail:1 both units fail their first load. Only a loads a second time, so only a is filled;
// with one count shared by both units, b's first load would already have succeeded.
TEST(AdNetworkTest, FailuresAreCountedPerAdUnit) {
  World world;
  test::useAds(world, "fail:1");
  InterstitialAd a(world, kInterstitialUnit), b(world, "house/interstitial/retry/android");
  a.load({});
  b.load({});
  test::runFrames(world, 31);
  a.load({});
  test::runFrames(world, 31);
  EXPECT_TRUE(a.isLoaded());
  EXPECT_FALSE(b.isLoaded()) << "the other unit has its own first failure";
}

TEST(AdNetworkTest, RequestsRecordUnitAndExtras) {
  World world;
  test::useAds(world, "fill");
  InterstitialAd ad(world, kInterstitialUnit);
  ad.load(AdRequest{}.addExtra("npa", "1"));
  // No frame runs between load and this read, so the request must be recorded during the load call
  // itself and not when the answer arrives.
  const json& r = world.system<AdNetwork>().records().back();
  EXPECT_EQ(r["event"], "request");
  EXPECT_EQ(r["adUnit"], kInterstitialUnit);
  EXPECT_EQ(r["format"], "interstitial");
  EXPECT_EQ(r["extras"], json({{"npa", "1"}}));
}

TEST(AdNetworkTest, InterstitialCoversTheGameUntilClosedAfterTwoSeconds) {
  World world;
  test::useAds(world, "fill");
  InterstitialAd ad(world, kInterstitialUnit);
  Heard heard;
  heard.attach(ad);
  // Nothing has been loaded yet, so this show must fail through onFailedToShow and put up no card.
  ad.show();
  test::runFrames(world, 1);
  EXPECT_EQ(heard.events, std::vector<std::string>{"showFailed: The ad is not ready."});

  ad.load({});
  test::runFrames(world, 31);
  // A value other than the default 1 tells restoring the earlier speed apart from simply resetting
  // it to 1 when the ad closes.
  world.time().timeScale = 0.5;
  ad.show();
  test::runFrames(world, 1);
  ASSERT_NE(world.find("AdCard(Clone)"), nullptr);
  EXPECT_EQ(world.time().timeScale, 0) << "the game waits under the ad";
  EXPECT_FALSE(ad.isLoaded()) << "a shown ad is spent";

  auto* card = world.find("AdCard(Clone)")->getComponent<AdCard>();
  // With the frame above, 101 frames have passed since show, short of the 120 that make two
  // seconds. The game's time scale is 0 meanwhile, so the card's wait must not depend on scaled
  // time.
  test::runFrames(world, 100);
  EXPECT_FALSE(world.uiScript("click", "AdClose")) << "no close button before two seconds";
  // Calls the card directly, since there is no button to click yet: the two-second rule has to
  // hold in Close itself as well as in the button's visibility.
  card->Close();
  test::runFrames(world, 1);
  EXPECT_NE(world.find("AdCard(Clone)"), nullptr) << "closing early is refused";

  // 102 frames plus these 25 make 127, past the 120 needed for the close button.
  test::runFrames(world, 25);
  EXPECT_TRUE(world.uiScript("click", "AdClose"));
  test::runFrames(world, 2);
  EXPECT_EQ(world.find("AdCard(Clone)"), nullptr);
  EXPECT_EQ(world.time().timeScale, 0.5);
  // A single closed at the end also shows that the refused early Close reported nothing.
  EXPECT_EQ(heard.events, (std::vector<std::string>{"showFailed: The ad is not ready.", "loaded",
                                                    "opening", "closed"}));
  // show was called twice, but the attempt without a loaded ad leaves no show record.
  EXPECT_EQ(static_cast<int>(test::adRecords(world, "show").size()), 1);
  EXPECT_EQ(static_cast<int>(test::adRecords(world, "closed").size()), 1);
}

TEST(AdNetworkTest, EscapeOrGamepadClosesOnceAllowed) {
  for (const bool pad : {false, true}) {
    World world;
    test::useAds(world, "fill");
    InterstitialAd ad(world, kInterstitialUnit);
    ad.load({});
    test::runFrames(world, 31);
    ad.show();
    // One frame past the two seconds, so closing has just become allowed.
    test::runFrames(world, 121);
    if (pad)
      world.input().buttonsHeld.insert("B");
    else
      world.input().keyDown("Escape");
    test::runFrames(world, 2);
    EXPECT_EQ(world.find("AdCard(Clone)"), nullptr) << (pad ? "pad" : "key");
  }
}

// A rewarded ad can be closed before its reward is due, but then earned is never reported. When it
// is watched to the end, earned must come before closed.
TEST(AdNetworkTest, RewardedEarnsAfterFiveSecondsAndEarlyCloseEarnsNothing) {
  struct Case {
    const char* what;
    int framesBeforeClose;  // -1: watched to the end
    std::vector<std::string> expect;
  };
  for (const Case& c : {Case{"watched", -1, {"loaded", "opening", "earned", "closed"}},
                        Case{"closed at three seconds", 180, {"loaded", "opening", "closed"}}}) {
    World world;
    test::useAds(world, "fill");
    RewardedAd ad(world, kRewardedUnit);
    Heard heard;
    heard.attach(ad);
    ad.load({});
    test::runFrames(world, 31);
    ad.show();
    if (c.framesBeforeClose < 0) {
      // 302 frames, just over five seconds. Nothing clicks here, so the card has to close by
      // itself once the reward is earned.
      test::runFrames(world, 5 * 60 + 2);
    } else {
      test::runFrames(world, c.framesBeforeClose);
      // At 180 frames the close button is already there, though the reward is still two seconds
      // away.
      EXPECT_TRUE(world.uiScript("click", "AdClose")) << c.what;
      test::runFrames(world, 2);
    }
    EXPECT_EQ(heard.events, c.expect) << c.what;
    EXPECT_EQ(world.find("AdCard(Clone)"), nullptr) << c.what;
  }
}

TEST(AdNetworkTest, AGoneAdHearsNothingAndLeavesTheScreen) {
  World world;
  test::useAds(world, "fill");
  // Declared outside the block so that it outlives the ad, and a late callback would still have a
  // valid list to land in.
  Heard heard;
  {
    auto ad = std::make_unique<InterstitialAd>(world, kInterstitialUnit);
    heard.attach(*ad);
    ad->load({});
    // Ten frames into a 30-frame latency, so the ad is destroyed with its load still pending.
    test::runFrames(world, 10);
  }
  // 50 frames in all since the load, well past the point where its answer would have come.
  test::runFrames(world, 40);
  EXPECT_TRUE(heard.events.empty());

  auto shown = std::make_unique<InterstitialAd>(world, kInterstitialUnit);
  shown->load({});
  test::runFrames(world, 31);
  shown->show();
  test::runFrames(world, 1);
  // Destroys the ad while its card covers the game. The card must go and the time scale must
  // return to 1, or the game would stay stopped with nothing left to close.
  shown.reset();
  test::runFrames(world, 1);
  EXPECT_EQ(world.find("AdCard(Clone)"), nullptr);
  EXPECT_EQ(world.time().timeScale, 1) << "the game runs again";
}

TEST(AdNetworkTest, BannerShowsItselfAtItsEdgeOnceLoaded) {
  for (const AdPosition at : {AdPosition::Top, AdPosition::Bottom}) {
    World world;
    test::useAds(world, "fill");
    auto banner = std::make_unique<BannerView>(world, kBannerUnit, AdSize{}, at);
    // There is no show call for a banner: loading it is enough to put the strip on screen.
    banner->load({});
    test::runFrames(world, 31);
    GameObject* strip = world.find("AdBanner(Clone)/AdStrip");
    ASSERT_NE(strip, nullptr);
    const UiRect r = strip->getComponent<RectTransform>()->canvasRect();
    // A default AdSize gives a strip of 320 by 50 canvas units. Canvas y grows upwards, so the top
    // banner's upper edge is at 720 and the bottom banner's lower edge is at 0.
    EXPECT_NEAR(r.size().x, 320, 0.5);
    EXPECT_NEAR(r.size().y, 50, 0.5);
    if (at == AdPosition::Top) {
      EXPECT_NEAR(r.max.y, 720, 0.5);
    } else {
      EXPECT_NEAR(r.min.y, 0, 0.5);
    }
    EXPECT_EQ(world.time().timeScale, 1) << "a banner does not stop the game";
    banner.reset();
    test::runFrames(world, 1);
    EXPECT_EQ(world.find("AdBanner(Clone)"), nullptr);
  }
}

TEST(AdSettingsTest, ModesFromTheFlagAndTheSettingsFile) {
  struct Case {
    const char* settings;  // settings.json, or null for none
    const char* flag;
    std::string mode;
    int latency;
    bool consentRules;
    bool warns;
  };
  // A flag replaces the mode from the file but keeps the file's other values: nofill with latency
  // 5 and the flag fail:2 gives fail:2 with latency 5. Bad values fall back to the defaults with a
  // warning. A file that cannot be parsed is dropped whole, so even a well-formed nofill beside
  // the number 1e400, too large for a double, ends as fill.
  const std::vector<Case> cases = {
      {nullptr, "", "fill", 30, true, false},
      {nullptr, "slow", "slow", 300, true, false},
      {R"({"ads": "fail:3"})", "", "fail:3", 30, true, false},
      {R"({"ads": {"fill": "nofill", "latencyFrames": 5, "consentRules": false}})", "", "nofill", 5,
       false, false},
      {R"({"ads": {"fill": "nofill", "latencyFrames": 5}})", "fail:2", "fail:2", 5, true, false},
      {R"({"ads": "sometimes"})", "", "fill", 30, true, true},
      {R"({"ads": {"latencyFrames": -1, "consentRules": "no"}})", "", "fill", 30, true, true},
      {R"({"ads": 7})", "", "fill", 30, true, true},
      {R"({"ads": "nofill")", "", "fill", 30, true, true},
      {R"({"ads": "nofill", "x": 1e400})", "", "fill", 30, true, true},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    if (c.settings) test::writeFile(dir.path() + "/settings.json", c.settings);
    Log log;
    const AdSettings s = loadAdSettings(dir.path(), c.flag, log);
    const std::string what = c.settings ? c.settings : c.flag;
    EXPECT_EQ(s.mode(), c.mode) << what;
    EXPECT_EQ(s.latencyFrames, c.latency) << what;
    EXPECT_EQ(s.consentRulesApply, c.consentRules) << what;
    EXPECT_EQ(!log.lines().empty(), c.warns) << what;
  }
  // An unreadable file is named with the place of the fault.
  test::TempDir dir;
  test::writeFile(dir.path() + "/settings.json", "{\"ads\":\n  nofill}");
  Log log;
  loadAdSettings(dir.path(), "", log);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("settings.json: line 2, column"), std::string::npos)
      << log.lines()[0].text;
  // setMode returns a value when it refuses a mode. The count after fail: must be a whole number
  // from 1 up with nothing behind it, and upper and lower case differ.
  for (const char* bad : {"fail:", "fail:0", "fail:-1", "fail:3x", "Fill", ""}) {
    EXPECT_TRUE(AdSettings().setMode(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace tv
