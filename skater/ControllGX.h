#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "skater/PlayerControll.h"

namespace tv {

// A rigid body pushed forward at a constant force; the stick is only logged.
class ControllGX : public Component {
 public:
  float playerSpeed = 2;
  float rotateSpeed = 0.1f;
  float gravity = 20;
  std::unique_ptr<PlayerControll> playerInput;

  void Awake() override;
  void FixedUpdate() override;
  void OnDisable() override;
};

}  // namespace tv
