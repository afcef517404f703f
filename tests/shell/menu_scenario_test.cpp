#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "tests/shell/PlayKit.h"

// The menus as a player meets them: the real program on a script, the dump read back.
namespace tv {
namespace {

using playtest::play;
using playtest::Played;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Launched before and free play seen, so no first-launch dialog covers the menus.
const std::vector<std::string> kSeen = {"Syokai 1", "Tuto 1"};

struct RideCase {
  const char* what;
  const char* script;  // the ride button is clicked at frame 40
};

class StageListRideTest : public ::testing::TestWithParam<RideCase> {};

// The list's panel number follows the card the player sees: the ride button half a
// second after turning to the next card opens that card, and the counter shows it.
TEST_P(StageListRideTest, TheRideButtonOpensTheCardOnScreen) {
  const std::string turn = GetParam().script;
  const Played counter = play("[" + turn + "]", "--scene StageSelect", kSeen, 40);
  EXPECT_EQ(counter.texts().at("StageNum"), "2/5");

  const Played run = play("[" + turn + R"(, {"frame": 40, "click": "GoButton"}])",
                          "--scene StageSelect", kSeen, 80);
  EXPECT_THAT(run.scenes(), ElementsAre("StageSelect", "FreePlay4"));
  EXPECT_THAT(run.events(), Contains("GoFreePlay4"));
}

INSTANTIATE_TEST_SUITE_P(
    Turns, StageListRideTest,
    ::testing::Values(RideCase{"next button", R"({"frame": 10, "click": "NextButton"})"},
                      // A quick swipe to the left across the list, released at frame 22.
                      RideCase{"swipe", R"({"frame": 19, "pointerDown": [800, 350]},
                             {"frame": 20, "pointerMove": [720, 350]},
                             {"frame": 21, "pointerMove": [640, 350]},
                             {"frame": 22, "pointerUp": [640, 350]})"}),
    [](const auto& info) { return info.index == 0 ? "NextButton" : "Swipe"; });

struct DoublePlayCase {
  const char* what;
  const char* script;
};

class DoublePlayTest : public ::testing::TestWithParam<DoublePlayCase> {};

// Two quick presses of PLAY on the first visit: the first wins, park 1 opens with its
// music and nothing of the second press happens.
TEST_P(DoublePlayTest, TheFirstPressWinsWhileTheScreenFades) {
  const Played run = play(GetParam().script, "--scene Home", {"Syokai 1"}, 60);
  EXPECT_THAT(run.scenes(), ElementsAre("Home", "FreePlayOpenTest"))
      << run.dump["prefs"].dump() << run.dump["log"].dump();
  EXPECT_EQ(run.dump["scene"], "FreePlayOpenTest");
  EXPECT_THAT(run.events(), Contains("GoFreePlayFirst5"));
  EXPECT_THAT(run.events(), Not(Contains("ToStageSalect")));
  EXPECT_TRUE(run.playing(21)) << "park 1's music";
  EXPECT_FALSE(run.playing(0)) << "the menu music paused";
}

INSTANTIATE_TEST_SUITE_P(
    Presses, DoublePlayTest,
    ::testing::Values(DoublePlayCase{"scripted", R"([{"frame": 10, "click": "PlayButton"},
                                                     {"frame": 12, "click": "PlayButton"}])"},
                      // PLAY's centre is at (340, 320) in a 1280 x 720 window.
                      DoublePlayCase{"mouse", R"([{"frame": 10, "pointerDown": [340, 320]},
                                                  {"frame": 11, "pointerUp": [340, 320]},
                                                  {"frame": 12, "pointerDown": [340, 320]},
                                                  {"frame": 13, "pointerUp": [340, 320]}])"}),
    [](const auto& info) { return info.param.what; });

struct OfflineCase {
  const char* what;
  const char* script;  // closes the notice, then presses PLAY
};

class OfflineHomeTest : public ::testing::TestWithParam<OfflineCase> {};

// Offline, home tells so, and the player can close the notice and go on playing.
TEST_P(OfflineHomeTest, TheNoticeClosesAndHomeWorksBehindIt) {
  const Played run = play(GetParam().script, "--scene Home --offline", kSeen, 60);
  EXPECT_THAT(run.scenes(), ElementsAre("Home", "StageSelect"));
  EXPECT_THAT(run.events(), Contains("ToStageSalect"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, OfflineHomeTest,
    ::testing::Values(
        // CLOSE is at (780, 475), PLAY at (340, 320).
        OfflineCase{"mouse", R"([{"frame": 10, "pointerDown": [780, 475]},
                                 {"frame": 11, "pointerUp": [780, 475]},
                                 {"frame": 20, "pointerDown": [340, 320]},
                                 {"frame": 21, "pointerUp": [340, 320]}])"},
        // Escape closes the notice; Enter then presses PLAY, which has the focus.
        OfflineCase{"keys",
                    R"([{"frame": 10, "keyDown": "Escape"}, {"frame": 11, "keyUp": "Escape"},
                                {"frame": 20, "keyDown": "Enter"}, {"frame": 21, "keyUp": "Enter"}])"}),
    [](const auto& info) { return info.param.what; });

struct MusicCase {
  const char* what;
  const char* flags;
  std::vector<std::string> prefs;
  const char* script;
  const char* endScene;
};

class ModeMusicTest : public ::testing::TestWithParam<MusicCase> {};

// Back home from a mode screen the menu music plays again and no stage music is left.
TEST_P(ModeMusicTest, EveryWayHomeBringsBackTheMenuMusic) {
  const MusicCase& c = GetParam();
  const Played run = play(c.script, c.flags, c.prefs, 150);
  ASSERT_EQ(run.dump["scene"], c.endScene) << ::testing::PrintToString(run.scenes());
  EXPECT_TRUE(run.playing(0)) << ::testing::PrintToString(run.cues());
  for (int stage : {4, 19, 20, 21}) EXPECT_FALSE(run.playing(stage)) << stage;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ModeMusicTest,
    ::testing::Values(MusicCase{"challenge", "--scene Home", kSeen,
                                R"([{"frame": 10, "click": "ChallengeButton"},
                      {"frame": 40, "click": "TermHomeButton"}])",
                                "Home"},
                      MusicCase{
                          "runner stage, then settings",
                          "--scene StageSelect",
                          {"Syokai 1", "Tuto 1", "Now 1"},
                          R"([{"frame": 10, "click": "RunnerButton"}, {"frame": 40, "click": "S1"},
                      {"frame": 80, "click": "BackHomeButton"},
                      {"frame": 110, "click": "SettingsButton"}])",
                          "Settings"},
                      // Escape opens the ride's pause menu; its HOME is two rows down.
                      MusicCase{"challenge left by Escape", "--scene Home", kSeen,
                                R"([{"frame": 10, "click": "ChallengeButton"},
                      {"frame": 40, "keyDown": "Escape"}, {"frame": 41, "keyUp": "Escape"},
                      {"frame": 50, "keyDown": "Down"}, {"frame": 51, "keyUp": "Down"},
                      {"frame": 55, "keyDown": "Down"}, {"frame": 56, "keyUp": "Down"},
                      {"frame": 60, "keyDown": "Enter"}, {"frame": 61, "keyUp": "Enter"}])",
                                "Home"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// A key press on one frame and its release on the next.
