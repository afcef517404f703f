#pragma once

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
};

}  // namespace tv
