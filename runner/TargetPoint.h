#pragma once

#include "platform/engine/Component.h"

namespace tv {

// The points a runner course asks for, on the object "TargetPoint" of each layout.
class TargetPoint : public Component {
 public:
  int Target = 0;
};

}  // namespace tv
