/*
 * Works out where a UI rectangle lies in its parent and on its canvas and window. Two methods
 * handle a single level of the hierarchy, while the queries have UiLayout resolve the object and
 * store nothing. The position setters run the anchor arithmetic backwards and change only
 * anchoredPosition.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"

namespace tv {

UiRect RectTransform::layoutIn(const UiRect& parent) const {
  const Vec2 ps = parent.size();
  const Vec2 aMin = parent.min + anchorMin * ps;
  const Vec2 aMax = parent.min + anchorMax * ps;
  // In a parent 200 wide, anchors 0 and 1 with sizeDelta -20 give a width of 180; a centred pivot
  // without offset sits at 100, so the span is 10 to 190.
  const Vec2 size = (aMax - aMin) + sizeDelta;
  const Vec2 pivotAt = aMin + (aMax - aMin) * pivot + anchoredPosition;
  const Vec2 min = pivotAt - size * pivot;
  return {min, min + size};
}

UiAffine RectTransform::localToCanvas(const UiRect& local, const UiAffine& parentToCanvas) const {
  const Vec3& s = transform().localScale();
  // Rectangles are laid out in the parent's units, so an unscaled object can share the parent's
  // mapping.
  if (s.x == 1 && s.y == 1) return parentToCanvas;
  const Vec2 pivotAt = local.min + local.size() * pivot;
  return parentToCanvas.after(UiAffine::scaleAbout(pivotAt, Vec2(s.x, s.y)));
}

UiRect RectTransform::rect() const {
  return UiLayout::resolve(gameObject()).local;
}

UiRect RectTransform::canvasRect() const {
  return UiLayout::resolve(gameObject()).canvasRect();
}

UiRect RectTransform::screenRect() const {
  const UiFrame f = UiLayout::resolve(gameObject());
  return UiLayout::canvasToScreen(f.canvas, gameObject(), f.canvasRect());
}

Canvas* RectTransform::canvas() const {
  return gameObject().getComponentInParent<Canvas>();
}

void RectTransform::stretch() {
  anchorMin = Vec2(0);
  anchorMax = Vec2(1);
  sizeDelta = Vec2(0);
  anchoredPosition = Vec2(0);
}

void RectTransform::setCanvasPosition(Vec2 canvasPoint) {
  const GameObject* parent = gameObject().transform().parent();
  const UiFrame above =
      parent ? UiLayout::resolve(*parent) : UiLayout::rootFrame(nullptr, gameObject());
  const Vec2 ps = above.local.size();
  const Vec2 aMin = above.local.min + anchorMin * ps;
  const Vec2 aMax = above.local.min + anchorMax * ps;
  const Vec2 anchorPoint = aMin + (aMax - aMin) * pivot;
  // layoutIn() puts the pivot at the anchor point plus anchoredPosition, so the difference is the
  // offset wanted. The object's own scale plays no part, because scaling about the pivot leaves
  // the pivot in place.
  anchoredPosition = above.toCanvas.applyInverse(canvasPoint) - anchorPoint;
}

void RectTransform::setScreenPosition(Vec2 pixel) {
  const UiFrame f = UiLayout::resolve(gameObject());
  setCanvasPosition(UiLayout::screenToCanvas(f.canvas, gameObject(), pixel));
}

TV_COMPONENT(RectTransform) {
  t.field("anchorMin", &RectTransform::anchorMin);
  t.field("anchorMax", &RectTransform::anchorMax);
  t.field("pivot", &RectTransform::pivot);
  t.field("anchoredPosition", &RectTransform::anchoredPosition);
  t.field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace tv
