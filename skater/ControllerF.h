#pragma once

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "skater/EarlyRide.h"
#include "skater/PlayerControll.h"

namespace tv {

// An early push rider on a character controller: pushes with a stick held still, coasts by frame
// time.
class ControllerF : public Component, public EarlyRideState {
 public:
  float playerSpeed = 2;
  float rotateSpeed = 0.1f;
  std::unique_ptr<PlayerControll> playerInput;
  Ref<Animator> animCon;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnDisable() override;
};

}  // namespace tv
