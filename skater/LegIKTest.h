#pragma once

#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"

namespace tv {

// Plants the feet on the board while riding and the pushing foot while pushing, blending
// each in over a hundred passes.
class LegIKTest : public Component {
 public:
  Ref<Animator> anim;
  ObjectHandle LegIKTargetR, LegIKTargetRX, LegIKTargetL;
  float rate = 0;
  float ratex = 0;

  void Awake() override;
  // The animator's IK pass.
  void OnAnimatorIK(int layer);
};

}  // namespace tv
