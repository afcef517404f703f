/*
 * Registers the mesh and material as content fields, and keeps the component listed with the
 * world's RenderSystem from OnEnable until OnDisable.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/engine/World.h"
#include "platform/render/RenderSystem.h"

namespace tv {

TV_COMPONENT(MeshRenderer) {
  t.field("mesh", &MeshRenderer::mesh);
  t.field("material", &MeshRenderer::material);
}

void MeshRenderer::OnEnable() {
  world().system<RenderSystem>().add(*this);
}

void MeshRenderer::OnDisable() {
  if (auto* r = world().findSystem<RenderSystem>()) r->remove(*this);
}

}  // namespace tv
