#pragma once

#include "platform/engine/Component.h"

namespace tv {

// A prop turning about its own axes by `angle` degrees per second of fixed steps.
class RotateBoard : public Component {
 public:
  Vec3 angle{0};

  void FixedUpdate() override;
};

}  // namespace tv
