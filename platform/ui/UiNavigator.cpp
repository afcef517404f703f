#include "platform/ui/UiNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ui/SnapScrollList.h"
#include "platform/ui/UiSystem.h"

namespace tv {

namespace {

// Past this the stick counts as a push, below the lower one as let go, so a resting
// thumb does not flick the focus twice.
constexpr float kStickPush = 0.6f;
constexpr float kStickRelease = 0.3f;
// A target off to the side costs this much more than one straight ahead.
constexpr float kSidePenalty = 2.0f;
// A held arrow moves again after this long, then at this pace (seconds).
constexpr double kRepeatDelay = 0.4;
constexpr double kRepeatEvery = 0.12;

int stickStep(float value, int& held) {
  const int dir = value > kStickPush ? 1 : value < -kStickPush ? -1 : 0;
  if (std::abs(value) < kStickRelease) held = 0;
  if (dir == 0 || dir == held) return 0;
  held = dir;
  return dir;
}

}  // namespace

UiNavigator::Intent UiNavigator::read(const InputDevices& in, double dt) {
  Intent i;
  auto key = [&](std::string_view k) { return in.keysPressedThisFrame.count(k) > 0; };
  auto pad = [&](const char* b) {
    const bool held = in.buttonsHeld.count(b) > 0;
    const bool wasHeld = padHeld_.count(b) > 0;
    if (held)
      padHeld_.insert(b);
    else
      padHeld_.erase(b);
    return held && !wasHeld;
  };
  // No key or button down now or at the last read: nothing of them can fire, the usual
  // frame of a touch or stick player.
  const bool quiet = in.keysPressedThisFrame.empty() && in.keysHeld.empty() &&
                     in.buttonsHeld.empty() && padHeld_.empty();
  if (!quiet) {
    if (pad("DpadUp") || key("Up")) i.dy = -1;
    if (pad("DpadDown") || key("Down")) i.dy = 1;
    if (pad("DpadLeft") || key("Left")) i.dx = -1;
    if (pad("DpadRight") || key("Right")) i.dx = 1;
    i.submit = pad("A") || key("Enter") || key("Keypad Enter");
    i.cancel = pad("B") || key("Escape");
  }
  const Vec2 stick = in.stick("leftStick");
  if (const int x = stickStep(stick.x, stickX_)) i.dx = x;
  if (const int y = stickStep(stick.y, stickY_)) i.dy = -y;  // the stick's +y is up

  auto held = [&](const char* k, const char* b) {
    return in.keysHeld.count(k) > 0 || in.buttonsHeld.count(b) > 0;
  };
  const int hx = quiet ? 0 : held("Right", "DpadRight") - held("Left", "DpadLeft");
  const int hy = quiet ? 0 : held("Down", "DpadDown") - held("Up", "DpadUp");
  if (hx != heldX_ || hy != heldY_) {
    heldX_ = hx;
    heldY_ = hy;
    heldFor_ = 0;
  } else if (hx != 0 || hy != 0) {
    heldFor_ += dt;
    if (heldFor_ >= kRepeatDelay) {
      heldFor_ -= kRepeatEvery;
      if (i.dx == 0 && i.dy == 0) {
        i.dx = hx;
        i.dy = hy;
      }
    }
  }
  return i;
}

const UiNavigator::Target* UiNavigator::find(const std::vector<Target>& targets) const {
  const GameObject* f = focused_.get();
  if (!f) return nullptr;
  for (const Target& t : targets)
    if (t.focusable && t.object.get() == f) return &t;
  return nullptr;
}

void UiNavigator::keepValid(const std::vector<Target>& targets) {
  if (find(targets)) return;
  // Back to where it was before a panel took it, when that is reachable again.
  const ObjectHandle lost = focused_;
  focused_ = previous_;
  if (!find(targets)) {
    focused_.reset();
    for (const Target& t : targets)
      if (t.focusable && t.first) {
        focused_ = t.object;
        break;
      }
    if (!focused_)
      for (const Target& t : targets)
        if (t.focusable) {
          focused_ = t.object;
          break;
        }
  }
  if (lost.get()) previous_ = lost;
}

void UiNavigator::apply(const Intent& intent, const std::vector<Target>& targets, UiSystem& ui) {
  keepValid(targets);
  if (!intent.any()) return;
  if (intent.cancel) {
    shown_ = true;
    // The topmost one: a panel's close button before the screen's back button.
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
      if (GameObject* o = it->object.get(); o && it->cancel) {
        ui.click(*o);
        return;
      }
    return;
  }
  if (intent.submit) {
    shown_ = true;
    const Target* t = find(targets);
    if (!t || !t->object.get()) return;
    if (t->list)
      t->list->submit();
    else
      ui.click(*t->object.get());
    return;
  }
  if (!shown_) {
    shown_ = true;  // the first key only shows where the focus is
    return;
  }
  move(intent.dx, intent.dy, targets);
}

void UiNavigator::move(int dx, int dy, const std::vector<Target>& targets) {
  const Target* from = find(targets);
  if (!from) return;
  if (dy != 0) dx = 0;
  if (SnapScrollList* list = from->list; list && dx != 0) {
    const int before = list->targetIndex();
    if (dx > 0)
      list->Next();
    else
      list->Previous();
    if (list->targetIndex() != before) return;  // at an end the focus moves on instead
  }
  const Vec2 dir(static_cast<float>(dx), static_cast<float>(dy));
  const Vec2 c = from->screen.center();
  const Target* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const Target& t : targets) {
    if (&t == from || !t.focusable) continue;
    const Vec2 v = t.screen.center() - c;
    const float along = glm::dot(v, dir);
    if (along < 1) continue;
    const float side = std::abs(v.x * dir.y - v.y * dir.x);
    if (const float score = along + kSidePenalty * side; score < bestScore) {
      bestScore = score;
      best = &t;
    }
  }
  if (best) focused_ = best->object;
}

}  // namespace tv
