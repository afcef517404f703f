/*
 * Checks the path from the home rating prompt through the review service to the store listing, and
 * the wording and closing of the offer panel. Home builds a world around the prompt's template; a
 * click or a direct call on the prompt logs an answer event, a yes also files a review request,
 * and its answer on a later frame launches the flow that hands an address to UrlOpener. Since
 * these steps are spread over frames, the tests run frames between acting and checking. The offer
 * tests work on the MPCanvas template, alone or inside the Stage scene.
 */
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "liveops/GoogleReview.h"
#include "liveops/MPCanvasControll.h"
#include "liveops/RemoteConfig.h"
#include "liveops/ReviewInHome.h"
#include "platform/anim/Animator.h"
#include "platform/services/ReviewService.h"
#include "platform/services/UrlOpener.h"
#include "platform/store/Store.h"
#include "platform/ui/PanelMotion.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "runner/ControllPlayer.h"
#include "tests/support/RunTarvello.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

// Keeps the order of the store's list, so comparing the whole vector also catches an extra,
// repeated or misplaced event.
std::vector<std::string> events(World& world) {
  std::vector<std::string> out;
  for (const auto& e : world.store().sessionEvents()) out.push_back(e.name);
  return out;
}

// The home prompt from the game's own template, with the remote "Rate" switch settled to
// `rate` before the prompt's scene starts (nullopt: no holder of the switches at all).
struct Home {
  World world;
  ReviewInHome* prompt = nullptr;

  explicit Home(std::optional<int> rate, WorldOptions options = {}) : world(options) {
    if (rate) {
      world.instantiate("RemoteConfig").setName("RemoteConfig");  // as a scene names it
      test::runFrames(world, 3);  // the holder's fetch settles first
      // Replaces whatever the fetch left. The prompt is not instantiated until after this, so it
      // starts with the chosen value already in place.
      world.find("RemoteConfig")->getComponent<RemoteConfig>()->RateRemote = *rate;
    }
    GameObject& home = world.instantiate("HomeReview");
    home.setName("HomeReview");
    prompt = home.getComponent<ReviewInHome>();
    // The prompt gets one frame to start and hide its panel before a test looks at it.
    test::runFrames(world, 1);
  }
  // The panel starts inactive and world.find does not return inactive objects, so it is reached by
  // its path under the active HomeReview root.
  GameObject* panel() {
    return world.find("HomeReview")->transform().find("ReviewPanelCanvas/ReviewPanel");
  }
  std::string text(const char* path) {
    return panel()->transform().find(path)->getComponent<Text>()->text;
  }
  ReviewService& reviews() { return world.system<ReviewService>(); }
  const std::vector<std::string>& opened() { return world.system<UrlOpener>().opened(); }
};

// One row of the wording table. `rate` goes straight to Home, so nullopt builds a world without a
// RemoteConfig object; the two event names are what a yes and a no must log.
struct PromptCase {
  const char* what;
  std::optional<int> rate;
  const char* question;
  const char* yes;
  const char* no;
  bool stars;
  const char* likeEvent;
  const char* notLikeEvent;
};

class HomePrompt : public ::testing::TestWithParam<PromptCase> {};

TEST_P(HomePrompt, WordingAndAnswerEventsFollowTheRateSwitch) {
  const PromptCase& c = GetParam();
  // Each answer gets its own world, so the event list must hold exactly one name and the request
  // and open counts start from zero.
  for (const bool yes : {true, false}) {
    Home home(c.rate);
    EXPECT_FALSE(home.panel()->activeSelf()) << "hidden until asked for";
    home.world.uiScript("click", "RateButton");
    test::runFrames(home.world, 1);
    ASSERT_TRUE(home.panel()->activeSelf()) << c.what;
    EXPECT_EQ(home.text("ReviewCard/ReviewQuestion"), c.question) << c.what;
    EXPECT_EQ(home.text("ReviewCard/ReviewYes/ReviewYesText"), c.yes) << c.what;
    EXPECT_EQ(home.text("ReviewCard/ReviewNo/ReviewNoText"), c.no) << c.what;
    EXPECT_EQ(home.panel()->transform().find("ReviewCard/ReviewStars")->activeSelf(), c.stars)
        << c.what;

    home.world.uiScript("click", yes ? "ReviewYes" : "ReviewNo");
    // A yes needs more than the frame of the click: the request is answered on a later frame, and
    // only then does the launch open the listing.
    test::runFrames(home.world, 3);
    EXPECT_FALSE(home.panel()->activeSelf()) << c.what;
    EXPECT_EQ(events(home.world), std::vector<std::string>{yes ? c.likeEvent : c.notLikeEvent})
        << c.what;
    EXPECT_EQ(home.reviews().requests(), yes ? 1 : 0) << c.what << ": only a yes asks for a review";
    EXPECT_EQ(home.opened().size(), yes ? 1u : 0u) << c.what;
  }
}

