#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/bench/MatchedScene.h"
#include "tests/support/RunTarvello.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

// The benchmark's scene is built and drawn as the comparison needs it: every piece, the
// look of the scene and the whole HUD.
TEST(MatchedSceneTest, AFewFramesDrawTheWholeScene) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display to open a window on";
  bench::MatchedStage stage;
  World& world = stage.world;
  const RenderSystem& render = stage.render;
  for (long f = 0; f < 3; ++f) {
    bench::placeMatchedCamera(world, f);
    world.frame(1.0 / 60.0);
    stage.window.swap();
  }
  EXPECT_TRUE(render.look().fog);
  EXPECT_FLOAT_EQ(render.look().fogStart, 20);
  EXPECT_FLOAT_EQ(render.look().ambient.r, 0.3f);
  const RenderSystem::Stats& stats = render.lastStats();
  EXPECT_EQ(stats.meshesDrawn + stats.meshesCulled, bench::kMatchedMeshes);
  EXPECT_GT(stats.meshesDrawn, bench::kMatchedMeshes / 4);  // the camera sees a good part
  EXPECT_EQ(world.system<UiSystem>().layout().size(),
            size_t(bench::kMatchedPanels + bench::kMatchedLabels));

  // Frame 157's camera stands a quarter of the way round, still looking at the middle.
  bench::placeMatchedCamera(world, 157);
  const Vec3 at = world.find("Main Camera")->transform().position();
  EXPECT_NEAR(at.x, 30 * std::sin(1.57f), 1e-4);
  EXPECT_NEAR(at.z, 30 * std::cos(1.57f), 1e-4);
  EXPECT_GT(world.system<RenderSystem>().worldToScreen(Vec3(0)).z, 0);
}

// The window's bench rows: the driver's drawing, the swap and the whole frame with both.
TEST(WindowBenchTest, FinishIsTimedApartAndCountedInTheWholeFrame) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display to open a window on";
  test::TempDir data;
  const test::RunResult plain =
      test::runTarvello("--scene Title --frames 5 --bench --data-dir " + data.path());
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  EXPECT_NE(plain.out.find("whole frame"), std::string::npos) << plain.out;
  EXPECT_EQ(plain.out.find("GL finish"), std::string::npos) << plain.out;
  const test::RunResult finished =
      test::runTarvello("--scene Title --frames 5 --bench-finish --data-dir " + data.path());
  ASSERT_EQ(finished.exitCode, 0) << finished.err;
  for (const char* row : {"frame total", "GL finish", "swap", "whole frame"})
    EXPECT_NE(finished.out.find(row), std::string::npos) << row << " in\n" << finished.out;
}

}  // namespace
}  // namespace tv