std::string keys(const std::vector<std::pair<int, const char*>>& presses) {
  std::string out = "[";
  for (const auto& [frame, key] : presses) {
    if (out.size() > 1) out += ",";
    out += R"({"frame": )" + std::to_string(frame) + R"(, "keyDown": ")" + key + R"("},)";
    out += R"({"frame": )" + std::to_string(frame + 1) + R"(, "keyUp": ")" + key + R"("})";
  }
  return out + "]";
}

// From the title to park 2 and back home without a pointer: Enter presses the focused
// button, the arrows move the focus and turn the stage list, Escape pauses the ride.
TEST(MenuKeysTest, TitleToParkTwoAndHomeByKeysAlone) {
  // Two ways to ride the second card: back down to RIDE, or Enter on the card itself.
  const std::vector<std::pair<int, const char*>> byRide = {{60, "Down"}, {65, "Enter"}};
  const std::vector<std::pair<int, const char*>> byCard = {
      {58, "Right"}, {61, "Left"}, {65, "Enter"}};
  for (const auto& way : {byRide, byCard}) {
    std::vector<std::pair<int, const char*>> presses = {
        {10, "Enter"},   // START
        {30, "Enter"},   // PLAY, focused first
        {50, "Up"},      // from RIDE up to the card list
        {55, "Right"}};  // the next card
    presses.insert(presses.end(), way.begin(), way.end());
    presses.insert(presses.end(), {{120, "Escape"},  // pause
                                   {130, "Down"},    // RESUME to RESTART
                                   {135, "Down"},    // to HOME
                                   {140, "Enter"}});
    const Played run = play(keys(presses), "", kSeen, 170);
    EXPECT_THAT(run.scenes(), ElementsAre("Title", "Home", "StageSelect", "FreePlay4", "Home"));
    EXPECT_EQ(run.dump["scene"], "Home");
    EXPECT_TRUE(run.playing(0));
  }
}

