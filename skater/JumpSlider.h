#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Slider.h"

namespace tv {

// A jump gauge on a slider: rises while a jump is held.
class JumpSlider : public Component {
 public:
  Ref<Slider> JumpS;
  float Jvalue = 0;
  int isJump = 0;

  void Start() override;
  void FixedUpdate() override;
  void StartJump();
  void ReleaseJump();
};

}  // namespace tv
