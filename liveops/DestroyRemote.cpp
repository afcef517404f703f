/*
 * Reads DesRemote once on Start and destroys its own object when the value is 2; another value, or
 * no RemoteConfig, keeps it.
 */
#include "liveops/DestroyRemote.h"

#include "liveops/RemoteConfig.h"
#include "platform/engine/World.h"

namespace tv {

void DestroyRemote::Start() {
  GameObject* holder = world().find("RemoteConfig");
  RemoteConfig* rc = holder ? holder->getComponent<RemoteConfig>() : nullptr;
  DestroyKind = rc ? rc->DesRemote : 0;
  if (DestroyKind == 2) world().destroy(gameObject());
}

TV_COMPONENT(DestroyRemote) { t.field("DestroyKind", &DestroyRemote::DestroyKind); }

}  // namespace tv
