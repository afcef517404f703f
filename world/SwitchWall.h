#pragma once

#include "platform/engine/Component.h"

namespace tv {

// A runner wall that jumps a lane every 40 steps: centre, left, right, centre. A wall
// off the lanes stays where it is.
class SwitchWall : public Component {
 public:
  static constexpr int kEvery = 40;

  int step = 0;

  void Awake() override;
  void FixedUpdate() override;
};

}  // namespace tv
