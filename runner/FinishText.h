#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Text.h"

namespace tv {

// The clear panel's texts. Written once, at creation, in the device's language.
class FinishText : public Component {
 public:
  Ref<Text> Clear, Next, C3;

  void Awake() override;
};

}  // namespace tv
