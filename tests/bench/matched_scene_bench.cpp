// The scene we compare with other engines (MatchedScene.h), drawn by our own renderer and
// UI into a real window. Run it under Xvfb for Mesa's software renderer:
//   xvfb-run -a -s "-screen 0 1280x720x24" matched_scene_bench [--frames N] [--finish]
// It runs 600 frames (the first 60 warm up and are not counted) and prints the median and
// 99th percentile of the time between frames, and of each part of a frame: the game's own
// work (scene update, render submission, UI), the driver's drawing (--finish waits for it
// before the swap) and the swap.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/bench/MatchedScene.h"

namespace {

using Clock = std::chrono::steady_clock;

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1,
                    static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

int usage() {
  std::fprintf(stderr, "usage: matched_scene_bench [--frames N (61..100000)] [--finish]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  long frames = 600;
  bool finish = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--finish") == 0) {
      finish = true;
    } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      char* end = nullptr;
      frames = std::strtol(argv[++i], &end, 10);
      if (*end || frames < 61 || frames > 100000) return usage();
    } else {
      return usage();
    }
  }
  constexpr long kWarmUp = 60;
  if (!std::getenv("DISPLAY")) {
    std::printf("matched_scene_bench: no display (run it under xvfb-run); skipped\n");
    return 0;
  }
  using namespace tv;
  bench::MatchedStage stage;
  World& world = stage.world;
  Window& window = stage.window;
  std::vector<double> between, game, gpu, swap;
  auto last = Clock::now(), lastEnd = last;
  for (long f = 0; f < frames; ++f) {
    const auto start = Clock::now();
    const double dt = f == 0 ? 1.0 / 60.0 : std::chrono::duration<double>(start - last).count();
    last = start;
    bench::placeMatchedCamera(world, f);
    world.frame(dt);
    const double gameMs = msSince(start);
    auto t = Clock::now();
    if (finish) window.finish();
    const double gpuMs = msSince(t);
    t = Clock::now();
    window.swap();
    const auto end = Clock::now();
    if (f >= kWarmUp) {
      game.push_back(gameMs);
      gpu.push_back(gpuMs);
      swap.push_back(msSince(t));
      between.push_back(std::chrono::duration<double, std::milli>(end - lastEnd).count());
    }
    lastEnd = end;
  }
  const RenderSystem::Stats& stats = stage.render.lastStats();
  std::printf(
      "matched scene: %d meshes (%d drawn, %d draw calls), %d panels, %d labels, %dx%d, "
      "%ld frames after %ld warm-up\n",
      bench::kMatchedMeshes, stats.meshesDrawn, stats.drawCalls, bench::kMatchedPanels,
      bench::kMatchedLabels, bench::kMatchedWidth, bench::kMatchedHeight, frames - kWarmUp,
      kWarmUp);
  std::printf("%-24s %10s %10s\n", "ms", "median", "p99");
  auto row = [](const char* name, const std::vector<double>& v) {
    std::printf("%-24s %10.3f %10.3f\n", name, percentile(v, 0.5), percentile(v, 0.99));
  };
  row("game + submission", game);
  if (finish) row("GL finish", gpu);
  row("swap", swap);
  row("time between frames", between);
  return 0;
}
