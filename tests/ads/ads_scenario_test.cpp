/*
 * Runs the real program headless in a temporary data directory and judges it from outside, by exit
 * code, error text and the JSON dump it writes. A settings file, command-line flags and an input
 * script steer the runs. The dump's ads array is counted by event and format, while its objects
 * and log show the dialog and the give-up message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/RunTarvello.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

using json = nlohmann::json;

// Records of the interstitials only: Home also holds the kept rewarded placements.
int count(const json& dump, const std::string& event) {
  int n = 0;
  for (const json& r : dump["ads"]) n += r["event"] == event && r["format"] == "interstitial";
  return n;
}

bool hasObject(const json& dump, const std::string& name) {
  for (const json& o : dump["objects"])
    if (o["name"] == name) return true;
  return false;
}

// The real program: the flag and the setting reach the network, and the dump shows it.
TEST(AdsScenarioTest, FlagAndSettingDecideTheRunAndTheDumpTellsIt) {
  struct Case {
    const char* what;
    const char* settings;  // settings.json, or null
    const char* flags;
    // Failures run separately for each of the two placements, and a load follows unless it gives
    // up: fail:2 makes 2 x (2 + 1) = 6 requests, 4 failures and 2 loads, while fail:15 makes 2 x
    // 15 = 30 requests that all fail.
    int requests, failures, loads;
    bool dialog;
    bool gaveUp;
  };
  // Home holds the two kept interstitials; 600 frames leave room for fifteen loads each.
  const std::vector<Case> cases = {
      {"fill", nullptr, "--ads fill", 2, 0, 2, true, false},
      {"fail:15 gives up after fifteen loads", nullptr, "--ads fail:15", 30, 30, 0, true, true},
      {"the setting, with no consent rules",
       R"({"ads": {"fill": "fail:2", "consentRules": false}})", "", 6, 4, 2, false, false},
      {"the flag over the setting", R"({"ads": "nofill"})", "--ads fail:1", 4, 2, 2, true, false},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    // A null leaves the directory without a settings file. In the last case nofill from the file
    // would load nothing, so the two loads prove that the flag won.
    if (c.settings) test::writeFile(dir.path() + "/settings.json", c.settings);
    const auto r =
        test::runTarvello("--headless --scene Home --frames 600 --data-dir '" + dir.path() +
                          "' --dump '" + dir.path() + "/d.json' " + c.flags);
    // Stops here on a bad exit, before the dump is read and parsed.
    ASSERT_EQ(r.exitCode, 0) << c.what << ": " << r.err;
    const json d = json::parse(test::readFile(dir.path() + "/d.json"));
    EXPECT_EQ(count(d, "request"), c.requests) << c.what;
    EXPECT_EQ(count(d, "failed"), c.failures) << c.what;
    EXPECT_EQ(count(d, "loaded"), c.loads) << c.what;
    EXPECT_EQ(hasObject(d, "ConsentDialog(Clone)"), c.dialog) << c.what;
    int gaveUp = 0;
    for (const json& l : d["log"]) gaveUp += l["text"] == "Failed to Load Interstitial Ad";
    EXPECT_EQ(gaveUp, c.gaveUp ? 2 : 0) << c.what;
  }
}

TEST(AdsScenarioTest, TheSameRunGivesTheSameAds) {
  std::vector<json> runs;
  for (int i = 0; i < 2; ++i) {
    test::TempDir dir;
    const std::string script = dir.path() + "/s.json";
    // With fail:1 the first load fails and the second is ready after about 60 frames, so the show
    // at frame 80 finds an ad. The click follows 150 frames later.
    test::writeFile(script, R"([{"frame": 80, "invoke": "EditInste.ShowInterstitial"},
                                {"frame": 230, "click": "AdClose"}])");
    const auto r = test::runTarvello(
        "--headless --scene Home --frames 260 --ads fail:1 --data-dir '" + dir.path() +
        "' --input '" + script + "' --dump '" + dir.path() + "/d.json'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    runs.push_back(json::parse(test::readFile(dir.path() + "/d.json"))["ads"]);
  }
  EXPECT_EQ(runs[0], runs[1]);
  // Two runs that showed nothing would also be equal, so one show and one close are required. The
  // array is wrapped again because count looks for it under the "ads" key.
  EXPECT_EQ(count(json{{"ads", runs[0]}}, "show"), 1);
  EXPECT_EQ(count(json{{"ads", runs[0]}}, "closed"), 1);
}

TEST(AdsScenarioTest, ABadFlagIsRefusedBeforeAnythingIsSaved) {
  // An unknown mode, a count of zero and a count that is not a number.
  for (const char* bad : {"sometimes", "fail:0", "fail:x"}) {
    test::TempDir dir;
    const auto r = test::runTarvello(std::string("--headless --frames 2 --data-dir '") +
                                     dir.path() + "' --ads " + bad);
    EXPECT_EQ(r.exitCode, 2) << bad;
    EXPECT_NE(r.err.find("--ads"), std::string::npos) << bad << ": " << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/progress.db")) << bad;
  }
}

}  // namespace
}  // namespace tv
