/*
 * Remembers the button's size in Awake and derives the shown size from it on every Update,
 * according to the flag set by the pointer methods.
 */
#include "runner/ButtonSize.h"

#include "platform/ui/RectTransform.h"

namespace tv {

namespace {
constexpr float kHeldScale = 0.8f;
}  // namespace

void ButtonSize::Awake() {
  if (auto* rt = gameObject().getComponent<RectTransform>()) Init = rt->sizeDelta;
}

void ButtonSize::Update() {
  // Scaling from Init keeps the shrink from adding up: a width of 100 stays at 80 however long the
  // button is held.
  if (auto* rt = gameObject().getComponent<RectTransform>())
    rt->sizeDelta = buttonDownFlag ? Init * kHeldScale : Init;
}

TV_COMPONENT(ButtonSize) {
  t.field("buttonDownFlag", &ButtonSize::buttonDownFlag);
  t.field("Init", &ButtonSize::Init);
  t.method("OnButtonDown", &ButtonSize::OnButtonDown);
  t.method("OnButtonUp", &ButtonSize::OnButtonUp);
}

}  // namespace tv
