#pragma once

#include "platform/engine/Component.h"

namespace tv {

// The sound on/off toggle: writes "SE" and shows which state is on.
class SoundManager : public Component {
 public:
  ObjectHandle SoundOn;
  ObjectHandle SoundOff;

  void Awake() override;
  void onSoundOff();
  void onSoundOn();

 private:
  void show(bool on);
};

}  // namespace tv
