#pragma once

#include "platform/engine/Component.h"

namespace tv {

// A bonus flash: hidden until `flag` is set to 1, then shown at once and faded over 200
// steps. Setting `flag` to 1 again flashes it again.
class TextTransparentBonus : public Component {
 public:
  float colordis = 1;
  int flag = 0;

  void Awake() override;
  void FixedUpdate() override;
};

}  // namespace tv
