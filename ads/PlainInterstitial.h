#pragma once

#include <functional>
#include <memory>

#include "ads/AdRequestRule.h"
#include "platform/engine/World.h"
#include "platform/services/Ad.h"

namespace tv {

// The request of the runner placements (ReloadInste, Inste): a fresh interstitial each
// time, with log lines only and no retry on a failure; `closed` handles the close.
inline std::unique_ptr<InterstitialAd> requestPlainInterstitial(World& world,
                                                                const std::string& unit,
                                                                std::function<void()> closed) {
  auto ad = std::make_unique<InterstitialAd>(world, unit);
  ad->onLoaded = [&world] { world.log().info("HandleAdLoaded event received"); };
  ad->onFailedToLoad = [&world](const AdError&) {
    world.log().info("HandleFailedToReceiveAd event received with message: ");
  };
  ad->onClosed = std::move(closed);
  ad->load(buildAdRequest(world));
  return ad;
}

}  // namespace tv
