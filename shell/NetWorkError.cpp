/*
 * Polls reachability each update and raises the notice while the device is offline, unless the
 * player closed it during this same loss.
 */
#include "shell/NetWorkError.h"

#include "platform/engine/World.h"
#include "shell/SoundLookup.h"

namespace tv {

void NetWorkError::Awake() {
  NoNet = world().find("Network");
  if (GameObject* g = NoNet.get()) g->setActive(false);
}

void NetWorkError::Update() {
  if (world().device().internetReachable()) {
    closed_ = false;  // the next loss tells the player again
    return;
  }
  if (closed_) return;
  if (GameObject* g = NoNet.get(); g && !g->activeSelf()) g->setActive(true);
}

void NetWorkError::Retry() {
  // Leaves closed_ alone, so a retry while still offline just keeps the notice up.
  if (GameObject* g = NoNet.get()) g->setActive(!world().device().internetReachable());
}

void NetWorkError::Close() {
  Ref<SoundController> sc;
  cue(world(), sc, &SoundController::CloseSomething);
  // Without this the next Update would open the notice again.
  closed_ = true;
  if (GameObject* g = NoNet.get()) g->setActive(false);
}

TV_COMPONENT(NetWorkError) {
  t.field("NoNet", &NetWorkError::NoNet);
  t.method("Retry", &NetWorkError::Retry);
  t.method("Close", &NetWorkError::Close);
}

}  // namespace tv
