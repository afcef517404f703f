/*
 * Hands itself to the shared counted helpers, which do the reading of units, the requesting and
 * the showing for this component. Awake settles which copy is kept and reads the units, and Start
 * then requests the first ad.
 */
#include "ads/ReloadInstex.h"

#include "ads/CountedInterstitial.h"
#include "platform/engine/KeepAlive.h"
#include "platform/engine/Registry.h"

namespace tv {

void ReloadInstex::Awake() {
  // A copy that is not kept leaves without reading its units.
  if (!keepFirstInstance(*this, instance)) return;
  counted::readUnits(*this, "ReloadInstex");
}

void ReloadInstex::Start() {
  RequestInterstitial();
}

void ReloadInstex::RequestInterstitial() {
  counted::request(*this);
}

void ReloadInstex::ShowInterstitial() {
  counted::show(*this);
}

TV_COMPONENT(ReloadInstex) {
  t.field("AndroidAdUnitId", &ReloadInstex::AndroidAdUnitId);
  t.field("IOSAdUnitId", &ReloadInstex::IOSAdUnitId);
  t.field("interstitial", &ReloadInstex::interstitial);
  t.field("adReloadCount", &ReloadInstex::adReloadCount);
  t.method("RequestInterstitial", &ReloadInstex::RequestInterstitial);
  t.method("ShowInterstitial", &ReloadInstex::ShowInterstitial);
}

}  // namespace tv
