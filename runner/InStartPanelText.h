#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Text.h"

namespace tv {

// The endless runner's start line. Written once, at creation, in the device's language.
class InStartPanelText : public Component {
 public:
  Ref<Text> ST;

  void Awake() override;
};

}  // namespace tv
