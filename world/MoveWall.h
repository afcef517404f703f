#pragma once

#include "platform/engine/Component.h"

namespace tv {

// A runner wall rising from the road to 8 and sinking back.
class MoveWall : public Component {
 public:
  int point = 0;

  void FixedUpdate() override;
};

}  // namespace tv