// Only the value 1 selects the question and the Like/NotLike events. The values 2 and 7 and a
// missing holder all expect the rating wording, the stars and the LikeNew/NotLikeNew events.
INSTANTIATE_TEST_SUITE_P(
    Cases, HomePrompt,
    ::testing::Values(PromptCase{"switch 1: the question", 1, "DO YO LIKE\nTARVELLO?", "YES", "NO",
                                 false, "Like", "NotLike"},
                      PromptCase{"switch 2: the rating wording", 2, "RATE US", "RATE NOW",
                                 "NOT NOW", true, "LikeNew", "NotLikeNew"},
                      PromptCase{"an unknown switch value keeps the rating wording", 7, "RATE US",
                                 "RATE NOW", "NOT NOW", true, "LikeNew", "NotLikeNew"},
                      PromptCase{"no holder of the switches", std::nullopt, "RATE US", "RATE NOW",
                                 "NOT NOW", true, "LikeNew", "NotLikeNew"}));

TEST(ReviewFlow, RequestAnswersOnALaterFrameThenTheLaunchOpensTheStoreListing) {
  Home home(1);
  home.prompt->RateYes();
  EXPECT_EQ(home.reviews().requests(), 1);
  EXPECT_EQ(home.reviews().launches(), 0) << "the request has not answered yet";
  test::runFrames(home.world, 1);
  EXPECT_EQ(home.reviews().launches(), 1);
  ASSERT_EQ(home.opened().size(), 1u);
  const std::string listing = home.opened()[0];
  EXPECT_EQ(listing.rfind("https://", 0), 0u) << listing;
  test::runFrames(home.world, 5);
  EXPECT_EQ(home.opened().size(), 1u) << "nothing is retried";

  // Two starts are two independent sequences.
  home.prompt->RequestReview();
  // Both calls are made before a frame runs, so two requests are pending together. With the
  // earlier one from RateYes the totals become 1 + 2 = 3 requests and 3 launches.
  home.prompt->RequestReview();
  test::runFrames(home.world, 2);
  EXPECT_EQ(home.reviews().requests(), 3);
  EXPECT_EQ(home.reviews().launches(), 3);
}

TEST(ReviewFlow, AFailedRequestEndsTheFlowAfterTheAnswerWasLogged) {
  Home home(1);
  // The network goes away after Home has settled the switch to 1, so the expected answer event is
  // still "Like"; only the review request is meant to fail.
  home.world.device().setInternetReachable(false);
  home.prompt->openRate();
  home.prompt->RateYes();
  test::runFrames(home.world, 5);
  EXPECT_EQ(events(home.world), std::vector<std::string>{"Like"});
  EXPECT_FALSE(home.panel()->activeSelf());
  EXPECT_EQ(home.reviews().requests(), 1);
  EXPECT_EQ(home.reviews().launches(), 0);
  EXPECT_TRUE(home.opened().empty()) << "no fallback to the store page";
}

