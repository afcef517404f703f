/*
 * Holds the referee steps that need the rider, wallet or remote settings, so the header's
 * templates can use them without including those types.
 */
#include "modes/RefereeKit.h"

#include "economy/Wallet.h"
#include "liveops/RemoteConfig.h"
#include "platform/store/Store.h"
#include "shell/Keys.h"
#include "skater/ControllLast.h"

namespace tv::referee {

void showInterstitial(Ref<Component>& placement) {
  if (Component* c = placement.get())
    if (const MethodInfo* op = c->type().method("ShowInterstitial")) op->call(*c, 0);
}

ControllLast* rider(World& world, Ref<ControllLast>& cached) {
  if (!cached)
    if (GameObject* g = world.find("FreePlayer(Clone)")) cached = g->getComponent<ControllLast>();
  return cached.get();
}

void setMissionCheck(ControllLast& rider) {
  rider.MissionCheck = 1;
}

void stepReload(World& world, Ref<Component>& restartInterstitial) {
  Store& store = world.store();
  // Reload runs 0, 1, 2: the first two retries only count up, and the third asks for the
  // interstitial and starts again from 0, even with no placement to show.
  const int reload = store.getInt(keys::Reload);
  if (reload == 2) {
    showInterstitial(restartInterstitial);
    store.setInt(keys::Reload, 0);
  } else {
    store.setInt(keys::Reload, reload + 1);
  }
}

int rateRemote(World& world) {
  const RemoteConfig* rc = componentOn<RemoteConfig>(world, "RemoteConfig");
  // A remote 0 counts as unset, so callers never receive 0.
  return rc && rc->RateRemote != 0 ? rc->RateRemote : 1;
}

void payClear(Store& store, std::string_view progressKey) {
  store.setInt(progressKey, store.getInt(progressKey) + 1);
  wallet::grant(store, keys::Coin, 100);
}

}  // namespace tv::referee
