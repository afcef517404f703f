// The real program: a player buys a skater, a board and a trick in the edit scene by
// tapping, puts the trick on the first trick button, and rides with all three in park 1.
#include <string>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/RunTarvello.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

using json = nlohmann::json;

// Returns the fields of the first matching component as a reference into `dump`, so the dump must
// outlive it. A missing object or component throws and ends the test, where an empty result could
// hide the cause.
const json& fields(const json& dump, const std::string& path, const std::string& type) {
  for (const auto& o : dump["objects"])
    if (o["path"] == path)
      for (const auto& c : o["components"])
        if (c["type"] == type) return c["fields"];
  throw std::runtime_error("no " + type + " on " + path);
}

// A path that is not in the dump reads as inactive. The check that ShortPants2 is active therefore
// matters as much as the one that ShortPants1 is not.
bool active(const json& dump, const std::string& path) {
  for (const auto& o : dump["objects"])
    if (o["path"] == path) return o["active"].get<bool>();
  return false;
}

TEST(EditToParkScenarioTest, WhatIsBoughtAndSetInTheEditSceneIsWhatTheRiderRides) {
  // The separate program runs share this directory, and it is the only thing that carries the
  // purchases from one to the next. It must live until the last run has ended.
  test::TempDir dir;
  const std::string data = " --data-dir '" + dir.path() + "'";
  ASSERT_EQ(test::runTarvello("prefs --force set Coin 3000" + data).exitCode, 0);
  // The order matters: the trick is bought before it is put on a slot, and the slot is picked
  // before the trick. The gaps between frames give each screen time to open, and the run ends 20
  // frames after the last click.
  test::writeFile(dir.path() + "/edit.json", R"([
    {"frame": 3, "click": "ConsentClose"},
    {"frame": 5, "click": "SkaterButton"}, {"frame": 30, "click": "SkinButton2"},
    {"frame": 45, "click": "GetButton"}, {"frame": 60, "click": "SkaterBack"},
    {"frame": 80, "click": "BoardButton"}, {"frame": 110, "click": "BoardButton2"},
    {"frame": 125, "click": "BGetButton"}, {"frame": 140, "click": "BoardBack"},
    {"frame": 160, "click": "TricksButton"}, {"frame": 190, "click": "GoGetTricks"},
    {"frame": 200, "click": "BuyTrickButton"}, {"frame": 210, "click": "GetPanelBack"},
    {"frame": 220, "click": "GoSetTricks"}, {"frame": 230, "click": "SlotButton1"},
    {"frame": 240, "click": "TrickChoice2"}, {"frame": 250, "click": "SetPanelBack"}])");
  auto r = test::runTarvello("--headless --scene Edit --frames 270" + data + " --input '" +
                             dir.path() + "/edit.json'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Read by a new process, so the balance must have reached the disk: 3000 - 3 × 1000 = 0.
  r = test::runTarvello("prefs get Coin" + data);
  EXPECT_EQ(r.out, "0\n") << "three purchases of 1000";

  // In the park the charge button performs the first slot's trick.
  test::writeFile(dir.path() + "/ride.json",
                  R"([{"frame": 100, "keyDown": "Space"}, {"frame": 150, "keyUp": "Space"}])");
  // The key is held from frame 100 to 150, which leaves 50 frames after the release for the trick
  // to show in the dump.
  r = test::runTarvello("--headless --scene FreePlayOpenTest --frames 200" + data + " --input '" +
                        dir.path() + "/ride.json' --dump '" + dir.path() + "/dump.json'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json dump = json::parse(test::readFile(dir.path() + "/dump.json"));
  const json& rider = fields(dump, "FreePlayer(Clone)", "ControllLast");
  EXPECT_EQ(rider["Skin"], 2);
  EXPECT_EQ(rider["BoardSkin"], 2);
  EXPECT_TRUE(active(dump, "FreePlayer(Clone)/ShortPants2"));
  EXPECT_FALSE(active(dump, "FreePlayer(Clone)/ShortPants1"));
  const json& fx = fields(dump, "FreePlayer(Clone)", "TrickFX");
  // Matches TrickChoice2, the trick put on the first slot in the edit run.
  EXPECT_EQ(fx["isTrick"], 2);
  EXPECT_EQ(rider["Tricks"], "KICK FLIP");
}

}  // namespace
}  // namespace tv
