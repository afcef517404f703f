#pragma once

#include "platform/engine/Component.h"

namespace tv {

class SoundController;

// The back button of screens that have no manager of their own yet (settings and the
// modes still to come). ToHome leaves a menu screen; LeaveMode leaves a mode screen,
// which was entered with the menu music paused and a stage music on, and so puts the
// menu music back as the pause menu's home button does.
class BackHome : public Component {
 public:
  Ref<SoundController> SC;

  void Awake() override;
  void ToHome();
  void LeaveMode();
};

}  // namespace tv
