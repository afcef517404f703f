// Navigation mesh builds for the mission layouts that hold a robot, and the fixed step of the
// test park with its five robots hunting the rider.
//
//   build/test/tests/navigation_bench

#include <string>

#include <benchmark/benchmark.h>

#include "platform/engine/World.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationSystem.h"

namespace tv {
namespace {

void MissionLayoutMeshBuild(benchmark::State& state) {
  World w;
  const std::string layout = "M" + std::to_string(state.range(0));
  if (!w.content().exists("templates", layout)) {
    state.SkipWithError(("no layout " + layout).c_str());
    return;
  }
  w.instantiate(layout, Vec3(0), math::identity());
  auto& nav = w.system<NavigationSystem>();
  for (auto _ : state) nav.rebuild();
  const NavMesh* mesh = nav.mesh();
  state.counters["polygons"] = mesh ? mesh->polygonCount() : 0;
  state.counters["triangles"] =
      static_cast<double>(NavigationSystem::collectGeometry(w).triangleCount());
}
BENCHMARK(MissionLayoutMeshBuild)->Arg(15)->Arg(18)->Unit(benchmark::kMillisecond);

void HazardTestMeshBuild(benchmark::State& state) {
  World w;
  w.loadSceneNow("HazardTest");
  auto& nav = w.system<NavigationSystem>();
  for (auto _ : state) nav.rebuild();
  state.counters["polygons"] = nav.mesh() ? nav.mesh()->polygonCount() : 0;
}
BENCHMARK(HazardTestMeshBuild)->Unit(benchmark::kMillisecond);

// One fixed step (0.02 s frames) once the five robots are on their way.
void HazardTestFixedStep(benchmark::State& state) {
  World w;
  w.loadSceneNow("HazardTest");
  for (int i = 0; i < 260; ++i) w.frame(0.02);
  double fixed = 0;
  int64_t n = 0;
  for (auto _ : state) {
    w.frame(0.02);
    const FrameTimings& t = w.lastTimings();
    fixed += t.fixedCallbacks + t.physics + t.contacts;
    ++n;
  }
  state.counters["fixedStepMs"] = n ? fixed / static_cast<double>(n) * 1e3 : 0;
  state.counters["agents"] = static_cast<double>(w.system<NavigationSystem>().agentCount());
}
BENCHMARK(HazardTestFixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tv

BENCHMARK_MAIN();
