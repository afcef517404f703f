// The endless run played by the real program: in from the runner's stage list, a crash
// that ends the run, and the way home from its end panel.
#include <fstream>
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

// The dump is const, and nlohmann's const lookup inserts nothing, so "analytics" has to be a key
// of it.
bool logged(const json& dump, const std::string& event) {
  for (const auto& e : dump["analytics"])
    if (e["name"] == event) return true;
  return false;
}

// The result points into `dump`, which must outlive it. Null means that no object at `path`
// carries a component of that type; when several objects share the path, the search goes on to the
// next one.
const json* fields(const json& dump, const std::string& path, const std::string& type) {
  for (const auto& o : dump["objects"])
    if (o["path"] == path)
      for (const auto& c : o["components"])
        if (c["type"] == type) return &c["fields"];
  return nullptr;
}

json play(const test::TempDir& dir, const std::string& scene, const json& script) {
  {
    // The inner scope ends the test's hold on the store before the program starts on the same
    // directory.
    Log log;
    auto store = Store::open(dir.path() + "/" + std::string(kStoreFileName), log);
    store->setInt("Syokai", 1);
    store->setInt("Now", 3);
  }
  const std::string path = dir.path() + "/script.json";
  // The temporary stream closes at the end of this statement, so the script is completely written
  // before the program reads it.
  std::ofstream(path) << script.dump();
  const auto r =
      test::runTarvello("--headless --scene " + scene + " --frames " +
                        std::to_string(script["frames"].get<int>()) + " --data-dir '" + dir.path() +
                        "' --input '" + path + "' --dump '" + dir.path() + "/dump.json'");
  // ASSERT_EQ needs a void function, so a failed run is only recorded here and the dump is still
  // read.
  EXPECT_EQ(r.exitCode, 0) << r.err;
  return json::parse(test::readFile(dir.path() + "/dump.json"));
}

TEST(EndlessScenarioTest, TheStageListLeadsToARunThatEndsOnTheFirstCrash) {
  test::TempDir dir;
  // Nobody steers: the rider stays in the middle lane until something stands in it.
  const json d = play(dir, "StageSelect",
                      {{"frames", 4000},
                       {"events", json::array({{{"frame", 10}, {"click", "RunnerButton"}},
                                               {{"frame", 60}, {"click", "RunnerEndless"}}})}});
  EXPECT_EQ(d["scene"], "Inifinite");
  const json* rider = fields(d, "t-pose_with_skateboard", "InControllPlayer");
  ASSERT_TRUE(rider);
  EXPECT_EQ((*rider)["Finish"], 1);
  EXPECT_EQ((*rider)["isHit"], 1);
  EXPECT_TRUE(logged(d, "FinishChallenge"));
  EXPECT_FALSE(logged(d, "OverBestScore")) << "an untouched run scores nothing";

  // A new directory keeps whatever the first run saved from reaching the second.
  test::TempDir again;
  const json d2 = play(again, "StageSelect",
                       {{"frames", 4000},
                        {"events", json::array({{{"frame", 10}, {"click", "RunnerButton"}},
                                                {{"frame", 60}, {"click", "RunnerEndless"}}})}});
  EXPECT_EQ(d2["objects"], d["objects"]) << "the same script gives the same run";
}

TEST(EndlessScenarioTest, TheEndPanelGoesHome) {
  test::TempDir dir;
  // This run opens directly in the endless scene, so the unsteered crash has 4000 frames to bring
  // up the end panel before the click, and 200 more remain for the change of scene.
  const json d =
      play(dir, "Inifinite",
           {{"frames", 4200}, {"events", json::array({{{"frame", 4000}, {"click", "FailHome"}}})}});
  EXPECT_EQ(d["scene"], "Home");
}

}  // namespace
}  // namespace tv
