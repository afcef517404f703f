// Frame cost of the renderer: a park of 300 meshes (six kinds of piece, or boxes only) at
// 1280 x 720 with sky, fog, a few blob shadows and one particle system. Run under Xvfb for Mesa's
// software renderer:
//   xvfb-run -a -s "-screen 0 1280x720x24" render_bench
// It reports, per frame, the renderer's own CPU time (building and submitting the draw
// list) and the wall time of a whole frame including the swap, which waits for the
// software rasteriser; each as median and 99th percentile.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <fmt/format.h>

#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1,
                    static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

// boxesOnly: every piece a 12-triangle box, which leaves mostly the per-object cost.
void buildPark(World& world, int meshes, bool boxesOnly) {
  world.spawn(json::parse(R"({"name": "Main Camera", "tag": "MainCamera",
      "position": [0, 9, -32], "rotation": [14, 0, 0], "components": [{"type": "Camera"}]})"));
  world.spawn(json::parse(R"({"name": "Sun", "rotation": [50, -30, 0],
                              "components": [{"type": "Light"}]})"));
  world.spawn(json::parse(R"({"name": "Ground", "components": [{"type": "MeshRenderer",
      "mesh": {"shape": "plane", "size": [200, 0, 200]}, "material": "#8a8f88"}]})"));
  const char* shapes[] = {R"({"shape": "box", "size": [1.5, 1.5, 1.5]})",
                          R"({"shape": "ramp", "size": [2, 1, 3]})",
                          R"({"shape": "quarterPipe", "radius": 1.5, "width": 2})",
                          R"({"shape": "cylinder", "radius": 0.1, "height": 4})",
                          R"({"shape": "sphere", "radius": 0.7})",
                          R"({"shape": "capsule", "radius": 0.4, "height": 1.8})"};
  const char* colours[] = {"#d04020", "#c8a060", "#a0a0b0", "#e0e0e0",
                           "#ffd020", "#30a050", "#4060d0"};
  // Everything stands in front of the camera, as a park seen from its edge would.
  for (int i = 0; i < meshes - 1; ++i) {
    const int col = i % 20, row = i / 20;
    const std::string o = fmt::format(
        R"({{"name": "Piece{}", "position": [{}, 1, {}], "rotation": [0, {}, 0],
             "components": [{{"type": "MeshRenderer", "mesh": {}, "material": "{}"}}]}})",
        i, col * 3 - 28.5, row * 4, (i * 37) % 360, shapes[boxesOnly ? 0 : i % 6], colours[i % 7]);
    GameObject& g = world.spawn(json::parse(o));
    if (i % 30 == 0) g.addComponent<BlobShadow>();
  }
  world.spawn(json::parse(R"({"name": "Sparks", "position": [0, 3, 6], "components": [
      {"type": "ParticleSystem", "emissionRate": 100, "speed": 3, "spread": 40}]})"));
}

void BM_Park300(benchmark::State& state) {
  const bool boxesOnly = state.range(0) == 1;
  Window window("render bench", 1280, 720);
  window.setVsync(false);
  WorldOptions options = test::fixtureOptions();
  options.contentDir = std::string(TV_TEST_DIR) + "/platform/render/fixtures/content";
  options.headless = false;
  World world(options);
  RenderSystem& render = world.system<RenderSystem>();
  render.attachWindow(window);
  world.loadSceneNow("Park");
  buildPark(world, 300, boxesOnly);
  for (int i = 0; i < 10; ++i) {  // meshes built, caches warm
    world.frame(1.0 / 60.0);
    window.swap();
  }
  std::vector<double> renderMs, frameMs;
  renderMs.reserve(2048);
  frameMs.reserve(2048);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    world.frame(1.0 / 60.0);
    window.swap();
    frameMs.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    renderMs.push_back(world.lastTimings().render * 1000.0);
  }
  state.counters["render_median_ms"] = percentile(renderMs, 0.5);
  state.counters["render_p99_ms"] = percentile(renderMs, 0.99);
  state.counters["frame_median_ms"] = percentile(frameMs, 0.5);
  state.counters["frame_p99_ms"] = percentile(frameMs, 0.99);
  state.counters["drawn"] = render.lastStats().meshesDrawn;
  state.counters["culled"] = render.lastStats().meshesCulled;
  state.counters["draw_calls"] = render.lastStats().drawCalls;
  state.counters["triangles"] = render.lastStats().triangles;
}
BENCHMARK(BM_Park300)
    ->ArgName("boxesOnly")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

}  // namespace
}  // namespace tv

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY")) {
    std::printf("render_bench: no display (run it under xvfb-run); skipped\n");
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
