// The survival referee on a small scene of its own: the HUD objects it looks up, a layout
// tagged "Mission" judged by destroyed robots, the real rider, and real turrets that the
// drone's real shots destroy.
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "modes/SurvivalController.h"
#include "modes/SurvivalGUI.h"
#include "platform/store/Store.h"
#include "platform/ui/Fade.h"
#include "platform/ui/SceneFader.h"
#include "skater/ControllLast.h"
#include "tests/shell/NavKit.h"

namespace tv {
namespace {

using json = nlohmann::json;
using navtest::cues;
using navtest::events;
using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;

// The component list defaults to an empty array, which makes a bare named object: enough for a
// panel that is only shown or hidden.
json object(const std::string& name, json components = json::array()) {
  return {{"name", name}, {"components", std::move(components)}};
}
json text(const std::string& name) {
  return object(name, json::array({{{"type", "Text"}}}));
}

// Builds the whole scene in its constructor, in an order that matters: saved keys first, then
// sound, floor, rider, layout and HUD, and the referee last so that its lookups find them. rider
// and gui point to objects owned by world.
class Survival {
 public:
  explicit Survival(int target, float times, std::vector<std::pair<std::string, int>> keys = {}) {
    for (const auto& [k, v] : keys) world.store().setInt(k, v);
    navtest::keptSound(world);
    // The box is 1 high and centred at y -0.5, so its top lies at y 0. It reaches 40 out along x
    // and z, which keeps the turret at 30, 30 above it.
    world.spawn({{"name", "Floor"},
                 {"tag", "Ground"},
                 {"position", {0, -0.5, 0}},
                 {"components", {{{"type", "BoxCollider"}, {"size", {80, 1, 80}}}}}});
    rider = &world.instantiate("FreePlayer", Vec3(0, 0.5f, 0), Quat(1, 0, 0, 0));
    world.spawn({{"name", "XX"},
                 {"tag", "Mission"},
                 {"components",
                  {{{"type", "TargetScore"},
                    {"Target", target},
                    {"MissionType", 4},
                    {"Times", times},
                    {"Terms", "SHOOT THEM"}}}}});
    for (const char* panel : {"SucPanel", "FalPanel", "BonusPanel", "ReviewPanel", "BonusImage1",
                              "BonusImage2", "BonusImage3"})
      world.spawn(object(panel));
    for (const char* t : {"Time", "Target", "MissionText", "Score", "BonText"})
      world.spawn(text(t));
    world.spawn(object("TimeBG", json::array({{{"type", "Animator"}}})));
    world.spawn(
        object("TermPanel", json::array({{{"type", "Animator"}, {"controller", "MissionPanel"}}})));
    gui = &navtest::spawnWith<SurvivalGUI>(world, "SurvivalCanvas");
    // One frame lets the referee set itself up; the tests read its texts and call it right after
    // construction.
    test::runFrames(world, 1);
  }

  // Each frame lasts exactly one fixed step, so the frame counts in the tests do not depend on a
  // separate frame rate.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) world.frame(world.time().fixedDeltaTime);
  }
  // A turret far from the rider and a drone shot made on it: the real hit.
  void shootATurret() {
    GameObject& turret = world.instantiate("Enemy", Vec3(30, 1.4f, 30), Quat(1, 0, 0, 0));
    // The bullet starts at the turret's own position, so no aim or flight is needed, and two steps
    // are enough for the hit to show in ItemNumCheck.
    world.instantiate("Bullet", turret.transform().position(), Quat(1, 0, 0, 0));
    step(2);
  }
  // Works because find passes over objects that are switched off: the panels exist from the
  // constructor on, and only their active state changes.
  bool shown(const char* name) { return world.find(name) != nullptr; }
  std::string textOf(const char* name) { return world.find(name)->getComponent<Text>()->text; }
  int key(std::string_view k) { return world.store().getInt(k); }

