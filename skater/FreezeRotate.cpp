/*
 * Turns an object toward a target rotation by at most step per physics pass. Mode 0 stores the
 * world rotation it reaches in targetRotx, and mode 2 writes that back, so mode 0 must run before
 * mode 2 has a pose to hold.
 */
#include "skater/FreezeRotate.h"

namespace tv {

void FreezeRotate::Awake() {
  flag = flagx = check = 0;
  targetRot = math::identity();
  step = 5;
}

void FreezeRotate::FixedUpdate() {
  Transform& t = transform();
  if (flag == 1) {
    // Re-arms the turn-about of mode 1; a change of flagx alone leaves check set.
    check = 0;
    return;
  }
  switch (flagx) {
    case 2: t.setRotation(targetRotx); break;
    case 1:
      if (check == 0) {
        rotatex();
        check = 1;
      }
      t.setLocalRotation(math::rotateTowards(t.localRotation(), targetRot, step));
      break;
    case 0:
      t.setLocalRotation(math::rotateTowards(t.localRotation(), targetRot, step));
      targetRotx = t.rotation();
      break;
    default: break;
  }
}

void FreezeRotate::rotatex() {
  const float yaw = transform().localEulerAngles().y;
  // Pitch and roll drop to zero: yaw 30 becomes -150.
  transform().setLocalRotation(math::euler(0, yaw - 180, 0));
}

TV_COMPONENT(FreezeRotate) {
  t.field("flag", &FreezeRotate::flag);
  t.field("flagx", &FreezeRotate::flagx);
  t.field("check", &FreezeRotate::check);
  t.field("step", &FreezeRotate::step);
  t.field("targetRot", &FreezeRotate::targetRot);
  t.field("targetRotx", &FreezeRotate::targetRotx);
  t.method("rotatex", &FreezeRotate::rotatex);
}

}  // namespace tv
