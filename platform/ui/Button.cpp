/*
 * Turns a pointer click, or a direct call to click(), into the bound operations followed by the
 * code listeners, provided the button is active and neither it nor a group above it is locked.
 */
#include "platform/ui/Button.h"

#include "platform/engine/Registry.h"
#include "platform/ui/CanvasGroup.h"

namespace tv {

bool Button::isInteractable() const {
  return interactable && CanvasGroup::allowsInteraction(gameObject());
}

void Button::click() {
  // Checked once, before the first binding runs, so a binding that locks the button does not hold
  // back the rest.
  if (!isInteractable() || !isActiveAndEnabled()) return;
  const std::vector<Binding> bindings = onClick;  // a callback may rebind the button
  for (const Binding& b : bindings) b.invoke();
  listeners_.call();
}

unsigned Button::pointerEvents() const {
  return pointerEventBit(PointerEventType::PointerDown) |
         pointerEventBit(PointerEventType::PointerUp) |
         pointerEventBit(PointerEventType::PointerClick);
}

TV_COMPONENT(Button) {
  t.field("interactable", &Button::interactable);
  t.field("onClick", &Button::onClick);
  t.field("focusable", &Button::focusable);
  t.field("cancel", &Button::cancel);
  t.field("focusFirst", &Button::focusFirst);
}

}  // namespace tv
