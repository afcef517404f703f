#pragma once

#include "platform/engine/Component.h"
#include "shell/SoundController.h"
#include "world/ItemGenerater.h"

namespace tv {

// A battle can: one point, the battle clock back to 15 s, and one more towards the next
// round of item sets.
class ColasBattle : public Component {
 public:
  static constexpr int kScorePop = 300;
  static constexpr float kClockSeconds = 15;

  Ref<Component> MC;
  Ref<SoundController> SC;
  Ref<ItemGenerater> IG;

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace tv
