/*
 * Holds one interstitial that is requested and shown by explicit calls; Awake only reads the unit.
 * After a close it sounds a cue, runs the scene's bindings and requests the next ad, so one first
 * request keeps the cycle going.
 */
#include "ads/Inste.h"

#include "ads/PlainInterstitial.h"
#include "platform/engine/Registry.h"
#include "platform/services/AdNetwork.h"
#include "shell/SoundLookup.h"

namespace tv {

void Inste::Awake() {
  unit_ = world().system<AdNetwork>().unitsOf("Inste").android;
}

void Inste::RequestInterstitial() {
  // The assignment drops any earlier ad, so only the latest request can be shown.
  interstitial = requestPlainInterstitial(world(), unit_, [this] { closed(); });
}

void Inste::DispTest() {
  if (!interstitial) {
    // Nothing was ever requested: the attempt itself cannot be made.
    world().log().info("CannotTry");
    return;
  }
  if (interstitial->isLoaded())
    interstitial->show();
  else
    world().log().info("NotLoaded");
}

void Inste::closed() {
  cue(world(), sound_, &SoundController::SucStage);
  interstitial.reset();
  // The slot is empty here: a binding that calls DispTest gets "CannotTry" unless it requests an
  // ad first.
  for (const Binding& b : OnClosedAd) b.invoke();
  RequestInterstitial();
}

TV_COMPONENT(Inste) {
  t.field("interstitial", &Inste::interstitial);
  t.field("OnClosedAd", &Inste::OnClosedAd);
  t.field("adUnitId", &Inste::adUnitId);
  t.field("Limit", &Inste::Limit);
  t.method("RequestInterstitial", &Inste::RequestInterstitial);
  t.method("DispTest", &Inste::DispTest);
}

}  // namespace tv
