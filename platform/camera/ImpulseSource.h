#pragma once

#include "platform/engine/Component.h"

namespace tv {

// A camera shake the scene places and behaviours fire: a burst of noise on the output
// camera that fades to nothing over `duration`.
class ImpulseSource : public Component {
 public:
  float amplitude = 0.3f;  // metres at force 1
  float frequency = 12;    // Hz
  float duration = 0.5f;   // seconds

  void GenerateImpulse() { GenerateImpulse(1.0f); }
  void GenerateImpulse(float force);
};

}  // namespace tv
