// The battle referee on a small scene of its own: the HUD and end-screen objects it looks
// up, the real rider on a floor, and the real cans, robots and drone that report to it.
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "modes/BattleGUI.h"
#include "platform/store/Store.h"
#include "platform/ui/Fade.h"
#include "platform/ui/SceneFader.h"
#include "shell/EditHomeManager.h"
#include "skater/ControllLast.h"
#include "tests/shell/NavKit.h"
#include "world/ChaseDrone.h"

namespace tv {
namespace {

using json = nlohmann::json;
using navtest::events;
using ::testing::Contains;
using ::testing::Not;

// Both brace pairs start with a string, so nlohmann::json builds an object from them and not a
// nested array. `components` must already be an array, hence the json::array calls in the callers.
json object(const std::string& name, json components = json::array()) {
  return {{"name", name}, {"components", std::move(components)}};
}
json text(const std::string& name) {
  return object(name, json::array({{{"type", "Text"}}}));
}

class Battle {
 public:
  // The order matters: the store keys are set first, and the HUD, rider and drone exist before the
  // canvas, because the referee looks them up. The last frame lets it start and hide what belongs
  // to later stages.
  explicit Battle(std::vector<std::pair<std::string, int>> keys = {}) {
    for (const auto& [k, v] : keys) world.store().setInt(k, v);
    navtest::keptSound(world);
    world.spawn({{"name", "Floor"},
                 {"tag", "Ground"},
                 {"position", {0, -0.5, 0}},
                 {"components", {{{"type", "BoxCollider"}, {"size", {80, 1, 80}}}}}});
    rider = &world.instantiate("FreePlayer", Vec3(0, 0.5f, 0), Quat(1, 0, 0, 0));
    for (const char* panel : {"SucPanel", "BonusPanel", "Shoot"}) world.spawn(object(panel));
    for (const char* t : {"Time", "Score", "YourScore", "BestScore", "WorldRecord", "BonText"})
      world.spawn(text(t));
    world.spawn(object("TimeBG", json::array({{{"type", "Animator"}}})));
    world.spawn(
        object("TermPanel", json::array({{{"type", "Animator"}, {"controller", "MissionPanel"}}})));
    drone = &world.spawn({{"template", "Drone1"}, {"name", "Drone1"}, {"position", {0, 2.5, 30}}});
    // The robot groups are set on the referee, so they come with it.
    json referee = {{"type", "BattleGUI"}};
    json groups = json::array();
    // Each referee field E1 to E5 holds the name of a group, and the groups are spawned in the
    // same call as children of the canvas, so every name has an object to refer to.
    for (const char* g : {"E1", "E2", "E3", "E4", "E5"}) {
      referee[g] = g;
      groups.push_back(object(g));
    }
    GameObject& canvas = world.spawn(
        {{"name", "BattleCanvas"}, {"components", json::array({referee})}, {"children", groups}});
    gui = canvas.getComponent<BattleGUI>();
    test::runFrames(world, 1);
  }

  // Each frame advances time by exactly one fixed step, so the step counts in the tests do not
  // depend on the speed of the machine.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) world.frame(world.time().fixedDeltaTime);
  }
  // Steps until the timer shows `shown`; false when it never does.
  bool stepUntilTimer(const std::string& shown, int limit = 3000) {
    // The text is compared before stepping, so a timer that already shows the value costs no step,
    // and on success the world stands right at the step that first showed it.
    for (int i = 0; i < limit; ++i) {
      if (textOf("Time") == shown) return true;
      step();
    }
    return false;
  }
  // Relies on world.find giving null for an inactive object. A misspelt name therefore also reads
  // as "not shown".
  bool shown(const char* name) { return world.find(name) != nullptr; }
  // The object must be active and carry a Text, since neither lookup is checked for null.
  std::string textOf(const char* name) { return world.find(name)->getComponent<Text>()->text; }
  int key(std::string_view k) { return world.store().getInt(k); }
  Vec3 riderAt() { return rider->transform().position(); }

