#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundSynth.h"
#include "platform/engine/Content.h"
#include "tests/platform/audio/GameClips.h"

namespace {

using tv::testing_clips::kGameClips;

// Every source sounding at once, looped so none runs out, some pitched off 1 so the
// resampler does real work: the worst case of one 10 ms device buffer.
void BM_Mix26SourcesOneBuffer(benchmark::State& state) {
  tv::Content content(TV_CONTENT_DIR);
  tv::SoundBank bank(content);
  std::vector<std::shared_ptr<const tv::AudioClip>> clips;
  for (const auto& name : kGameClips) clips.push_back(bank.clip(name));
  const int rate = static_cast<int>(state.range(0));
  tv::Mixer mixer(rate);
  for (size_t v = 0; v < clips.size(); ++v)
    mixer.play(static_cast<int>(v), clips[v].get(), 0.7f, v % 3 == 0 ? 1.0f : 0.93f + 0.01f * v,
               true);
  mixer.submit();
  const int frames = rate / 100;
  std::vector<float> out(2 * frames);
  for (auto _ : state) {
    mixer.mix(out.data(), frames);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.counters["frames"] = frames;
  state.SetItemsProcessed(state.iterations() * frames);
}
BENCHMARK(BM_Mix26SourcesOneBuffer)->Arg(48000)->Arg(44100)->Unit(benchmark::kMicrosecond);

// Rendering happens once per clip when a scene wakes its sources; the music is the big part.
void BM_RenderSound(benchmark::State& state, const std::string& name) {
  tv::Content content(TV_CONTENT_DIR);
  const tv::json doc = content.document("sounds", name);
  for (auto _ : state) {
    auto clip = tv::SoundSynth::render(doc, name, tv::SoundBank::kSampleRate);
    benchmark::DoNotOptimize(clip.samples.data());
  }
}
BENCHMARK_CAPTURE(BM_RenderSound, MenuMusic, std::string("MenuMusic"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderSound, Grind, std::string("Grind"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderSound, Jump, std::string("Jump"))->Unit(benchmark::kMillisecond);

void BM_RenderAll26(benchmark::State& state) {
  tv::Content content(TV_CONTENT_DIR);
  for (auto _ : state) {
    tv::SoundBank bank(content);
    for (const auto& name : kGameClips) benchmark::DoNotOptimize(bank.clip(name).get());
  }
}
BENCHMARK(BM_RenderAll26)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
