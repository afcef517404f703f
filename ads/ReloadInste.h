#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Binding.h"
#include "platform/engine/Component.h"
#include "platform/services/Ad.h"

namespace tv {

class SoundController;

// The runners' restart interstitial, on the kept object "InsteReload" (stage runner) or
// "InsteReloadIn" (endless runner). Loaded ahead, again on each restart and after each
// close; shown at a runner's start after enough restarts. It stops the stage music for
// the ad and restarts it only when the ad closes.
class ReloadInste : public Component {
 public:
  static inline Ref<ReloadInste> instance;
  std::unique_ptr<InterstitialAd> interstitial;
  std::vector<Binding> OnClosedAd;
  std::string adUnitId;  // kept for the scene's sake; the unit comes from content
  static inline const std::string ADS_PERSONALIZATION_CONSENT = "Ads";

  void Awake() override;
  void Start() override;
  void RequestInterstitial();
  void Reloading();
  // Asks for the ad without checking that one is loaded.
  void GameOverR();
  void RestartBGM();

 private:
  void closed();
  Ref<SoundController> sound_;
  std::string unit_;
};

}  // namespace tv
