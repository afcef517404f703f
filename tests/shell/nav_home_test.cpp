/*
 * Checks what the home screen does on arrival and on leaving: free play, the owed interstitial,
 * the coin display, the kept music object, the captions and the offline notice. Most cases load
 * Home, spawn the objects a component needs, and only then spawn the component itself, so that
 * they exist when it wakes. Results are read from the store, the analytics events, the sound cues
 * and the fade target. EditHomeManager::Count and isMission::how are static and outlive a World,
 * so the cases that depend on them set them first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "economy/CoinController.h"
#include "platform/store/Store.h"
#include "platform/ui/Fade.h"
#include "platform/ui/SceneFader.h"
#include "platform/ui/Text.h"
#include "shell/DontDest.h"
#include "shell/EditHomeManager.h"
#include "shell/HomeManager.h"
#include "shell/HomeText.h"
#include "shell/NetWorkError.h"
#include "shell/isMission.h"
#include "tests/shell/NavKit.h"

namespace tv {
namespace {

using navtest::cues;
using navtest::events;
using ::testing::ElementsAre;

// Steps one frame at a time for at most 120 frames, so a load that never happens fails the
// assertion instead of looping forever. A failed ASSERT_EQ returns from this helper only; the
// calling test carries on.
void toScene(World& world, const std::string& name) {
  for (int i = 0; i < 120 && world.sceneName() != name; ++i) test::runFrames(world, 1);
  ASSERT_EQ(world.sceneName(), name);
}

// The stored Tuto value separates the first press from later ones. One World, and so one store,
// serves all three presses.
TEST(HomeFreePlayTest, FirstPressOpensParkOneWithItsMusicLaterPressesTheStageList) {
  World world(navtest::navOptions());
  world.loadSceneNow("Home");
  navtest::keptSound(world);
  // Cues are compared from this index on, which leaves out whatever was logged during setup.
  const size_t start = world.soundCues().size();
  navtest::spawnWith<HomeManager>(world, "HomeManager").FreePlay();
  EXPECT_EQ(Fade::find(world)->target(), "FreePlayOpenTest");
  EXPECT_EQ(world.store().getInt("Tuto"), 1);
  EXPECT_THAT(events(world), ElementsAre("GoFreePlayFirst5"));
  EXPECT_THAT(cues(world, start), ElementsAre("BGMManager#0 pause", "BGMManager#21 play"));
  toScene(world, "FreePlayOpenTest");

  // Home is loaded again and a new HomeManager spawned for each press, so the choice of scene has
  // to come from state that survives a load.
  for (int press = 0; press < 2; ++press) {
    world.loadSceneNow("Home");
    const size_t before = world.soundCues().size();
    navtest::spawnWith<HomeManager>(world, "HomeManager").FreePlay();
    EXPECT_EQ(Fade::find(world)->target(), "StageSelect");
    EXPECT_THAT(cues(world, before), ElementsAre("BGMManager#1 play"));
    toScene(world, "StageSelect");
  }
  // The events cover the whole run, so the first press still leads the list. ToStageSalect is the
  // name as it is logged and has to match letter for letter.
  EXPECT_THAT(events(world), ElementsAre("GoFreePlayFirst5", "ToStageSalect", "ToStageSalect"));
}

// Stands in for the edit interstitial placement, which the ads build provides later.
int shown = 0;
// Counts calls in a file-level variable, so the tally can be read without a pointer to the
// component the registry creates.
class ProbeInste : public Component {
 public:
  void ShowInterstitial() { ++shown; }
};

// The registry is shared by the whole process, so the probe stays registered for later tests, and
// a second call finds its own entry and returns early.
void registerProbe() {
  if (Registry::instance().find("EditInste")) return;  // the real placement is linked in
  Registry::instance().add<ProbeInste>("EditInste", [](TypeBuilder<ProbeInste>& t) {
    t.method("ShowInterstitial", &ProbeInste::ShowInterstitial);
  });
}

TEST(HomeArrivalTest, OwedInterstitialIsShownOnceAndTheFlagsAreCleared) {
  registerProbe();
  // With the real placement registered, calls cannot be counted and only the two flags are
  // checked.
  const bool probe = Registry::instance().find("EditInste")->type == typeid(ProbeInste);
  World world(navtest::navOptions());
  world.loadSceneNow("Home");
  // The nested braces build a components array holding one object; one pair fewer would make
  // components an object instead of an array.
  world.spawn({{"name", "EditBackInste"}, {"components", {{{"type", "EditInste"}}}}});
  shown = 0;
  // PauseFreePlay::ToHome leaves Count at 1 on the way home. Both flags must be set before
  // HomeManager is spawned, because its arrival is what reads and clears them.
  EditHomeManager::Count = 1;
  isMission::how = 1;
  navtest::spawnWith<HomeManager>(world, "HomeManager");
  EXPECT_EQ(EditHomeManager::Count, 0);
  EXPECT_EQ(isMission::how, 0);
  if (probe) {
    EXPECT_EQ(shown, 1);
  }

  world.loadSceneNow("Home");  // nothing owed now
  world.spawn({{"name", "EditBackInste"}, {"components", {{{"type", "EditInste"}}}}});
  navtest::spawnWith<HomeManager>(world, "HomeManager");
  // The counter is not reset between the arrivals, so 1 means the second one showed nothing.
  if (probe) {
    EXPECT_EQ(shown, 1);
  }
}

// Count must drop to 0 even though nothing could be shown, or the debt would carry over to the
// next arrival.
TEST(HomeArrivalTest, WithoutThePlacementTheOwedAdIsDroppedAndTheFlagStillCleared) {
  World world(navtest::navOptions());
  world.loadSceneNow("Home");
  EditHomeManager::Count = 1;
  world.spawn({{"name", "EditBackInste"}});  // object without the placement
  navtest::spawnWith<HomeManager>(world, "HomeManager");
  EXPECT_EQ(EditHomeManager::Count, 0);
  EXPECT_TRUE(navtest::logged(world, "no edit interstitial placement"));
}

TEST(HomeArrivalTest, CoinDisplayIsRefreshedAndTheComingSoonPanelStartsHidden) {
  World world(navtest::navOptions());
  world.loadSceneNow("Home");
  navtest::keptSound(world);
  world.spawn(R"({"name": "CoinManager", "components": [{"type": "CoinController"}],
                  "children": [{"name": "CoinsText", "components": [{"type": "Text"}]}]})"_json);
  world.spawn({{"name", "CSPanel"}});
  world.store().setInt("Coin", 250);  // granted after the display woke
  auto& home = navtest::spawnWith<HomeManager>(world, "HomeManager");
  EXPECT_EQ(world.find("CoinsText")->getComponent<Text>()->text, "250");
  EXPECT_EQ(world.find("CoinManager")->getComponent<CoinController>()->Coins, 250);

  // The pointer comes from the field because world.find returns null for an inactive object, and
  // the panel is hidden here.
  GameObject* panel = home.CSPanel.get();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->activeSelf());
  const size_t before = world.soundCues().size();
  home.OpenCS();
  EXPECT_TRUE(panel->activeSelf());
  home.CloseCS();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_THAT(cues(world, before), ElementsAre("BGMManager#1 play", "BGMManager#2 play"));
}

TEST(KeptSoundTest, ASecondBGMManagerDestroysItselfAndTheMusicRunsOn) {
  World world;  // the game's own content
  world.loadSceneNow("Title");
  GameObject* kept = world.find("BGMManager");
  ASSERT_NE(kept, nullptr);
  auto* sc = kept->getComponent<SoundController>();
  ASSERT_TRUE(sc->source(0)->isPlaying());
  test::runFrames(world, 30);
  const double before = sc->source(0)->time();
  ASSERT_GT(before, 0);

  world.invoke("Title", "ToHome", std::nullopt);
  toScene(world, "Home");
  // The extra frames give a copy brought by Home time to remove itself before the roots are
  // counted.
  test::runFrames(world, 2);
  int copies = 0;
  for (GameObject* r : world.roots()) copies += r->name() == "BGMManager";
  EXPECT_EQ(copies, 1);
  // Compares addresses: it must be the same object, not a replacement with the same name.
  EXPECT_EQ(world.find("BGMManager"), kept);
  EXPECT_EQ(DontDest::instance.object(), kept);
  EXPECT_TRUE(sc->source(0)->isPlaying());
  EXPECT_GT(sc->source(0)->time(), before) << "not restarted";
  int plays = 0;
  for (const auto& c : world.soundCues()) plays += c.source == "BGMManager#0" && c.action == "play";
  EXPECT_EQ(plays, 1);
}

struct CaptionCase {
  Device::Language language;
  std::vector<std::string> captions;  // play, menu, stage, skin, challenge
};

class HomeCaptionTest : public ::testing::TestWithParam<CaptionCase> {};

// No frame runs between the spawn and the checks, so the captions must be filled in while Captions
// is being spawned, from the language set before.
TEST_P(HomeCaptionTest, CaptionsFollowTheDeviceLanguage) {
  World world(navtest::navOptions());
  world.device().setLanguage(GetParam().language);
  world.loadSceneNow("Home");
  const char* names[] = {"Play", "Menu", "Stage", "Skin", "Challenge"};
  nlohmann::json fields = nlohmann::json::object();
  nlohmann::json kids = nlohmann::json::array();
  for (const char* n : names) {
    // Each pass adds a child with a Text and the field that points to it; for "Play" that is
    // PlayText with the path "Play".
    kids.push_back({{"name", n}, {"components", {{{"type", "Text"}}}}});
    fields[std::string(n) + "Text"] = n;  // paths start below the spawned root
  }
  fields["type"] = "HomeText";  // FChallengeText left unset
  world.spawn({{"name", "Captions"}, {"components", {fields}}, {"children", kids}});
  for (size_t i = 0; i < 5; ++i)
    EXPECT_EQ(world.find(names[i])->getComponent<Text>()->text, GetParam().captions[i]) << names[i];
}

INSTANTIATE_TEST_SUITE_P(
    Languages, HomeCaptionTest,
    ::testing::Values(CaptionCase{Device::Language::Japanese,
                                  {"プレイ", "メニュー", "ステージ", "スキン", "チャレンジ"}},
                      CaptionCase{Device::Language::English,
                                  {"PLAY", "MENU", "MISSION", "SKIN", "CHALLENGE"}}),
    [](const auto& info) {
      // Test name suffixes must be unique, so a third language needs a branch of its own or it
      // would clash with "English".
      return info.param.language == Device::Language::Japanese ? "Japanese" : "English";
    });

TEST(NetWorkErrorTest, NoticeShowsWhenOfflineAndRetryOrCloseHidesIt) {
  World world(navtest::navOptions());
  world.loadSceneNow("Home");
  GameObject& notice = world.spawn({{"name", "Network"}});
  auto& net = navtest::spawnWith<NetWorkError>(world, "NetWorkError");
  test::runFrames(world, 1);
  EXPECT_FALSE(notice.activeSelf()) << "hidden at creation while online";

  world.device().setInternetReachable(false);
  test::runFrames(world, 1);
  EXPECT_TRUE(notice.activeSelf());
  net.Retry();
  EXPECT_TRUE(notice.activeSelf()) << "still offline";

  world.device().setInternetReachable(true);
  test::runFrames(world, 5);
  EXPECT_TRUE(notice.activeSelf()) << "it never hides by itself";
  net.Retry();
  EXPECT_FALSE(notice.activeSelf());

  // Closed by the player it stays closed through this loss, and the next loss shows it.
  world.device().setInternetReachable(false);
  test::runFrames(world, 1);
  ASSERT_TRUE(notice.activeSelf());
  net.Close();
  // Five frames offline show that the closed notice is not brought back by the same loss.
  test::runFrames(world, 5);
  EXPECT_FALSE(notice.activeSelf());
  // The frame spent online ends the first loss, so going offline again counts as a new one.
  world.device().setInternetReachable(true);
  test::runFrames(world, 1);
  world.device().setInternetReachable(false);
  test::runFrames(world, 1);
  EXPECT_TRUE(notice.activeSelf());
}

}  // namespace
}  // namespace tv
