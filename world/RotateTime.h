#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace tv {

// A clock hand of the mode HUDs: turns about its own axes by `angle` degrees per second
// of fixed steps until a referee sets `Check` at the end of the run.
class RotateTime : public Component {
 public:
  Vec3 angle{0};
  int Check = 0;

  void FixedUpdate() override;
};

}  // namespace tv
