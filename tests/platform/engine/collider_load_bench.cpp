// Loading a scene whose one object carries many box colliders (a generated park's ground),
// with and without a rigid body over them: the load must grow linearly with the count.
//   build/<dir>/tests/collider_load_bench --benchmark_filter=Colliders

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/World.h"
#include "tests/support/RunTarvello.h"
#include "tests/support/TestWorld.h"

namespace {

using nlohmann::json;

void writeScene(const std::string& dir, int colliders, bool body) {
  json components = json::array();
  if (body) components.push_back({{"type", "Rigidbody"}, {"isKinematic", true}});
  for (int i = 0; i < colliders; ++i)
    components.push_back({{"type", "BoxCollider"},
                          {"center", {(i % 200) * 2.0, 0, (i / 200) * 2.0}},
                          {"size", {1, 1, 1}}});
  const json scene = {{"objects", {{{"name", "Ground"}, {"components", components}}}}};
  std::filesystem::create_directories(dir + "/scenes");
  tv::test::writeFile(dir + "/scenes/Big.json", scene.dump());
}

// Reading, building and the first frame, which puts every collider into Bullet.
void BM_LoadColliders(benchmark::State& state) {
  tv::test::TempDir content;
  writeScene(content.path(), static_cast<int>(state.range(0)), state.range(1) != 0);
  tv::WorldOptions options;
  options.contentDir = content.path();
  for (auto _ : state) {
    tv::World world(options);
    world.loadSceneNow("Big");
    world.frame(0.02);
    benchmark::DoNotOptimize(world.find("Ground"));
  }
  state.counters["colliders"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_LoadColliders)
    ->ArgsProduct({{5000, 20000, 40000}, {0, 1}})
    ->ArgNames({"colliders", "body"})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
