/*
 * Gives the top banner its life cycle through the shared banner templates. Awake has to read the
 * unit before Start requests the view, and OnDestroy takes that view down with the component.
 */
#include "ads/AdBanner.h"

#include "ads/AdBannerPlacement.h"
#include "platform/engine/Registry.h"

namespace tv {

void AdBanner::Awake() {
  banner::readUnits(*this, "AdBanner");
}

void AdBanner::OnDestroy() {
  banner::destroy(*this);
}

void AdBanner::RequestBanner() {
  banner::request(*this, AdPosition::Top);
}

TV_COMPONENT(AdBanner) {
  t.field("bannerView", &AdBanner::bannerView);
  t.field("adReloadCount", &AdBanner::adReloadCount);
  t.field("AndroidAdUnitId", &AdBanner::AndroidAdUnitId);
  t.field("iOSAdUnitId", &AdBanner::iOSAdUnitId);
  t.method("RequestBanner", &AdBanner::RequestBanner);
}

}  // namespace tv
