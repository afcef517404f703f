#pragma once

// The turret enemies of survival and battle alike: EnemyMove and EnemyMoveBattle keep
// their own fields (content and dumps name them per class) and share these steps.

#include "platform/physics/Collider.h"
#include "shell/SoundLookup.h"
#include "world/HazardKit.h"

namespace tv::turret {

template <typename Enemy>
void create(Enemy& e, const hazards::RefereeKind& kind) {
  e.Target = e.world().findWithTag("Player");
  hazards::referee(e.world(), e.MC, kind);
  e.SC = findSoundController(e.world());
}

// Turns towards the rider a tenth of the way and fires every `period` + 1 steps, the first
// shot on the first started step.
template <typename Enemy>
void step(Enemy& e, const hazards::RefereeKind& kind, const char* shot, int period) {
  World& w = e.world();
  // Without a referee (the test park) there is no run, and the turret stands idle.
  if (!hazards::readInt(hazards::referee(w, e.MC, kind), "isStart")) return;
  GameObject* rider = e.Target.get();
  if (!rider) {
    e.Target = w.findWithTag("Player");
    return;
  }
  Transform& t = e.transform();
  const Vec3 to = rider->transform().position() - t.position();
  const Vec3 flat(to.x, 0, to.z);
  if (math::sqrMagnitude(flat) > 0)
    t.setRotation(math::slerp(t.rotation(), math::lookRotation(flat), 0.1f));
  if (e.cycle > 0) {
    e.cycle -= 1;
    return;
  }
  const float yaw = rider->transform().localEulerAngles().y;
  hazards::make(w, shot, t.position() + Vec3(0, 1, 0), math::euler(0, yaw, 0));
  e.cycle = period;
}

template <typename Enemy>
void enter(Enemy& e, const hazards::RefereeKind& kind, Collider& other) {
  const GameObject& o = other.gameObject();
  if (o.compareTag("Bullet")) {
    cue(e.world(), e.SC, &SoundController::Brake);
    hazards::addInt(hazards::referee(e.world(), e.MC, kind), "ItemNum", 1);
    e.world().destroy(e.gameObject());
  } else if (o.compareTag("Drone")) {
    e.Near = 1;
  }
}

}  // namespace tv::turret
