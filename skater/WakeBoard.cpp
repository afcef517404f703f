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
  at_ = pos;
  turn_ = t.localRotation();
  basePosition_ = shownPosition_ = pos;
  baseRotation_ = shownRotation_ = turn_;
  GameObject* p = Parent.get();
  cl = p ? p->getComponent<ControllLast>() : nullptr;
  if (!cl) return;
  // The rider's animator poses the model after the physics steps; the carve goes on top
  // before the skater's foot IK reads the deck, so the feet stay on the tilted board.
  // LateUpdate shows it where no animator poses the model.
  anim_ = p ? p->getComponent<Animator>() : nullptr;
  if (Animator* a = anim_.get()) a->addIKListener(*this, [this](int) { show(); });
}

void WakeBoard::tilt() {
  temp = init - 200 * at_.x;
  turn_ = math::euler(temr + temp, temry + 0.35f * temp, temrz);
}

void WakeBoard::settle() {
  const Vec3 d = pos - at_;
  const float n = glm::length(d);
  at_ = n <= 0.006f ? pos : at_ + d * (0.006f / n);
  tilt();
}

float WakeBoard::wrappedX() const {
  return math::signedDegrees(math::eulerAngles(turn_).x);
}

void WakeBoard::rest() {
  turn_ = math::euler(temr, temry, temrz);
}

void WakeBoard::show() {
  Transform& t = transform();
  // A pose other than the one shown last came from the animator: that is the new base.
  if (t.localPosition() != shownPosition_ || t.localRotation() != shownRotation_) {
    basePosition_ = t.localPosition();
    baseRotation_ = t.localRotation();
  }
  t.setLocalPosition(basePosition_ + (at_ - pos));
  const Vec3 restAngles{temr, temry, temrz};
  if (!restKnown_ || !math::sameBits(restAngles, restAngles_)) {
    restKnown_ = true;
    restAngles_ = restAngles;
    restUndone_ = glm::inverse(math::euler(temr, temry, temrz));
  }
  t.setLocalRotation(baseRotation_ * restUndone_ * turn_);
  shownPosition_ = t.localPosition();
  shownRotation_ = t.localRotation();
}

void WakeBoard::hide() {
  Transform& t = transform();
  if (t.localPosition() != shownPosition_ || t.localRotation() != shownRotation_) return;
  t.setLocalPosition(basePosition_);
  t.setLocalRotation(baseRotation_);
  shownPosition_ = t.localPosition();
  shownRotation_ = t.localRotation();
}

void WakeBoard::FixedUpdate() {
  const ControllLast* c = cl.get();
  if (!c) return;
  // The wheel colliders hang under the model: the physics rides the animated pose only.
  hide();
  if (c->flagB == 1) {
    check = 1;
    const float x = c->movementInput.x;
    if (x < -0.6f) {
      checkx = 1;
      if (at_.x < 0.1544f) at_.x += s;
      tilt();
    } else if (x > 0.6f) {
      checkx = 1;
      if (at_.x > -0.1544f) at_.x -= s;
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

void WakeBoard::LateUpdate() {
  if (cl) show();
}

TV_COMPONENT(WakeBoard) {
  t.field("s", &WakeBoard::s);
  t.field("Parent", &WakeBoard::Parent);
  t.field("temp", &WakeBoard::temp);
  t.field("check", &WakeBoard::check);
  t.field("checkx", &WakeBoard::checkx);
}

}  // namespace tv
