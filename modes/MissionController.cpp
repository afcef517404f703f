/*
 * Builds the stage in Awake: it reads the mission number from the store, turns it into a layout
 * number, instantiates that layout, places hazards on its tagged spots and shows one of three
 * skies. now first holds the mission and later the layout, which both the template name and the
 * sky depend on.
 */
#include "modes/MissionController.h"

#include "liveops/RemoteConfig.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/World.h"
#include "platform/services/Analytics.h"
#include "platform/store/Store.h"
#include "shell/Keys.h"

namespace tv {

int MissionController::missionRemote(World& world) {
  GameObject* g = world.find("RemoteConfig");
  const RemoteConfig* rc = g ? g->getComponent<RemoteConfig>() : nullptr;
  // Before the holder's first start its switches read 0; readers then see the default.
  return rc && rc->MissionRemote != 0 ? rc->MissionRemote : 1;
}

void MissionController::Awake() {
  Store& store = world().store();
  now = store.getInt(keys::Now);
  PorM = store.getInt(keys::PorM);
  std::string event = "StartMission";
  // A non-zero PorM means a mission played again, whose number is kept under SNow.
  if (PorM != 0) {
    now = store.getInt(keys::SNow);
    event = "StartMissionAgain";
  }
  // Logged before the remapping, so mission 4 is reported as 4 even when layout 55 loads.
  world().analytics().logEvent(event + std::to_string(now));
  if (now == 4) {
    mr = missionRemote(world());
    // With a switch of 2 this gives 55: "M55" loads under sky3. With 1 it stays "M4" under sky1.
    now = layoutOf(now, mr);
  }
  std::string layout = "M";  // appended: GCC 12 misreads "M" + string as overlapping
  layout += std::to_string(now);
  try {
    Stage = &world().instantiate(layout, Vec3(0), Quat(1, 0, 0, 0));
  } catch (const ContentError& e) {
    // A broken or missing layout leaves an empty park; the referee then waits for one.
    world().log().error(e.what());
  }
  if (GameObject* stage = Stage.get()) spawnHazards(*stage);
  showSky();
}

void MissionController::spawnHazards(GameObject& stage) {
  std::vector<GameObject*> spots;
  // Spots are gathered before spawning, because the loop passes the stage to instantiate and could
  // alter the tree during the walk.
  collectSpots(stage, spots);
  for (GameObject* spot : spots) {
    const std::string name = spot->name();
    if (!world().content().exists("templates", name)) {
      world().log().info("mission: no template '" + name + "' yet; its hazard is skipped");
      continue;
    }
    try {
      world().instantiate(name, spot->transform().position(), spot->transform().rotation(), &stage);
    } catch (const ContentError& e) {
      // One failing hazard is logged and the loop goes on with the others.
      world().log().error(e.what());
    }
  }
}

void MissionController::collectSpots(GameObject& object, std::vector<GameObject*>& spots) {
  if (object.tag() == "Spawn") spots.push_back(&object);
  for (GameObject* child : object.transform().children()) collectSpots(*child, spots);
}

void MissionController::showSky() {
  // Up to 4 is sky1, 5 to 9 sky2, 10 and above sky3.
  ObjectHandle* chosen = now <= 4 ? &sky1 : now > 9 ? &sky3 : &sky2;
  for (ObjectHandle* sky : {&sky1, &sky2, &sky3})
    if (GameObject* g = sky->get()) g->setActive(sky == chosen);
}

TV_COMPONENT(MissionController) {
  t.field("isClear", &MissionController::isClear);
  t.field("now", &MissionController::now);
  t.field("PorM", &MissionController::PorM);
  t.field("mr", &MissionController::mr);
  t.field("Stage", &MissionController::Stage);
  t.field("sky1", &MissionController::sky1);
  t.field("sky2", &MissionController::sky2);
  t.field("sky3", &MissionController::sky3);
}

}  // namespace tv