  World world;
  GameObject* rider = nullptr;
  SurvivalGUI* gui = nullptr;
};

TEST(SurvivalRefereeTest, DestroyedRobotsReachingTheTargetClearTheStageOnce) {
  Survival s(2, 30, {{"Sow", 0}, {"SSNow", 4}, {"Coin", 10}, {"Tuto", 0}});
  EXPECT_EQ(s.textOf("Target"), "TARGET:2");
  EXPECT_EQ(s.textOf("Time"), "30");
  EXPECT_EQ(s.key("Tuto"), 0) << "survival is not the first ride";
  s.gui->StartMission();
  s.shootATurret();
  EXPECT_EQ(s.gui->ItemNumCheck, 1);
  EXPECT_EQ(s.textOf("Score"), "SCORE:1");
  EXPECT_EQ(s.gui->Fin, 0);
  const size_t before = s.world.soundCues().size();
  s.shootATurret();
  EXPECT_EQ(s.gui->Fin, 1);
  EXPECT_TRUE(s.shown("SucPanel"));
  EXPECT_FALSE(s.shown("FalPanel"));
  EXPECT_THAT(cues(s.world, before), Contains("BGMManager#6 play"));
  // The target stays reached through these 200 frames, yet the reward must come once: Sow goes
  // from 0 to 1 and Coin from 10 to 110. SSNow belongs to replays and keeps its 4.
  s.step(200);
  EXPECT_EQ(s.key("Sow"), 1);
  EXPECT_EQ(s.key("SSNow"), 4);
  EXPECT_EQ(s.key("Coin"), 110);
  EXPECT_EQ(s.gui->Yoin, 1) << "judging stops at the clear";
  EXPECT_EQ(s.rider->getComponent<ControllLast>()->MissionCheck, 0)
      << "the rider rides on after a clear";
  EXPECT_THAT(events(s.world), Contains("ClearSurvival0"));
}

TEST(SurvivalRefereeTest, AClearOnAFullWalletKeepsItAtTheTop) {
  constexpr int kTop = std::numeric_limits<int>::max();
  // The wallet has room for 40 more while a clear pays 100, so a plain addition would overflow
  // int. The sum has to stop at the maximum.
  Survival s(1, 30, {{"Sow", 0}, {"Coin", kTop - 40}});
  s.gui->StartMission();
  // Sets the count directly instead of shooting, so a single step is enough to judge the clear.
  s.gui->ItemNum = 1;
  s.step();
  EXPECT_EQ(s.key("Sow"), 1);
  EXPECT_EQ(s.key("Coin"), kTop);
}

TEST(SurvivalRefereeTest, AReplayClearAdvancesOnlyTheReplayCounter) {
  // SorM 1 selects a replay, which shows as MissionNum 0. The clear then moves SSNow from 2 to 3
  // and leaves Sow at 3.
  Survival s(1, 30, {{"SorM", 1}, {"Sow", 3}, {"SSNow", 2}});
  EXPECT_EQ(s.gui->MissionNum, 0);
  s.gui->StartMission();
  s.gui->ItemNum = 1;
  s.step();
  EXPECT_EQ(s.key("SSNow"), 3);
  EXPECT_EQ(s.key("Sow"), 3);
}

TEST(SurvivalRefereeTest, TheCountdownFailsTheStageAndALaterHitChangesNothing) {
  Survival s(2, 2.0f, {{"Sow", 1}, {"Coin", 10}});
  s.gui->StartMission();
  // One short of the target of 2, so the shot after the failure would complete it if judging were
  // still going on.
  s.gui->ItemNum = 1;
  // The display already reads 0 on frame 82, but the failure comes only on the next one, so both
  // sides of that edge are checked.
  s.step(82);
  EXPECT_EQ(s.textOf("Time"), "0");
  EXPECT_FALSE(s.shown("FalPanel"));
  s.step();
  EXPECT_TRUE(s.shown("FalPanel"));
  EXPECT_EQ(s.gui->falCount, 1);
  EXPECT_EQ(s.rider->getComponent<ControllLast>()->MissionCheck, 1);
  s.shootATurret();  // the target is reached, too late
  s.step(10);
  EXPECT_EQ(s.gui->SucCount, 0);
  EXPECT_FALSE(s.shown("SucPanel"));
  EXPECT_EQ(s.key("Sow"), 1);
  EXPECT_EQ(s.key("Coin"), 10);
}

TEST(SurvivalRefereeTest, AHitEndsTheStageSilentlyAndFreezesTheCountdown) {
  Survival s(2, 20, {{"Sow", 1}});
  s.gui->StartMission();
  s.step(100);
  const std::string frozen = s.textOf("Time");
  const size_t before = s.world.soundCues().size();
  s.gui->FalMissionEx();
  EXPECT_TRUE(s.shown("FalPanel"));
  // The 2 s countdown in the test above is over within 83 frames, so 2000 frames would outlast
  // these 20 s if it were still running. falCount staying 0 shows that the timeout failure never
  // followed.
  s.step(2000);
  EXPECT_EQ(s.textOf("Time"), frozen);
  EXPECT_EQ(s.gui->falCount, 0);
  EXPECT_THAT(cues(s.world, before), Not(Contains("BGMManager#5 play")));
}

// What a progress-mode clear offers, by stage.
struct Offer {
  // Keys are saved before the referee is spawned; the other fields are what it should then hold.
  std::vector<std::pair<std::string, int>> keys;
  int missionNum, rateNum, bonusNum;
  const char* caption;
};

// Sow counts from 0. The board at Sow 5 is offered only while Board2 is not yet owned, whereas the
// coins at Sow 7 come even with Board2 set. The last row repeats Sow 7 as a replay, which offers
// nothing.
const Offer kOffers[] = {
    {{{"Sow", 0}}, 1, 0, 0, ""},
    {{{"Sow", 2}}, 1, 1, 0, ""},
    {{{"Sow", 5}}, 1, 0, 2, "GET NEW BOARD!"},
    {{{"Sow", 5}, {"Board2", 1}}, 1, 0, 0, ""},
    {{{"Sow", 7}, {"Board2", 1}}, 1, 0, 3, "GET 1000 COINS!"},
    {{{"Sow", 8}}, 1, 1, 0, ""},
    {{{"Sow", 7}, {"SorM", 1}}, 0, 0, 0, ""},
};

class SurvivalOfferTest : public ::testing::TestWithParam<Offer> {};

TEST_P(SurvivalOfferTest, TheClearsOffersFollowTheStage) {
  const Offer& o = GetParam();
  World world;
  for (const auto& [k, v] : o.keys) world.store().setInt(k, v);
  world.spawn(text("BonText"));
  // No frame runs after this, so the offers must be settled by the time the spawn returns, and
  // BonText has to exist before it.
  auto& gui = navtest::spawnWith<SurvivalGUI>(world, "SurvivalCanvas");
  EXPECT_EQ(gui.MissionNum, o.missionNum);
  EXPECT_EQ(gui.RateNum, o.rateNum);
  EXPECT_EQ(gui.BonusNum, o.bonusNum);
  EXPECT_EQ(world.find("BonText")->getComponent<Text>()->text, o.caption);
}

// Test names may hold only letters, digits and underscores, so each case is named by its row in
// kOffers, counted from 0.
INSTANTIATE_TEST_SUITE_P(Stages, SurvivalOfferTest, ::testing::ValuesIn(kOffers),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(SurvivalRefereeTest, TheCoinBonusHoldsTheSuccessPanelBack) {
  // Sow 7 without a replay carries bonus 3, so the clear opens the bonus panel with its third
  // image first. SucMissionx then lets the success panel through.
  Survival s(1, 30, {{"Sow", 7}});
  s.gui->StartMission();
  s.gui->ItemNum = 1;
  s.step();
  EXPECT_TRUE(s.shown("BonusPanel"));
  EXPECT_TRUE(s.shown("BonusImage3"));
  EXPECT_FALSE(s.shown("SucPanel"));
  s.gui->SucMissionx();
  EXPECT_TRUE(s.shown("SucPanel"));
}

TEST(SurvivalRefereeTest, NextGoesBackToTheMissionsAndRetryReloadsTheStage) {
  Survival next(1, 30);
  next.gui->NextMission();
  EXPECT_EQ(Fade::find(next.world)->target(), "Mission");
  Survival retry(1, 30, {{"Reload", 1}});
  retry.gui->RetryMission();
  EXPECT_EQ(Fade::find(retry.world)->target(), "Survival");
  EXPECT_EQ(retry.key("Reload"), 2);
}

// The stage builder with the shipped layouts.
TEST(SurvivalStageTest, TheBuilderLoadsTheStageInPlayAndTheAllClearedPlazaAfterTheLast) {
  // The first stage, the last one, and the value left after the last is cleared. Layout names
  // count from 1, so Sow 7 loads XX8.
  for (const int sow : {0, 7, 8}) {
    World world;
    world.store().setInt("Sow", sow);
    world.spawn(object("TermPanel"));
    GameObject& builder =
        world.spawn({{"name", "SurvivalController"},
                     {"components", {{{"type", "SurvivalController"}, {"Cleared", "AllCleared"}}}},
                     {"children", {{{"name", "AllCleared"}, {"active", false}}}}});
    auto& sc = *builder.getComponent<SurvivalController>();
    GameObject* layout = world.findWithTag("Mission");
    if (sow < 8) {
      ASSERT_NE(layout, nullptr) << sow;
      EXPECT_EQ(layout->name(), "XX" + std::to_string(sow + 1) + "(Clone)");
      EXPECT_FALSE(world.find("AllCleared"));
      EXPECT_THAT(events(world), Contains("StartSurvival" + std::to_string(sow)));
    } else {
      EXPECT_EQ(layout, nullptr) << "nothing to judge past the last stage";
      EXPECT_TRUE(world.find("XXAll(Clone)")) << "somewhere to ride";
      EXPECT_TRUE(world.find("AllCleared"));
      EXPECT_FALSE(world.find("TermPanel"));
      EXPECT_EQ(sc.Stage, "");
    }
  }
}

TEST(SurvivalStageTest, AReplayLoadsTheScenesLayout) {
  World world;
  world.store().setInt("SorM", 1);
  world.store().setInt("Sow", 5);
  // The layout comes from the component's own Stage here: Sow 5 would have meant XX6. A replay
  // also logs no StartSurvival event.
  navtest::spawnWith<SurvivalController>(world, "SurvivalController", {{"Stage", "XX2"}});
  ASSERT_NE(world.findWithTag("Mission"), nullptr);
  EXPECT_EQ(world.findWithTag("Mission")->name(), "XX2(Clone)");
  EXPECT_THAT(events(world), IsEmpty());
}

}  // namespace
}  // namespace tv
