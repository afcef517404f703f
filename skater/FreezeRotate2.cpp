/*
 * Eases an object's local rotation toward targetRot each physics pass, after one about-face when
 * flagx is non-zero. The latch check keeps that turn from repeating on every pass. While flag is 1
 * nothing moves and the latch clears, ready for another turn.
 */
#include "skater/FreezeRotate2.h"

namespace tv {

void FreezeRotate2::Awake() {
  flag = flagx = check = 0;
  targetRot = math::identity();
  step = 5;
}

void FreezeRotate2::FixedUpdate() {
  Transform& t = transform();
  if (flag == 1) {
    check = 0;
    return;
  }
  if (flagx != 0 && check == 0) {
    rotatex();
    check = 1;
  }
  // Runs in the same pass as the turn, so easing back starts at once.
  t.setLocalRotation(math::rotateTowards(t.localRotation(), targetRot, step));
}

void FreezeRotate2::rotatex() {
  const float yaw = transform().localEulerAngles().y;
  transform().setLocalRotation(math::euler(0, yaw - 180, 0));
}

TV_COMPONENT(FreezeRotate2) {
  t.field("flag", &FreezeRotate2::flag);
  t.field("flagx", &FreezeRotate2::flagx);
  t.field("check", &FreezeRotate2::check);
  t.field("step", &FreezeRotate2::step);
  t.field("targetRot", &FreezeRotate2::targetRot);
  t.method("rotatex", &FreezeRotate2::rotatex);
}

}  // namespace tv
