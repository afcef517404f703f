#pragma once

#include <string>

#include "platform/engine/Math.h"

namespace tv {

class SceneFader;
class World;

// One call for behaviours: Fade::LoadScene(world(), "Home", 0.1f). Callers do not wait;
// see SceneFader for the timing.
class Fade {
 public:
  static bool LoadScene(World& world, const std::string& scene, float interval,
                        Color color = {0, 0, 0, 1});
  // The kept fader, made on first use.
  static SceneFader& fader(World& world);
  static SceneFader* find(const World& world);
  static float alpha(const World& world);
  static bool busy(const World& world);
};

}  // namespace tv
