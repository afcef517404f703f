#pragma once

#include "platform/engine/Component.h"

namespace tv {

// An effect that removes itself ten seconds after it was made.
class DestroyAuto : public Component {
 public:
  static constexpr double kSeconds = 10;

  void Awake() override;
};

}  // namespace tv
