/*
 * Plays scripted clicks and keys through the whole program and checks the dump it leaves: the
 * scene, which objects are active, the events, the sound cues and the stored coins. Each run
 * starts from its own stored values and follows one way out of the coin panel.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/shell/PlayKit.h"

namespace tv {
namespace {

using playtest::inOrder;
using playtest::play;
using playtest::Played;

// The first object of that name decides, and a name absent from the dump counts as inactive.
bool active(const Played& run, const std::string& name) {
  for (const auto& o : run.dump["objects"])
    if (o["name"] == name) return o["activeInHierarchy"] == true;
  return false;
}

// Home's coin button opens the coin panel, its close button shuts it; its free-coins
// button goes on to the free-coins screen. The real program on the real home screen.
TEST(CoinPanelScenario, OpensFromHomeClosesAndLeadsToFreeCoins) {
  const Played closed = play(R"([
    {"frame": 10, "click": "StartButton"},
    {"frame": 40, "click": "AddCoinButton"},
    {"frame": 60, "click": "CoinClose"}
  ])",
                             "", {"Tuto 1", "Syokai 1", "Coin 2500"}, 80);
  EXPECT_EQ(closed.dump["scene"], "Home");
  EXPECT_FALSE(active(closed, "CoinAddPanel"));
  EXPECT_TRUE(active(closed, "AddCoinButton"));
  EXPECT_EQ(closed.texts().at("CoinsText"), "2500");
  EXPECT_THAT(closed.events(), ::testing::Contains("OpenBuyCoin"));
  EXPECT_TRUE(inOrder(closed.cues(), {"BGMManager#1 play", "BGMManager#2 play"}))
      << "the open and close cues";
  EXPECT_EQ(closed.dump["prefs"]["Coin"], 2500) << "opening the panel costs nothing";

  // Escape is the panel's back button.
  const Played byKeys = play(R"([
    {"frame": 10, "click": "StartButton"},
    {"frame": 40, "click": "AddCoinButton"},
    {"frame": 50, "keyDown": "Escape"}, {"frame": 51, "keyUp": "Escape"}
  ])",
                             "", {"Tuto 1", "Syokai 1"}, 70);
  // Escape must close only the panel; the scene stays Home.
  EXPECT_EQ(byKeys.dump["scene"], "Home");
  EXPECT_FALSE(active(byKeys, "CoinAddPanel"));
  const auto cues = byKeys.cues();
  // A press and its release must close the panel once, so the closing cue is counted and not just
  // looked for.
  EXPECT_EQ(std::count(cues.begin(), cues.end(), "BGMManager#2 play"), 1);

  const Played onward = play(R"([
    {"frame": 10, "click": "StartButton"},
    {"frame": 40, "click": "AddCoinButton"},
    {"frame": 60, "click": "CoinFree"}
  ])",
                             "", {"Tuto 1", "Syokai 1"}, 90);
  // The full list is compared, so a detour through another scene fails too.
  EXPECT_EQ(onward.scenes(), (std::vector<std::string>{"Title", "Home", "FreeCoins"}));
}

}  // namespace
}  // namespace tv
