// The top and bottom banners of the edit scene: where they sit on a 16:9 and a phone-shaped
// screen, what their requests carry, and what a failure, a visit and leaving the scene do.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/AdBanner.h"
#include "ads/AdsBanner2.h"
#include "economy/SkinController.h"
#include "platform/services/ConsentService.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "shell/EditHomeManager.h"
#include "tests/ads/AdsKit.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

using json = nlohmann::json;

constexpr const char* kUnit = "house/banner/menus/android";
// A load takes 30 frames; the other ten are slack for the banner to be created and drawn.
constexpr int kLoaded = 40;

// Screen rectangles of the banners on view, one for each active root clone that has a strip.
// Hidden banners are left out, so the size of the result is the number of visible ones.
std::vector<UiRect> strips(World& world) {
  std::vector<UiRect> out;
  for (GameObject* root : world.roots())
    if (root->name() == "AdBanner(Clone)" && root->activeInHierarchy())
      if (GameObject* strip = root->transform().find("AdStrip"))
        out.push_back(strip->getComponent<RectTransform>()->screenRect());
  return out;
}

struct Screen {
  int width, height;
};

class BannerLayoutTest : public testing::TestWithParam<Screen> {};

TEST_P(BannerLayoutTest, BothBannersShowAtTheirEdgesAndCoverNoButtonOfAnyScreen) {
  const Screen s = GetParam();
  // Each state opens one screen or panel of the edit scene, then every button on view is
  // checked against both banners.
  const std::vector<std::vector<const char*>> states = {{},
                                                        {"GoSkater"},
                                                        {"GoSkater", "buySkater"},
                                                        {"GoBoard"},
                                                        {"GoTricks"},
                                                        {"GoTricks", "GoGetTricks"},
                                                        {"GoTricks", "GoSetTricks"}};
  // Each state gets its own world, so a panel opened by one cannot affect the next. The network
  // and the screen size are set before the scene loads, because the scene creates the banners.
  for (const auto& state : states) {
    World world;
    test::useAds(world, "fill");
    world.input().screenWidth = s.width;
    world.input().screenHeight = s.height;
    world.loadSceneNow("Edit");
    test::runFrames(world, 2);
    auto& home = *world.find("EditManager")->getComponent<EditHomeManager>();
    std::string what;
    for (const char* step : state) {
      what += std::string(step) + " ";
      // The purchase panel has no method of its own on the home manager; choosing skin 5 opens it.
      // The other steps are method names, called through the type's reflection data as a button
      // would.
      if (std::string(step) == "buySkater")
        world.find("SkinManager")->getComponent<SkinController>()->ChangeSkin(5);
      else
        home.type().method(step)->call(home, 0);
    }
    test::runFrames(world, kLoaded);
    const std::vector<UiRect> banners = strips(world);
    ASSERT_EQ(banners.size(), 2u) << what;
    // The order of the two roots is not assumed: the smaller top and the larger bottom are taken
    // from the pair. Screen y is 0 at the top edge and grows downwards.
    const float top = std::min(banners[0].min.y, banners[1].min.y);
    const float bottom = std::max(banners[0].max.y, banners[1].max.y);
    EXPECT_NEAR(top, 0, 1) << "one banner at the top edge";
    EXPECT_NEAR(bottom, s.height, 1) << "one at the bottom edge";
    int checked = 0;
    for (Button* b : world.findObjectsOfType<Button>()) {
      if (b->gameObject().path().starts_with("AdBanner(Clone)")) continue;  // the banner's own
      const UiRect r = b->gameObject().getComponent<RectTransform>()->screenRect();
      // Only buttons wholly outside to the left or right are skipped. On a 1280 wide screen one
      // spanning 1280 to 1500 is skipped, but one spanning 1200 to 1400 is still checked.
      if (r.max.x <= 0 || r.min.x >= s.width) continue;  // slid away with a closed screen
      ++checked;
      for (const UiRect& banner : banners)
        EXPECT_TRUE(banner.intersect(r).empty())
            << what << ": a banner covers " << b->gameObject().path() << " at " << s.width << "x"
            << s.height;
    }
    // Guards against a pass with nothing compared, as when a step left no buttons on view.
    EXPECT_GT(checked, 3) << what;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, BannerLayoutTest,
                         testing::Values(Screen{1280, 720}, Screen{2340, 1080}));

// The edit scene loaded with a chosen network mode. A refusal is stored before the scene loads, so
// that even the first banner requests see it.
struct EditBanners {
  World world;
  explicit EditBanners(const std::string& mode, bool refused = false) {
    test::useAds(world, mode);
    if (refused) world.system<ConsentService>().setAnswer("Ads", false);
    world.loadSceneNow("Edit");
  }
  std::vector<json> requests() { return test::adRecords(world, "request", kUnit); }
};

TEST(BannerTest, RequestsCarryNonPersonalisedAdsOnlyWhenConsentWasRefused) {
  for (const bool refused : {false, true}) {
    EditBanners e("fill", refused);
    test::runFrames(e.world, kLoaded);
    ASSERT_EQ(e.requests().size(), 2u);
    // Without a refusal the extras are an empty object, not a missing key. The consent question is
    // simply unanswered in that case.
    for (const json& r : e.requests())
      EXPECT_EQ(r["extras"], refused ? json({{"npa", "1"}}) : json::object());
    EXPECT_EQ(test::logged(e.world, "HandleAdLoaded event received"), 2);
  }
}

TEST(BannerTest, AFailedBannerIsNotAskedForAgainButAVisitBringsANewOne) {
  // Top and bottom use up one failure each. A retry would be the unit's third request and would
  // load, so the empty strip list below also shows that none was made.
  EditBanners e("fail:2");  // both banners share their unit
  test::runFrames(e.world, 300);
  EXPECT_EQ(e.requests().size(), 2u) << "one request each, no retry";
  EXPECT_TRUE(strips(e.world).empty());
  auto* top = e.world.find("TopBanner")->getComponent<AdBanner>();
  EXPECT_EQ(top->adReloadCount, 1);

  // Fill now; a loaded banner the player visits and leaves is replaced by a fresh one.
  EditBanners v("fill");
  test::runFrames(v.world, kLoaded);
  auto* bottom = v.world.find("BottomBanner")->getComponent<AdsBanner2>();
  // The id is copied first because the visit replaces the view behind bannerView.
  const int first = bottom->bannerView->id();
  v.world.system<AdNetwork>().bannerClicked(first);
  test::runFrames(v.world, kLoaded);
  EXPECT_EQ(test::logged(v.world, "HandleAdOpened event received"), 1);
  EXPECT_EQ(test::logged(v.world, "BannerOnAdClosed"), 1);
  EXPECT_NE(bottom->bannerView->id(), first);
  // Two requests from the scene and one for the replacement; the banner that was not visited asks
  // for nothing.
  EXPECT_EQ(v.requests().size(), 3u);
  EXPECT_EQ(strips(v.world).size(), 2u) << "the replaced banner does not stay behind";
}

TEST(BannerTest, LeavingTheSceneTakesBothBannersAway) {
  EditBanners e("fill");
  test::runFrames(e.world, kLoaded);
  // Both must be on view first, or the empty list after the scene change would prove nothing.
  ASSERT_EQ(strips(e.world).size(), 2u);
  e.world.loadSceneNow("Home");
  test::runFrames(e.world, 2);
  EXPECT_TRUE(strips(e.world).empty());
}

}  // namespace
}  // namespace tv
