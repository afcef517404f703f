// The mission referee on a small scene of its own: the HUD objects it looks up, a layout
// tagged "Mission" and, where the score matters, the real rider on a floor.
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "liveops/RemoteConfig.h"
#include "modes/MissionController.h"
#include "modes/MissionGUI.h"
#include "platform/store/Store.h"
#include "platform/ui/Fade.h"
#include "platform/ui/SceneFader.h"
#include "shell/isMission.h"
#include "skater/ControllLast.h"
#include "tests/shell/NavKit.h"
#include "world/RotateTime.h"

namespace tv {
namespace {

using json = nlohmann::json;
using navtest::cues;
using navtest::events;
using ::testing::Contains;
using ::testing::IsSupersetOf;

// Plays missions through MissionGUI from set-up to win, failure or replay, without the full scene.
// Referee saves the keys, spawns the layout and the HUD objects, and only then the MissionGUI that
// looks them up. Tests call StartMission, advance in fixed steps and change ItemNum or the rider's
// scores between steps, as items and landings would. Results are read from the counters, panels,
// saved keys, events and sound cues. OfferTest and ExitTest need no layout: they spawn a
// MissionGUI over saved keys and a remote switch.
json object(const std::string& name, json components = json::array()) {
  return {{"name", name}, {"components", std::move(components)}};
}
json text(const std::string& name) {
  return object(name, json::array({{{"type", "Text"}}}));
}

// What the layout asks for. Type 0 is judged by the rider's total score, 1 by counted items and 3
// by the best single landing, while type 4 neither counts nor times. The time is in seconds.
struct Goal {
  int type = 0;
  int target = 300;
  float times = 30;
};

class Referee {
 public:
  // `keys` are saved before the scene starts, as the mission list would have left them.
  explicit Referee(const Goal& goal, std::vector<std::pair<std::string, int>> keys = {},
                   bool withRider = false) {
    for (const auto& [k, v] : keys) world.store().setInt(k, v);
    navtest::keptSound(world);
    if (withRider) {
      // The box is 1 high and centred at y -0.5, so its top lies at y 0, half a unit below the
      // rider's starting point.
      world.spawn({{"name", "Floor"},
                   {"tag", "Ground"},
                   {"position", {0, -0.5, 0}},
                   {"components", {{{"type", "BoxCollider"}, {"size", {80, 1, 80}}}}}});
      rider = &world.instantiate("FreePlayer", Vec3(0, 0.5f, 0), Quat(1, 0, 0, 0));
    }
    world.spawn({{"name", "M"},
                 {"tag", "Mission"},
                 {"components",
                  {{{"type", "TargetScore"},
                    {"Target", goal.target},
                    {"MissionType", goal.type},
                    {"Times", goal.times},
                    {"Terms", "DO IT"}}}}});
    for (const char* panel : {"SucPanel", "FalPanel", "BonusPanel", "ReviewPanel", "BonusImage1",
                              "BonusImage2", "BonusImage3", "BonusImage4"})
      world.spawn(object(panel));
    for (const char* t : {"Time", "Target", "MissionText", "Score", "BonText"})
      world.spawn(text(t));
    world.spawn(object("TimeBG", json::array({{{"type", "Animator"}}})));
    world.spawn(
        object("TermPanel", json::array({{{"type", "Animator"}, {"controller", "MissionPanel"}}})));
    world.spawn(object("Hand", json::array({{{"type", "RotateTime"}, {"angle", {0, 0, 90}}}})));
    // This has to follow the spawns above, because set-up looks those objects up by name and fills
    // in their texts.
    gui = &navtest::spawnWith<MissionGUI>(world, "MissionCanvas");
    // The clock hand is linked by hand before the first frame; the win test reads its Check to see
    // that the clock stopped.
    gui->RT1 = world.find("Hand")->getComponent<RotateTime>();
    test::runFrames(world, 1);
  }