// Escape goes back from every screen that has a way back, panels first.
TEST(MenuKeysTest, EscapeGoesBackAndClosesPanelsFirst) {
  struct Case {
    const char* scene;
    std::vector<std::pair<int, const char*>> presses;
    std::vector<std::string> scenes;
  };
  const Case cases[] = {
      {"Settings", {{10, "Escape"}}, {"Settings", "Home"}},
      // The policy panel closes first, then the screen.
      {"Settings", {{10, "Down"}, {12, "Down"}, {14, "Enter"}, {30, "Escape"}}, {"Settings"}},
      {"StageSelect", {{10, "Escape"}}, {"StageSelect", "Home"}},
      {"Edit", {{10, "Escape"}}, {"Edit", "Home"}},
      // The briefing sits over the pause button, so Escape there is its HOME.
      {"Survival", {{10, "Escape"}}, {"Survival", "Home"}},
  };
  for (const Case& c : cases) {
    const Played run = play(keys(c.presses), std::string("--scene ") + c.scene, kSeen, 60);
    EXPECT_EQ(run.scenes(), c.scenes) << c.scene;
  }
}

// Under a Japanese device every menu text a player reads is Japanese, but the game's name
// and the few lines the game writes in English whatever the language.
TEST(MenuLanguageTest, MenusSpeakJapaneseOnAJapaneseDevice) {
  const std::regex latin("[A-Za-z]"), brand("TARVELLO|Tarvello");
  const std::regex english(
      "(SCORE:|BEST SCORE:|TARGET:)[0-9]*|You have: [0-9]+ coins|BY [0-9]+ COINS");
  const std::pair<const char*, const char*> screens[] = {
      {"Title", "[]"},
      {"Home", "[]"},
      {"StageSelect", "[]"},
      {"Settings", "[]"},
      {"Battle", "[]"},
      {"Survival", "[]"},
      {"Stage", "[]"},
      {"Inifinite", "[]"},
      {"Edit", "[]"},
      {"FreeCoins", "[]"},
      // Panels that open over their screens.
      {"Home --offline", "[]"},
      {"Home", R"([{"frame": 2, "click": "EventsButton"}])"},
      {"Settings", R"([{"frame": 2, "click": "PrivacyButton"}])"},
      {"StageSelect", R"([{"frame": 2, "click": "RunnerButton"}])"}};
  for (const auto& [scene, script] : screens) {
    const Played run = play(script, std::string("--scene ") + scene + " --lang ja", kSeen, 30);
    for (const auto& [name, text] : run.texts()) {
      if (std::regex_match(text, english)) continue;
      EXPECT_FALSE(std::regex_search(std::regex_replace(text, brand, ""), latin))
          << scene << ": " << name << " '" << text << "'";
    }
  }
  // The pause menu of the parks, opened.
  const Played park = play(R"([{"frame": 3, "click": "PauseButton"}])",
                           "--scene FreePlayOpenTest --lang ja", kSeen, 8);
  int pauseTexts = 0;
  for (const auto& [name, text] : park.texts()) {
    if (name.rfind("Pause", 0) != 0) continue;
    ++pauseTexts;
    EXPECT_FALSE(std::regex_search(text, latin)) << name << " '" << text << "'";
  }
  EXPECT_GE(pauseTexts, 4);
}

}  // namespace
}  // namespace tv
