#pragma once

#include "platform/engine/Component.h"

namespace tv {

// A camera anchor that rides along with its parent but stays level on flat ground.
class AngleSkater : public Component {
 public:
  ObjectHandle V1, V2, V3;
  ObjectHandle Parent;

  void Start() override;
  void FixedUpdate() override;
  // Degrees between up and the ground below, 0 over nothing.
  float GetSlope();
};

}  // namespace tv
