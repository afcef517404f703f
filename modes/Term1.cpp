/*
 * Counts a pass-through item towards the mission and removes it. A collider entering the trigger
 * is traced to the rider, the clip being played decides whether the pass counts, and then the
 * referee's ItemNum goes up. The two static look-ups are also used by Term2.
 */
#include "modes/Term1.h"

#include "modes/MissionGUI.h"
#include "platform/anim/Animator.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "skater/ControllLast.h"

namespace tv {

GameObject* Term1::riderOf(Collider& collider) {
  // The collider's own object is tried first, then its body's, so a hit by an untagged child
  // collider still finds the rider.
  if (collider.gameObject().tag() == "Player") return &collider.gameObject();
  Rigidbody* body = collider.attachedRigidbody();
  if (body && body->gameObject().tag() == "Player") return &body->gameObject();
  return nullptr;
}

MissionGUI* Term1::referee(World& world) {
  GameObject* g = world.find("MissionCanvas");
  return g ? g->getComponent<MissionGUI>() : nullptr;
}

void Term1::Awake() {
  MC = referee(world());
}

void Term1::OnTriggerEnter(Collider& other) {
  GameObject* rider = riderOf(other);
  if (!rider || taken_) return;
  // The skater's own animator carries the riding clips; the board's does not.
  const ControllLast* cl = rider->getComponent<ControllLast>();
  const Animator* anim =
      cl && cl->animCon ? cl->animCon.get() : rider->getComponentInChildren<Animator>();
  // With no animator the clip name is empty, which matches neither riding clip, so the item
  // counts.
  const std::string_view clip = anim ? anim->currentClipName() : std::string_view();
  if (clip == "pushxx" || clip == "skateboardingx") return;
  // Looked up again in case the canvas was not there at Awake; without a referee the item still
  // goes, uncounted.
  if (!MC) MC = referee(world());
  if (MissionGUI* mc = MC.get()) mc->ItemNum += 1;
  taken_ = true;
  world().destroy(gameObject());
}

TV_COMPONENT(Term1) {
  t.field("MC", &Term1::MC);
  t.field("Player", &Term1::Player);
}

}  // namespace tv
