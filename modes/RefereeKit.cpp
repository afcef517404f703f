#include "modes/RefereeKit.h"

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

void stepReload(World& world, Ref<Component>& restartInterstitial) {
  Store& store = world.store();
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
  return rc && rc->RateRemote != 0 ? rc->RateRemote : 1;
}

}  // namespace tv::referee
