#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Binding.h"
#include "platform/engine/Component.h"
#include "platform/services/Ad.h"

namespace tv {

class SoundController;

// The stage runner's clear interstitial on "Inste": requested by the runner at the start
// of the stages that have one, shown when such a stage is cleared.
class Inste : public Component {
 public:
  std::unique_ptr<InterstitialAd> interstitial;
  std::vector<Binding> OnClosedAd;
  std::string adUnitId;  // kept for the scene's sake; the unit comes from content
  static inline const std::string ADS_PERSONALIZATION_CONSENT = "Ads";
  int Limit = 0;  // not read

  void Awake() override;
  void RequestInterstitial();
  void DispTest();

 private:
  void closed();
  Ref<SoundController> sound_;
  std::string unit_;
};

}  // namespace tv
