#pragma once

#include <memory>
#include <string>

#include "ads/AdRequestRule.h"
#include "platform/engine/World.h"
#include "platform/services/Ad.h"
#include "platform/services/AdNetwork.h"

namespace tv {

// What the top and bottom banners share: the unit from content, one standard banner made
// when the scene starts, log lines only on a failure (no retry), and a fresh banner after
// the player comes back from one.
namespace banner {

template <typename P>
void readUnits(P& p, const char* placement) {
  if (!p.AndroidAdUnitId.empty()) return;  // a scene may name its own unit
  const auto units = p.world().template system<AdNetwork>().unitsOf(placement);
  p.AndroidAdUnitId = units.android;
  p.iOSAdUnitId = units.ios;
}

template <typename P>
void request(P& p, AdPosition position) {
  World& world = p.world();
  // The view a close replaces goes at once, so two banners never stack.
  if (p.bannerView) p.bannerView->destroy();
  p.bannerView = std::make_unique<BannerView>(world, p.AndroidAdUnitId, AdSize{}, position);
  BannerView& view = *p.bannerView;
  view.onLoaded = [&p] { p.world().log().info("HandleAdLoaded event received"); };
  view.onFailedToLoad = [&p](const AdError& error) {
    World& w = p.world();
    w.log().info("HandleBannerOnAdFailedToLoad : " + error.message);
    p.adReloadCount += 1;
    if (p.adReloadCount == P::adReloadLimit) w.log().info("Failed to Load Banner Ad");
  };
  view.onOpening = [&p] { p.world().log().info("HandleAdOpened event received"); };
  view.onClosed = [&p] {
    p.world().log().info("BannerOnAdClosed");
    p.adReloadCount = 0;
    p.RequestBanner();
  };
  view.load(buildAdRequest(world));
}

template <typename P>
void destroy(P& p) {
  if (p.bannerView) p.bannerView->destroy();
}

}  // namespace banner
}  // namespace tv
