/*
 * Resolves where UI objects lie by passing frames from parent to child, and converts between
 * canvas units and screen pixels. resolve() climbs to a root canvas or the top object, then
 * applies child() on the way back down. Nothing is cached here, so each query repeats that climb.
 */
#include "platform/ui/UiLayout.h"

#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace tv {

namespace {

Vec2 screenSize(const GameObject& any) {
  const InputDevices& in = any.world().input();
  return {static_cast<float>(std::max(1, in.screenWidth)),
          static_cast<float>(std::max(1, in.screenHeight))};
}

}  // namespace

float UiLayout::scaleOf(const Canvas* canvas) {
  return canvas ? canvas->scaleFactor() : 1.0f;
}

UiFrame UiLayout::rootFrame(const Canvas* canvas, const GameObject& any) {
  UiFrame f;
  f.canvas = canvas;
  f.local = canvas ? canvas->rect() : UiRect{Vec2(0), screenSize(any)};
  return f;
}

UiFrame UiLayout::child(const GameObject& object, const UiFrame& parent) {
  const RectTransform* rt = object.getComponent<RectTransform>();
  // An object without a RectTransform is transparent to layout: its children are laid out in the
  // frame above it.
  if (!rt) return parent;
  UiFrame f;
  f.canvas = parent.canvas;
  f.local = rt->layoutIn(parent.local);
  f.toCanvas = rt->localToCanvas(f.local, parent.toCanvas);
  return f;
}

UiFrame UiLayout::resolve(const GameObject& object) {
  // A root canvas ends the climb and supplies its own rectangle; a nested one is laid out like any
  // other object.
  if (const Canvas* c = object.getComponent<Canvas>(); c && c->isRoot())
    return rootFrame(c, object);
  const GameObject* parent = object.transform().parent();
  const UiFrame above = parent ? resolve(*parent) : rootFrame(nullptr, object);
  return child(object, above);
}

Vec2 UiLayout::canvasToScreen(const Canvas* canvas, const GameObject& any, Vec2 p) {
  const float s = scaleOf(canvas);
  // Canvas y points up and screen y down. At scale 2 on a screen 1080 high, (100, 50) becomes
  // (200, 980).
  return {p.x * s, screenSize(any).y - p.y * s};
}

Vec2 UiLayout::screenToCanvas(const Canvas* canvas, const GameObject& any, Vec2 px) {
  const float s = scaleOf(canvas);
  return {px.x / s, (screenSize(any).y - px.y) / s};
}

UiRect UiLayout::canvasToScreen(const Canvas* canvas, const GameObject& any, const UiRect& r) {
  // The flip swaps the bottom and top edges, so min and max are sorted again.
  const Vec2 a = canvasToScreen(canvas, any, r.min), b = canvasToScreen(canvas, any, r.max);
  return {glm::min(a, b), glm::max(a, b)};
}

}  // namespace tv
