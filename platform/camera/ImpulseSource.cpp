/*
 * Registers a scene-placed shake and hands its values to CameraBrain when fired.
 */
#include "platform/camera/ImpulseSource.h"

#include "platform/camera/CameraBrain.h"
#include "platform/engine/Registry.h"
#include "platform/engine/World.h"

namespace tv {

TV_COMPONENT(ImpulseSource) {
  t.field("amplitude", &ImpulseSource::amplitude);
  t.field("frequency", &ImpulseSource::frequency);
  t.field("duration", &ImpulseSource::duration);
  // The cast picks the overload without arguments.
  t.method("GenerateImpulse",
           static_cast<void (ImpulseSource::*)()>(&ImpulseSource::GenerateImpulse));
}

void ImpulseSource::GenerateImpulse(float force) {
  // Force scales amplitude alone: 0.3 at force 2 becomes 0.6.
  world().system<CameraBrain>().addImpulse(amplitude * force, frequency, duration);
}

}  // namespace tv
