#pragma once

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "skater/EarlyRide.h"
#include "skater/PlayerControll.h"

namespace tv {

// A push rider that feels the slope: speeds downhill, and turns back when a climb stalls it.
class ControllG : public Component, public EarlyRideState {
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
