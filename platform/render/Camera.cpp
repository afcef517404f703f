/*
 * Builds the view and projection matrices for a lens and keeps enabled cameras registered with the
 * render system. The static functions hold the maths and take a pose or lens values directly; the
 * member versions feed them this component's transform and fields.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/World.h"
#include "platform/render/RenderSystem.h"

namespace tv {

TV_COMPONENT(Camera) {
  t.field("fieldOfView", &Camera::fieldOfView);
  t.field("nearClip", &Camera::nearClip);
  t.field("farClip", &Camera::farClip);
  t.field("clearColor", &Camera::clearColor);
  t.field("useSky", &Camera::useSky);
}

Mat4 Camera::view(const Vec3& position, const Quat& rotation) {
  // Normalizing keeps the pose rigid: a quaternion that is not of unit length would distort the
  // view.
  const Mat4 pose = glm::translate(Mat4(1), position) * glm::mat4_cast(glm::normalize(rotation));
  return glm::inverse(pose);
}

Mat4 Camera::projection(float fieldOfView, float aspect, float nearClip, float farClip) {
  // Nonsense from content or a rig must not produce a singular matrix.
  const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
  const float n = std::max(nearClip, 1e-4f);
  // Keeps far beyond near: with both at 1, far becomes 1.001.
  const float f = std::max(farClip, n * 1.001f);
  return glm::perspectiveLH_NO(fov * math::kDeg2Rad, aspect > 0 ? aspect : 1.0f, n, f);
}

Mat4 Camera::viewMatrix() const {
  return view(transform().position(), transform().rotation());
}

Mat4 Camera::projectionMatrix(float aspect) const {
  return projection(fieldOfView, aspect, nearClip, farClip);
}

void Camera::OnEnable() {
  world().system<RenderSystem>().add(*this);
}

void Camera::OnDisable() {
  // Unlike OnEnable, this tolerates a world without a render system.
  if (auto* r = world().findSystem<RenderSystem>()) r->remove(*this);
}

}  // namespace tv
