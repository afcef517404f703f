/*
 * Loads an interstitial when its scene starts and shows it on request, through the counted
 * templates. Unlike EditInste it keeps no shared instance, so each component reads its unit and
 * loads its own ad.
 */
#include "ads/MissionInste.h"

#include "ads/CountedInterstitial.h"
#include "platform/engine/Registry.h"

namespace tv {

void MissionInste::Awake() {
  counted::readUnits(*this, "MissionInste");
}

void MissionInste::Start() {
  RequestInterstitial();
}

void MissionInste::RequestInterstitial() {
  counted::request(*this);
}

void MissionInste::ShowInterstitial() {
  counted::show(*this);
}

TV_COMPONENT(MissionInste) {
  t.field("AndroidAdUnitId", &MissionInste::AndroidAdUnitId);
  t.field("IOSAdUnitId", &MissionInste::IOSAdUnitId);
  t.field("interstitial", &MissionInste::interstitial);
  t.field("adReloadCount", &MissionInste::adReloadCount);
  t.method("RequestInterstitial", &MissionInste::RequestInterstitial);
  t.method("ShowInterstitial", &MissionInste::ShowInterstitial);
}

}  // namespace tv
