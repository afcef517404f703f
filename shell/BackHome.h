#pragma once

#include "platform/engine/Component.h"

namespace tv {

class SoundController;

// The back button of screens that have no manager of their own yet (settings and the
// modes still to come).
class BackHome : public Component {
 public:
  Ref<SoundController> SC;

  void Awake() override;
  void ToHome();
};

}  // namespace tv
