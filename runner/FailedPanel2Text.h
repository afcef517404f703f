#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Text.h"

namespace tv {

// The not-enough-points panel's texts. Written once, at creation, in the device's language.
class FailedPanel2Text : public Component {
 public:
  Ref<Text> Fail, Skip, NE;

  void Awake() override;
};

}  // namespace tv
