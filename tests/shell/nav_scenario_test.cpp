/*
 * Plays scripted clicks through the game and checks what the run leaves behind: the scenes loaded,
 * analytics events, sound cues, log lines and captions. The play helper takes a JSON list of
 * clicks by frame plus extra options, and returns the loads as scene and frame pairs next to a
 * JSON dump.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include <nlohmann/json.hpp>

#include "tests/shell/PlayKit.h"

namespace tv {
namespace {

using json = nlohmann::json;
using ::testing::ElementsAre;

using playtest::inOrder;
using playtest::play;
using playtest::Played;

// The gaps leave room for the fades: the click at frame 10 brings Home at about frame 16, well
// before the click at 40. NextButton and PauseButton load no scene.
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
  // The first load is Title, which no click caused, so load i + 1 answers clicks[i]: the click at
  // 40 should bring StageSelect at frame 46, give or take one. The size check keeps a short run
  // from reading past the list.
  for (size_t i = 0; i + 1 < run.loads.size() && i < 4; ++i)
    EXPECT_NEAR(run.loads[i + 1].second - clicks[i], 6, 1) << run.loads[i + 1].first;
  EXPECT_EQ(run.dump["scene"], "Home");

  // Events logged inside the park are left out, so the list holds only those of the menu scenes.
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
  // A caption that is absent reads as an empty string from the map, so the comparison fails
  // instead of the test crashing.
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
