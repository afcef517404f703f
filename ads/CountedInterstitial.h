#pragma once

#include <memory>
#include <string>

#include "ads/AdRequestRule.h"
#include "platform/engine/World.h"
#include "platform/services/Ad.h"
#include "platform/services/AdNetwork.h"

namespace tv {

// What the counting placements (EditInste, ReloadInstex, MissionInste) share: their ad
// unit from content, and one interstitial loaded ahead, retried at once on a failure up
// to adReloadLimit loads in a row, and replaced after each close.
//
// The handlers hold the placement by reference; that is safe because the interstitial
// they belong to is the placement's own and its events stop when it goes.
namespace counted {

template <typename P>
void readUnits(P& p, const char* placement) {
  if (!p.AndroidAdUnitId.empty()) return;  // a scene may name its own unit
  const auto units = p.world().template system<AdNetwork>().unitsOf(placement);
  p.AndroidAdUnitId = units.android;
  p.IOSAdUnitId = units.ios;
}

template <typename P>
void request(P& p) {
  World& world = p.world();
  p.interstitial = std::make_unique<InterstitialAd>(world, p.AndroidAdUnitId);
  InterstitialAd& ad = *p.interstitial;
  ad.onFailedToLoad = [&p](const AdError& error) {
    World& w = p.world();
    w.log().info("HandleInterstitialOnAdFailedToLoad : " + error.message);
    p.adReloadCount += 1;
    if (p.adReloadCount >= P::adReloadLimit) {
      w.log().info("Failed to Load Interstitial Ad");
      return;
    }
    if (p.interstitial) p.interstitial->load(buildAdRequest(w));
  };
  ad.onClosed = [&p] {
    p.world().log().info("InterstitialOnAdClosed");
    p.interstitial.reset();
    p.adReloadCount = 0;
    p.RequestInterstitial();
  };
  ad.load(buildAdRequest(world));
}

template <typename P>
void show(P& p) {
  if (p.interstitial && p.interstitial->isLoaded()) p.interstitial->show();
}

}  // namespace counted

}  // namespace tv
