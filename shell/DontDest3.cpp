/*
 * Keeps one object across scenes by calling keepFirstInstance with `instance` on waking.
 */
#include "shell/DontDest3.h"

#include "platform/engine/KeepAlive.h"
#include "platform/engine/Registry.h"

namespace tv {

void DontDest3::Awake() { keepFirstInstance(*this, instance); }

TV_COMPONENT(DontDest3) {}

}  // namespace tv
