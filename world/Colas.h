#pragma once

#include "platform/engine/Component.h"
#include "shell/SoundController.h"

namespace tv {

// A mission can: the rider rides through it for one item.
class Colas : public Component {
 public:
  Ref<Component> MC;
  Ref<SoundController> SC;

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace tv
