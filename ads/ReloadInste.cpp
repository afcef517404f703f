/*
 * Keeps one interstitial in hand and replaces it through RequestInterstitial, which Start,
 * Reloading and closed all call. GameOverR shows the ad held at that moment, and the callback
 * given with the request leads back to closed, which starts the next round.
 */
#include "ads/ReloadInste.h"

#include "ads/PlainInterstitial.h"
#include "platform/engine/KeepAlive.h"
#include "platform/engine/Registry.h"
#include "platform/services/AdNetwork.h"
#include "shell/SoundLookup.h"

namespace tv {

void ReloadInste::Awake() {
  // A copy that is not the kept instance stops here, before it reads the ad unit.
  if (!keepFirstInstance(*this, instance)) return;
  unit_ = world().system<AdNetwork>().unitsOf("ReloadInste").android;
}

void ReloadInste::Start() {
  RequestInterstitial();
}

void ReloadInste::RequestInterstitial() {
  interstitial = requestPlainInterstitial(world(), unit_, [this] { closed(); });
}

void ReloadInste::Reloading() {
  RequestInterstitial();
}

void ReloadInste::GameOverR() {
  cue(world(), sound_, &SoundController::StopStage);
  if (interstitial) interstitial->show();
}

void ReloadInste::closed() {
  interstitial.reset();
  // No ad is held while these run, so a GameOverR called from a binding has nothing to show.
  for (const Binding& b : OnClosedAd) b.invoke();
  RequestInterstitial();
  RestartBGM();
}

void ReloadInste::RestartBGM() {
  cue(world(), sound_, &SoundController::StartStage);
}

TV_COMPONENT(ReloadInste) {
  t.field("interstitial", &ReloadInste::interstitial);
  t.field("OnClosedAd", &ReloadInste::OnClosedAd);
  t.field("adUnitId", &ReloadInste::adUnitId);
  t.method("RequestInterstitial", &ReloadInste::RequestInterstitial);
  t.method("Reloading", &ReloadInste::Reloading);
  t.method("GameOverR", &ReloadInste::GameOverR);
  t.method("RestartBGM", &ReloadInste::RestartBGM);
}

}  // namespace tv
