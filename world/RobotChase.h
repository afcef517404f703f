#pragma once

#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "world/Chasing.h"

namespace tv {

// The mission robot's looks: rolls once the app has run three seconds, shows its catch
// (or the end of the run) for good.
class RobotChase : public Component {
 public:
  static constexpr double kWakeSeconds = 3;

  Ref<Animator> anim;
  Ref<Chasing> RC;
  Ref<Component> MG;

  void Awake() override;
  void FixedUpdate() override;
};

}  // namespace tv
