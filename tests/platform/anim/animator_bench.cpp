#include <benchmark/benchmark.h>

#include <string>

#include "platform/anim/Animator.h"
#include "platform/engine/World.h"

namespace tv {
namespace {

// Frames of N riders, each playing the fixture controller on its bones while blending
// between riding and pushing every half second.
void BM_AnimatorFrame(benchmark::State& state) {
  WorldOptions o;
  o.contentDir = std::string(TV_TEST_DIR) + "/platform/anim/fixtures/content";
  World world(o);
  const int n = static_cast<int>(state.range(0));
  std::vector<Animator*> animators;
  for (int i = 0; i < n; ++i) {
    GameObject& g = world.spawn(json::parse(R"({"name": "Rider",
        "components": [{"type": "Animator", "controller": "Rider"}],
        "children": [{"name": "Hips", "children": [{"name": "LeftLeg"}]}, {"name": "board"}]})"));
    animators.push_back(g.getComponent<Animator>());
  }
  int frame = 0;
  for (auto _ : state) {
    if (++frame % 30 == 0)
      for (Animator* a : animators) a->SetBool("isPush", (frame / 30) % 2 == 1);
    world.frame(1.0 / 60.0);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AnimatorFrame)->Arg(1)->Arg(50)->Arg(200);

}  // namespace
}  // namespace tv

BENCHMARK_MAIN();
