#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace tv {

class SoundController;

// The home screen's mode buttons. On arrival it clears the free-coins return flag, shows
// the interstitial owed by the edit screens or the pause menu, and refreshes the coins.
class HomeManager : public Component {
 public:
  Ref<SoundController> SC;
  // The edit interstitial placement on "EditBackInste", looked up by its class name so
  // home works before (and without) the ads build that provides it.
  Ref<Component> EI;
  ObjectHandle CSPanel;

  void Awake() override;

  void FreePlay();
  void ToBattle();
  void ToEdit();
  void ToMissionSelect();
  void ToFreeCoins();
  void ToSettings();
  void OpenCS();
  void CloseCS();

 private:
  void showOwedInterstitial();
  void go(const std::string& scene, const char* event);
};

}  // namespace tv
