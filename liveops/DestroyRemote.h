#pragma once

#include "platform/engine/Component.h"

namespace tv {

// Decides once, when its scene starts, whether its object stays (by DesRemote).
class DestroyRemote : public Component {
 public:
  int DestroyKind = 0;
  void Start() override;
};

}  // namespace tv
