#include "modes/StageContoller2.h"

#include "platform/engine/World.h"
#include "platform/store/Store.h"
#include "shell/Keys.h"
#include "skater/ControllLast.h"
#include "skater/VcamWork2.h"

namespace tv {

void StageContoller2::Awake() { spawn({0, 4, 0}); }

void StageContoller2::spawn(const Vec3& at) {
  try {
    GameObject& rider = world().instantiate("FreePlayerS", at, math::identity());
    PlayerF = rider.handle();
    PlayerScript = rider.getComponent<ControllLast>();
  } catch (const std::exception& e) {
    world().log().error(fmt::format("no rider: {}", e.what()));
  }
}

void StageContoller2::FixedUpdate() {
  ControllLast* rider = PlayerScript.get();
  world().log().info(fmt::format("YRE{}", rider ? rider->DieExport : 0));
  if (!rider || rider->DieExport != 1) return;
  if (auto* vc = gameObject().getComponent<VcamWork2>()) vc->Restart();
  RePosition = rider->DiePosition;
  world().destroy(rider->gameObject());
  const std::string model = keys::numbered("ShortPants", world().store().getInt(keys::Skin));
  if (GameObject* m = world().find(model)) world().destroy(*m);
  if (!world().find("FreePlayerS(Clone)")) spawn(RePosition);
}

TV_COMPONENT(StageContoller2) {
  t.field("PlayerScript", &StageContoller2::PlayerScript);
  t.field("PlayerF", &StageContoller2::PlayerF);
  t.field("RePosition", &StageContoller2::RePosition);
}

}  // namespace tv
