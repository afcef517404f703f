/*
 * Keeps one interstitial loaded ahead across scene loads, using the counted templates for loading,
 * retries and showing. After a close, the handler there empties the slot and comes back through
 * RequestInterstitial for the next ad.
 */
#include "ads/EditInste.h"

#include "ads/CountedInterstitial.h"
#include "platform/engine/KeepAlive.h"
#include "platform/engine/Registry.h"

namespace tv {

void EditInste::Awake() {
  // Only the first instance goes on to read its unit.
  if (!keepFirstInstance(*this, instance)) return;
  counted::readUnits(*this, "EditInste");
}

void EditInste::Start() {
  RequestInterstitial();
}

void EditInste::RequestInterstitial() {
  counted::request(*this);
}

void EditInste::ShowInterstitial() {
  counted::show(*this);
}

TV_COMPONENT(EditInste) {
  t.field("AndroidAdUnitId", &EditInste::AndroidAdUnitId);
  t.field("IOSAdUnitId", &EditInste::IOSAdUnitId);
  t.field("interstitial", &EditInste::interstitial);
  t.field("adReloadCount", &EditInste::adReloadCount);
  t.method("RequestInterstitial", &EditInste::RequestInterstitial);
  t.method("ShowInterstitial", &EditInste::ShowInterstitial);
}

}  // namespace tv
