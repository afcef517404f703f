/*
 * Registers the light's content fields and enters it in the render system while enabled, leaving
 * only if that system exists.
 */
#include "platform/render/Light.h"

#include "platform/engine/World.h"
#include "platform/render/RenderSystem.h"

namespace tv {

TV_COMPONENT(Light) {
  t.field("color", &Light::color);
  t.field("intensity", &Light::intensity);
}

void Light::OnEnable() {
  world().system<RenderSystem>().add(*this);
}

void Light::OnDisable() {
  if (auto* r = world().findSystem<RenderSystem>()) r->remove(*this);
}

}  // namespace tv