  // One fixed step.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) world.frame(world.time().fixedDeltaTime);
  }
  // A hidden panel still exists, but find passes over it, so a result means the panel is active.
  bool shown(const char* name) {
    GameObject* g = world.find(name);
    return g != nullptr;
  }
  // Use it only for active objects that have a Text, since neither lookup is checked for null.
  std::string textOf(const char* name) { return world.find(name)->getComponent<Text>()->text; }
  int key(std::string_view k) { return world.store().getInt(k); }
  // Valid only when the Referee was built with withRider true; otherwise rider is null.
  ControllLast& cl() { return *rider->getComponent<ControllLast>(); }

  // The world owns the objects behind the two pointers below, so they must not be used once it is
  // gone or has destroyed them.
  World world;
  GameObject* rider = nullptr;
  MissionGUI* gui = nullptr;
};

TEST(MissionRefereeTest, SetUpShowsTheLayoutsGoalAndWaitsForTheStart) {
  Referee r({0, 300, 30});
  EXPECT_EQ(r.textOf("Target"), "TARGET:300");
  EXPECT_EQ(r.textOf("Time"), "30");
  EXPECT_EQ(r.textOf("MissionText"), "DO IT");
  EXPECT_FALSE(r.shown("SucPanel"));
  EXPECT_FALSE(r.shown("FalPanel"));
  EXPECT_EQ(r.key("Tuto"), 1) << "entering a mission counts as the first ride";
  r.step(100);
  EXPECT_EQ(r.gui->fakeTime, 0) << "nothing runs before the start";
  EXPECT_NEAR(r.gui->startTime, 5.0f, 1e-3f);
  r.gui->StartMission();
  // The second press must change nothing more: FadeCheck stays at 1.
  r.gui->StartMission();
  EXPECT_EQ(r.gui->FadeCheck, 1);
  EXPECT_TRUE(r.world.find("TermPanel")->getComponent<Animator>()->GetBool("isFadeOut"));
}

TEST(MissionRefereeTest, ATypeZeroMissionIsWonOnceWhenTheRidersScoreReachesTheTarget) {
  Referee r({0, 300, 30}, {{"Now", 0}, {"Coin", 50}}, true);
  r.gui->StartMission();
  r.step(20);
  EXPECT_EQ(r.gui->Fin, 0);
  EXPECT_EQ(r.textOf("Score"), "SCORE:0");
  // Marks the end of the cues heard so far, so that only those of the winning step are compared.
  const size_t before = r.world.soundCues().size();
  r.cl().TotalScore = 320;  // a landing the rider scored
  r.step();
  EXPECT_EQ(r.textOf("Score"), "SCORE:320");
  EXPECT_EQ(r.gui->Fin, 1);
  EXPECT_TRUE(r.shown("SucPanel"));
  EXPECT_EQ(r.world.find("Hand")->getComponent<RotateTime>()->Check, 1) << "the clock stops";
  // The rider's own sounds may come in the same step.
  EXPECT_THAT(cues(r.world, before),
              IsSupersetOf({"BGMManager#6 play", "BGMManager#4 stop", "BGMManager#21 stop",
                            "BGMManager#23 stop", "BGMManager#16 pause"}));
  EXPECT_THAT(events(r.world), Contains("ClearMission0"));
  // However long the success panel stays, the rewards come once.
  r.step(200);
  // One reward of 100 takes the 50 saved coins to 150; paying it twice would give 250.
  EXPECT_EQ(r.key("Coin"), 150);
  EXPECT_EQ(r.key("Now"), 1);
  EXPECT_EQ(r.gui->SucCount, 1);
  EXPECT_EQ(r.cl().MissionCheck, 1) << "the rider is frozen after the closing delay";
}

TEST(MissionRefereeTest, TheRiderFreezesOnlyAfterTheClosingDelay) {
  Referee r({0, 100, 30}, {}, true);
  r.gui->StartMission();
  r.cl().TotalScore = 100;
  // The winning step is counted too, so Yoin is 100 after 100 steps with the rider still free, and
  // step 101 freezes it.
  r.step(100);
  EXPECT_EQ(r.gui->Yoin, 100);
  EXPECT_EQ(r.cl().MissionCheck, 0);
  r.step();
  EXPECT_EQ(r.cl().MissionCheck, 1);
}

TEST(MissionRefereeTest, TheCountdownFailsTheRunOneStepAfterItShowsZero) {
  Referee r({0, 300, 2.0f}, {{"Now", 3}, {"Coin", 50}});
  r.gui->StartMission();
  EXPECT_EQ(r.textOf("Time"), "2");
  // Truncated towards zero: "0" once less than a second is left, at step 82 (1 / 0.01225).
  r.step(81);
  // 81 steps take 0.99225 seconds and leave 1.00775, shown as 1. One more step leaves 0.9955,
  // shown as 0.
  EXPECT_EQ(r.textOf("Time"), "1");
  r.step();
  EXPECT_EQ(r.textOf("Time"), "0");
  EXPECT_FALSE(r.shown("FalPanel")) << "the step that first shows 0 does not fail yet";
  const size_t before = r.world.soundCues().size();
  r.step();
  EXPECT_TRUE(r.shown("FalPanel"));
  EXPECT_EQ(r.gui->Fin, 1);
  // With no rider in this scene nothing else makes a sound, so the cues are compared exactly and
  // in order, unlike those of the win.
  const std::vector<std::string> failure = {
      "BGMManager#4 stop",  "BGMManager#19 stop",  "BGMManager#20 stop",  "BGMManager#21 stop",
      "BGMManager#23 stop", "BGMManager#12 pause", "BGMManager#16 pause", "BGMManager#5 play"};
  EXPECT_EQ(cues(r.world, before), failure);
  r.step(50);
  EXPECT_EQ(cues(r.world, before), failure) << "the failure sounds play once";
  // A failed run neither advances the progress nor pays coins.
  EXPECT_EQ(r.key("Now"), 3);
  EXPECT_EQ(r.key("Coin"), 50);
}

TEST(MissionRefereeTest, TheLastTenSecondsTurnTheTimerRed) {
  Referee r({0, 300, 10.5f});
  r.gui->StartMission();
  // 20 steps leave 10.255 seconds, still above ten; the 30 after them leave 9.8875, inside the red
  // range.
  r.step(20);
  EXPECT_FALSE(r.gui->CircleAnim->enabled());
  r.step(30);
  EXPECT_TRUE(r.gui->CircleAnim->enabled());
  const Color red = r.world.find("Time")->getComponent<Text>()->color;
  EXPECT_NEAR(red.r, 0.9f, 1e-4f);
  EXPECT_NEAR(red.a, 0.8f, 1e-4f);
}

TEST(MissionRefereeTest, ItemsReportedTogetherCountOneAStep) {
  Referee r({1, 3, 30});
  r.gui->StartMission();
  r.gui->ItemNum += 2;  // two items in one step
  r.step();
  EXPECT_EQ(r.gui->ItemNumCheck, 1);
  // Both counters stand at 1 after two items came in together, so the surplus one is not kept for
  // a later step.
  EXPECT_EQ(r.gui->ItemNum, 1);
  EXPECT_EQ(r.textOf("Score"), "SCORE:1");
  EXPECT_EQ(r.world.find("Score")->getComponent<Text>()->fontSize, 170);
  r.step(5);
  // The size jumps to 170 on a count and then drops by one a step, so five steps give 165.
  EXPECT_EQ(r.world.find("Score")->getComponent<Text>()->fontSize, 165) << "settling to 150";
  // Each further item gets a step of its own, because two in the same step would count as one and
  // leave the total short of 3.
  r.gui->ItemNum += 1;
  r.step();
  r.gui->ItemNum += 1;
  r.step();
  EXPECT_EQ(r.gui->Fin, 1);
}

TEST(MissionRefereeTest, ABestLandingMissionCountsTheHighestSingleLanding) {
  Referee r({3, 400, 30}, {}, true);
  EXPECT_EQ(r.textOf("Score"), "BEST SCORE:0");
  r.gui->StartMission();
  r.cl().BestScore = 250;
  r.step();
  EXPECT_EQ(r.textOf("Score"), "BEST SCORE:250");
  r.cl().TotalScore = 900;  // many small landings do not add up here
  r.step();
  EXPECT_EQ(r.gui->Fin, 0);
  // 410 passes the target of 400 in a single landing, which the total of 900 above could not do.
  r.cl().BestScore = 410;
  r.step();
  EXPECT_EQ(r.gui->Fin, 1);
}

TEST(MissionRefereeTest, ALayoutOfAnotherTypeNeitherCountsNorTimes) {
  Referee r({4, 1, 1.0f});
  r.gui->StartMission();
  r.gui->ItemNum = 5;
  // 200 steps are 2.45 seconds, well past the 1 second limit, and 5 items exceed the target of 1,
  // so a timed or counted type would have ended by now.
  r.step(200);
  EXPECT_EQ(r.textOf("Time"), "1");
  EXPECT_EQ(r.gui->ItemNumCheck, 0);
  EXPECT_EQ(r.gui->Fin, 0);
  EXPECT_FALSE(r.shown("FalPanel"));
}

TEST(MissionRefereeTest, AHazardEndsTheRunAtOnceAndTheFailureSoundWaitsForTheCountdown) {
  Referee r({0, 300, 2.0f}, {}, true);
  r.gui->StartMission();
  r.step(10);
  const size_t before = r.world.soundCues().size();
  r.gui->FalMissionEx();
  EXPECT_TRUE(r.shown("FalPanel"));
  EXPECT_EQ(r.gui->Fin, 1);
  // This failure freezes the rider at once, without the closing delay that follows a win.
  EXPECT_EQ(r.cl().MissionCheck, 1);
  EXPECT_EQ(r.world.soundCues().size(), before);
  // With the 10 steps before, this makes 82, when the 2 second timer first shows 0. The failure
  // sounds come on step 83, as in a plain countdown.
  r.step(72);
  EXPECT_EQ(r.gui->falCount, 0) << "the timer runs on to 0";
  r.step();
  EXPECT_EQ(r.gui->falCount, 1);
  EXPECT_THAT(cues(r.world, before), Contains("BGMManager#5 play"));
}

// What a clear offers, by the mission played.
struct Offer {
  const char* what;
  std::vector<std::pair<std::string, int>> keys;
  int shooting;  // ShootingRemote
  // missionNum 1 means an interstitial, rateNum 1 the rating panel and isSurvive 1 a redirect to
  // survival. bonusNum picks the gift: 0 none, 1 skater 2, 2 board 2, 3 coins, 4 skater 4.
  int missionNum, rateNum, bonusNum, isSurvive;
  const char* caption;
};

// Rows with PorM 1 replay the mission in SNow, and their Now of 10 must not affect the result.
// Replays follow rules of their own: mission 7 asks for a rating the first time but not on a
// replay, while mission 8 does the reverse.
const Offer kOffers[] = {
    {"mission 0: nothing", {{"Now", 0}}, 1, 0, 0, 0, 0, ""},
    {"mission 1: skater 2 while not owned", {{"Now", 1}}, 1, 0, 0, 1, 0, "GET NEW SKATER!"},
    {"mission 1 with skater 2 owned", {{"Now", 1}, {"Skin2", 1}}, 1, 0, 0, 0, 0, ""},
    {"mission 2 redirects to survival", {{"Now", 2}}, 1, 0, 1, 0, 1, ""},
    {"mission 2 without the shooting switch", {{"Now", 2}}, 2, 0, 1, 0, 0, ""},
    {"mission 3: skater 4, no interstitial", {{"Now", 3}}, 1, 0, 0, 4, 0, "GET NEW SKATER!"},
    {"mission 4 redirects to survival", {{"Now", 4}}, 1, 0, 0, 0, 1, ""},
    {"mission 5: board 2", {{"Now", 5}}, 1, 0, 0, 2, 0, "GET NEW BOARD!"},
    {"mission 5 with board 2 owned", {{"Now", 5}, {"Board2", 1}}, 1, 0, 0, 0, 0, ""},
    {"mission 6: interstitial", {{"Now", 6}}, 1, 1, 0, 0, 0, ""},
    {"mission 7: rating", {{"Now", 7}}, 1, 0, 1, 0, 0, ""},
    {"mission 8: coins every time", {{"Now", 8}, {"Skin2", 1}}, 1, 0, 0, 3, 0, "GET 1000 COINS!"},
    {"mission 12: rating and interstitial", {{"Now", 12}}, 1, 1, 1, 0, 0, ""},
    {"replay 3: interstitial", {{"PorM", 1}, {"SNow", 3}, {"Now", 10}}, 1, 1, 0, 0, 0, ""},
    {"replay 7: no rating", {{"PorM", 1}, {"SNow", 7}, {"Now", 10}}, 1, 0, 0, 0, 0, ""},
    {"replay 8: rating, no bonus", {{"PorM", 1}, {"SNow", 8}, {"Now", 10}}, 1, 0, 1, 0, 0, ""},
    {"replay 2: no redirect", {{"PorM", 1}, {"SNow", 2}, {"Now", 10}}, 1, 0, 1, 0, 0, ""},
};

class OfferTest : public ::testing::TestWithParam<Offer> {};

TEST_P(OfferTest, TheClearsOffersFollowTheMissionNumber) {
  const Offer& o = GetParam();
  World world;
  for (const auto& [k, v] : o.keys) world.store().setInt(k, v);
  auto& rc = navtest::spawnWith<RemoteConfig>(world, "RemoteConfig");
  rc.ShootingRemote = o.shooting;
  world.spawn(text("BonText"));
  // The offers are settled during this spawn, as no frame is run before they are read. The keys,
  // the switch and BonText must therefore be in place already.
  auto& gui = navtest::spawnWith<MissionGUI>(world, "MissionCanvas");
  EXPECT_EQ(gui.MissionNum, o.missionNum);
  EXPECT_EQ(gui.RateNum, o.rateNum);
  EXPECT_EQ(gui.BonusNum, o.bonusNum);
  EXPECT_EQ(gui.isSurvive, o.isSurvive);
  EXPECT_EQ(world.find("BonText")->getComponent<Text>()->text, o.caption);
}

// The names are built from the index because the row texts hold spaces and colons, which
// GoogleTest does not accept in a test name.
INSTANTIATE_TEST_SUITE_P(Missions, OfferTest, ::testing::ValuesIn(kOffers),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(MissionRefereeTest, ABonusOrRatingHoldsTheSuccessPanelBack) {
  // Type 1 with a target of 1 is won by a single item, and Now 1 without Skin2 saved brings the
  // skater 2 bonus.
  Referee bonus({1, 1, 30}, {{"Now", 1}});
  bonus.gui->StartMission();
  bonus.gui->ItemNum = 1;
  bonus.step();
  EXPECT_TRUE(bonus.shown("BonusPanel"));
  EXPECT_TRUE(bonus.shown("BonusImage1"));
  EXPECT_FALSE(bonus.shown("BonusImage2"));
  EXPECT_FALSE(bonus.shown("SucPanel"));
  bonus.gui->SucMissionx();
  EXPECT_FALSE(bonus.shown("BonusPanel"));
  EXPECT_TRUE(bonus.shown("SucPanel"));

  Referee rate({1, 1, 30}, {{"Now", 7}});
  rate.gui->StartMission();
  rate.gui->ItemNum = 1;
  rate.step();
  EXPECT_TRUE(rate.shown("ReviewPanel"));
  EXPECT_FALSE(rate.shown("SucPanel"));
  rate.gui->RateYes();
  EXPECT_FALSE(rate.shown("ReviewPanel"));
  // The success panel stays away for 59 steps after the answer and appears on the 60th.
  rate.step(59);
  EXPECT_FALSE(rate.shown("SucPanel")) << "the panel waits for the review flow";
  rate.step();
  EXPECT_TRUE(rate.shown("SucPanel"));
  EXPECT_THAT(events(rate.world), Contains("Like")) << "no holder: the switch reads 1";
}

TEST(MissionRefereeTest, AClearOnAFullWalletKeepsItAtTheTop) {
  constexpr int kTop = std::numeric_limits<int>::max();
  // The balance starts 40 below the largest int, so adding 100 directly would overflow by 60.
  Referee r({1, 1, 30}, {{"Now", 9}, {"Coin", kTop - 40}});
  r.gui->StartMission();
  r.gui->ItemNum = 1;
  r.step(3);
  EXPECT_EQ(r.key("Now"), 10);
  EXPECT_EQ(r.key("Coin"), kTop) << "the 100 coins stop at the top rather than wrap";
}

TEST(MissionRefereeTest, AReplayAdvancesOnlyTheReplayedMission) {
  Referee r({1, 1, 30}, {{"PorM", 1}, {"SNow", 4}, {"Now", 9}, {"Coin", 0}});
  r.gui->StartMission();
  r.gui->ItemNum = 1;
  r.step(3);
  // Only SNow moves, from 4 to 5, while Now keeps the player's real progress at 9. The replay
  // still pays its 100 coins.
  EXPECT_EQ(r.key("SNow"), 5);
  EXPECT_EQ(r.key("Now"), 9);
  EXPECT_EQ(r.key("Coin"), 100);
  EXPECT_THAT(events(r.world), Contains("ClearMission9")) << "logged with the saved progress";
  r.gui->NextMission();
  EXPECT_EQ(Fade::find(r.world)->target(), "Mission");
}

struct Exit {
  const char* what;
  void (MissionGUI::*op)();
  std::vector<std::pair<std::string, int>> keys;
  const char* scene;
  // The Reload key after the exit. A retry raises it by one, but the third, starting from 2, sets
  // it back to 0 and shows the interstitial.
  int reloadAfter;
};

const Exit kExits[] = {
    {"next", &MissionGUI::NextMission, {{"Now", 5}}, "Mission", 0},
    {"next after mission 2 with shooting on",
     &MissionGUI::NextMission,
     {{"Now", 2}},
     "Survival",
     0},
    {"first retry", &MissionGUI::RetryMission, {{"Reload", 0}}, "Mission", 1},
    {"third retry shows the interstitial",
     &MissionGUI::RetryMission,
     {{"Reload", 2}},
     "Mission",
     0},
    {"free coins", &MissionGUI::ToFreeCoins, {}, "FreeCoins", 0},
    {"free play", &MissionGUI::ToFreePlay, {}, "FreePlayOpenTest", 0},
};

class ExitTest : public ::testing::TestWithParam<Exit> {};

TEST_P(ExitTest, ResultButtonsLoadTheirScene) {
  const Exit& e = GetParam();
  // This static outlives a single test, so a 1 left by the free coins case would spoil the check
  // in the next one.
  isMission::how = 0;
  World world;
  for (const auto& [k, v] : e.keys) world.store().setInt(k, v);
  // Shooting is on for every row, but only the one with Now 2 is sent to Survival by it.
  navtest::spawnWith<RemoteConfig>(world, "RemoteConfig").ShootingRemote = 1;
  auto& gui = navtest::spawnWith<MissionGUI>(world, "MissionCanvas");
  (gui.*e.op)();
  ASSERT_TRUE(Fade::busy(world));
  EXPECT_EQ(Fade::find(world)->target(), e.scene);
  EXPECT_EQ(world.store().getInt("Reload"), e.reloadAfter);
  EXPECT_EQ(isMission::how, std::string(e.scene) == "FreeCoins" ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ExitTest, ::testing::ValuesIn(kExits),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace tv
