/*
 * Fetches the "Challenge" switch once at start and destroys the holding object at 2; 1 only writes
 * a log line, and other values do nothing.
 */
#include "liveops/RemoteConfigChallenge.h"

#include "platform/engine/World.h"
#include "platform/services/RemoteConfigService.h"

namespace tv {

void RemoteConfigChallenge::Start() {
  remoteConfig = &world().system<RemoteConfigService>();
  remoteConfig->setDefaults({{"Challenge", 1}});
  const ObjectHandle self = gameObject().handle();
  remoteConfig->fetch([self, this](bool) {
    GameObject* g = self.get();
    // A gone object ends the callback before any member is used.
    if (!g) return;
    remoteConfig->activate();
    const int64_t v = remoteConfig->getLong("Challenge");
    if (v == 1) world().log().info("FFFFFFFFFFFFFFFFFFFFFFFFFEef");
    else if (v == 2) world().destroy(*g);
  });
}

TV_COMPONENT(RemoteConfigChallenge) {}

}  // namespace tv
