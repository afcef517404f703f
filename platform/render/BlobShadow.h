#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/ComponentRoster.h"

namespace tv {

// A soft dark disc on the ground under its object, found by a ray cast straight down
// through the physics world (the object's own colliders ignored). It shrinks and fades as
// the object rises and is gone beyond maxDistance. In a world without physics the ground
// is the level plane y = groundHeight.
class BlobShadow : public Component, public RosterMember {
 public:
  float radius = 0.5f;
  float opacity = 0.5f;
  float maxDistance = 10;
  float groundHeight = 0;
  // The ray starts this far above the object's origin, so an origin resting on the ground
  // still finds it.
  float rayStart = 0.5f;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tv
