#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/services/Ad.h"

namespace tv {

// The interstitial of every third retry of a mission, battle or survival, on the kept
// object "ReloadInste".
class ReloadInstex : public Component {
 public:
  std::string AndroidAdUnitId;
  std::string IOSAdUnitId;
  std::unique_ptr<InterstitialAd> interstitial;
  static inline const std::string ADS_PERSONALIZATION_CONSENT = "Ads";
  static constexpr int adReloadLimit = 15;
  int adReloadCount = 0;
  static inline Ref<ReloadInstex> instance;

  void Awake() override;
  void Start() override;
  void RequestInterstitial();
  // Shows the interstitial when one is loaded; otherwise nothing happens.
  void ShowInterstitial();
};

}  // namespace tv
