/*
 * Picks and instantiates the layout for the survival scene, once, in Awake. A nonzero PorM from
 * the store means a replay and uses the Stage already set on the component; otherwise the stored
 * stage number names the template. If that template does not exist, the all-cleared notice takes
 * its place.
 */
#include "modes/SurvivalController.h"

#include "platform/engine/ContentError.h"
#include "platform/engine/World.h"
#include "platform/services/Analytics.h"
#include "platform/store/Store.h"
#include "shell/Keys.h"

namespace tv {

void SurvivalController::Awake() {
  Store& store = world().store();
  now = store.getInt(keys::Sow);
  PorM = store.getInt(keys::SorM);
  if (PorM != 0) {
    build(Stage);
    return;
  }
  world().analytics().logEvent("StartSurvival" + std::to_string(now));
  // A stored 4 gives "XX5", since the store counts from 0 and the templates from 1.
  Stage = layoutName(now);
  // Tested before building, because build() only logs a content error and could not tell a
  // finished series from a broken layout.
  if (!world().content().exists("templates", Stage)) {
    showAllCleared();
    return;
  }
  build(Stage);
}

void SurvivalController::build(const std::string& layout) {
  try {
    world().instantiate(layout, Vec3(0), Quat(1, 0, 0, 0));
  } catch (const ContentError& e) {
    // A broken or missing layout leaves the scene without one; the referee then waits.
    world().log().error(e.what());
  }
}

void SurvivalController::showAllCleared() {
  world().log().info("survival: no layout '" + Stage + "'; every stage is cleared");
  Stage.clear();
  // Somewhere to ride while the notice stands; it carries no target, so nothing is judged.
  if (world().content().exists("templates", ClearedPark)) build(ClearedPark);
  if (GameObject* g = Cleared.get()) g->setActive(true);
  if (GameObject* g = world().find("TermPanel")) g->setActive(false);
}

TV_COMPONENT(SurvivalController) {
  t.field("isClear", &SurvivalController::isClear);
  t.field("now", &SurvivalController::now);
  t.field("PorM", &SurvivalController::PorM);
  t.field("mr", &SurvivalController::mr);
  t.field("Stage", &SurvivalController::Stage);
  t.field("Cleared", &SurvivalController::Cleared);
  t.field("ClearedPark", &SurvivalController::ClearedPark);
}

}  // namespace tv
