#pragma once

#include "platform/engine/Component.h"

namespace tv {

// Fades its text out over 200 steps; it never comes back.
class TextTransparent : public Component {
 public:
  float colordis = 1;

  void Awake() override;
  void FixedUpdate() override;
};

}  // namespace tv
