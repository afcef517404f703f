#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace tv {

// Shrinks its button to 80 % while it is held (bound to the pointer-down and pointer-up
// events of the button).
class ButtonSize : public Component {
 public:
  bool buttonDownFlag = false;
  Vec2 Init{0};

  void Awake() override;
  void Update() override;
  void OnButtonDown() { buttonDownFlag = true; }
  void OnButtonUp() { buttonDownFlag = false; }
};

}  // namespace tv
