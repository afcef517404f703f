#include "shell/EditHomeManager.h"

#include "platform/engine/Registry.h"

namespace tv {

TV_COMPONENT(EditHomeManager) {}

}  // namespace tv
