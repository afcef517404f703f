/*
 * Starts rewarded advertisements by looking up an object, its component and a method by name at
 * run time, so no placement class is needed here. Each button handler passes its own names to
 * `call` and ignores the result.
 */
#include "modes/MissionShow.h"

#include <string>

#include "platform/engine/World.h"

namespace tv {

bool MissionShow::call(World& world, std::string_view objectName, std::string_view typeName,
                       std::string_view method) {
  GameObject* g = world.find(objectName);
  Component* c = g ? g->getComponent(typeName) : nullptr;
  const MethodInfo* op = c ? c->type().method(method) : nullptr;
  // A missing object, component or method each leaves `op` null, so this one test covers all
  // three.
  if (!op) {
    world.log().infof("mission: no {} on \"{}\"; {} skipped", typeName, objectName, method);
    return false;
  }
  op->call(*c, 0);
  return true;
}

void MissionShow::showMissionReward() {
  call(world(), "CoinByReward", "MissionReward", "ShowRewardedAd");
}
void MissionShow::showSkipReward() {
  call(world(), "SkipReward", "SkipReward", "ShowRewardedAd");
}
void MissionShow::showBonusReward() {
  call(world(), "BonusReward", "BonusReward", "ShowRewardedAd");
}

TV_COMPONENT(MissionShow) {
  t.method("showMissionReward", &MissionShow::showMissionReward);
  t.method("showSkipReward", &MissionShow::showSkipReward);
  t.method("showBonusReward", &MissionShow::showBonusReward);
}

}  // namespace tv
