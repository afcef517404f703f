#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/services/Ad.h"

namespace tv {

// The interstitial owed on the way back home from the edit screens and the free-play
// pause menu, on the kept object "EditBackInste".
class EditInste : public Component {
 public:
  std::string AndroidAdUnitId;
  std::string IOSAdUnitId;
  std::unique_ptr<InterstitialAd> interstitial;
  static inline const std::string ADS_PERSONALIZATION_CONSENT = "Ads";
  static constexpr int adReloadLimit = 15;
  int adReloadCount = 0;
  static inline Ref<EditInste> instance;

  void Awake() override;
  void Start() override;
  void RequestInterstitial();
  // Shows the interstitial when one is loaded; otherwise nothing happens.
  void ShowInterstitial();
};

}  // namespace tv
