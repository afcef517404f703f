/*
 * Makes blob shadows loadable from content and keeps them on the render system's list only while
 * enabled; leaving does nothing when there is no render system to leave.
 */
#include "platform/render/BlobShadow.h"

#include "platform/engine/World.h"
#include "platform/render/RenderSystem.h"

namespace tv {

TV_COMPONENT(BlobShadow) {
  t.field("radius", &BlobShadow::radius);
  t.field("opacity", &BlobShadow::opacity);
  t.field("maxDistance", &BlobShadow::maxDistance);
  t.field("groundHeight", &BlobShadow::groundHeight);
  t.field("rayStart", &BlobShadow::rayStart);
}

void BlobShadow::OnEnable() {
  world().system<RenderSystem>().add(*this);
}

void BlobShadow::OnDisable() {
  if (auto* r = world().findSystem<RenderSystem>()) r->remove(*this);
}

}  // namespace tv
