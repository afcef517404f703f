#pragma once

#include "ads/KeptRewarded.h"
#include "platform/engine/Component.h"

namespace tv {

// The mission result's triple coins, kept on "CoinByReward": the ad adds 200 to the
// 100 the clear paid and takes the offer button away so it pays once.
class MissionReward : public Component {
 public:
  TV_KEPT_REWARDED_FIELDS(MissionReward);

  void Awake() override;
  void Start() override;
  void Update() override { nextFrame.run(world()); }
  void RequestRewardedAd() { kept::request(*this); }
  void ShowRewardedAd() { kept::show(*this); }
  void earned();
};

}  // namespace tv
