#pragma once

#include <deque>
#include <utility>
#include <vector>

#include "platform/engine/Binding.h"
#include "platform/engine/Component.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiListeners.h"

namespace tv {

class RectTransform;

// A horizontal row of panels (the active children of its object, anchored at its
// centre) that the player drags or swipes through; it always comes to rest with one
// panel centred. A slow drag settles on the nearest panel, a swipe faster than
// `swipeVelocity` on the next panel in the swipe's direction. It tells onIndexChanged
// (the index as the argument) and the code listeners of a new panel as soon as the
// player can see where it goes: at once when told to go (GoTo, Next, Previous), and
// after a drag once the panel it heads for is the nearest one, long before it rests.
// Give the list's own object an image (it may be transparent) so that drags between
// panels reach it; buttons on the panels still click when not dragged.
class SnapScrollList : public Component, public PointerHandler {
 public:
  int startIndex = 0;
  float spacing = 0;          // panel to panel, canvas units; 0: the list's own width
  float settleTime = 0.15f;   // seconds, of the smooth motion onto a panel
  float swipeVelocity = 500;  // canvas units per second
  bool clip = true;           // hide what lies outside the list's rectangle
  std::vector<Binding> onIndexChanged;
  // Enter or A while the list has the menu focus (a play button's work, say).
  std::vector<Binding> onSubmit;

  void Awake() override { jumpTo(startIndex); }
  void Start() override;
  void Update() override;

  // The panel nearest the centre now (while moving too).
  int currentIndex() const;
  // The panel it rests on or is heading for.
  int targetIndex() const { return target_; }
  // The panel last told to the listeners: what a play button should open.
  int selectedIndex() const { return reported_; }
  int panelCount() const;
  GameObject* panel(int index) const;
  float position() const { return position_; }  // in panels; 1.5 is halfway from 1 to 2
  bool isSettled() const { return !dragging_ && position_ == static_cast<float>(target_); }
  // Moves smoothly onto panel `index` (clamped); JumpTo without motion or callback.
  void GoTo(int index);
  void Next() { GoTo(target_ + 1); }
  void Previous() { GoTo(target_ - 1); }
  void jumpTo(int index);
  void submit();

  void addListener(UiListeners<int>::Fn fn) { listeners_.add(std::move(fn)); }
  void addListener(const Component& owner, UiListeners<int>::Fn fn) {
    listeners_.add(owner, std::move(fn));
  }

  unsigned pointerEvents() const override;
  void onBeginDrag(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onEndDrag(const PointerEvent& e) override;

 private:
  std::vector<RectTransform*> panels() const;
  template <typename Fn>
  void forEachPanel(Fn&& fn) const;
  float pitch() const;
  float pixelsPerUnit() const;
  void layout();
  int clampIndex(int i) const;
  void report();

  float position_ = 0;
  float velocity_ = 0;  // panels per second
  int target_ = 0;
  int reported_ = 0;
  int startApplied_ = 0;
  bool dragging_ = false;
  std::deque<std::pair<double, float>> samples_;  // (time, pointer x in list units)
  float dragX_ = 0;
  UiListeners<int> listeners_;
};

}  // namespace tv
