// The battle played by the real program on a script: a run that scores on the arena's cans
// until the clock ends it, its end screen and the records it saves.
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

// The input script also holds the number of frames to run, so the length of the run and its key
// presses stay together in one file.
const std::string kScript = std::string(TV_TEST_DIR) + "/scenarios/battle_score.json";

// Returns a pointer into the dump, so the dump must outlive it, or null when no object has this
// path.
const json* object(const json& dump, const std::string& path) {
  for (const auto& o : dump["objects"])
    if (o["path"] == path) return &o;
  return nullptr;
}

// For objects that must be present: the path has to be in the dump, and a missing component throws
// with its name so that the test fails with a clear message.
const json& fieldsOf(const json& dump, const std::string& path, const std::string& type) {
  for (const auto& c : object(dump, path)->at("components"))
    if (c["type"] == type) return c["fields"];
  throw std::runtime_error("no " + type + " on " + path);
}

std::string textOf(const json& dump, const std::string& path) {
  return fieldsOf(dump, path, "Text")["text"].get<std::string>();
}

// An object that is absent from the dump counts as not shown, the same as one that is inactive.
bool shown(const json& dump, const std::string& path) {
  const json* o = object(dump, path);
  return o && o->at("activeInHierarchy").get<bool>();
}

bool logged(const json& dump, const std::string& event) {
  for (const auto& e : dump["analytics"])
    if (e["name"] == event) return true;
  return false;
}

TEST(BattleScenarioTest, TheScriptedRunScoresOnCansUntilTheClockEndsIt) {
  test::TempDir dir;
  {
    // The store is opened in its own block so that it is closed before the program starts and
    // opens the same file in the data directory.
    Log log;
    auto store = Store::open(dir.path() + "/" + std::string(kStoreFileName), log);
    store->setInt("Syokai", 1);
    for (int b = 1; b <= 6; ++b) store->setInt("TrickSet" + std::to_string(b), 1);
    store->setInt("Skin", 1);
    store->setInt("Board", 1);
    // A record of 131 is meant to stay out of reach, while a best of 1 is beaten by the expected
    // score of 3 or more. The run therefore has to write a new best and leave the record line
    // alone.
    store->setInt("WRB", 131);
    store->setInt("BESTB", 1);
  }
  const json script = json::parse(test::readFile(kScript));
  // The real program runs as a separate process. Its only results are the exit code, its error
  // output and the dump, from which the checks below are read.
  const auto r =
      test::runTarvello("--headless --scene Battle --frames " +
                        std::to_string(script["frames"].get<int>()) + " --data-dir '" + dir.path() +
                        "' --input '" + kScript + "' --dump '" + dir.path() + "/dump.json'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json d = json::parse(test::readFile(dir.path() + "/dump.json"));
  const json& gui = fieldsOf(d, "BattleCanvas", "BattleGUI");
  // The score is read from the dump instead of being fixed here, and the panel texts and the saved
  // best are then held against that same number. Only its lower limit is set, by the cans on the
  // middle line.
  const int score = gui["ItemNum"].get<int>();
  EXPECT_GE(score, 3) << "the cans on the middle line";
  EXPECT_TRUE(gui["isEnd"].get<bool>());
  EXPECT_EQ(gui["lcheck"], 1);
  EXPECT_TRUE(shown(d, "BattleCanvas/SucPanel"));
  EXPECT_EQ(textOf(d, "BattleCanvas/SucPanel/YourScore"), "YOUR SCORE:" + std::to_string(score));
  EXPECT_EQ(textOf(d, "BattleCanvas/SucPanel/BestScore"), "BEST SCORE:" + std::to_string(score));
  EXPECT_EQ(textOf(d, "BattleCanvas/SucPanel/WorldRecord"), "WORLD RECORD:131");
  EXPECT_EQ(d["prefs"]["BESTB"], score);
  EXPECT_EQ(d["prefs"]["TryB"], 1);
  EXPECT_TRUE(logged(d, "GetDrone")) << "the pickup lies on the roll-in's line";
  EXPECT_TRUE(logged(d, "FinB"));
  EXPECT_TRUE(logged(d, "CannotGetOver30"));
  // The first robots come at five points, so the hidden E1 also shows that the score stayed below
  // that.
  EXPECT_FALSE(shown(d, "E1")) << "five points bring the first robots";
}

}  // namespace
}  // namespace tv
