#pragma once

#include "platform/engine/Component.h"

namespace tv {

class ControllLast;

// A survival beam sweeping the arena towards -z; touching it fails the run.
class BeamMove : public Component {
 public:
  static constexpr float kStep = 0.95f;
  static constexpr float kGone = -250;

  int DType = 0;
  int isDead = 0;
  Ref<ControllLast> CL;
  Ref<Component> MG;

  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace tv
