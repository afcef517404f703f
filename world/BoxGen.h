#pragma once

#include "platform/engine/Component.h"

namespace tv {

// A field of boxes for the drone to shoot for coins; the central strip stays clear.
class BoxGen : public Component {
 public:
  static constexpr int kStartBoxes = 6;

  void Awake() override;
  // One more box at random.
  void DesBox();
  // Where a box drawn at x goes: out of the strip between -20 and 20.
  static float clearOfStrip(float x) { return x > -20 && x < 20 ? x + 30 : x; }
};

}  // namespace tv
