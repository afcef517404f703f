/*
 * Builds a runner stage from the saved progress and serves the buttons that leave it. Awake takes
 * the course number from Mission when pm is set and from Now otherwise, instantiates the course
 * with its scenery and writes the goal text. Start then acts on what Awake left behind: a fog
 * colour to hand over, or an empty Stage that calls for the no-course panel. The buttons change no
 * course number; when the stage scene loads again, a new Awake reads the store.
 */
#include "runner/StageManager.h"

#include "ads/SPRewa.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/Analytics.h"
#include "platform/store/Store.h"
#include "platform/ui/Fade.h"
#include "runner/ControllPlayer.h"
#include "runner/SceneLookup.h"
#include "runner/TargetPoint.h"
#include "shell/Keys.h"
#include "shell/Scenes.h"
#include "shell/SoundLookup.h"

namespace tv {

namespace {

struct Scenery {
  int sky;  // 0 sky1, 1 sky1x, 2 sky2, 3 sky3
  const char* area;
  const char* plane;
  const char* road;
  Color fog;
};

constexpr Scenery kCity{0, "Stage1", "Plane", "Road1", {0.38f, 0.4102f, 0.415f, 1}};
constexpr Scenery kCityDusk{1, "Stage1", "Plane", "Road1", {0.38f, 0.4102f, 0.415f, 1}};
constexpr Scenery kDesert{2, "Stage2", "Plane2", "Road2", {0.7f, 0.57f, 0.5f, 1}};
constexpr Scenery kForest{3, "Stage3", "Plane3", "Road3", {0.18f, 0.38f, 0.25f, 1}};

// Stages come in runs of nine: two city, one city at dusk, three desert, three forest.
const Scenery& sceneryOf(int stage) {
  // Stage 12 gives (12 - 1) % 9 = 2, the city at dusk; stage 27 gives 8, the forest.
  const int k = (stage - 1) % 9;
  return k < 2 ? kCity : k == 2 ? kCityDusk : k < 6 ? kDesert : kForest;
}

// Reads the field by name through the type table, so the component's class is not needed here. A
// missing object, component or field yields 0, which layoutName treats like any kind other than 1.
int remoteStageKind(World& world) {
  GameObject* g = findInScene(world, "RemoteConfig");
  Component* rc = g ? g->getComponent("RemoteConfig") : nullptr;
  const FieldInfo* f = rc ? rc->type().field("StageRemote") : nullptr;
  return f ? f->write(*rc).get<int>() : 0;
}

}  // namespace

// Awake passes kind 1 whenever pm is set, so stage 2 is then "S2" whatever the remote value says.
std::string StageManager::layoutName(int stage, int stageKind) {
  if (stage == 2 && stageKind != 1) return "S2g";
  std::string name = "S";
  name += std::to_string(stage);
  return name;
}

void StageManager::Awake() {
  World& w = world();
  Store& store = w.store();
  if (GameObject* g = findInScene(w, "TermText")) TermText = g->getComponent<Text>();
  Rewa = findInScene(w, "Rewa");
  pm = store.getInt(keys::PorM);
  cue(w, sound_, &SoundController::StartStage);
  StageKind = remoteStageKind(w);

  now = pm != 0 ? store.getInt(keys::Mission) : store.getInt(keys::Now);
  // Before any progress the first course is played; once all are cleared there is none.
  const int course = now == 0 && pm == 0 ? 1 : now;
  // Logs the stored number, not the course: with nothing saved yet this is "StartS0" although
  // course 1 is loaded.
  w.analytics().logEvent("StartS" + std::to_string(now));
  // Extra stages past the numbered ones bring their own scenery in their scene.
  const std::string layout = layoutName(course, pm != 0 ? 1 : StageKind);
  // Course 28 without an "S28" template skips this block, and so does a Mission of 0 with pm set;
  // Stage then stays empty, which Start reads as having no course.
  if (course >= 1 && (course <= kLastStage || w.content().exists("templates", layout))) {
    try {
      Stage = &w.instantiate(layout, Vec3(0), math::identity());
    } catch (const ContentError& e) {
      // A course that fails to load is logged and leaves Stage empty, yet the scenery of a
      // numbered stage is still built.
      w.log().error(e.what());
    }
    if (course <= kLastStage) buildScenery();
  }

  if (pm == 0) {
    const int n = store.getInt(keys::Now);
    auto owned = [&store](int skin) { return store.getInt(keys::numbered(keys::SkinStem, skin)); };
    if ((n == 2 && owned(3) == 0) || (n == 3 && owned(1) == 0) || n == 6)
      if (GameObject* g = Rewa.get())
        if (auto* sp = g->getComponent<SPRewa>()) sp->requestRewa2();
  }

  int target = 0;
  if (GameObject* g = findInScene(w, "TargetPoint"))
    if (auto* holder = g->getComponent<TargetPoint>()) target = holder->Target;
  if (Text* t = TermText.get())
    t->text = w.device().isJapanese() ? std::to_string(target) + "ポイント\n獲得しよう!!"
                                      : "Get " + std::to_string(target) + " point!!";
}

// Relies on Awake having run: alpha stays 0 unless buildScenery set a fog, and in that case the
// scene's own fog is left alone.
void StageManager::Start() {
  // The renderer reads the scene's own fog when the load ends, after this manager's set-up.
  if (fogColor.a > 0)
    if (auto* r = world().findSystem<RenderSystem>()) r->setFogColor(fogColor);
  if (Stage) return;
  // No course to ride: the rider waits and the all-cleared panel leads home.
  if (GameObject* rider = findInScene(world(), "t-pose_with_skateboard"))
    if (auto* c = rider->getComponent<ControllPlayer>()) c->Finish = 1;
  for (const char* name : {"FinishCanvas", "NoCoursePanel"})
    if (GameObject* g = findInScene(world(), name)) g->setActive(true);
  for (const char* name : {"FinishPanel", "FailedPanel", "FailedPanel2"})
    if (GameObject* g = findInScene(world(), name)) g->setActive(false);
  if (GameObject* g = findInScene(world(), "PlayCanvas")) g->setActive(false);
}

void StageManager::buildScenery() {
  World& w = world();
  // The field still holds the raw 0 of an empty save, so the step to course 1 is repeated here.
  const int course = now == 0 ? 1 : now;
  const Scenery& s = sceneryOf(course);
  auto place = [&w](const char* name, const Vec3& at) -> GameObject* {
    try {
      return &w.instantiate(name, at, math::identity());
    } catch (const ContentError& e) {
      w.log().error(e.what());
      return nullptr;
    }
  };
  Area = place(s.area, Vec3(0, 0, 0));
  Plane = place(s.plane, Vec3(0, -1, 831));
  Road = place(s.road, Vec3(-15, 0, -831));
  ObjectHandle* skies[] = {&sky1, &sky1x, &sky2, &sky3};
  // The array order must match the numbers in Scenery::sky, since the index alone decides which
  // sky stays active.
  for (int i = 0; i < 4; ++i)
    if (GameObject* g = skies[i]->get()) g->setActive(i == s.sky);
  fogColor = s.fog;
}

void StageManager::ToRestart() {
  World& w = world();
  Store& store = w.store();
  const int n = store.getInt(keys::Now);
  if (n == kAllCleared) return;
  if (n > 1) {
    // Counts restarts past stage 1. From 0, the first calls Reloading, the second only counts, and
    // the third makes 3, which selects the instant fade below; restartInterstitial sees that 3 at
    // the next set-up and puts the count back to 0.
    const int reload = store.getInt(keys::Reload) + 1;
    store.setInt(keys::Reload, reload);
    if (reload == 1)
      if (GameObject* g = findInScene(w, "InsteReload"))
        if (Component* c = g->getComponent("ReloadInste"))
          if (const MethodInfo* op = c->type().method("Reloading")) op->call(*c, 0);
  }
  w.analytics().logEvent("ReStartS" + std::to_string(n));
  w.releaseUnusedAssets();
  cue(w, sound_, &SoundController::StartSomething);
  const bool adNext = store.getInt(keys::Reload) == 3 && n > 1;
  Fade::LoadScene(w, scenes::Stage, adNext ? scenes::kFadeInstant : scenes::kFadeStage);
}

// Computes no next number: goal has already advanced Now or Mission on a clear, so loading the
// same scene again brings up the following course.
void StageManager::ToNext() {
  cue(world(), sound_, &SoundController::StartSomething);
  Fade::LoadScene(world(), scenes::Stage, scenes::kFadeStage);
}

void StageManager::ToHome() {
  cue(world(), sound_, &SoundController::StartSomething);
  cue(world(), sound_, &SoundController::StopStage);
  cue(world(), sound_, &SoundController::Play);
  Fade::LoadScene(world(), scenes::Home, scenes::kFadeStage);
}

TV_COMPONENT(StageManager) {
  t.field("now", &StageManager::now);
  t.field("pm", &StageManager::pm);
  t.field("Stage", &StageManager::Stage);
  t.field("Area", &StageManager::Area);
  t.field("Road", &StageManager::Road);
  t.field("sky1", &StageManager::sky1);
  t.field("sky1x", &StageManager::sky1x);
  t.field("sky2", &StageManager::sky2);
  t.field("sky3", &StageManager::sky3);
  t.field("Plane", &StageManager::Plane);
  t.field("Rewa", &StageManager::Rewa);
  t.field("TermText", &StageManager::TermText);
  t.field("StageKind", &StageManager::StageKind);
  t.field("fogColor", &StageManager::fogColor);
  t.method("ToRestart", &StageManager::ToRestart);
  t.method("ToNext", &StageManager::ToNext);
  t.method("ToHome", &StageManager::ToHome);
}

}  // namespace tv
