#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Text.h"

namespace tv {

// The ramp's tap hint. Written once, at creation, in the device's language.
class TapText : public Component {
 public:
  Ref<Text> Tap;

  void Awake() override;
};

}  // namespace tv
