#pragma once

#include "platform/engine/Component.h"

namespace tv {

// Blend settings of the camera brain, set on the main camera object.
class CameraBrainSettings : public Component {
 public:
  float defaultBlend = 0.5f;  // seconds; 0 cuts
  bool easeInOut = true;      // false: linear
};

}  // namespace tv
