/*
 * Raises a slider in small steps between StartJump and ReleaseJump. Jvalue holds the running
 * height and isJump gates the climb.
 */
#include "skater/JumpSlider.h"

namespace tv {

void JumpSlider::Start() {
  JumpS = gameObject().getComponent<Slider>();
  if (Slider* s = JumpS.get()) s->setValue(0);
  isJump = 0;
}

void JumpSlider::FixedUpdate() {
  Slider* s = JumpS.get();
  // The slider's own value ends the climb, at 101 or above.
  if (isJump != 1 || !s || s->value() >= 101) return;
  // A hundred passes add about 1.5.
  Jvalue += 0.015f;
  s->setValue(Jvalue);
}

void JumpSlider::StartJump() {
  Jvalue = 0;
  if (Slider* s = JumpS.get()) s->setValue(0);
  isJump = 1;
}

// The gauge keeps showing how far it got.
void JumpSlider::ReleaseJump() {
  Jvalue = 0;
  isJump = 0;
}

TV_COMPONENT(JumpSlider) {
  t.field("JumpS", &JumpSlider::JumpS);
  t.field("Jvalue", &JumpSlider::Jvalue);
  t.field("isJump", &JumpSlider::isJump);
  t.method("StartJump", &JumpSlider::StartJump);
  t.method("ReleaseJump", &JumpSlider::ReleaseJump);
}

}  // namespace tv
