#pragma once

// The enemy shots of survival and battle alike: HomingE and HomingEB keep their own
// fields and share these steps.

#include "platform/physics/Collider.h"
#include "skater/ControllLast.h"
#include "world/HazardKit.h"

namespace tv::shot {

template <typename Shot>
void create(Shot& s, const hazards::RefereeKind& kind) {
  World& w = s.world();
  s.speed = 2;
  s.Target = hazards::nearestWithTag(w, "Player", s.transform().position());
  if (GameObject* rider = s.Target.get()) {
    s.CL = rider->template getComponent<ControllLast>();
    s.temp = rider->transform().position();
  }
  s.life = 200;
  hazards::referee(w, s.MG, kind);
}

// Flies to where the rider was when it was fired and waits there until its 200th step.
template <typename Shot>
void step(Shot& s) {
  s.life -= 1;
  if (s.life <= 0) s.world().destroy(s.gameObject());
  Transform& t = s.transform();
  if (s.Target)
    t.setPosition(math::moveTowards(t.position(), s.temp, s.speed));
  else
    t.setPosition(t.position() + t.forward());
}

// A hit on the rider, once, and only while the run is on. `report` tells the referee.
template <typename Shot, typename Report>
void enter(Shot& s, const hazards::RefereeKind& kind, Collider& other, Report report) {
  World& w = s.world();
  Component* mg = hazards::referee(w, s.MG, kind);
  if (!hazards::isRider(other) || s.isDead || hazards::readInt(mg, "Fin") != 0) return;
  if (ControllLast* cl = s.CL.get()) cl->hitGun();
  w.destroy(s.gameObject());
  // Only a part tagged for it (a hit box) goes with the shot; the rider's body stays.
  if (other.gameObject().compareTag("Player")) w.destroy(other.gameObject());
  hazards::make(w, "GunEffect", s.transform().position(), math::identity());
  report(mg);
  s.isDead = 1;
}

}  // namespace tv::shot
