#pragma once

#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "world/ChasingBattle.h"

namespace tv {

// The battle robot's looks, twin of RobotChase, driven by its parent's ChasingBattle.
class RobotChaseBattle : public Component {
 public:
  Ref<Animator> anim;
  Ref<ChasingBattle> RC;
  Ref<Component> MG;

  void Awake() override;
  void FixedUpdate() override;
};

}  // namespace tv
