#pragma once

#include "ads/KeptRewarded.h"
#include "platform/engine/Component.h"

namespace tv {

// The skin shop's watch-twice skaters, kept on "SkinEditReward": each earned ad counts
// one view of the skater the shop shows; the second view gives the skater.
class SkinAdsReward : public Component {
 public:
  TV_KEPT_REWARDED_FIELDS(SkinAdsReward);
  ObjectHandle Roulette;  // declared for the scene; never set
  int NewSkin = 0;

  void Awake() override;
  void Start() override;
  void Update() override { nextFrame.run(world()); }
  void RequestRewardedAd() { kept::request(*this); }
  void ShowRewardedAd() { kept::show(*this); }
  void earned();
};

}  // namespace tv
