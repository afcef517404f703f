#include "shell/NetWorkError.h"

#include "platform/engine/World.h"

namespace tv {

void NetWorkError::Awake() {
  NoNet = world().find("Network");
  if (GameObject* g = NoNet.get()) g->setActive(false);
}

void NetWorkError::Update() {
  if (world().device().internetReachable()) return;
  if (GameObject* g = NoNet.get(); g && !g->activeSelf()) g->setActive(true);
}

void NetWorkError::Retry() {
  if (GameObject* g = NoNet.get()) g->setActive(!world().device().internetReachable());
}

TV_COMPONENT(NetWorkError) {
  t.field("NoNet", &NetWorkError::NoNet);
  t.method("Retry", &NetWorkError::Retry);
}

}  // namespace tv
