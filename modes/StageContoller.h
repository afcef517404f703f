#pragma once

#include "modes/RiderSpawn.h"
#include "platform/engine/Component.h"

namespace tv {

class ControllLast;

// The rider spawner of the free-skate scenes: creates "FreePlayer" at the start and a
// fresh one where the last one fell.
class StageContoller : public Component {
 public:
  Ref<ControllLast> PlayerScript;
  ObjectHandle PlayerF;
  Vec3 RePosition{0};
  ObjectHandle Drone;

  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  riders::Spare spare_;
};

}  // namespace tv
