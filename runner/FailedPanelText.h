#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Text.h"

namespace tv {

// The crash panel's texts. Written once, at creation, in the device's language.
class FailedPanelText : public Component {
 public:
  Ref<Text> Fail, Skip;

  void Awake() override;
};

}  // namespace tv
