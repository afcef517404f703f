/*
 * Keeps a number within its limits, shows it through the anchors of a fill and a handle, and
 * follows the pointer's horizontal position. setValue() notifies only on a real change, first the
 * bindings and then the listeners; the variant without notification still moves the visuals.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Registry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace tv {

void Slider::Awake() {
  value_ = constrain(value_);
}

float Slider::constrain(float v) const {
  // The limits may come in either order, but std::clamp needs the lower one first.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::setValueWithoutNotify(float v) {
  value_ = constrain(v);
  updateVisuals();
}

void Slider::setValue(float v) {
  const float before = value_;
  setValueWithoutNotify(v);
  // Compared after constraining, so a value pushed further past a limit notifies nobody.
  if (value_ == before) return;
  // A binding may alter onValueChanged while it runs, which could invalidate iterators into it;
  // the loop walks a copy.
  const std::vector<Binding> bindings = onValueChanged;
  // Bindings get the nearest integer, so 0.4 arrives as 0, while listeners get the value itself.
  for (const Binding& b : bindings) b.invoke(static_cast<int>(std::lround(value_)));
  listeners_.call(value_);
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  // Reversed limits work as well: from 10 down to 0, a value of 3 gives 0.7.
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

unsigned Slider::pointerEvents() const {
  return pointerEventBit(PointerEventType::PointerDown) |
         pointerEventBit(PointerEventType::BeginDrag) | pointerEventBit(PointerEventType::Drag) |
         pointerEventBit(PointerEventType::EndDrag);
}

void Slider::follow(const PointerEvent& e) {
  // Tested on each call, so clearing interactable in the middle of a drag stops the slider.
  if (!interactable || !CanvasGroup::allowsInteraction(gameObject())) return;
  const UiFrame f = UiLayout::resolve(gameObject());
  const UiRect r = f.canvasRect();
  if (r.width() <= 0) return;
  const Vec2 p = UiLayout::screenToCanvas(f.canvas, gameObject(), e.position);
  setNormalizedValue(std::clamp((p.x - r.min.x) / r.width(), 0.0f, 1.0f));
}

void Slider::updateVisuals() {
  const float t = normalizedValue();
  if (GameObject* o = fillRect.get())
    if (auto* rt = o->getComponent<RectTransform>()) {
      rt->anchorMin.x = 0;
      rt->anchorMax.x = t;
    }
  if (GameObject* o = handleRect.get())
    if (auto* rt = o->getComponent<RectTransform>()) rt->anchorMin.x = rt->anchorMax.x = t;
}

TV_COMPONENT(Slider) {
  t.field("minValue", &Slider::minValue);
  t.field("maxValue", &Slider::maxValue);
  t.field("wholeNumbers", &Slider::wholeNumbers);
  t.field("interactable", &Slider::interactable);
  t.field("value", Slider::valueField());
  t.field("onValueChanged", &Slider::onValueChanged);
  t.field("fillRect", &Slider::fillRect);
  t.field("handleRect", &Slider::handleRect);
}

}  // namespace tv
