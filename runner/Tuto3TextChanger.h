#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Text.h"

namespace tv {

// The hint that teaches the ramp's red area. Written once, at creation, in the device's language.
class Tuto3TextChanger : public Component {
 public:
  Ref<Text> Tap2;

  void Awake() override;
};

}  // namespace tv
