#pragma once

#include "platform/engine/Component.h"

namespace tv {

// A tutorial button that goes once the tutorial has been seen.
class InActiveButton : public Component {
 public:
  void Awake() override;
};

}  // namespace tv
