#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include <nlohmann/json.hpp>

#include "tests/support/RunTarvello.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

using json = nlohmann::json;
using ::testing::ElementsAre;

// `want` appears in `got` in this order, other entries between allowed (the park's own
// rider adds sounds of its own).
bool inOrder(const std::vector<std::string>& got, const std::vector<std::string>& want) {
  size_t i = 0;
  for (const auto& g : got)
    if (i < want.size() && g == want[i]) ++i;
  return i == want.size();
}

struct Played {
  json dump;
  std::vector<std::pair<std::string, long>> loads;  // scene, frame
};

Played play(const std::string& script, const std::string& flags) {
  test::TempDir dir;
  const std::string data = " --data-dir '" + dir.path() + "'";
  EXPECT_EQ(test::runTarvello("prefs set Tuto 1" + data).exitCode, 0);  // free play seen before
  test::writeFile(dir.path() + "/script.json", script);
  const std::string dumpFile = dir.path() + "/dump.json";
  const auto r = test::runTarvello("--headless --frames 260 --input '" + dir.path() +
                                   "/script.json' --dump '" + dumpFile + "'" + data + " " + flags);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  Played run;
  run.dump = json::parse(test::readFile(dumpFile));
  for (const auto& l : run.dump["log"]) {
    const std::string t = l["text"];
    if (t.rfind("scene '", 0) == 0 && t.size() > 8 && t.substr(t.size() - 8) == "' loaded")
      run.loads.emplace_back(t.substr(7, t.size() - 15), l["frame"].get<long>());
  }
  return run;
}

const char* kRoute = R"([
  {"frame": 10, "click": "StartButton"},
  {"frame": 40, "click": "PlayButton"},
  {"frame": 70, "click": "NextButton"},
  {"frame": 150, "click": "GoButton"},
  {"frame": 190, "click": "PauseButton"},
  {"frame": 210, "click": "PauseHome"}
])";

TEST(NavScenarioTest, TitleToParkTwoThroughTheStageListAndBackHomeByThePauseMenu) {
  const Played run = play(kRoute, "");
  std::vector<std::string> scenes;
  for (const auto& [s, f] : run.loads) scenes.push_back(s);
  EXPECT_THAT(scenes, ElementsAre("Title", "Home", "StageSelect", "FreePlay4", "Home"));
  // Each load lands one fade interval (0.1 s, 6 frames) after its click.
  const long clicks[] = {10, 40, 150, 210};
  for (size_t i = 0; i + 1 < run.loads.size() && i < 4; ++i)
    EXPECT_NEAR(run.loads[i + 1].second - clicks[i], 6, 1) << run.loads[i + 1].first;
  EXPECT_EQ(run.dump["scene"], "Home");

  std::vector<std::string> events;
  for (const auto& e : run.dump["analytics"])
    if (e["scene"] != "FreePlay4")
      events.push_back(e["name"].get<std::string>() + "@" + e["scene"].get<std::string>());
  EXPECT_THAT(events, ElementsAre("Syokai@Title", "ToStageSalect@Home", "GoFreePlay4@StageSelect"));

  std::vector<std::string> cues;
  for (const auto& c : run.dump["sounds"])
    cues.push_back(c["source"].get<std::string>() + " " + c["action"].get<std::string>());
  EXPECT_EQ(std::count(cues.begin(), cues.end(), "BGMManager#0 play"), 1)
      << "the menu music runs on through every load";
  const std::vector<std::string> route = {
      // Menu music from the start, the start button, the click into the stage list.
      "BGMManager#0 play", "BGMManager#18 play", "BGMManager#1 play",
      // Ride: a click, the menu music paused, park 2's music.
      "BGMManager#1 play", "BGMManager#0 pause", "BGMManager#20 play",
      // Pause: grind and rolling sounds off.
      "BGMManager#23 stop", "BGMManager#12 pause", "BGMManager#16 pause",
      // Home: a click, every stage music stopped, the menu music resumed.
      "BGMManager#1 play", "BGMManager#4 stop", "BGMManager#19 stop", "BGMManager#20 stop",
      "BGMManager#21 stop", "BGMManager#0 resume"};
  EXPECT_TRUE(inOrder(cues, route)) << ::testing::PrintToString(cues);
  for (const auto& l : run.dump["log"]) EXPECT_NE(l["level"], "error") << l["text"];
}

TEST(NavScenarioTest, HomeSpeaksJapaneseOnAJapaneseDevice) {
  const Played run = play(R"([{"frame": 10, "click": "StartButton"}])", "--lang ja");
  ASSERT_EQ(run.dump["scene"], "Home");
  std::map<std::string, std::string> captions;
  for (const auto& o : run.dump["objects"])
    for (const auto& c : o["components"])
      if (c["type"] == "Text") captions[o["name"]] = c["fields"]["text"];
  EXPECT_EQ(captions["StageText"], "ステージ");
  EXPECT_EQ(captions["PlayText"], "プレイ");
  EXPECT_EQ(captions["SettingsButtonLabel"], "設定");
}

}  // namespace
}  // namespace tv
