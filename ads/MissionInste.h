#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/services/Ad.h"

namespace tv {

// The interstitial of a cleared mission or survival stage and of a battle's end, on
// "MissionInste" of its scene (a fresh one each visit).
class MissionInste : public Component {
 public:
  std::string AndroidAdUnitId;
  std::string IOSAdUnitId;
  std::unique_ptr<InterstitialAd> interstitial;
  static inline const std::string ADS_PERSONALIZATION_CONSENT = "Ads";
  static constexpr int adReloadLimit = 15;
  int adReloadCount = 0;

  void Awake() override;
  void Start() override;
  void RequestInterstitial();
  // Shows the interstitial when one is loaded; otherwise nothing happens.
  void ShowInterstitial();
};

}  // namespace tv
