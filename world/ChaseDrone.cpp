/*
 * Keeps the drone beside the rider and fires a bullet on each press. While Target resolves,
 * FixedUpdate holds the drone's local pose; once the rider is gone, FixedUpdate and LateUpdate
 * both search for a new one.
 */
#include "world/ChaseDrone.h"

#include "shell/SoundLookup.h"
#include "world/HazardKit.h"

namespace tv {

void ChaseDrone::Awake() {
  Target = world().findWithTag("Player");
  distance = {4, 3, 3};
  SC = findSoundController(world());
}

void ChaseDrone::attach(GameObject& rider) {
  transform().setParent(&rider);
  transform().setPosition(rider.transform().position() + distance);
}

void ChaseDrone::LateUpdate() {
  if (GameObject* rider = Target.get()) {
    // count marks that this rider has been attached; losing the rider clears it for the next.
    if (count == 0) {
      attach(*rider);
      count = 1;
    }
  } else {
    Target = world().findWithTag("Player");
    count = 0;
  }
}

void ChaseDrone::FixedUpdate() {
  GameObject* rider = Target.get();
  if (!rider) {
    Target = world().findWithTag("Player");
    if (GameObject* found = Target.get()) attach(*found);
    return;
  }
  // Enabled between frames, it has not been attached yet.
  if (transform().parent() != rider) attach(*rider);
  transform().setLocalRotation(math::identity());
  // attach() adds the offset along world axes, but here it is local, so the drone swings round as
  // the rider turns.
  transform().setLocalPosition(distance);
}

void ChaseDrone::Update() {
  const InputDevices& in = world().input();
  const bool pad = in.buttonsHeld.count("X") > 0;
  // buttonsHeld repeats while the button is down, so only the change from the last frame counts as
  // a press.
  const bool padPressed = pad && !padHeld_;
  padHeld_ = pad;
  if (in.keysPressedThisFrame.count("X") || padPressed) shoot();
}

void ChaseDrone::shoot() {
  const GameObject* rider = Target.get();
  // Only the yaw is passed on, so the shot leaves level even when the rider is tilted.
  const float yaw = (rider ? rider->transform() : transform()).localEulerAngles().y;
  hazards::make(world(), "Bullet", transform().position(), math::euler(0, yaw, 0));
  cue(world(), SC, &SoundController::Shooting);
}

TV_COMPONENT(ChaseDrone) {
  t.field("Target", &ChaseDrone::Target);
  t.field("distance", &ChaseDrone::distance);
  t.field("count", &ChaseDrone::count);
  t.field("SC", &ChaseDrone::SC);
  t.method("shoot", &ChaseDrone::shoot);
}

}  // namespace tv
