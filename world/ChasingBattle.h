#pragma once

#include "platform/engine/Component.h"
#include "platform/navigation/NavMeshAgent.h"

namespace tv {

// The battle's rolling robot, twin of Chasing: ends the battle on a catch, then goes home and waits
// its clock round before it hunts again.
class ChasingBattle : public Component {
 public:
  static constexpr float kGoHome = 40;
  static constexpr float kClockRound = 100;

  ObjectHandle target;
  Ref<NavMeshAgent> agent;
  Ref<Component> MG;
  int isDead = 0;
  float startTime = 0;
  Vec3 init{0};

  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace tv
