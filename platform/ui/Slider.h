#pragma once

#include <vector>

#include "platform/engine/Binding.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiListeners.h"

namespace tv {

// A horizontal value control, left = minValue. Pressing or dragging along it sets the
// value; `fillRect` (stretched up to the value) and `handleRect` (placed at it) follow.
// onValueChanged bindings get the value rounded to an integer; code listeners get it as is.
class Slider : public Component, public PointerHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  std::vector<Binding> onValueChanged;
  ObjectHandle fillRect;
  ObjectHandle handleRect;

  void Awake() override;
  void LateUpdate() override { updateVisuals(); }

  float value() const { return value_; }
  // Clamped to the range (and rounded with wholeNumbers); tells the listeners when it
  // changed.
  void setValue(float v);
  void setValueWithoutNotify(float v);
  float normalizedValue() const;
  void setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * t); }

  void addListener(UiListeners<float>::Fn fn) { listeners_.add(std::move(fn)); }
  void addListener(const Component& owner, UiListeners<float>::Fn fn) {
    listeners_.add(owner, std::move(fn));
  }

  unsigned pointerEvents() const override;
  bool dragsAtOnce() const override { return true; }
  void onPointerDown(const PointerEvent& e) override { follow(e); }
  void onDrag(const PointerEvent& e) override { follow(e); }

  static float Slider::*valueField() { return &Slider::value_; }

 private:
  float constrain(float v) const;
  void follow(const PointerEvent& e);
  void updateVisuals();

  float value_ = 0;
  UiListeners<float> listeners_;
};

}  // namespace tv
