/*
 * Steers a rider freely on the ground and uses shared helpers for ramps and elevated roads. Update
 * reads finger and keys and sets `Look`, `Release` and the animator flags; FixedUpdate then moves
 * the rider by the rules of the current `JumpArea`. Both methods write `speed` and `SideSpeed`:
 * fixed steps build them up, and Update sets them back when nothing is held.
 */
#include "runner/XControllPlayer.h"

#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "runner/AnalogRide.h"

namespace tv {

using namespace runner;

namespace {
// How far the finger must move from where it went down before the rider turns.
constexpr float kSteerPixels = 20.5f;
}  // namespace

void XControllPlayer::Awake() {
  analogSetUp(*this, kit_);
}

void XControllPlayer::Update() {
  World& w = world();
  const InputDevices& in = w.input();
  notePointer(w, kit_);
  // While one of these holds, the steering state stays frozen, though notePointer has already run
  // for this frame.
  if (isStop || Finish || isHit || JumpArea == 1) return;
  baseSpeed = 0.1f;
  const bool finger = in.pointerHeld && !kit_.pointerOnUi;
  if (finger && in.pointerPressedThisFrame) {
    Direction = in.pointer.x;
    // The press only sets the reference point; finger steering starts on the next frame.
    return;
  }
  const int keySide = heldSide(w);
  // A held jump counts as holding on: `Release` becomes 1 even though there is no side to steer
  // to.
  if (!finger && keySide == 0 && !jumpHeld(w, kit_.pointerOnUi)) {
    Release = 0;
    Direction = 0;
    position = 0;
    speed = 0.01f;
    SideSpeed = 1;
    return;
  }
  Release = 1;
  int side = keySide;
  if (finger) {
    position = in.pointer.x;
    // After a press at 400 the finger steers only above 420.5 or below 379.5. In between, `side`
    // is 0 and the last `Look` stands.
    side = position > Direction + kSteerPixels ? 1 : position < Direction - kSteerPixels ? -1 : 0;
  }
  if (side > 0) {
    Look = -1;
    if (PreLook == 1) {
      // Side speed starts again from 1 only when the side changes, so moving further the same way
      // keeps what has built up.
      SideSpeed = 1;
      setBoth(animCon, bnimCon, MoveLeft, true);
      setBoth(animCon, bnimCon, MoveRight, false);
    }
  } else if (side < 0) {
    Look = 1;
    if (PreLook == -1) {
      setBoth(animCon, bnimCon, MoveLeft, false);
      setBoth(animCon, bnimCon, MoveRight, true);
      SideSpeed = 1;
    }
  } else {
    return;
  }
  PreLook = Look;
}

void XControllPlayer::FixedUpdate() {
  if (!stepHead(*this)) return;
  Vec3 p = transform().position();
  switch (JumpArea) {
    case 0:
      clearJumpPoses(*this);
      if (Release == 1) {
        settle(*this, kit_, p, false);
        // The cap is tested before multiplying, so the last growth can pass it by up to 5.5%.
        if (SideSpeed < kMaxSideSpeed) SideSpeed *= 1.055f;
        // From the 0.01 set on release, reaching 1 takes about 396 steps.
        if (speed < 1) speed += 0.0025f;
        drift(*this);
      } else {
        if (SideSpeed < kMaxSideSpeed) SideSpeed *= 1.025f;
        // Swings back past straight ahead and keeps swinging, a little each step.
        SideRotate += SideRotate > 0 ? -0.8f * SideSpeed : 0.8f * SideSpeed;
        transform().setRotation(math::euler(0, SideRotate, 0));
      }
      transform().setPosition(Vec3(Toward, p.y, p.z + baseSpeed + speed));
      break;
    case 2:
      // Elevated roads keep to the lanes: a drifted position rides their middle.
      clearJumpPoses(*this);
      laneStep(*this, kit_, p);
      // Height is pinned to `AirPoint` after laneStep has run, whatever y the position had before.
      p.y = AirPoint;
      p.z += baseSpeed + speed;
      transform().setPosition(p);
      break;
    case 1:
      // No setPosition follows here, unlike in the other two cases: moving the rider is left to
      // jumpZone.
      jumpZone(*this, kit_, p, false);
      break;
    default:
      return;
  }
  tutorialStep(*this);
}

void XControllPlayer::OnTriggerEnter(Collider& other) {
  analogEnter(*this, kit_, other.gameObject());
}

void XControllPlayer::OnTriggerExit(Collider& other) {
  analogExit(*this, other.gameObject().tag());
}

void XControllPlayer::Stop() {
  stop(*this, kit_);
}

void XControllPlayer::StopUnclock() {
  resume(*this, kit_);
}

void XControllPlayer::Like() {
  like(*this);
}

void XControllPlayer::NotLike() {
  notLike(*this);
}

TV_COMPONENT(XControllPlayer) {
  describeAnalog(t);
  t.method("Stop", &XControllPlayer::Stop);
  t.method("StopUnclock", &XControllPlayer::StopUnclock);
  t.method("Like", &XControllPlayer::Like);
  t.method("NotLike", &XControllPlayer::NotLike);
}

}  // namespace tv
