/*
 * Starts its switch at 1, then lets a finished fetch replace it with 1, 2 or 3; Update polls the
 * field and destroys the object at 2.
 */
#include "liveops/ObjectRemoteController.h"

#include "platform/engine/World.h"
#include "platform/services/RemoteConfigService.h"

namespace tv {

void ObjectRemoteController::Start() {
  ObjectRemote = 1;
  remoteConfig = &world().system<RemoteConfigService>();
  remoteConfig->setDefaults({{"Object", 1}});
  const ObjectHandle self = gameObject().handle();
  remoteConfig->fetch([self, this](bool) {
    // The fetch may end after the object is destroyed, so the handle is tested before any member
    // is touched.
    if (!self) return;
    remoteConfig->activate();
    const int64_t v = remoteConfig->getLong("Object");
    if (v >= 1 && v <= 3)
      ObjectRemote = static_cast<int>(v);
    else
      world().log().info(
          fmt::format("remote 'Object' = {} is not a variant; kept {}", v, ObjectRemote));
  });
}

void ObjectRemoteController::Update() {
  if (ObjectRemote == 2) world().destroy(gameObject());
}

TV_COMPONENT(ObjectRemoteController) {
  t.field("ObjectRemote", &ObjectRemoteController::ObjectRemote);
}

}  // namespace tv
