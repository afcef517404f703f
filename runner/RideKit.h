#pragma once

#include "platform/engine/Component.h"

namespace tv {

class SoundController;

// Steps a shield pickup lasts.
inline constexpr int kRunnerShieldSteps = 800;

// What a runner keeps besides its fields: the sound controller it found, whether the
// current touch began on a button, the stick's side in the last frame and the chosen
// model's rest pose that a settle puts back.
struct RideKit {
  Ref<SoundController> sound;
  bool pointerOnUi = false;
  int lastStickSide = 0;
  Vec3 modelRest{0};
  Quat modelRestRotation{1, 0, 0, 0};
};

}  // namespace tv
