#pragma once

#include "platform/engine/Component.h"

namespace tv {

class SoundController;

// The settings screen: sound on or off (the saved "SE") and the privacy policy panel.
class SettingsController : public Component {
 public:
  ObjectHandle PPPanel;
  ObjectHandle SoundOn;
  ObjectHandle SoundOff;

  void Awake() override;
  void SoundOnAc();
  void SoundOffAc();
  void openPP();
  void closePP();

 private:
  void highlight(bool on);
  Ref<SoundController> sc_;
};

}  // namespace tv
