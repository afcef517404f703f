/*
 * Drives a rider from a relative drag: Update turns finger or key movement into a side, a side
 * speed and a forward speed, and FixedUpdate moves the transform from them. `Release` links the
 * two, 1 while a finger or key is held and 0 otherwise. The anchors `Direction` and `max` follow
 * the finger, so a change of side is measured from recent positions, not from the first touch.
 * Trigger, stop and rating calls go to the shared helpers.
 */
#include "runner/VControllPlayer.h"

#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "runner/AnalogRide.h"

namespace tv {

using namespace runner;

namespace {
// Keys and the stick drag an imagined finger this many pixels a frame.
constexpr float kKeyDragPixels = 6;
constexpr float kKeyFingerStart = 640;
}  // namespace

void VControllPlayer::Awake() {
  analogSetUp(*this, kit_);
  max = 0;
}

void VControllPlayer::Update() {
  World& w = world();
  const InputDevices& in = w.input();
  notePointer(w, kit_);
  const bool finger = in.pointerHeld && !kit_.pointerOnUi;
  const int keySide = heldSide(w);
  if (finger && in.pointerPressedThisFrame) {
    Direction = in.pointer.x;
    just = Distance;
  } else if (!finger && keySide != 0 && !keyDragging_) {
    // Finger and anchor start at the same x, so a side of 1 gives 646 on this very frame, already
    // outside the half-pixel band below.
    keyFinger_ = Direction = kKeyFingerStart;
    just = Distance;
  }
  // Set after the test above, so the anchor is placed only on the first frame of a key drag.
  keyDragging_ = !finger && keySide != 0;
  if (!finger && keySide == 0) {
    if (speed > 0) speed -= 0.025f;
    Release = 0;
    Direction = position = max = Distance = just = 0;
    SideSpeed = 1;
    return;
  }
  Release = 1;
  if (finger) {
    position = in.pointer.x;
  } else {
    keyFinger_ += keySide * kKeyDragPixels;
    position = keyFinger_;
  }
  Distance = max - Direction;
  if (max < 0) Distance = -Distance;
  // With `Direction` at 622 and `max` at 634, a move to 628 pulls `max` down to 628; the next, to
  // 634, finds `max` behind it and moves `Direction` instead.
  if (position > Direction + 0.5f) {
    if (max > position)
      max = position;
    else
      Direction = position;
    Look = -1;
    if (PreLook == 1) {
      // Reached only on a change of side. `Distance` still holds the value from before this frame
      // moved an anchor.
      SideSpeed = 1 + 0.01f * Distance;
      setBoth(animCon, bnimCon, MoveLeft, true);
      setBoth(animCon, bnimCon, MoveRight, false);
    }
    PreLook = Look;
  }
  if (position < Direction - 0.5f) {
    if (max < position)
      max = position;
    else
      Direction = position;
    Look = 1;
    if (PreLook == -1) {
      setBoth(animCon, bnimCon, MoveLeft, false);
      setBoth(animCon, bnimCon, MoveRight, true);
      SideSpeed = 1 - 0.01f * Distance;
    }
    PreLook = Look;
  }
  // From 0 the speed reaches 2 in about 80 frames; letting go takes it off at the same rate.
  if (speed < 2) speed += 0.025f;
}

// Only the glide: no pause, shield, score or jump here, so the rider rides on after a
// crash or the goal.
void VControllPlayer::FixedUpdate() {
  Vec3 p = transform().position();
  if (Release == 1) {
    settle(*this, kit_, p, false);
    drift(*this);
  } else {
    // The step does not stop at zero: 0.4 becomes -0.4, then 0.4 again.
    SideRotate += SideRotate >= 0 ? -0.8f : 0.8f;
    transform().setRotation(math::euler(0, SideRotate, 0));
  }
  transform().setPosition(Vec3(Toward, p.y, p.z + baseSpeed + speed));
}

void VControllPlayer::OnTriggerEnter(Collider& other) {
  analogEnter(*this, kit_, other.gameObject());
}

void VControllPlayer::OnTriggerExit(Collider& other) {
  analogExit(*this, other.gameObject().tag());
}

void VControllPlayer::Stop() {
  stop(*this, kit_);
}

void VControllPlayer::StopUnclock() {
  resume(*this, kit_);
}

void VControllPlayer::Like() {
  like(*this);
}

void VControllPlayer::NotLike() {
  notLike(*this);
}

TV_COMPONENT(VControllPlayer) {
  describeAnalog(t);
  t.field("max", &VControllPlayer::max);
  t.field("Distance", &VControllPlayer::Distance);
  t.field("just", &VControllPlayer::just);
  t.method("Stop", &VControllPlayer::Stop);
  t.method("StopUnclock", &VControllPlayer::StopUnclock);
  t.method("Like", &VControllPlayer::Like);
  t.method("NotLike", &VControllPlayer::NotLike);
}

}  // namespace tv
