#pragma once

#include "platform/engine/Component.h"

namespace tv {

// A button this build does without: it removes itself at creation.
class ButtonDisappear : public Component {
 public:
  void Awake() override;
};

}  // namespace tv
