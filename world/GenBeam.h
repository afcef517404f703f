#pragma once

#include "platform/engine/Component.h"

namespace tv {

// Sends a beam "BeamTate" down the survival arena every 202 steps.
class GenBeam : public Component {
 public:
  static constexpr int kWait = 200;

  int GenCount = 0;

  void FixedUpdate() override;
};

}  // namespace tv
