#pragma once

#include "platform/engine/Component.h"

namespace tv {

// A runner obstacle sweeping between the left lane and the centre one (x -8 to 0).
class MoveSide2 : public Component {
 public:
  int point = 0;

  void FixedUpdate() override;
};

}  // namespace tv
