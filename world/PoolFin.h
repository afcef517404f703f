#pragma once

#include "platform/engine/Component.h"

namespace tv {

// Water: riding into it fails the mission.
class PoolFin : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;

 private:
  Ref<Component> referee_;
};

}  // namespace tv
