#include "modes/RiderSpawn.h"

#include <string>

#include "platform/engine/World.h"
#include "platform/store/Store.h"
#include "shell/Keys.h"
#include "skater/ControllLast.h"
#include "skater/VcamWork2.h"

namespace tv::riders {

void spawn(World& world, const char* templateName, const Vec3& at, ObjectHandle& rider,
           Ref<ControllLast>& script) {
  try {
    GameObject& g = world.instantiate(templateName, at, math::identity());
    rider = g.handle();
    script = g.getComponent<ControllLast>();
  } catch (const std::exception& e) {
    world.log().error(fmt::format("no rider: {}", e.what()));
  }
}

void replaceFallen(Component& spawner, ControllLast& fallen, const char* templateName,
                   Vec3& rePosition, ObjectHandle& rider, Ref<ControllLast>& script) {
  World& world = spawner.world();
  if (auto* vc = spawner.gameObject().getComponent<VcamWork2>()) vc->Restart();
  rePosition = fallen.DiePosition;
  world.destroy(fallen.gameObject());
  const std::string model = keys::numbered("ShortPants", world.store().getInt(keys::Skin));
  if (GameObject* m = world.find(model)) world.destroy(*m);
  if (!world.find(std::string(templateName) + "(Clone)"))
    spawn(world, templateName, rePosition, rider, script);
}

}  // namespace tv::riders
