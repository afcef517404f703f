#pragma once

#include "platform/engine/Component.h"

namespace tv {

// Spins a wheel about its own axes while rotating.
class WheelController : public Component {
 public:
  Vec3 rotateDirection{1, 0, 0};
  float rotateSpeed = 360;  // degrees per second
  bool isRotating = true;

  void Update() override;

 private:
  // The last frame's turn and its rotation: at a steady frame rate every frame turns alike.
  bool stepKnown_ = false;
  Vec3 lastTurn_{0};
  Quat lastStep_{1, 0, 0, 0};
};

}  // namespace tv
