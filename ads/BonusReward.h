#pragma once

#include "ads/KeptRewarded.h"
#include "platform/engine/Component.h"

namespace tv {

// The bonus gifts, kept on "BonusReward": a mission clear's bonus (skater, board or
// coins) and, at home, the first daily gift.
class BonusReward : public Component {
 public:
  TV_KEPT_REWARDED_FIELDS(BonusReward);

  void Awake() override;
  void Start() override;
  void Update() override { nextFrame.run(world()); }
  void RequestRewardedAd() { kept::request(*this); }
  void ShowRewardedAd() { kept::show(*this); }
  void earned();
  void afterClose();
};

}  // namespace tv
