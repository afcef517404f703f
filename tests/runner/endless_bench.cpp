// A dodging bot rides the endless scene for 1, 10 and 30 minutes of game time; the
// counters show the object count, resident memory and the cost of one fixed step at the end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>

#include "tests/runner/EndlessRun.h"

namespace {

long residentKiB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = 0;
  while (status >> key)
    if (key == "VmRSS:") {
      status >> value;
      return value;
    }
  return 0;
}

void BM_EndlessRun(benchmark::State& state) {
  const int minutes = static_cast<int>(state.range(0));
  for (auto _ : state) {
    tv::test::Endless e;
    const int steps = minutes * 60 * 50;
    for (int i = 0; i < steps && !e.ip->Finish; ++i) e.dodge();
    // The cost of a step once the run is long: the last 500 on their own.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 500 && !e.ip->Finish; ++i) e.dodge();
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    state.counters["objects"] = static_cast<double>(e.world.roots().size());
    state.counters["pieces"] = e.course->pieces();
    state.counters["removed"] = e.course->Removed;
    state.counters["opened"] = e.course->Opened;
    state.counters["crashed"] = e.ip->Finish;
    state.counters["z"] = e.rider->transform().position().z;
    state.counters["rssKiB"] = static_cast<double>(residentKiB());
    state.counters["stepUs"] = us / 500;
  }
}
BENCHMARK(BM_EndlessRun)->Arg(1)->Arg(10)->Arg(30)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
