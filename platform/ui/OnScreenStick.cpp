/*
 * Turns a pointer held on a round pad into a stick value for the input devices. A press inside the
 * circle starts the hold, drags recompute the value and move the handle, and pointer up, drag end
 * or disabling finish it through release(). The held flag gates both paths: a drag without an
 * accepted press does nothing, and a second release writes nothing.
 */
#include "platform/ui/OnScreenStick.h"

#include <algorithm>

#include "platform/engine/Registry.h"
#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace tv {

void OnScreenStick::Start() {
  if (!handle && transform().childCount() > 0) handle = transform().child(0);
  // The handle's position at this point is its rest position; later placements are offsets from
  // it, so they don't accumulate.
  if (GameObject* h = handle.get())
    if (auto* rt = h->getComponent<RectTransform>()) handleBase_ = rt->anchoredPosition;
}

unsigned OnScreenStick::pointerEvents() const {
  return pointerEventBit(PointerEventType::PointerDown) |
         pointerEventBit(PointerEventType::PointerUp) |
         pointerEventBit(PointerEventType::BeginDrag) | pointerEventBit(PointerEventType::Drag) |
         pointerEventBit(PointerEventType::EndDrag);
}

void OnScreenStick::onPointerDown(const PointerEvent& e) {
  // The background is round: a press in its rectangle's corners misses it.
  const UiFrame f = UiLayout::resolve(gameObject());
  const Vec2 local =
      f.toCanvas.applyInverse(UiLayout::screenToCanvas(f.canvas, gameObject(), e.position));
  if (glm::length(local - f.local.center()) > std::min(f.local.width(), f.local.height()) * 0.5f)
    return;
  held_ = true;
  follow(e.position);
}

void OnScreenStick::follow(Vec2 pixel) {
  if (!held_) return;
  const UiFrame f = UiLayout::resolve(gameObject());
  const Vec2 local =
      f.toCanvas.applyInverse(UiLayout::screenToCanvas(f.canvas, gameObject(), pixel));
  Vec2 v = (local - f.local.center()) / reach(f.local);
  // Too long a pull is shortened but keeps its direction: 60 units with a reach of 50 give 1.2,
  // cut to 1.
  if (const float len = glm::length(v); len > 1) v /= len;
  value_ = glm::clamp(v, Vec2(-1), Vec2(1));
  world().input().setStick(path, value_);
  placeHandle();
}

void OnScreenStick::release() {
  if (!held_) return;
  held_ = false;
  value_ = Vec2(0);
  world().input().setStick(path, value_);
  placeHandle();
}

void OnScreenStick::placeHandle() {
  if (GameObject* h = handle.get())
    if (auto* rt = h->getComponent<RectTransform>())
      rt->anchoredPosition = handleBase_ + value_ * reach(UiLayout::resolve(gameObject()).local);
}

float OnScreenStick::reach(const UiRect& local) const {
  // The floor of 1 keeps follow() from dividing by zero when the rectangle is empty.
  return range > 0 ? range : std::max(1.0f, std::min(local.width(), local.height()) * 0.5f);
}

// Something else may write the same path between frames (the script, a reset); a held
// stick keeps it.
void OnScreenStick::Update() {
  if (held_) world().input().setStick(path, value_);
}

void OnScreenStick::OnDisable() {
  // Without this, a stick disabled while held would leave its deflection as the last value
  // written.
  release();
}

TV_COMPONENT(OnScreenStick) {
  t.field("path", &OnScreenStick::path);
  t.field("range", &OnScreenStick::range);
  t.field("handle", &OnScreenStick::handle);
}

}  // namespace tv