TEST(UrlOpener, OpensOnlyPlainHttpsAddresses) {
  World world;
  UrlOpener& opener = world.system<UrlOpener>();
  // The scheme must match in lower case, something must follow it, and a space or line break
  // anywhere rejects the whole address. The return value tells whether it was accepted, and
  // opened() must list the accepted one alone.
  const struct {
    const char* url;
    bool ok;
  } cases[] = {
      {"https://tarvello.example/store", true},
      {"http://tarvello.example/store", false},
      {"HTTPS://tarvello.example", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https://a.example/ --new-window", false},
      {"https://a.example/\nfile:///x", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(opener.open(c.url), c.ok) << c.url;
  EXPECT_EQ(opener.opened(), std::vector<std::string>{"https://tarvello.example/store"});
}

TEST(ReviewFlow, AListingAddressThatIsNotHttpsIsNeverOpened) {
  // Declared before the world so that it is destroyed after it. The content is copied in full
  // because the world takes all its templates from this folder, and only Review.json is then
  // replaced.
  test::TempDir dir;
  std::filesystem::copy(TV_CONTENT_DIR, dir.path(), std::filesystem::copy_options::recursive);
  test::writeFile(dir.path() + "/liveops/Review.json",
                  R"({"storeListingUrl": "file:///home/player/.ssh/id_rsa"})");
  WorldOptions o;
  o.contentDir = dir.path();
  Home home(2, o);
  home.prompt->RateYes();
  test::runFrames(home.world, 3);
  EXPECT_EQ(home.reviews().launches(), 0);
  EXPECT_TRUE(home.opened().empty());
  // Calling the service directly must be refused as well, so the check does not hang on the
  // prompt's own sequence.
  EXPECT_TRUE(home.world.system<ReviewService>().openStoreListing() == false);
  bool warned = false;
  for (const auto& l : home.world.log().lines())
    warned |= l.text.find("only https") != std::string::npos;
  EXPECT_TRUE(warned);
}

TEST(UltraOffer, PercentTextsAndTheTitleByLanguage) {
  for (const bool japanese : {false, true}) {
    World world;
    if (japanese) world.device().setLanguage(Device::Language::Japanese);
    auto* mp = world.instantiate("MPCanvas").getComponent<MPCanvasControll>();
    test::runFrames(world, 1);
    EXPECT_EQ(mp->UText->text, japanese ? "ウルトラオファー" : "Ultra Offer");
    if (japanese) {
      EXPECT_EQ(mp->UText->fontSize, 190);
    }
    // The order of the steps matters. 1 to 4 show i * 20 percent, while other values leave the
    // text alone: 0 follows 2 and still shows 40%, 5 follows 4 and still shows 80%, and -1 follows
    // 3 and still shows 60%.
    const struct {
      int i;
      const char* shown;
    } steps[] = {{2, "40%"}, {0, "40%"}, {4, "80%"}, {5, "80%"},
                 {1, "20%"}, {3, "60%"}, {-1, "60%"}};
    for (const auto& s : steps) {
      mp->SetAnim(s.i);
      EXPECT_EQ(mp->MPText->text, s.shown) << "SetAnim(" << s.i << ")";
    }
  }
}

// The runner opens the offer on a cleared stage and closes it after the offer's time; the
// panel must then go from the screen, as its template and the stage scene both give it.
TEST(UltraOffer, ClosesWhenTheRunnerClosesItInTheStageScene) {
  World world;
  world.store().setInt("Syokai", 1);  // not a first launch, which would reset the stage
  // The store has to be filled before the scene loads, as the scene's objects may read these keys
  // when they start.
  world.store().setInt("Now", 3);
  world.loadSceneNow("Stage");
  test::runFrames(world, 2);
  auto* runner = world.find("t-pose_with_skateboard")->getComponent<ControllPlayer>();
  runner->OpenMP();
  test::runFrames(world, 30);
  GameObject* mp = world.find("MPCanvas");
  ASSERT_NE(mp, nullptr);
  auto* motion = mp->getComponent<PanelMotion>();
  ASSERT_NE(motion, nullptr);
  EXPECT_EQ(motion->progress(), 1) << "shown in full";
  EXPECT_EQ(mp->getComponent<MPCanvasControll>()->MPText->text, "40%");
  UiSystem& ui = world.system<UiSystem>();
  // With the panel fully open, something in the UI must take a click at this point.
  EXPECT_NE(ui.raycast({640, 360}), nullptr);
  // 90 steps of 0.02 s, then the fade.
  test::runFrames(world, 150);
  // Fading out is not enough: the panel must count as hidden, and a scripted click on its text
  // must no longer find a target.
  EXPECT_TRUE(motion->hidden());
  EXPECT_FALSE(world.uiScript("click", "MPText"));
}

TEST(UltraOffer, TheTemplateFadesOutOnTheRunnersClose) {
  World world;
  GameObject& mp = world.instantiate("MPCanvas");
  test::runFrames(world, 20);
  auto* motion = mp.getComponent<PanelMotion>();
  ASSERT_NE(motion, nullptr);
  EXPECT_EQ(motion->progress(), 1);
  // Sets the animator flag directly, with no runner in the world, so this covers the template's
  // half of the closing alone. The 20 frames before it let the opening finish, as the progress of
  // 1 confirms.
  mp.getComponent<Animator>()->SetBool("isCloseSP", true);
  test::runFrames(world, 20);
  EXPECT_TRUE(motion->hidden());
}

}  // namespace
}  // namespace tv
