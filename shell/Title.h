#pragma once

#include "platform/engine/Component.h"

namespace tv {

class SoundController;

// The title screen: its start button leads home.
class Title : public Component {
 public:
  Ref<SoundController> SC;

  void Awake() override;
  void ToHome();
};

}  // namespace tv
