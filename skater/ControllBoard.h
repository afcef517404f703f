#pragma once

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "skater/PlayerController.h"

namespace tv {

// The very first rider: a character controller that faces the stick and walks along it.
class ControllBoard : public Component {
 public:
  float rotateSpeed = 1;
  float playerSpeed = 2;
  float jumpHeight = 1;
  float speed = 1;
  std::unique_ptr<PlayerController> playerInput;
  Ref<Animator> animCon;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override;
};

}  // namespace tv
