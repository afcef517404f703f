#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/InputDevices.h"
#include "platform/ui/UiRect.h"

namespace tv {

class SnapScrollList;
class UiSystem;

// Menus without a pointer: arrow keys, the d-pad or the left stick move a focus between
// the buttons the player could tap now (a panel over others leaves only its own), Enter
// or A presses the focused one, Escape or B the topmost reachable cancel button. A
// snapping list without buttons of its own takes the focus too: left and right turn its
// panels and Enter runs its onSubmit. The focus shows once a key moves it and hides at
// the next tap.
class UiNavigator {
 public:
  // Something the focus can land on, in layout order, in window pixels.
  struct Target {
    ObjectHandle object;
    UiRect screen;
    bool focusable = true;  // arrows may land on it (Button::focusable)
    bool cancel = false;    // Escape or B presses it
    bool first = false;     // takes the focus when nothing else has it
    SnapScrollList* list = nullptr;
  };

  // What the player asked for this frame.
  struct Intent {
    int dx = 0, dy = 0;  // screen directions, +y down
    bool submit = false;
    bool cancel = false;
    bool any() const { return dx != 0 || dy != 0 || submit || cancel; }
  };

  // Reads the frame's edges from keys, pad buttons and the left stick; an arrow or d-pad
  // direction held on repeats after a moment. `dt`: the frame's unscaled seconds.
  Intent read(const InputDevices& input, double dt);
  // Acts on the intent among `targets` (the ones reachable now).
  void apply(const Intent& intent, const std::vector<Target>& targets, UiSystem& ui);
  // A tap hides the focus; the object keeps it for the next key.
  void pointerUsed() { shown_ = false; }
  void sceneUnloading() {
    focused_.reset();
    previous_.reset();
  }

  bool shown() const { return shown_; }
  GameObject* focused() const { return focused_.get(); }
  // Keeps the focus where it is unless it is no longer among `targets`.
  void keepValid(const std::vector<Target>& targets);

 private:
  const Target* find(const std::vector<Target>& targets) const;
  void move(int dx, int dy, const std::vector<Target>& targets);

  ObjectHandle focused_;
  ObjectHandle previous_;  // the focus before a panel over it took it away
  bool shown_ = false;
  std::set<std::string, std::less<>> padHeld_;
  int stickX_ = 0, stickY_ = 0;
  int heldX_ = 0, heldY_ = 0;
  double heldFor_ = 0;
};

}  // namespace tv
