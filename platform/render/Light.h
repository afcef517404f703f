#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/ComponentRoster.h"

namespace tv {

// The sun: light travelling along its object's forward axis. The brightest enabled one
// lights the scene; the scene's "ambient" fills the shadows.
class Light : public Component, public RosterMember {
 public:
  Color color{1, 0.96f, 0.9f, 1};
  float intensity = 1;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tv
