/*
 * Lets keepFirstInstance decide on waking, by `instance`, whether this object stays.
 */
#include "shell/DontDest.h"

#include "platform/engine/KeepAlive.h"
#include "platform/engine/Registry.h"

namespace tv {

void DontDest::Awake() { keepFirstInstance(*this, instance); }

TV_COMPONENT(DontDest) {}

}  // namespace tv
