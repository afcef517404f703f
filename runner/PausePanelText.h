#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Text.h"

namespace tv {

// The stage pause panel's texts. Written once, at creation, in the device's language.
class PausePanelText : public Component {
 public:
  Ref<Text> HomenText, RestartText;

  void Awake() override;
};

}  // namespace tv
