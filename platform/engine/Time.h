#pragma once

#include <cstdint>

namespace tv {

// Game time as behaviours see it. The world's loop owns the fixed-step accumulator.
struct Time {
  double fixedDeltaTime = 0.02;
  double timeScale = 1.0;
  double deltaTime = 0;          // scaled frame time
  double unscaledDeltaTime = 0;  // wall (or headless) frame time
  double time = 0;               // scaled time since start; fixed-step clock inside fixed steps
  double unscaledTime = 0;
  double fixedTime = 0;          // the fixed-step clock
  double maximumDeltaTime = 1.0 / 3.0;  // a stall must not run hundreds of steps
  int64_t frameCount = 0;
  int64_t fixedStepCount = 0;
  int targetFrameRate = 60;
  bool inFixedStep = false;
};

}  // namespace tv
