#pragma once

#include "platform/engine/Component.h"

namespace tv {

class ControllLast;

// The battle turret's shot, twin of HomingE: a hit ends the battle.
class HomingEB : public Component {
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
