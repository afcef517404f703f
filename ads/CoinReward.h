#pragma once

#include "ads/KeptRewarded.h"
#include "platform/engine/Component.h"

namespace tv {

// The roulette's spin, kept on "FreeCoinReward": an earned ad starts the wheel of the
// free-coins screen.
class CoinReward : public Component {
 public:
  TV_KEPT_REWARDED_FIELDS(CoinReward);
  ObjectHandle Roulette;

  void Awake() override;
  void Start() override;
  void Update() override { nextFrame.run(world()); }
  void RequestRewardedAd() { kept::request(*this); }
  void ShowRewardedAd() { kept::show(*this); }
  void earned();
};

}  // namespace tv
