#pragma once

#include <vector>

#include "platform/engine/Binding.h"
#include "platform/engine/Component.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiListeners.h"

namespace tv {

// A clickable control. A click is a pointer down and up on the same button; the bound
// operations then run in order, then the listeners code added. Put an Image on the
// same object (or below it) for the pointer to hit.
class Button : public Component, public PointerHandler {
 public:
  bool interactable = true;
  std::vector<Binding> onClick;
  // Keys and pads (see UiNavigator): whether arrows may move the focus onto it, whether
  // Escape or B presses it (a back or close button), and whether it takes the focus
  // first on its screen.
  bool focusable = true;
  bool cancel = false;
  bool focusFirst = false;

  void OnDisable() override { pressed_ = false; }

  void addListener(UiListeners<>::Fn fn) { listeners_.add(std::move(fn)); }
  void addListener(const Component& owner, UiListeners<>::Fn fn) {
    listeners_.add(owner, std::move(fn));
  }
  // Runs the click as if the player had clicked, when interactable.
  void click();
  bool isInteractable() const;
  bool isPressed() const { return pressed_; }

  unsigned pointerEvents() const override;
  void onPointerDown(const PointerEvent&) override { pressed_ = true; }
  void onPointerUp(const PointerEvent&) override { pressed_ = false; }
  void onPointerClick(const PointerEvent&) override { click(); }

 private:
  UiListeners<> listeners_;
  bool pressed_ = false;
};

}  // namespace tv
