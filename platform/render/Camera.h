#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/ComponentRoster.h"

namespace tv {

// A lens on its object's world pose (scale ignored). The one that draws is the enabled
// Camera on the active object tagged "MainCamera"; a camera rig moves that object and may
// change fieldOfView every frame.
class Camera : public Component, public RosterMember {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  // Behind everything: the scene's sky (or its clearColor) when useSky, else clearColor.
  Color clearColor{0.19f, 0.30f, 0.47f, 1};
  bool useSky = true;

  Mat4 viewMatrix() const;
  Mat4 projectionMatrix(float aspect) const;

  // Left-handed: the camera looks along its +z with +y up and +x to the right of the screen.
  static Mat4 view(const Vec3& position, const Quat& rotation);
  static Mat4 projection(float fieldOfView, float aspect, float nearClip, float farClip);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tv
