#pragma once

#include "platform/engine/Component.h"

namespace tv {

// A runner obstacle sweeping between the centre lane and the right one (x 0 to 8).
class MoveSide : public Component {
 public:
  int point = 0;

  void FixedUpdate() override;
};

}  // namespace tv
