#pragma once

#include "platform/engine/Component.h"

namespace tv {

// Holds one trick number set in the scene.
class TrickParam : public Component {
 public:
  int Tnum = 0;
};

}  // namespace tv
