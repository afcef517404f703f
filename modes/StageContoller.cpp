#include "modes/StageContoller.h"

#include "platform/engine/World.h"
#include "platform/store/Store.h"
#include "shell/Keys.h"
#include "skater/ControllLast.h"
#include "skater/VcamWork2.h"

namespace tv {

void StageContoller::Awake() { spawn({0, 4, 0}); }

void StageContoller::spawn(const Vec3& at) {
  try {
    GameObject& rider = world().instantiate("FreePlayer", at, math::identity());
    PlayerF = rider.handle();
    PlayerScript = rider.getComponent<ControllLast>();
  } catch (const std::exception& e) {
    world().log().error(fmt::format("no rider: {}", e.what()));
  }
}

void StageContoller::FixedUpdate() {
  ControllLast* rider = PlayerScript.get();
  if (!rider || rider->DieExport != 1) return;
  // The drone survives the rider it followed.
  if (GameObject* drone = world().find("Drone1")) {
    Drone = drone->handle();
    drone->transform().setParent(nullptr);
  }
  if (auto* vc = gameObject().getComponent<VcamWork2>()) vc->Restart();
  RePosition = rider->DiePosition;
  world().destroy(rider->gameObject());
  const std::string model = keys::numbered("ShortPants", world().store().getInt(keys::Skin));
  if (GameObject* m = world().find(model)) world().destroy(*m);
  if (!world().find("FreePlayer(Clone)")) spawn(RePosition);
}

TV_COMPONENT(StageContoller) {
  t.field("PlayerScript", &StageContoller::PlayerScript);
  t.field("PlayerF", &StageContoller::PlayerF);
  t.field("RePosition", &StageContoller::RePosition);
  t.field("Drone", &StageContoller::Drone);
}

}  // namespace tv
