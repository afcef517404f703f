// Survival played by the real program on scripts: the first stage cleared with the drone,
// the way in from the missions that redirect there, and the notice past the last stage.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/store/DataDir.h"
#include "platform/store/Store.h"
#include "tests/support/RunTarvello.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

using json = nlohmann::json;

const std::string kScripts = std::string(TV_TEST_DIR) + "/scenarios/";

// The result points into the dump, so it is valid only while the caller keeps that dump alive.
const json* object(const json& dump, const std::string& path) {
  for (const auto& o : dump["objects"])
    if (o["path"] == path) return &o;
  return nullptr;
}

// Also refers into the dump, which must come from a scene holding SurvivalCanvas. A canvas without
// the component throws, which fails the test at once.
const json& referee(const json& dump) {
  for (const auto& c : object(dump, "SurvivalCanvas")->at("components"))
    if (c["type"] == "SurvivalGUI") return c["fields"];
  throw std::runtime_error("no SurvivalGUI");
}

// An object that is absent counts as not shown, so a false result does not prove that the panel
// exists.
bool shown(const json& dump, const std::string& path) {
  const json* o = object(dump, path);
  return o && o->at("activeInHierarchy").get<bool>();
}

bool logged(const json& dump, const std::string& event) {
  for (const auto& e : dump["analytics"])
    if (e["name"] == event) return true;
  return false;
}

// A player past the first launch with the given progress, playing `scene` on `script`.
json play(const std::string& scene, const std::string& script,
          const std::vector<std::pair<std::string, int>>& keys) {
  // Each call gets its own directory, so no progress leaks from one run into the next.
  test::TempDir dir;
  {
    Log log;
    auto store = Store::open(dir.path() + "/" + std::string(kStoreFileName), log);
    store->setInt("Syokai", 1);
    for (int b = 1; b <= 6; ++b) store->setInt("TrickSet" + std::to_string(b), 1);
    store->setInt("Skin", 1);
    store->setInt("Board", 1);
    // The caller's keys are written last, so they override the defaults above when both name the
    // same key.
    for (const auto& [k, v] : keys) store->setInt(k, v);
  }
  std::string path = kScripts + script;
  // A leading brace tells inline JSON from a file name under the scenarios directory. The script
  // must not be empty, as its first character is read.
  if (script.front() == '{') {  // a script given inline
    path = dir.path() + "/in.json";
    test::writeFile(path, script);
  }
  // The script carries its own run length, which is passed on as the --frames flag; a script
  // without that number throws here.
  const int frames = json::parse(test::readFile(path))["frames"].get<int>();
  const auto r = test::runTarvello(
      "--headless --scene " + scene + " --frames " + std::to_string(frames) + " --data-dir '" +
      dir.path() + "' --input '" + path + "' --dump '" + dir.path() + "/dump.json'");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  return json::parse(test::readFile(dir.path() + "/dump.json"));
}

TEST(SurvivalScenarioTest, TheScriptedRunClearsTheFirstStageWithTheDrone) {
  // Both keys start at 0, so the 1 and the 100 checked below are what this single clear added. The
  // event names carry the stage number from before the step, hence the 0 in ClearSurvival0.
  const json d = play("Survival", "survival_xx1.json", {{"Sow", 0}, {"Coin", 0}});
  const json& gui = referee(d);
  EXPECT_EQ(gui["SucCount"], 1);
  EXPECT_EQ(gui["Fin"], 1);
  EXPECT_GE(gui["ItemNumCheck"].get<int>(), 2);
  EXPECT_TRUE(shown(d, "SurvivalCanvas/SucPanel"));
  EXPECT_FALSE(shown(d, "SurvivalCanvas/FalPanel"));
  EXPECT_EQ(d["prefs"]["Sow"], 1);
  EXPECT_EQ(d["prefs"]["Coin"], 100);
  EXPECT_TRUE(logged(d, "StartSurvival0"));
  EXPECT_TRUE(logged(d, "ClearSurvival0"));
}

// The mission number is used twice: saved as Now before the run, and expected in the name of the
// clear event.
struct Redirect {
  int mission;
  const char* script;
};

class RedirectTest : public ::testing::TestWithParam<Redirect> {};

TEST_P(RedirectTest, NextAfterTheMissionLoadsTheSurvivalStageInPlay) {
  const Redirect& c = GetParam();
  const json d = play("Mission", c.script, {{"Now", c.mission}, {"Sow", 0}});
  EXPECT_TRUE(logged(d, "ClearMission" + std::to_string(c.mission)));
  EXPECT_EQ(d["scene"], "Survival");
  EXPECT_NE(object(d, "XX1(Clone)"), nullptr);
  EXPECT_TRUE(logged(d, "StartSurvival0"));
  // The script ends with the briefing still up, so StartSurvival0 is logged before the player has
  // started the ride.
  EXPECT_TRUE(shown(d, "SurvivalBriefing/TermPanel"));
}

INSTANTIATE_TEST_SUITE_P(Missions, RedirectTest,
                         ::testing::Values(Redirect{2, "survival_from_mission2.json"},
                                           Redirect{4, "survival_from_mission4.json"}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores and must be
                           // unique, so the mission number makes them, as in mission2.
                           return "mission" + std::to_string(info.param.mission);
                         });

// Escape is the briefing's HOME, as on every screen with a way back; once the run has
// started it pauses the ride.
TEST(SurvivalScenarioTest, EscapeLeavesFromTheBriefingAndPausesTheRun) {
  const json left = play("Survival", R"({"frames": 40, "events": [
      {"frame": 10, "keyDown": "Escape"}, {"frame": 11, "keyUp": "Escape"}]})",
                         {});
  EXPECT_EQ(left["scene"], "Home");

  // The Escape press is the same as above; the click on StartButton at frame 5 is what turns its
  // effect from leaving into pausing.
  const json paused = play("Survival", R"({"frames": 40, "events": [
      {"frame": 5, "click": "StartButton"},
      {"frame": 30, "keyDown": "Escape"}, {"frame": 31, "keyUp": "Escape"}]})",
                           {});
  EXPECT_EQ(paused["scene"], "Survival");
  EXPECT_TRUE(referee(paused)["isStart"].get<bool>());
  EXPECT_TRUE(shown(paused, "PauseCanvas/PausePanel"));
}

TEST(SurvivalScenarioTest, PastTheLastStageTheNoticeLeadsBackToTheMissions) {
  // Sow 8 lies past the last stage: a start is still logged under that number, but nothing is
  // cleared, so Sow must come back unchanged.
  const json d = play("Survival", "survival_all_cleared.json", {{"Sow", 8}, {"Now", 5}});
  EXPECT_TRUE(logged(d, "StartSurvival8"));
  EXPECT_FALSE(logged(d, "ClearSurvival8"));
  EXPECT_EQ(d["scene"], "Mission") << "its button leads on";
  EXPECT_EQ(d["prefs"]["Sow"], 8);
}

}  // namespace
}  // namespace tv
