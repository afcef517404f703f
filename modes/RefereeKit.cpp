#include "modes/RefereeKit.h"

#include "liveops/RemoteConfig.h"

namespace tv::referee {

void showInterstitial(Ref<Component>& placement) {
  if (Component* c = placement.get())
    if (const MethodInfo* op = c->type().method("ShowInterstitial")) op->call(*c, 0);
}

int rateRemote(World& world) {
  const RemoteConfig* rc = componentOn<RemoteConfig>(world, "RemoteConfig");
  return rc && rc->RateRemote != 0 ? rc->RateRemote : 1;
}

}  // namespace tv::referee
