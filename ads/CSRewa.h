#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Binding.h"
#include "platform/engine/Component.h"
#include "platform/services/Ad.h"

namespace tv {

// The stage runner's end-panel offers: "SKIP" watches an ad to pass the stage, "COINx3"
// one to triple the run's coins. Fresh ads per request, re-requested by a periodic check.
class CSRewa : public Component {
 public:
  static constexpr int kReloadCheckSteps = 200;
  static inline const std::string ADS_PERSONALIZATION_CONSENT = "Ads";

  int checkRewa = 0;         // not read
  std::string adUnitIdSkip;  // kept for the scene's sake; the units come from content
  std::unique_ptr<RewardedAd> rewardedAdSkip;
  std::vector<Binding> OnClosedAdSkip;
  std::string adUnitIdCoin;
  std::unique_ptr<RewardedAd> rewardedAdCoin;
  std::vector<Binding> OnClosedAdCoin;
  int Limit = 0;

  void Start() override;
  void FixedUpdate() override;

  void Skip();
  void CoinBye();
  void RequestSkip();
  void RequestCoin();

 private:
  void request(std::unique_ptr<RewardedAd>& ad, const char* placement, void (CSRewa::*earned)(),
               void (CSRewa::*closed)());
  void skipEarned();
  void coinEarned();
  void skipClosed();
  void coinClosed();
  std::vector<std::unique_ptr<RewardedAd>> retired_;
};

}  // namespace tv
