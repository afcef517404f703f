#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/RunTarvello.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

using json = nlohmann::json;

// Runs the real program in park 1 with `script` for `frames` and returns its dump.
json ride(const std::string& script, int frames) {
  test::TempDir dir;
  test::writeFile(dir.path() + "/in.json", script);
  const auto r = test::runTarvello(
      "--headless --scene FreePlayOpenTest --frames " + std::to_string(frames) + " --data-dir '" +
      dir.path() + "' --input '" + dir.path() + "/in.json' --dump '" + dir.path() + "/dump.json'");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  return json::parse(test::readFile(dir.path() + "/dump.json"));
}

const json* object(const json& dump, const std::string& path) {
  for (const auto& o : dump["objects"])
    if (o["path"] == path) return &o;
  return nullptr;
}

// Throws for a missing object, so the one test fails rather than the binary.
const json& found(const json& dump, const std::string& path) {
  if (const json* o = object(dump, path)) return *o;
  throw std::runtime_error("no " + path + " in the dump");
}

const json& fields(const json& object, const std::string& type) {
  for (const auto& c : object["components"])
    if (c["type"] == type) return c["fields"];
  throw std::runtime_error("no " + type);
}

int priority(const json& dump, const std::string& camera) {
  const json* cam = object(dump, camera);
  return cam ? fields(*cam, "VirtualCamera")["priority"].get<int>() : -1;
}

int cues(const json& dump, const std::string& source, const std::string& action) {
  int n = 0;
  for (const auto& c : dump["sounds"]) n += c["source"] == source && c["action"] == action;
  return n;
}

TEST(RideScenarioTest, PushForThreeSecondsThenCoastOnTheRideCamera) {
  // Off the start deck and across the plaza, coasting to the foot of the bank.
  const json d = ride(R"([{"frame": 0, "move": [0, 1]}, {"frame": 180, "move": [0, 0]}])", 420);
  const json* rider = object(d, "FreePlayer(Clone)");
  ASSERT_NE(rider, nullptr);
  const auto p = rider->at("position");
  const float travelled = std::hypot(p[0].get<float>(), p[2].get<float>());
  EXPECT_GT(travelled, 25.0f) << "three seconds of pushing carries the rider well away";
  EXPECT_GT(p[1].get<float>(), -1.0f) << "never through the ground";
  // The rolling sound's two layers started once the rider rolled.
  EXPECT_GE(cues(d, "BGMManager#12", "play"), 1);
  EXPECT_GE(cues(d, "BGMManager#16", "play"), 1);
  // Coasting on the ground with the stick released: the ride camera leads.
  EXPECT_EQ(priority(d, "CM vcam1"), 12);
  EXPECT_EQ(priority(d, "CM vcam4"), 11);
  for (const auto& l : d["log"]) EXPECT_NE(l["level"], "error") << l["text"];
}

// The "Ratio" a landing of score s gives from level 0.
std::string levelFromNothing(int s) {
  return s < 400 ? "X1.5" : s < 750 ? "X2" : "X3";
}

TEST(RideScenarioTest, ChargedJumpsFlyOnTheAirCameraAndLandingsScoreWithMultipliers) {
  const std::string script = R"([{"frame": 0, "move": [0, 1]}, {"frame": 120, "keyDown": "Space"},
      {"frame": 180, "keyUp": "Space"}, {"frame": 190, "move": [0, 0]},
      {"frame": 300, "move": [0, 1]}, {"frame": 330, "keyDown": "Space"},
      {"frame": 390, "keyUp": "Space"}, {"frame": 400, "move": [0, 0]}])";
  // The drop from the spawn point is the new rider's first landing: it scores nothing.
  const json start = ride(script, 100);
  const json& fresh = fields(found(start, "FreePlayer(Clone)"), "ControllLast");
  EXPECT_EQ(fresh["msta"], 1);
  EXPECT_EQ(fresh["TotalScore"], 0);
  EXPECT_EQ(fresh["BestScore"], 0) << "nor a best: a new player starts with none";

  const json air = ride(script, 205);
  EXPECT_EQ(priority(air, "CM vcam4"), 12) << "the air camera films the jump";
  EXPECT_EQ(priority(air, "CM vcam1"), 11);
  EXPECT_GE(cues(air, "BGMManager#11", "play"), 1) << "the jump sound";
  EXPECT_GT(found(air, "FreePlayer(Clone)").at("position")[1].get<float>(), 1.5f)
      << "airborne above the plaza";

  const json first = ride(script, 300);
  const int s1 = fields(found(first, "FreePlayer(Clone)"), "ControllLast")["TotalScore"];
  EXPECT_GT(s1, 0);
  EXPECT_EQ(fields(found(first, "Canvas/Point"), "Text")["text"], std::to_string(s1));
  EXPECT_EQ(fields(found(first, "Canvas/Ratio"), "Text")["text"], levelFromNothing(s1));

  const json second = ride(script, 600);
  const int total = fields(found(second, "FreePlayer(Clone)"), "ControllLast")["TotalScore"];
  const int s2 =
      std::stoi(fields(found(second, "Canvas/Point"), "Text")["text"].get<std::string>());
  EXPECT_GE(total, s1 + s2) << "a small bounce may score in between";
  EXPECT_GT(s2, s1) << "the second landing is multiplied by the first one's level";
  const std::string ratio = fields(found(second, "Canvas/Ratio"), "Text")["text"];
  EXPECT_TRUE(ratio == "X2" || ratio == "X3") << ratio;
  EXPECT_GE(cues(second, "BGMManager#13", "play") + cues(second, "BGMManager#17", "play"), 2)
      << "a landing sound for each jump";
}

}  // namespace
}  // namespace tv
