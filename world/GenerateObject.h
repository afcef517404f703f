#pragma once

#include "platform/engine/Component.h"

namespace tv {

// Builds the endless course ahead of the runner: a jump ramp or an obstacle at random,
// ramps followed by a longer gap.
class GenerateObject : public Component {
 public:
  static constexpr int kFirstWait = 150;

  ObjectHandle Character;
  std::string Obsta;
  int Count = 0;
  int Second = kFirstWait;

  void Awake() override;
  void FixedUpdate() override;
};

}  // namespace tv
