/*
 * Prepares each launch: Awake reads the first-launch flag, sets the frame rate, starts the ad
 * network and returns early when the flag is non-zero. On a first launch it goes on to the consent
 * question, an analytics event and the initial saved values, which include the flag itself.
 */
#include "ads/AdsInit.h"

#include "platform/engine/Registry.h"
#include "platform/engine/World.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Analytics.h"
#include "platform/services/ConsentService.h"
#include "platform/store/Store.h"
#include "shell/Keys.h"

namespace tv {

void AdsInit::Awake() {
  Store& store = world().store();
  // Read before FirstLaunchValues writes 1, so the field still holds 0 after Awake on a first
  // launch.
  Syokai = store.getInt(keys::Syokai);
  world().time().targetFrameRate = 60;
  store.setInt(keys::numbered(keys::SkinStem, 1), 1);
  // Every start, before any consent answer exists on a first launch.
  Log& log = world().log();
  // The callback captures the log and not this component, so a late adapter report does not depend
  // on the component still existing.
  world().system<AdNetwork>().initialize([&log](const std::vector<AdapterStatus>& adapters) {
    for (const AdapterStatus& a : adapters)
      log.info(a.state == AdapterStatus::State::Ready ? "Adapter: " + a.name + " is initialized."
                                                      : "Adapter: " + a.name + " not ready.");
  });
  if (Syokai != 0) return;
  // "Syokai" is written below in this same frame: closing the app before answering means
  // the question is not asked again.
  if (world().system<ConsentService>().rulesApply()) ShowConsentDialog();
  world().analytics().logEvent("Syokai");
  FirstLaunchValues();
}

void AdsInit::ShowConsentDialog() {
  ConsentForm form;
  // The section name equals the default that buildAdRequest looks up, so the answer given here
  // decides its "npa" extra.
  form.sections.push_back(ConsentSection{
      ADS_PERSONALIZATION_CONSENT, "Ads Personalization",
      "When enabled, you'll see ads that are more relevant to you. Otherwise, you will still "
      "receive ads, but they will no longer be tailored toward you.",
      true});
  form.privacyPolicyLinks.push_back(world().system<AdNetwork>().privacyPolicyUrl());
  world().system<ConsentService>().showDialog(form, {});
}

void AdsInit::FirstLaunchValues() {
  Store& store = world().store();
  store.setInt(keys::Now, 0);
  store.setInt(keys::Sow, 0);
  store.setInt(keys::PorM, 0);
  store.setInt(keys::Skin, 1);
  store.setInt(keys::SorM, 0);
  store.setInt(keys::Board, 1);
  store.setInt(keys::MaxTrick, 0);
  // This makes the next Awake return early; without it every launch would reset the saved
  // progress.
  store.setInt(keys::Syokai, 1);
  for (int i = 0; i <= 7; ++i) store.setInt(keys::numbered(keys::TrickSetStem, i), 1);
  store.setInt(keys::WR, 19900);
  store.setInt(keys::BEST, 0);
  store.setInt(keys::WRB, 131);
  store.setInt(keys::BESTB, 0);
  store.setInt(keys::numbered(keys::SkinStem, 1), 1);
  // With number 1 set just above, exactly one of the eleven skins starts at 1.
  for (int i = 2; i <= 11; ++i) store.setInt(keys::numbered(keys::SkinStem, i), 0);
}

TV_COMPONENT(AdsInit) {
  t.field("Syokai", &AdsInit::Syokai);
  t.method("ShowConsentDialog", &AdsInit::ShowConsentDialog);
}

}  // namespace tv
