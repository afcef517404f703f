#include "modes/StageControllerCC.h"

#include "platform/engine/World.h"
#include "skater/ControllLast.h"

namespace tv {

void StageControllerCC::Awake() {
  try {
    GameObject& rider = world().instantiate("FreePlayerCC", {0, 4, 0}, math::identity());
    PlayerF = rider.handle();
    PlayerScript = rider.getComponent<ControllLast>();
  } catch (const std::exception& e) {
    world().log().error(fmt::format("no rider: {}", e.what()));
  }
}

TV_COMPONENT(StageControllerCC) {
  t.field("PlayerScript", &StageControllerCC::PlayerScript);
  t.field("PlayerF", &StageControllerCC::PlayerF);
  t.field("RePosition", &StageControllerCC::RePosition);
}

}  // namespace tv
