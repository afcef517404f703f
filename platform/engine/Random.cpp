/*
 * Maps raw mt19937 draws to floats and ints by plain arithmetic.
 */
#include "platform/engine/Random.h"

namespace tv {

// The top 24 bits fit a float exactly.
float Random::value() { return static_cast<float>(engine_() >> 8) / static_cast<float>(0xFFFFFF); }

float Random::range(float min, float max) { return min + (max - min) * value(); }

int Random::range(int min, int max) {
  if (max <= min) return min;
  // Widened to 64 bits because max - min can overflow an int. For -3 and 3 the span is 6, giving
  // -3..2.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(engine_() % span));
}

}  // namespace tv
