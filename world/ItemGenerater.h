#pragma once

#include "platform/engine/Component.h"

namespace tv {

// The battle's item spawner: every fifth can brings six item sets about the arena, one a
// step.
class ItemGenerater : public Component {
 public:
  static constexpr int kEvery = 5;
  static constexpr int kSets = 6;

  int count = 0;
  int check = 0;

  void FixedUpdate() override;
};

}  // namespace tv
