// Each mission park played by the real program: a scripted run that wins it, and one that
// only pushes (or stands still) until the countdown ends it.
#include <filesystem>
#include <string>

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

const std::string kFixtures = std::string(TV_TEST_DIR) + "/scenarios/fixtures/missions/";

// A player past the first launch (tricks set, consent answered) who has reached `now`.
void savedProgress(const std::string& dir, int now) {
  // Declared before the store, so it is destroyed after it.
  Log log;
  auto store = Store::open(dir + "/" + std::string(kStoreFileName), log);
  store->setInt("Syokai", 1);
  for (int b = 1; b <= 6; ++b) store->setInt("TrickSet" + std::to_string(b), 1);
  store->setInt("Skin", 1);
  store->setInt("Board", 1);
  store->setInt("Now", now);
}

// Each call plays in its own temporary directory with "Now" set to `mission`, which selects the
// layout. The dump is parsed into memory before the directory goes away, so callers hold nothing
// that depends on the files.
json play(int mission, const std::string& script, int frames) {
  test::TempDir dir;
  savedProgress(dir.path(), mission);
  test::writeFile(dir.path() + "/in.json", script);
  const auto r = test::runTarvello("--headless --scene Mission --frames " + std::to_string(frames) +
                                   " --data-dir '" + dir.path() + "' --input '" + dir.path() +
                                   "/in.json' --dump '" + dir.path() + "/dump.json'");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  return json::parse(test::readFile(dir.path() + "/dump.json"));
}

// Returns a pointer into `dump`, or null when the path is absent; the dump must outlive it.
const json* object(const json& dump, const std::string& path) {
  for (const auto& o : dump["objects"])
    if (o["path"] == path) return &o;
  return nullptr;
}

// The reference points into `dump`, so callers keep the dump in a local while they read the
// fields. Throwing when the component is absent fails the one test without needing a null result.
const json& referee(const json& dump) {
  for (const auto& c : object(dump, "MissionCanvas")->at("components"))
    if (c["type"] == "MissionGUI") return c["fields"];
  throw std::runtime_error("no MissionGUI");
}

// A path absent from the dump counts as not shown, and so does an object that is listed but
// inactive in the hierarchy.
bool shown(const json& dump, const std::string& path) {
  const json* o = object(dump, path);
  return o && o->at("activeInHierarchy").get<bool>();
}

// Reads the game's own template, so the loss test follows changes to a mission's goal or time
// without being edited.
json layout(int mission) {
  return json::parse(test::readFile(std::string(TV_CONTENT_DIR) + "/templates/M" +
                                    std::to_string(mission) + ".json"));
}

// The parameter is the mission number, used both as the saved progress and in the fixture's file
// name.
class MissionWinTest : public ::testing::TestWithParam<int> {};

TEST_P(MissionWinTest, TheScriptedRunWinsTheMission) {
  const int n = GetParam();
  const std::string fixture = kFixtures + "M" + std::to_string(n) + ".json";
  const json script = json::parse(test::readFile(fixture));
  const json d = play(n, script.dump(), script["frames"].get<int>());
  const json& gui = referee(d);
  EXPECT_EQ(gui["SucCount"], 1);
  EXPECT_EQ(gui["Fin"], 1);
  EXPECT_LT(gui["fakeTime"].get<float>(), gui["Seconds"].get<float>());
  // A win may end on any one of these three panels, so the check does not depend on which of them
  // came up.
  EXPECT_TRUE(shown(d, "MissionCanvas/SucPanel") || shown(d, "MissionCanvas/BonusPanel") ||
              shown(d, "MissionCanvas/ReviewPanel"));
  EXPECT_FALSE(shown(d, "MissionCanvas/FalPanel"));
  // A win moves progress on by exactly one: mission 3 leaves "Now" at 4. The saved progress sets
  // no "Coin", so the 100 below comes from this run.
  EXPECT_EQ(d["prefs"]["Now"], n + 1);
  EXPECT_EQ(d["prefs"]["Coin"], 100);
  for (const auto& l : d["log"]) EXPECT_NE(l["level"], "error") << l["text"];
}

