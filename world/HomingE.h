#pragma once

#include "platform/engine/Component.h"

namespace tv {

class ControllLast;

// The survival turret's shot: flies to where the rider was when it was fired and fails
// the run if it hits the rider there.
class HomingE : public Component {
 public:
  float speed = 2;
  ObjectHandle Target;
  Vec3 temp{0};
  int life = 200;
  Ref<Component> MG;
  int isDead = 0;
  Ref<ControllLast> CL;

  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace tv
