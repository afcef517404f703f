/*
 * Claims or yields its place on waking, through keepFirstInstance and `instance`.
 */
#include "shell/DontDest4.h"

#include "platform/engine/KeepAlive.h"
#include "platform/engine/Registry.h"

namespace tv {

void DontDest4::Awake() { keepFirstInstance(*this, instance); }

TV_COMPONENT(DontDest4) {}

}  // namespace tv
