#pragma once

#include "platform/engine/Component.h"

namespace tv {

class SoundController;

// The pause menu of the free-skate scenes. The paused state is the engine's time scale
// alone; every way out of the panel sets it back to 1 before anything else happens.
class PauseFreePlay : public Component {
 public:
  ObjectHandle PausePanel;
  Ref<SoundController> SC;

  void Awake() override;
  void PauseNow();
  void PauseUnlock();
  void ToHome();
  void ToRestart();
};

}  // namespace tv
