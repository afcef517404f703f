/*
 * Forwards a button press to the kept placement, and does nothing when its object or component is
 * absent.
 */
#include "ads/BonusShow.h"

#include "ads/BonusReward.h"

namespace tv {

void BonusShow::showBonusReward() {
  GameObject* g = world().find("BonusReward");
  if (auto* p = g ? g->getComponent<BonusReward>() : nullptr) p->ShowRewardedAd();
}

TV_COMPONENT(BonusShow) {
  t.method("showBonusReward", &BonusShow::showBonusReward);
}

}  // namespace tv
