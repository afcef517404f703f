#pragma once

#include "platform/engine/Component.h"
#include "shell/SoundController.h"

namespace tv {

// The drone pickup: the rider riding through it wakes the drone and shows "Shoot".
class EquipDron : public Component {
 public:
  ObjectHandle Drone;
  ObjectHandle Shoot;
  Ref<SoundController> SC;

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace tv
