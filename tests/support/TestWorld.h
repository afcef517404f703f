#pragma once

#include <string>

#include "platform/engine/World.h"

namespace tv::test {

// Content fixtures for engine tests live beside the tests.
inline std::string fixtureContent() { return std::string(TV_TEST_DIR) + "/fixtures/content"; }

inline WorldOptions fixtureOptions() {
  WorldOptions o;
  o.contentDir = fixtureContent();
  return o;
}

// Runs `n` headless frames of 1/60 s.
inline void runFrames(World& world, int n) {
  for (int i = 0; i < n; ++i) world.frame(1.0 / 60.0);
}

// A fresh temporary folder, removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace tv::test
