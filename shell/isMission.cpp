/*
 * Registers isMission without fields, as its one value is static.
 */
#include "shell/isMission.h"

#include "platform/engine/Registry.h"

namespace tv {

TV_COMPONENT(isMission) {}

}  // namespace tv
