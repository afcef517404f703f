#pragma once

#include "platform/engine/Component.h"

namespace tv {

// The air camera's steady anchor: keeps its orientation while the rider spins or flips.
class FreezeRotate : public Component {
 public:
  int flag = 0;   // 1 freezes the anchor where it stands
  int flagx = 0;  // 0 settle and remember, 1 turn about then settle, 2 hold the remembered rotation
  int check = 0;  // 1 once the turn-about of mode 1 is done
  float step = 5;
  Quat targetRot{1, 0, 0, 0};
  Quat targetRotx{1, 0, 0, 0};

  void Awake() override;
  void FixedUpdate() override;
  void rotatex();
};

}  // namespace tv
