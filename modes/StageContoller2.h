#pragma once

#include "modes/RiderSpawn.h"
#include "platform/engine/Component.h"

namespace tv {

class ControllLast;

// Rider spawner for the "FreePlayerS" rider; replaces a fallen rider like StageContoller.
class StageContoller2 : public Component {
 public:
  Ref<ControllLast> PlayerScript;
  ObjectHandle PlayerF;
  Vec3 RePosition{0};

  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  riders::Spare spare_;
};

}  // namespace tv
