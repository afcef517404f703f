#pragma once

#include "platform/engine/Component.h"

namespace tv {

class ControllLast;

// Creates the "FreePlayerCC" rider once; no replacement after a fall.
class StageControllerCC : public Component {
 public:
  Ref<ControllLast> PlayerScript;
  ObjectHandle PlayerF;
  Vec3 RePosition{0};

  void Awake() override;
};

}  // namespace tv
