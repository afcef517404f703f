/*
 * Sets up a rider for trying out board paints: Start points the cameras at it and paints the deck
 * from the stored board number, and the physics step moves the body along its facing.
 */
#include "skater/ControllBeta.h"

#include "platform/camera/VirtualCamera.h"
#include "platform/engine/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/Store.h"
#include "shell/Keys.h"
#include "skater/EarlyRide.h"

namespace tv {

void ControllBeta::Awake() {
  playerInput = std::make_unique<PlayerControll>(world());
  early::enable(world(), *playerInput);
}

void ControllBeta::OnDisable() {
  if (playerInput) early::disable(world(), *playerInput);
}

void ControllBeta::Start() {
  World& w = world();
  // The cameras are bound before the board number is checked, so an invalid number still leaves
  // them following the rider. A missing camera is skipped.
  for (const char* n : {"CM vcam1", "CM vcam2", "CM vcam3"})
    if (GameObject* o = w.find(n))
      if (auto* v = o->getComponent<VirtualCamera>()) {
        v->setFollow(&gameObject());
        v->setLookAt(&gameObject());
      }
  Board = w.store().getInt(keys::Board);
  // A board number with no paint keeps the board as it is.
  if (Board < 1 || Board > static_cast<int>(BoardsMaterials.size())) return;
  // Board numbers start at 1 and the list at 0: board 1 takes BoardsMaterials[0].
  if (GameObject* deck = w.find("skateboard"))
    if (auto* r = deck->getComponent<MeshRenderer>()) r->material = BoardsMaterials[Board - 1];
}

void ControllBeta::FixedUpdate() {
  const Vec2 m = playerInput ? playerInput->Player().Move().ReadValue<Vec2>() : Vec2(0);
  auto* rb = gameObject().getComponent<Rigidbody>();
  if (!rb || glm::length(m) == 0) return;
  const Vec3 f = transform().forward();
  // The stick only switches the drive on; its direction is not used. A speed of 60 gives 2 units
  // per second, and the vertical velocity is kept so that falling goes on.
  rb->setVelocity(Vec3(f.x * speed / 30, rb->velocity().y, f.z * speed / 30));
}

TV_COMPONENT(ControllBeta) {
  t.field("playerSpeed", &ControllBeta::playerSpeed);
  t.field("rotateSpeed", &ControllBeta::rotateSpeed);
  t.field("gravity", &ControllBeta::gravity);
  t.field("upForce", &ControllBeta::upForce);
  t.field("chargeTime", &ControllBeta::chargeTime);
  t.field("speed", &ControllBeta::speed);
  t.field("BoardsMaterials", &ControllBeta::BoardsMaterials);
}

}  // namespace tv
