/*
 * Runs the bottom banner on the same shared templates as the top one, differing in placement name
 * and position. The close handler in banner::request calls RequestBanner again, so it must stay
 * repeatable.
 */
#include "ads/AdsBanner2.h"

#include "ads/AdBannerPlacement.h"
#include "platform/engine/Registry.h"

namespace tv {

void AdsBanner2::Awake() {
  banner::readUnits(*this, "AdsBanner2");
}

void AdsBanner2::OnDestroy() {
  banner::destroy(*this);
}

void AdsBanner2::RequestBanner() {
  banner::request(*this, AdPosition::Bottom);
}

TV_COMPONENT(AdsBanner2) {
  t.field("bannerView", &AdsBanner2::bannerView);
  t.field("adReloadCount", &AdsBanner2::adReloadCount);
  t.field("AndroidAdUnitId", &AdsBanner2::AndroidAdUnitId);
  t.field("iOSAdUnitId", &AdsBanner2::iOSAdUnitId);
  t.method("RequestBanner", &AdsBanner2::RequestBanner);
}

}  // namespace tv