INSTANTIATE_TEST_SUITE_P(Layouts, MissionWinTest,
                         ::testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                           17, 18),
                         [](const auto& info) { return "M" + std::to_string(info.param); });

// Mission 4's other park comes with the remote switch "Mission" = 2, which the kept holder
// has fetched by the time the player leaves the mission list.
TEST(MissionWinTest, MissionFoursOtherParkIsWonFromItsTower) {
  // `play` cannot serve here: it starts in the Mission scene and makes its own directory, with no
  // place for the two settings files.
  test::TempDir dir;
  savedProgress(dir.path(), 4);
  test::writeFile(dir.path() + "/settings.json", R"({"remoteConfig": "remote.json"})");
  test::writeFile(dir.path() + "/remote.json", R"({"Mission": 2})");
  const json script = json::parse(test::readFile(kFixtures + "M55.json"));
  test::writeFile(dir.path() + "/in.json", script.dump());
  const auto r = test::runTarvello("--headless --scene MissionSelect --frames " +
                                   std::to_string(script["frames"].get<int>()) + " --data-dir '" +
                                   dir.path() + "' --input '" + dir.path() + "/in.json' --dump '" +
                                   dir.path() + "/dump.json'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json d = json::parse(test::readFile(dir.path() + "/dump.json"));
  // Without this check, a win in mission 4's usual park would pass as well, since the lines below
  // look the same for both.
  EXPECT_NE(object(d, "M55(Clone)"), nullptr);
  EXPECT_EQ(referee(d)["SucCount"], 1);
  // Progress counts on from mission 4, not from the layout's number 55.
  EXPECT_EQ(d["prefs"]["Now"], 5);
}

class MissionLossTest : public ::testing::TestWithParam<int> {};

TEST_P(MissionLossTest, APlayerWhoNeverTricksLosesByTheCountdown) {
  const int n = GetParam();
  // The goal is the template's first component. It is copied out, because the parsed layout is a
  // temporary that ends with this statement.
  const json goal = layout(n)["components"][0];
  // Cans are picked up by riding over them, and a drop-in's big air needs no trick:
  // standing still takes neither.
  const bool still = goal["Terms"].get<std::string>().find("CANS") != std::string::npos ||
                     goal["MissionType"] == 3;
  // Both scripts press the start button at frame 5. The pushing one then holds the stick forward
  // from frame 10 to the end, as no later event releases it.
  const std::string stand = R"([{"frame": 5, "click": "StartButton"}])";
  const std::string push =
      R"([{"frame": 5, "click": "StartButton"}, {"frame": 10, "move": [0, 1]}])";
  const std::string& script = still ? stand : push;
  // The countdown's steps, in frames of 1/60 s, and a little more.
  const int frames = static_cast<int>(goal["Times"].get<float>() / 0.01225f * 1.2f) + 60;
  // A goal with "Times" of 60 would give 60 / 0.01225 * 1.2 = 5877 whole frames, plus 60, so 5937:
  // about a fifth longer than the countdown itself.
  const json d = play(n, script, frames);
  const json& gui = referee(d);
  EXPECT_EQ(gui["SucCount"], 0);
  EXPECT_EQ(gui["Fin"], 1);
  // The run goes on past the end of the countdown, so a count of exactly 1 also shows that the
  // loss is not counted again on later frames.
  EXPECT_EQ(gui["falCount"], 1);
  EXPECT_TRUE(shown(d, "MissionCanvas/FalPanel"));
  EXPECT_EQ(d["prefs"]["Now"], n);
}

// The same numbers as in the winning suite, so each layout from 0 to 18 is both won and lost; a
// layout added to one list belongs in the other too.
INSTANTIATE_TEST_SUITE_P(Layouts, MissionLossTest,
                         ::testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                           17, 18),
                         [](const auto& info) { return "M" + std::to_string(info.param); });

}  // namespace
}  // namespace tv
