#pragma once

#include "platform/engine/Component.h"

namespace tv {

// A second steady anchor: any non-zero mode turns about once and settles; mode 0 settles
// without remembering.
class FreezeRotate2 : public Component {
 public:
  int flag = 0;
  int flagx = 0;
  int check = 0;
  float step = 5;
  Quat targetRot{1, 0, 0, 0};

  void Awake() override;
  void FixedUpdate() override;
  void rotatex();
};

}  // namespace tv
