/*
 * Finds the kept object anew on each call and does nothing when it or its component is absent.
 */
#include "ads/SkipShow.h"

#include "ads/SkipReward.h"

namespace tv {

void SkipShow::showSkipReward() {
  GameObject* g = world().find("SkipReward");
  if (auto* p = g ? g->getComponent<SkipReward>() : nullptr) p->ShowRewardedAd();
}

TV_COMPONENT(SkipShow) {
  t.method("showSkipReward", &SkipShow::showSkipReward);
}

}  // namespace tv
