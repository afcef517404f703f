/*
 * Declares a rider that takes its riding state from EarlyRideState and adds its own trick scoring,
 * with the callbacks that drive both.
 */
#pragma once

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "skater/EarlyRide.h"
#include "skater/PlayerControll.h"

namespace tv {

// The last rigid-body stage before the free-skate rider: trick clips jump and landings score.
class ControllZ : public Component, public EarlyRideState {
 public:
  float playerSpeed = 2;
  float rotateSpeed = 0.1f;
  float upForce = 200;
  float gravityPower = -30;
  // Airborne trick steps since the last scored landing.
  float TrickPoint = 0;
  int TotalScore = 0;
  // Kind 1 scores times 1, 2 times 1.5, 3 times 2, and 4 or more times 3.
  int TrickKind = 1;
  int airSteps = 0;
  std::unique_ptr<PlayerControll> playerInput;
  Ref<Animator> animCon;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnDisable() override;

 private:
  // In order: sharpCut, rails, slopeSpeed, tipOver; enterVolume reads only rails.
  EarlyBodyRules volumeRules_{false, true, false, false, 200, -30};
};

}  // namespace tv
