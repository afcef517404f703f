/*
 * Registers the blend settings that CameraBrain reads from the main camera object.
 */
#include "platform/camera/CameraBrainSettings.h"

#include "platform/engine/Registry.h"

namespace tv {

TV_COMPONENT(CameraBrainSettings) {
  t.field("defaultBlend", &CameraBrainSettings::defaultBlend);
  t.field("easeInOut", &CameraBrainSettings::easeInOut);
}

}  // namespace tv
