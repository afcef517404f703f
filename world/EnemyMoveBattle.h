#pragma once

#include "platform/engine/Component.h"
#include "shell/SoundController.h"

namespace tv {

// The battle turret, twin of EnemyMove: fires "BulletEB" every 101 steps.
class EnemyMoveBattle : public Component {
 public:
  static constexpr int kPeriod = 100;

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
