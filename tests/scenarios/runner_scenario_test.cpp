// The real program plays the first runner course from a script: one touch on the ramp's
// red area clears it with a Perfect jump.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/RunTarvello.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

using json = nlohmann::json;

// Seeds the progress through the program's own prefs command, one run per key, so the course run
// depends on keys that earlier runs saved in the same directory.
json playFirstCourse(const std::string& dir) {
  for (const char* pref : {"Syokai 1", "Now 1"}) {
    const auto r =
        test::runTarvello(std::string("prefs set ") + pref + " --data-dir '" + dir + "'");
    EXPECT_EQ(r.exitCode, 0) << r.err;
  }
  // TV_TEST_DIR has to be a string literal, because it is joined to its neighbours at compile
  // time.
  const auto r = test::runTarvello("--headless --scene Stage --frames 1000 --data-dir '" + dir +
                                   "' --input '" TV_TEST_DIR
                                   "/scenarios/fixtures/runner_s1_perfect.json' --dump '" +
                                   dir + "/dump.json'");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  return json::parse(test::readFile(dir + "/dump.json"));
}

// Takes the first Text on the object, active or not. The fallback string makes a missing object
// show up as a readable mismatch.
std::string text(const json& dump, const std::string& path) {
  for (const auto& o : dump["objects"])
    if (o["path"] == path)
      for (const auto& c : o["components"])
        if (c["type"] == "Text") return c["fields"]["text"];
  return "<missing>";
}

TEST(RunnerScenarioTest, OneTouchOnTheRedAreaClearsTheFirstCourse) {
  test::TempDir dir;
  const json dump = playFirstCourse(dir.path());
  EXPECT_EQ(text(dump, "PlayCanvas/TrickPanel/TrickText"), "Perfect!!!");
  EXPECT_EQ(text(dump, "PlayCanvas/PointText"), "300");
  EXPECT_EQ(dump["prefs"]["Now"], 2);
  EXPECT_EQ(dump["prefs"]["Coins"], 6) << "the six coins behind the ramp";
  std::vector<std::string> events;
  for (const auto& e : dump["analytics"]) events.push_back(e["name"]);
  // The whole list is compared, so an extra, missing or reordered event fails.
  EXPECT_EQ(events, (std::vector<std::string>{"StartS1", "Clear1"}));
  EXPECT_EQ(text(dump, "FinishCanvas/FinishPanel/TotalCoinText"), "You got 6 coins");

  // A fresh directory is needed because the first run has already moved Now to 2 and banked coins.
  test::TempDir again;
  EXPECT_EQ(playFirstCourse(again.path())["objects"], dump["objects"])
      << "the same script gives the same run";
}

}  // namespace
}  // namespace tv
