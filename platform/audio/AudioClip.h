#pragma once

#include <string>
#include <vector>

namespace tv {

// Rendered PCM of one sound: mono floats in [-1, 1].
struct AudioClip {
  std::string name;
  int sampleRate = 48000;
  std::vector<float> samples;
  // Rendered so that its end runs seamlessly into its start.
  bool seamless = false;

  double length() const {
    return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
  }
};

}  // namespace tv
