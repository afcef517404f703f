// Cost of the UI per frame: 40 elements (buttons, bars, panels) and 20 texts, five of
// them changing every frame as score counters do. Run under xvfb-run for the GL case.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/render/Window.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace tv {
namespace {

json rect(float x, float y, float w, float h) {
  return {{"type", "RectTransform"},
          {"anchorMin", {0, 0}},
          {"anchorMax", {0, 0}},
          {"anchoredPosition", {x, y}},
          {"sizeDelta", {w, h}}};
}

// 20 buttons with images, 20 images (bars with fills, rounded panels), 20 texts.
void buildHud(World& world) {
  json children = json::array();
  for (int i = 0; i < 20; ++i) {
    const float x = 80 + (i % 10) * 120.0f, y = 80 + (i / 10) * 100.0f;
    children.push_back({{"name", "Button" + std::to_string(i)},
                        {"components",
                         {rect(x, y, 110, 60),
                          {{"type", "Image"}, {"cornerRadius", 12}, {"color", "#3b3838cc"}},
                          {{"type", "Button"}}}}});
    children.push_back({{"name", "Bar" + std::to_string(i)},
                        {"components",
                         {rect(x, y + 300, 110, 20),
                          {{"type", "Image"},
                           {"fillMethod", i % 2 ? "Horizontal" : "Radial360"},
                           {"fillAmount", 0.3 + 0.03 * i}}}}});
    children.push_back(
        {{"name", "Text" + std::to_string(i)},
         {"components",
          {rect(x, y + 200, 110, 60),
           {{"type", "Text"},
            {"text", i % 3 == 0 ? "ステージ" : (i % 3 == 1 ? "KICK FLIP" : "SCORE:150")},
            {"fontSize", 24 + i},
            {"alignment", "MiddleCenter"}}}}});
  }
  world.spawn({{"name", "Hud"}, {"components", {{{"type", "Canvas"}}}}, {"children", children}});
}

std::vector<Text*> counters(World& world) {
  std::vector<Text*> out;
  for (int i = 0; i < 5; ++i)
    out.push_back(world.find("Text" + std::to_string(i * 4))->getComponent<Text>());
  return out;
}

void tick(const std::vector<Text*>& texts, int64_t n) {
  for (size_t i = 0; i < texts.size(); ++i)
    texts[i]->text = "SCORE:" + std::to_string(n + static_cast<int64_t>(i));
}

// A whole headless frame of the world: the canvases' pointer pass and layout.
void BM_UiHeadlessFrame(benchmark::State& state) {
  World world;
  buildHud(world);
  const auto texts = counters(world);
  int64_t n = 0;
  world.input().pointer = {300, 500};
  for (auto _ : state) {
    tick(texts, ++n);
    world.frame(1.0 / 60.0);
  }
}
BENCHMARK(BM_UiHeadlessFrame);

void BM_UiLayout(benchmark::State& state) {
  World world;
  buildHud(world);
  UiSystem& ui = world.system<UiSystem>();
  for (auto _ : state) benchmark::DoNotOptimize(ui.layout().size());
}
BENCHMARK(BM_UiLayout);

// The CPU half of drawing: every triangle and glyph quad of the frame, no GL.
void BM_UiMeshBuild(benchmark::State& state) {
  World world;
  buildHud(world);
  UiSystem& ui = world.system<UiSystem>();
  const auto texts = counters(world);
  int64_t n = 0;
  size_t vertices = 0;
  for (auto _ : state) {
    tick(texts, ++n);
    vertices = ui.buildMesh().vertices.size();
  }
  state.counters["vertices"] = static_cast<double>(vertices);
  state.counters["batches"] = static_cast<double>(ui.buildMesh().batches.size());
}
BENCHMARK(BM_UiMeshBuild);

// With a window: the UI's render pass; with glFinish the GPU's part is counted too.
void BM_UiRenderGl(benchmark::State& state) {
  std::unique_ptr<Window> window;
  try {
    window = std::make_unique<Window>("ui_bench", 1280, 720);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  WorldOptions o;
  o.headless = false;
  World world(o);
  world.input().screenWidth = window->width();
  world.input().screenHeight = window->height();
  buildHud(world);
  UiSystem& ui = world.system<UiSystem>();
  const auto texts = counters(world);
  const bool finish = state.range(0) != 0;
  int64_t n = 0;
  ui.render();  // the first frame renders every glyph into the atlas
  glFinish();
  for (auto _ : state) {
    tick(texts, ++n);
    ui.render();
    if (finish) glFinish();
  }
  window->swap();
}
BENCHMARK(BM_UiRenderGl)->Arg(0)->Arg(1)->ArgName("glFinish");

}  // namespace
}  // namespace tv

BENCHMARK_MAIN();
