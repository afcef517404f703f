#pragma once

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "skater/PlayerControll.h"

namespace tv {

// A transform mover that hugs the ground by two rays and leans onto its slope.
class ControllSkate : public Component {
 public:
  float gravity = -9.81f;
  float speed = 0;
  float fallSpeed = 0;
  std::unique_ptr<PlayerControll> playerInput;
  Ref<Animator> animCon;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override;
};

}  // namespace tv
