#include "skater/WakeBoard.h"

namespace tv {

void WakeBoard::Start() {
  Transform& t = transform();
  init = t.localPosition().x;
  pos = t.localPosition();
  const Vec3 e = t.localEulerAngles();
  temr = math::signedDegrees(e.x);
  temry = e.y;
  temrz = e.z;
  s = 0.01f;
  GameObject* p = Parent.get();
  cl = p ? p->getComponent<ControllLast>() : nullptr;
}

void WakeBoard::tilt() {
  Transform& t = transform();
  temp = init - 200 * t.localPosition().x;
  t.setLocalRotation(math::euler(temr + temp, temry + 0.35f * temp, temrz));
}

void WakeBoard::settle() {
  Transform& t = transform();
  const Vec3 p = t.localPosition();
  const Vec3 d = pos - p;
  const float n = glm::length(d);
  t.setLocalPosition(n <= 0.006f ? pos : p + d * (0.006f / n));
  tilt();
}

float WakeBoard::wrappedX() const {
  return math::signedDegrees(transform().localEulerAngles().x);
}

void WakeBoard::rest() {
  transform().setLocalRotation(math::euler(temr, temry, temrz));
}

void WakeBoard::FixedUpdate() {
  const ControllLast* c = cl.get();
  if (!c) return;
  Transform& t = transform();
  if (c->flagB == 1) {
    check = 1;
    const float x = c->movementInput.x;
    Vec3 p = t.localPosition();
    if (x < -0.6f) {
      checkx = 1;
      if (p.x < 0.1544f) p.x += s;
      t.setLocalPosition(p);
      tilt();
    } else if (x > 0.6f) {
      checkx = 1;
      if (p.x > -0.1544f) p.x -= s;
      t.setLocalPosition(p);
      settle();
    } else if (checkx == 1) {
      const float a = wrappedX();
      settle();
      if (a > -13 && a < -10) {
        rest();
        checkx = 0;
      }
    }
  } else if (check == 1) {
    const float a = wrappedX();
    settle();
    if (a > -13 && a < -10) {
      rest();
      check = 0;
    }
  }
}

TV_COMPONENT(WakeBoard) {
  t.field("s", &WakeBoard::s);
  t.field("Parent", &WakeBoard::Parent);
  t.field("temp", &WakeBoard::temp);
  t.field("check", &WakeBoard::check);
  t.field("checkx", &WakeBoard::checkx);
}

}  // namespace tv
