/*
 * Registers the canvas with the world's UiSystem while it is enabled, drives that system from the
 * frame update, and derives scale and size from the window. rect() divides the window by
 * scaleFactor(), so a canvas length times the scale gives pixels.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/engine/Registry.h"
#include "platform/engine/World.h"
#include "platform/ui/UiSystem.h"

namespace tv {

void Canvas::OnEnable() {
  world().system<UiSystem>().addCanvas(*this);
}

void Canvas::OnDisable() {
  if (UiSystem* ui = world().findSystem<UiSystem>()) ui->removeCanvas(*this);
}

// The pointer is handled in the frame's Update phase, as behaviours expect of button
// callbacks: after the fixed steps, before the animators read what the buttons set.
void Canvas::Update() {
  if (UiSystem* ui = world().findSystem<UiSystem>()) ui->update();
}

float Canvas::scaleFactor() const {
  const InputDevices& in = world().input();
  // At least 1, so that a window reported with no size cannot put zero into the logarithm.
  const float w = static_cast<float>(std::max(1, in.screenWidth));
  const float h = static_cast<float>(std::max(1, in.screenHeight));
  // A reference of zero or less makes the ratio 1 and its logarithm 0, so that axis adds nothing
  // to the scale.
  const float rw = referenceResolution.x > 0 ? referenceResolution.x : w;
  const float rh = referenceResolution.y > 0 ? referenceResolution.y : h;
  const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // With reference 1280x720, window 2560x720 and m = 0.5 this is 1 * 0.5 + 0 = 0.5, a scale of
  // about 1.41.
  const float logScale = std::log2(w / rw) * (1 - m) + std::log2(h / rh) * m;
  return std::exp2(logScale);
}

UiRect Canvas::rect() const {
  const InputDevices& in = world().input();
  const float s = scaleFactor();
  return {Vec2(0), Vec2(static_cast<float>(std::max(1, in.screenWidth)) / s,
                        static_cast<float>(std::max(1, in.screenHeight)) / s)};
}

bool Canvas::isRoot() const {
  for (const GameObject* p = gameObject().transform().parent(); p; p = p->transform().parent())
    if (p->getComponent<Canvas>()) return false;
  return true;
}

TV_COMPONENT(Canvas) {
  t.field("referenceResolution", &Canvas::referenceResolution);
  t.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  t.field("sortOrder", &Canvas::sortOrder);
  t.field("keyNavigation", &Canvas::keyNavigation);
}

}  // namespace tv
