#pragma once

#include <cstdint>
#include <random>

namespace tv {

// The uniform random source. Seeded once per run so a headless run repeats exactly.
class Random {
 public:
  explicit Random(uint32_t seed = 1) : engine_(seed) {}
  void seed(uint32_t s) { engine_.seed(s); }
  // 0..1 inclusive.
  float value();
  // min..max inclusive for floats.
  float range(float min, float max);
  // min..max-1 for ints; returns min when max <= min.
  int range(int min, int max);

 private:
  // mt19937's output sequence is fixed by the standard; the distributions are not,
  // so the mapping to ranges is done by hand.
  std::mt19937 engine_;
};

}  // namespace tv
