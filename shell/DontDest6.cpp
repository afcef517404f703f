/*
 * Leaves the choice of which object survives to keepFirstInstance, called on waking.
 */
#include "shell/DontDest6.h"

#include "platform/engine/KeepAlive.h"
#include "platform/engine/Registry.h"

namespace tv {

void DontDest6::Awake() { keepFirstInstance(*this, instance); }

TV_COMPONENT(DontDest6) {}

}  // namespace tv
