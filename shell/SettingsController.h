#pragma once

#include "platform/engine/Component.h"
#include "shell/DesktopSettings.h"

namespace tv {

class SoundController;

// The settings screen: sound on or off (the saved "SE") and the privacy policy panel,
// and the desktop's settings: fullscreen, v-sync and the music and effects volumes.
class SettingsController : public Component {
 public:
  ObjectHandle PPPanel;
  ObjectHandle SoundOn;
  ObjectHandle SoundOff;
  // The desktop rows: the switches' "ON"/"OFF" texts and the two volume sliders.
  ObjectHandle fullscreenValue;
  ObjectHandle vsyncValue;
  ObjectHandle musicSlider;
  ObjectHandle effectsSlider;

  static constexpr int kVolumeStep = 10;  // the - and + buttons

  void Awake() override;
  void Update() override;
  void SoundOnAc();
  void SoundOffAc();
  void openPP();
  void closePP();

  void toggleFullscreen();
  void toggleVSync();
  void setMusicVolume(int volume);
  void setEffectsVolume(int volume);
  void musicDown() { setMusicVolume(desktop_.music - kVolumeStep); }
  void musicUp() { setMusicVolume(desktop_.music + kVolumeStep); }
  void effectsDown() { setEffectsVolume(desktop_.effects - kVolumeStep); }
  void effectsUp() { setEffectsVolume(desktop_.effects + kVolumeStep); }

 private:
  void highlight(bool on);
  // The window's own state where there is one: F11 may have changed it.
  bool fullscreenNow() const;
  void changed();
  void showDesktop();
  Ref<SoundController> sc_;
  DesktopSettings desktop_;
};

}  // namespace tv
