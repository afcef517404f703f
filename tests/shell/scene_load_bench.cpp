// Cost of each scene load of the navigation table, with the kept objects already alive
// (as after the title), headless: the load itself and the first frame after it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine/ContentError.h"
#include "platform/engine/World.h"
#include "platform/store/Store.h"

namespace {

const std::vector<std::string> kTargets = {
    "Home",        "MissionSelect", "Mission",   "Survival",         "Battle",
    "StageSelect", "FreePlay4",     "FreePlay3", "FreePlayOpenTest", "Edit",
    "FreeCoins",   "Settings",      "Stage",     "Inifinite"};

void BM_SceneLoad(benchmark::State& state, std::string scene) {
  tv::World world;
  if (!world.sceneExists(scene)) {
    state.SkipWithError(("no scene " + scene + " in content yet").c_str());
    return;
  }
  world.store().setInt("Syokai", 1);
  world.loadSceneNow("Title");
  world.frame(1.0 / 60.0);
  try {
    world.loadSceneNow(scene);
  } catch (const tv::ContentError& e) {
    state.SkipWithError(e.what());
    return;
  }
  for (auto _ : state) {
    world.loadSceneNow(scene);
    world.frame(1.0 / 60.0);
  }
}

const bool registered = [] {
  for (const std::string& s : kTargets)
    benchmark::RegisterBenchmark(("SceneLoad/" + s).c_str(), BM_SceneLoad, s)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
