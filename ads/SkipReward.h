#pragma once

#include "ads/KeptRewarded.h"
#include "platform/engine/Component.h"

namespace tv {

// The mission skip, kept on "SkipReward": the ad counts the mission as cleared and
// loads the next one.
class SkipReward : public Component {
 public:
  TV_KEPT_REWARDED_FIELDS(SkipReward);

  void Awake() override;
  void Start() override;
  void Update() override { nextFrame.run(world()); }
  void RequestRewardedAd() { kept::request(*this); }
  void ShowRewardedAd() { kept::show(*this); }
  void earned();
};

}  // namespace tv