  // The pointers below refer to objects in this world, so they are of use only while it lives.
  // `drone` and `gui` are kept from creation because find cannot reach an object once it is
  // hidden.
  World world;
  GameObject* rider = nullptr;
  GameObject* drone = nullptr;
  BattleGUI* gui = nullptr;
};

TEST(BattleRefereeTest, CreationHidesTheDroneTheShootButtonAndEveryRobotGroup) {
  Battle b;
  EXPECT_EQ(b.textOf("Time"), "15");
  EXPECT_FALSE(b.drone->activeSelf());
  for (const char* hidden : {"Shoot", "E1", "E5", "SucPanel", "BonusPanel"})
    EXPECT_FALSE(b.shown(hidden)) << hidden;
  // StartMission has not been called, so even 100 steps must leave the clock at zero.
  b.step(100);
  EXPECT_EQ(b.gui->fakeTime, 0) << "the clock waits for the start";
}

TEST(BattleRefereeTest, ACanPickedUpWithThreeSecondsLeftWindsTheClockBackToFifteen) {
  Battle b;
  b.gui->StartMission();
  ASSERT_TRUE(b.stepUntilTimer("2"));
  b.world.instantiate("ColaBattle", b.riderAt() - Vec3(0, 0.5f, 0), Quat(1, 0, 0, 0));
  b.step(2);
  EXPECT_EQ(b.gui->ItemNum, 1);
  EXPECT_EQ(b.gui->Seconds, 15);
  // The field and the HUD differ by one here: Seconds is back at 15 while the text already reads
  // 14, so neither can stand in for the other.
  EXPECT_EQ(b.textOf("Time"), "14");
  EXPECT_EQ(b.textOf("Score"), "1");
  EXPECT_FALSE(b.gui->isEnd);
}

TEST(BattleRefereeTest, TheClockEndsTheBattleAndTheEndScreenFollowsOneStepLater) {
  Battle b({{"WRB", 131}});
  b.gui->StartMission();
  ASSERT_TRUE(b.stepUntilTimer("0"));
  EXPECT_TRUE(b.gui->isEnd) << "the step that shows 0 ends it";
  EXPECT_FALSE(b.shown("SucPanel"));
  // Taken at the step that set isEnd. The clock must hold this value through the 51 steps that
  // follow, which also give a repeated end the chance to raise TryB above 1.
  const float stopped = b.gui->fakeTime;
  b.step();
  EXPECT_TRUE(b.shown("SucPanel"));
  EXPECT_EQ(b.textOf("YourScore"), "YOUR SCORE:0");
  EXPECT_EQ(b.textOf("WorldRecord"), "WORLD RECORD:131");
  EXPECT_EQ(b.rider->getComponent<ControllLast>()->MissionCheck, 1);
  b.step(50);
  EXPECT_EQ(b.gui->fakeTime, stopped);
  EXPECT_EQ(b.key("TryB"), 1) << "the end counts once";
}

TEST(BattleRefereeTest, ARobotCatchingTheRiderEndsTheBattle) {
  Battle b;
  b.gui->StartMission();
  b.step(10);
  // Created at the rider's own position so that they touch at once. Three steps leave room for the
  // contact to set isEnd and for the end screen, which comes one step later.
  b.world.instantiate("RobotBattle", b.riderAt(), Quat(1, 0, 0, 0));
  b.step(3);
  EXPECT_TRUE(b.gui->isEnd);
  EXPECT_TRUE(b.shown("SucPanel"));
  EXPECT_EQ(b.gui->Fin, 0) << "battle hazards read Fin; the battle never sets it";
}

// The end screen by final score: records and the reward band at their edges.
struct Band {
  int score;
  // `keys` is stored before the battle is built. `after` names only the keys worth checking, and a
  // 0 there asserts that a reward was not given.
  std::vector<std::pair<std::string, int>> keys;
  std::vector<std::pair<std::string, int>> after;
  const char* event;  // logged, or "" for none of the reward events
  const char* best;
  const char* record;
};

// Below 30 gives nothing, 30 to 59 gives Board5, 60 to 119 gives Skin10, and 120 or more adds 5000
// coins, so 7 coins become 5007. Bands do not add up: 60 leaves Board5 at 0. A board or skin
// already owned gives no event and no substitute. A record has to be beaten, not matched: 131
// leaves WRB alone, 132 replaces it.
const Band kBands[] = {
    {29,
     {{"WRB", 131}},
     {{"Board5", 0}, {"BESTB", 29}},
     "CannotGetOver30",
     "BEST SCORE:29",
     "WORLD RECORD:131"},
    {30,
     {{"WRB", 131}, {"BESTB", 40}},
     {{"Board5", 1}, {"BESTB", 40}},
     "GetBonB1",
     "BEST SCORE:40",
     "WORLD RECORD:131"},
    {45, {{"WRB", 131}, {"Board5", 1}}, {{"Board5", 1}}, "", "BEST SCORE:45", "WORLD RECORD:131"},
    {59,
     {{"WRB", 131}},
     {{"Board5", 1}, {"Skin10", 0}},
     "GetBonB1",
     "BEST SCORE:59",
     "WORLD RECORD:131"},
    {60,
     {{"WRB", 131}},
     {{"Skin10", 1}, {"Board5", 0}},
     "GetBonB2",
     "BEST SCORE:60",
     "WORLD RECORD:131"},
    {119,
     {{"WRB", 131}, {"Skin10", 1}},
     {{"Skin10", 1}, {"Coin", 0}},
     "",
     "BEST SCORE:119",
     "WORLD RECORD:131"},
    {120,
     {{"WRB", 131}, {"Coin", 7}},
     {{"Coin", 5007}},
     "GetBonB3",
     "BEST SCORE:120",
     "WORLD RECORD:131"},
    {131,
     {{"WRB", 131}, {"BESTB", 131}},
     {{"WRB", 131}, {"BESTB", 131}},
     "GetBonB3",
     "BEST SCORE:131",
     "WORLD RECORD:131"},
    {132,
     {{"WRB", 131}},
     {{"WRB", 132}, {"BESTB", 132}, {"Coin", 5000}},
     "GetBonB3",
     "BEST SCORE:132",
     "WORLD RECORD:132"},
};

class BandTest : public ::testing::TestWithParam<Band> {};

TEST_P(BandTest, TheEndScreenShowsTheRecordsAndGrantsTheBandsRewardOnce) {
  const Band& c = GetParam();
  Battle b(c.keys);
  b.gui->StartMission();
  // The score and the end flag are set by hand, which skips the play and exercises only the end
  // handling.
  b.gui->ItemNum = c.score;
  b.gui->isEnd = true;
  // Far more steps than the end screen needs, so a reward granted on every step would show up as
  // extra coins or repeated events.
  b.step(30);
  for (const auto& [k, v] : c.after) EXPECT_EQ(b.key(k), v) << k;
  EXPECT_EQ(b.textOf("YourScore"), "YOUR SCORE:" + std::to_string(c.score));
  EXPECT_EQ(b.textOf("BestScore"), c.best);
  EXPECT_EQ(b.textOf("WorldRecord"), c.record);
  const std::vector<std::string> logged = events(b.world);
  for (const char* e : {"CannotGetOver30", "GetBonB1", "GetBonB2", "GetBonB3"}) {
    // An empty `event` equals none of the four names, so such a case expects every count to be 0.
    const auto n = std::count(logged.begin(), logged.end(), e);
    EXPECT_EQ(n, std::string(c.event) == e ? 1 : 0) << e;
  }
  // The fixed 131 works because every case in the table seeds WRB with 131; a case with another
  // record would need its own limit here.
  EXPECT_EQ(std::count(logged.begin(), logged.end(), "OverWRB"), c.score > 131 ? 1 : 0);
}

// Test names must be unique and made of letters, digits and underscores, so two cases with the
// same score would clash.
INSTANTIATE_TEST_SUITE_P(Scores, BandTest, ::testing::ValuesIn(kBands), [](const auto& info) {
  return "score" + std::to_string(info.param.score);
});

TEST(BattleRefereeTest, RobotGroupsComeInWithTheScoreAndStay) {
  Battle b;
  b.gui->StartMission();
  b.gui->ItemNum = 4;
  b.step();
  EXPECT_FALSE(b.shown("E1"));
  b.gui->ItemNum = 6;  // a can and a robot in one step pass 5 without standing on it
  b.step();
  EXPECT_TRUE(b.shown("E1"));
  EXPECT_FALSE(b.shown("E2"));
  // Going from 6 to 15 in a single step must bring in three groups at once, so each limit is
  // compared with the score on its own. E5 needs more than 15.
  b.gui->ItemNum = 15;
  b.step();
  EXPECT_TRUE(b.shown("E2"));
  EXPECT_TRUE(b.shown("E3"));
  EXPECT_TRUE(b.shown("E4"));
  EXPECT_FALSE(b.shown("E5"));
}

TEST(BattleRefereeTest, TheScorePopsAndSettlesAfterFiveSteps) {
  Battle b;
  b.gui->StartMission();
  Text* score = b.world.find("Score")->getComponent<Text>();
  score->fontSize = BattleGUI::kScorePop;  // as a can sets it
  // The popped size must still be there after five steps; the sixth sets it back to the resting
  // size.
  b.step(5);
  EXPECT_EQ(score->fontSize, BattleGUI::kScorePop);
  b.step();
  EXPECT_EQ(score->fontSize, BattleGUI::kScoreRest);
}

TEST(BattleRefereeTest, ThePickupBringsOutTheHiddenDroneAndItsShootButton) {
  Battle b;
  b.gui->StartMission();
  // Placed at the rider so that it is picked up within the three steps. The drone has been
  // inactive since creation, so both its object and its ChaseDrone component must come out
  // enabled.
  b.world.instantiate("DronePickup", b.riderAt() - Vec3(0, 0.5f, 0), Quat(1, 0, 0, 0));
  b.step(3);
  EXPECT_TRUE(b.drone->activeSelf());
  EXPECT_TRUE(b.drone->getComponent<ChaseDrone>()->enabled());
  EXPECT_TRUE(b.shown("Shoot"));
  EXPECT_THAT(events(b.world), Contains("GetDrone"));
}

TEST(BattleRefereeTest, HomeSkipsHomesInterstitialAfterAnEvenBattle) {
  for (const int tries : {1, 2}) {
    // Count is static and outlives each world, so it is set anew for every pass and cleared after
    // the loop to keep it from leaking into other tests. With TryB at 1 it stays 1; with TryB at 2
    // ToHome resets it to 0.
    EditHomeManager::Count = 1;
    Battle b({{"TryB", tries}});
    b.gui->ToHome();
    EXPECT_EQ(Fade::find(b.world)->target(), "Home");
    EXPECT_EQ(EditHomeManager::Count, tries == 2 ? 0 : 1) << tries;
    EXPECT_THAT(events(b.world), Contains("ToHomeFromBattle"));
  }
  EditHomeManager::Count = 0;
}

TEST(BattleRefereeTest, ResultButtonsLoadTheirScenes) {
  Battle b({{"Reload", 2}});
  b.gui->RetryMission();
  EXPECT_EQ(Fade::find(b.world)->target(), "Mission");
  EXPECT_EQ(b.key("Reload"), 0);
  // A new world is needed because the first one's fader already targets "Mission", which would
  // hide a NextMission that did nothing.
  Battle next;
  next.gui->NextMission();
  EXPECT_EQ(Fade::find(next.world)->target(), "Mission");
  Battle rewards;
  rewards.gui->OpenRewards();
  EXPECT_TRUE(rewards.shown("BonusPanel"));
  rewards.gui->CloseRewards();
  EXPECT_FALSE(rewards.shown("BonusPanel"));
  EXPECT_THAT(events(rewards.world), Contains("CheckBattleRewa"));
  EXPECT_THAT(events(rewards.world), Not(Contains("BattleRetry")));
}

}  // namespace
}  // namespace tv
