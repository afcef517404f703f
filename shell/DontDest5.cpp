/*
 * Checks itself on waking against the static `instance` that this class alone uses.
 */
#include "shell/DontDest5.h"

#include "platform/engine/KeepAlive.h"
#include "platform/engine/Registry.h"

namespace tv {

void DontDest5::Awake() { keepFirstInstance(*this, instance); }

TV_COMPONENT(DontDest5) {}

}  // namespace tv
