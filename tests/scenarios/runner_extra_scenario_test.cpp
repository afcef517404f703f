// The drift stage played by the real program on a script: the script is what a bot that
// drifts round the blocks and taps each ramp's red area did in the same scene.
#include <algorithm>
#include <fstream>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/store/DataDir.h"
#include "platform/store/Store.h"
#include "runner/XControllPlayer.h"
#include "tests/support/RunTarvello.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

using json = nlohmann::json;

constexpr double kFrame = 1.0 / 60.0;  // the program's headless frame
constexpr float kRampHalf = 12;        // a ramp's climb volume is 24 long

// The bot's world and the store handed to the real program both start from these keys, so the
// script replays against the state it was recorded in.
void progress(Store& store) {
  store.setInt("Syokai", 1);
  store.setInt("Now", 3);
  store.setInt("PorM", 1);
  store.setInt("Mission", 101);
}

// Plays the drift stage frame by frame and returns the input it gave, as a script.
json driftBot(int& coins, long& frames) {
  // The bot reads the scene directly in this world. Each input it gives is applied here and also
  // recorded under the same frame number.
  World world;
  progress(world.store());
  world.loadSceneNow("StageX");
  GameObject* rider = world.find("t-pose_with_skateboard");
  auto* x = rider->getComponent<XControllPlayer>();
  json events = json::array();
  bool held = false;
  int side = 1;
  long f = 0;
  // The cap, about 11 minutes of play at 60 frames a second, ends a run that never finishes.
  for (; f < 40000 && !x->Finish; ++f) {
    const Vec3 p = rider->transform().position();
    // Distance to the nearest climb still ahead: a ramp centred at z 100 starts at 88 and drops
    // out once the rider reaches 88. With no ramp left the value stays at 1e9, which keeps the
    // finger down.
    float ramp = 1e9f;
    for (GameObject* g : world.findAllWithTag("JumpDai"))
      if (g->transform().position().z - kRampHalf > p.z)
        ramp = std::min(ramp, g->transform().position().z - kRampHalf);
    // Inside a jump area the finger is down only while JumpKinda is 1 and JumpPoint is 5.
    // Elsewhere a climb starting at z 88 lets the finger go once the rider reaches 84, as 88 - 85
    // is no longer above 3.
    bool hold;
    if (x->JumpArea == 1)
      hold = x->JumpKinda == 1 && x->JumpPoint == 5;
    else
      hold = ramp - (p.z + 1) > 3;  // let go just before a climb so the tap can time it
    // Keep to the side no block ahead stands on.
    auto blocked = [&](float edge) {
      for (GameObject* b : world.findAllWithTag("Obsta")) {
        const Vec3 q = b->transform().position();
        // With the rider at z 50 and the edge at 10, a block counts when its z lies between 48 and
        // 120 and its x between 3.5 and 16.5.
        if (q.z > p.z - 2 && q.z < p.z + 70 && std::abs(q.x - edge) < 6.5f) return true;
      }
      return false;
    };
    // When both sides are blocked the bot stays where it is, since switching would flip it on each
    // frame.
    if (blocked(10.0f * side) && !blocked(-10.0f * side)) side = -side;
    const float fingerX = 600 + 100.0f * side;
    // At most one event is given per frame. A press lands at x 600, which is neither 500 nor 700,
    // so the sideways move follows on a later frame and is sent again only when the side changes.
    if (hold && !held) {
      events.push_back({{"frame", f}, {"pointerDown", {600, 500}}});
      world.input().pointerDown(Vec2(600, 500));
    } else if (hold && world.input().pointer.x != fingerX) {
      events.push_back({{"frame", f}, {"pointerMove", {fingerX, 500}}});
      world.input().pointer = Vec2(fingerX, 500);
    } else if (!hold && held) {
      events.push_back({{"frame", f}, {"pointerUp", {world.input().pointer.x, 500}}});
      world.input().pointerUp(world.input().pointer);
    }
    held = hold;
    world.frame(kFrame);
  }
  coins = x->coins;
  // One more second lets the program get past the finish before it writes its dump.
  frames = f + 60;
  EXPECT_EQ(x->TargetClear, 1) << "the bot scored " << x->TotalPoint->text;
  EXPECT_EQ(x->isHit, 0) << "the bot crashed at z " << rider->transform().position().z;
  return events;
}

TEST(RunnerExtraScenarioTest, AScriptedDriftRunClearsTheExtraStageWithoutMovingTheProgress) {
  int coins = 0;
  long frames = 0;
  const json script = driftBot(coins, frames);
  // Without coins, the later check of the banked amount would prove little.
  ASSERT_GT(coins, 0);

  test::TempDir dir;
  {
    Log log;
    // The inner scope releases the store before the program opens the same file.
    auto store = Store::open(dir.path() + "/" + std::string(kStoreFileName), log);
    progress(*store);
  }
  const std::string path = dir.path() + "/script.json";
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before the program reads it.
  std::ofstream(path) << script.dump();
  const auto r = test::runTarvello("--headless --scene StageX --frames " + std::to_string(frames) +
                                   " --data-dir '" + dir.path() + "' --input '" + path +
                                   "' --dump '" + dir.path() + "/dump.json'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json d = json::parse(test::readFile(dir.path() + "/dump.json"));
  // This stays false when the panel is not in the dump at all, so a missing panel fails the test
  // too.
  bool cleared = false;
  for (const auto& o : d["objects"])
    if (o["path"] == "FinishCanvas/FinishPanel") cleared = o["activeInHierarchy"];
  EXPECT_TRUE(cleared) << "no clear panel at the end of the drift stage";
  EXPECT_EQ(d["prefs"]["Coins"], coins) << "the run's coins are banked";
  EXPECT_EQ(d["prefs"]["Now"], 3) << "an extra stage never moves the stage progress";
  EXPECT_EQ(d["prefs"]["Mission"], 102);
}

TEST(RunnerExtraScenarioTest, TheStageListLeadsIntoEachExtraStage) {
  for (const auto& [button, scene, mission] :
       {std::tuple{"RunnerDrift", "StageX", 101}, std::tuple{"RunnerGlide", "StageV", 102}}) {
    test::TempDir dir;
    {
      Log log;
      auto store = Store::open(dir.path() + "/" + std::string(kStoreFileName), log);
      // PorM and Mission are left unset here, so the values checked below must come from the
      // clicks.
      store->setInt("Syokai", 1);
      store->setInt("Now", 3);
    }
    const std::string path = dir.path() + "/script.json";
    std::ofstream(path) << json::array({{{"frame", 10}, {"click", "RunnerButton"}},
                                        {{"frame", 60}, {"click", button}}})
                               .dump();
    const auto r =
        test::runTarvello("--headless --scene StageSelect --frames 200 --data-dir '" + dir.path() +
                          "' --input '" + path + "' --dump '" + dir.path() + "/dump.json'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json d = json::parse(test::readFile(dir.path() + "/dump.json"));
    EXPECT_EQ(d["scene"], scene) << button;
    EXPECT_EQ(d["prefs"]["PorM"], 1) << button;
    EXPECT_EQ(d["prefs"]["Mission"], mission) << button;
    EXPECT_EQ(d["prefs"]["Now"], 3) << button;
  }
}

}  // namespace
}  // namespace tv
