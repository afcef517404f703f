#pragma once

#include "platform/engine/Component.h"
#include "shell/SoundController.h"

namespace tv {

// The survival turret: turns to the rider, fires "BulletE" every 151 steps once the run has
// started, and dies to the drone's shots, each one counted by the referee.
class EnemyMove : public Component {
 public:
  static constexpr int kPeriod = 150;

  ObjectHandle Target;
  int cycle = 0;
  Ref<Component> MC;
  Ref<SoundController> SC;
  int Near = 0;

  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace tv
