#pragma once

#include "platform/engine/World.h"
#include "runner/RideParts.h"

// The three-lane steering of the stage and endless runners: a swipe, an arrow key or a push
// of the stick takes one lane, and the lane move runs one unit of x a step.
namespace tv::runner {

inline constexpr float kLaneX = 8;
inline constexpr float kStickSwipe = 0.5f;

inline int leanLeftId() {
  static const int id = Animator::StringToHash("isLeft");
  return id;
}
inline int leanRightId() {
  static const int id = Animator::StringToHash("isRight");
  return id;
}

// Right (+1) heads for x = +8, left (-1) for x = -8; refused towards the outside of an outer
// lane. A taken swipe leans both animators and ends the swipe hint.
template <class Rider>
bool swipeLane(Rider& r, int direction) {
  if (direction > 0) {
    if (r.Look == 0) {
      r.Look = -1;
      r.Toward = 1;
    } else if (r.Look == 1) {
      r.Look = 0;
      r.Toward = 12;
    } else {
      return false;
    }
    setBoth(r.animCon, r.bnimCon, leanLeftId(), true);
  } else {
    if (r.Look == 0) {
      r.Look = 1;
      r.Toward = -1;
    } else if (r.Look == -1) {
      r.Look = 0;
      r.Toward = -12;
    } else {
      return false;
    }
    setBoth(r.animCon, r.bnimCon, leanRightId(), true);
  }
  r.isTuto = 0;
  return true;
}

// One frame of steering, for a rider that may steer now. Keys and the stick swipe as a
// finger would, one lane per press or push; a finger takes one lane per touch, looked at
// every second frame of the hold.
template <class Rider>
void steerLanes(Rider& r, RideKit& kit) {
  InputDevices& in = r.world().input();
  int side = 0;
  if (in.keysPressedThisFrame.count("Right")) side = 1;
  if (in.keysPressedThisFrame.count("Left")) side = -1;
  const float stickX = in.stick("leftStick").x;
  const int stickSide = stickX > kStickSwipe ? 1 : stickX < -kStickSwipe ? -1 : 0;
  if (stickSide != kit.lastStickSide && stickSide != 0) side = stickSide;
  kit.lastStickSide = stickSide;
  if (side != 0) swipeLane(r, side);

  if (in.pointerPressedThisFrame) r.Direction = in.pointer.x;
  if (!in.pointerHeld || kit.pointerOnUi) {
    r.Release = 0;
    r.Direction = 0;
    r.position = 0;
    return;
  }
  r.TouchTime += 0.1f;
  if (!(r.TouchTime > 0.1f)) return;
  r.position = in.pointer.x;
  if (r.Direction < r.position - 0.5f && r.Release == 0) {
    if (r.Look == -1) {
      r.TouchTime = 0;
      return;
    }
    swipeLane(r, 1);
    r.Release = 1;
  }
  if (r.Direction > r.position + 0.5f && r.Release == 0) {
    if (r.Look != 1) {
      swipeLane(r, -1);
      r.Release = 1;
    }
  }
  r.TouchTime = 0;
}

// Back on the road at rest: height 0, the model at its rest pose, no lean; the rider's own
// rotation is reset too unless it steers by yaw.
template <class Rider>
void settle(Rider& r, RideKit& kit, Vec3& p, bool resetRotation = true) {
  if (resetRotation) r.transform().setRotation(math::identity());
  p.y = 0;
  if (GameObject* m = r.Model.get()) {
    m->transform().setLocalPosition(kit.modelRest);
    m->transform().setLocalRotation(kit.modelRestRotation);
  }
  setBoth(r.animCon, r.bnimCon, leanLeftId(), false);
  setBoth(r.animCon, r.bnimCon, leanRightId(), false);
}

// One step of the lane move by `Toward`; settles once it is done. Any other `Toward` holds
// the middle lane.
template <class Rider>
void laneStep(Rider& r, RideKit& kit, Vec3& p) {
  bool moving = false;
  if (r.Toward == 1) {
    moving = p.x < kLaneX;
    if (moving) p.x += 1;
  } else if (r.Toward == -1) {
    moving = p.x > -kLaneX;
    if (moving) p.x -= 1;
  } else if (r.Toward == 12) {
    moving = p.x < 0;
    if (moving) p.x += 1;
  } else if (r.Toward == -12) {
    moving = p.x > 0;
    if (moving) p.x -= 1;
  } else {
    p.x = 0;
  }
  if (!moving) settle(r, kit, p);
}

}  // namespace tv::runner
