#pragma once

#include "platform/engine/Component.h"

namespace tv {

// A prop turning about the world's up axis by `speed` degrees per second of frames.
class Rotator : public Component {
 public:
  float speed = 0;

  void Update() override;
};

}  // namespace tv
