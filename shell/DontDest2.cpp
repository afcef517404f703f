/*
 * Passes itself and `instance` to keepFirstInstance on waking, so one object persists.
 */
#include "shell/DontDest2.h"

#include "platform/engine/KeepAlive.h"
#include "platform/engine/Registry.h"

namespace tv {

void DontDest2::Awake() { keepFirstInstance(*this, instance); }

TV_COMPONENT(DontDest2) {}

}  // namespace tv
