#pragma once

#include "platform/engine/Component.h"
#include "platform/navigation/NavMeshAgent.h"

namespace tv {

// The mission's rolling robot: waits 200 steps, then hunts the rider over the navigation
// mesh and fails the run when it touches the rider; it stops when the run has ended.
class Chasing : public Component {
 public:
  static constexpr float kClockStep = 0.05f;
  static constexpr float kWait = 10;

  ObjectHandle target;
  Ref<NavMeshAgent> agent;
  Ref<Component> MG;
  int isDead = 0;
  float startTime = 0;

  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace tv
