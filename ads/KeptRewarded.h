#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdRequestRule.h"
#include "platform/engine/Binding.h"
#include "platform/engine/KeepAlive.h"
#include "platform/engine/Registry.h"
#include "platform/engine/World.h"
#include "platform/services/Ad.h"
#include "platform/services/AdNetwork.h"

namespace tv {

// Calls held back to the frame after the one that queued them: a closed ad hands its
// hook over this way so the scene sees the ad gone before the hook runs.
class NextFrameCalls {
 public:
  void queue(const World& world, std::function<void()> call) {
    calls_.push_back({world.time().frameCount, std::move(call)});
  }
  void run(const World& world) {
    std::vector<std::function<void()>> due;
    for (auto it = calls_.begin(); it != calls_.end();) {
      if (it->first < world.time().frameCount) {
        due.push_back(std::move(it->second));
        it = calls_.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& call : due) call();
  }

 private:
  std::vector<std::pair<int64_t, std::function<void()>>> calls_;
};

// What the five kept rewarded placements share: one instance across scene loads, one
// rewarded ad made at the start and loaded again in place, a retry at once on a failed
// load up to adReloadLimit loads in a row, and the closed hook run on the next frame.
// Each placement only says what its reward is (`earned`) and, for the bonus, what follows
// a close (`afterClose`).
//
// The ad's handlers hold the placement by reference: the ad is the placement's own and
// its events stop when it goes.
namespace kept {

template <typename P>
bool awake(P& p, const char* placement) {
  if (!keepFirstInstance(p, P::instance)) return false;
  if (p.AndroidAdUnitId.empty()) {
    const auto units = p.world().template system<AdNetwork>().unitsOf(placement);
    p.AndroidAdUnitId = units.android;
    p.iOSAdUnitId = units.ios;
  }
  return true;
}

template <typename P>
void start(P& p) {
  World& world = p.world();
  p.rewardedAd = std::make_unique<RewardedAd>(world, p.AndroidAdUnitId);
  RewardedAd& ad = *p.rewardedAd;
  ad.onLoaded = [&p] { p.world().log().info("HandleRewardedAdLoaded"); };
  ad.onFailedToLoad = [&p](const AdError& error) {
    World& w = p.world();
    w.log().info("HandleRewardedAd2FailedToLoad : " + error.message);
    p.adReloadCount += 1;
    if (p.adReloadCount < P::adReloadLimit) {
      p.RequestRewardedAd();
    } else {
      w.log().info("Failed to Load Rewarded Ad");
    }
  };
  ad.onFailedToShow = [&p](const AdError&) {
    p.world().log().info("HandleRewardedAdFailedToShow");
    p.RequestRewardedAd();
  };
  ad.onEarned = [&p](const AdReward&) {
    p.earned();
    p.world().log().info("HandleUserEarnedRewardAd");
  };
  ad.onClosed = [&p] {
    p.adReloadCount = 0;
    p.RequestRewardedAd();
    if constexpr (requires { p.afterClose(); }) p.afterClose();
    if (!p.onClosed.empty())
      p.nextFrame.queue(p.world(), [&p] {
        for (const Binding& b : p.onClosed) b.invoke();
      });
  };
  p.RequestRewardedAd();
  p.nextFrame.queue(world, [&p] {
    if (p.rewardedAd && p.rewardedAd->isLoaded()) p.RequestRewardedAd();
  });
}

template <typename P>
void request(P& p) {
  if (p.rewardedAd) p.rewardedAd->load(buildAdRequest(p.world()));
}

template <typename P>
void show(P& p) {
  if (p.rewardedAd && p.rewardedAd->isLoaded()) {
    p.rewardedAd->show();
  } else {
    p.RequestRewardedAd();
  }
}

template <typename P>
void describe(TypeBuilder<P>& t) {
  t.field("AndroidAdUnitId", &P::AndroidAdUnitId);
  t.field("iOSAdUnitId", &P::iOSAdUnitId);
  t.field("rewardedAd", &P::rewardedAd);
  t.field("onLoaded", &P::onLoaded);
  t.field("onEarned", &P::onEarned);
  t.field("onClosed", &P::onClosed);
  t.field("adReloadCount", &P::adReloadCount);
  t.method("RequestRewardedAd", &P::RequestRewardedAd);
  t.method("ShowRewardedAd", &P::ShowRewardedAd);
}

}  // namespace kept

// The fields every kept rewarded placement declares, in the order scenes list them.
#define TV_KEPT_REWARDED_FIELDS(Class)                                 \
  std::string AndroidAdUnitId;                                         \
  std::string iOSAdUnitId;                                             \
  std::unique_ptr<RewardedAd> rewardedAd;                              \
  std::vector<Binding> onLoaded, onEarned, onClosed;                   \
  static constexpr int adReloadLimit = 15;                             \
  int adReloadCount = 0;                                               \
  static inline const std::string ADS_PERSONALIZATION_CONSENT = "Ads"; \
  static inline Ref<Class> instance;                                   \
  NextFrameCalls nextFrame

}  // namespace tv
