#include "modes/RiderSpawn.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/StagedInstance.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/store/Store.h"
#include "shell/Keys.h"
#include "skater/ControllLast.h"
#include "skater/VcamWork2.h"

namespace tv::riders {

namespace {

// Objects of the spare built per step: the rider template's 838 objects take about 70 steps
// (1.4 s), each adding about half a steady frame's work, well short of a hitch; a rider that
// falls again sooner gets the rest built at once.
constexpr int kSpareObjectsPerStep = 12;

}  // namespace

Spare::Spare() = default;

Spare::~Spare() = default;

void Spare::prepare(World& world, const std::string& templateName, bool whole) {
  if (build_) build_->cancel();
  build_ = std::make_unique<StagedInstance>(world, templateName, templateName + "(Spare)");
  if (whole) build_->advance(0);
}

void Spare::advance() {
  if (!scrap_.empty()) {
    if (GameObject* g = scrap_.back().get()) g->world().destroy(*g);
    scrap_.pop_back();
  }
  if (build_ && !build_->done()) build_->advance(kSpareObjectsPerStep);
}

void Spare::scrap(GameObject& asleep) {
  if (asleep.transform().parent()) asleep.transform().setParent(nullptr);
  scrap_.push_back(asleep.handle());
}

void Spare::scrapDormantModels(GameObject& fallen) {
  const auto kids = fallen.transform().children();
  for (GameObject* k : kids) {
    if (k->activeSelf() || k->name().rfind("ShortPants", 0) != 0) continue;
    k->transform().setParent(nullptr);
    scrap_.push_back(k->handle());
  }
}

GameObject* Spare::wake(const Vec3& at, float yaw) {
  if (!build_) return nullptr;
  build_->advance(0);
  GameObject* g = build_->root();
  const std::string name = build_->builtName() + "(Clone)";
  if (g) build_->take();
  build_.reset();
  if (!g) return nullptr;
  g->setName(name);
  g->transform().setPosition(at);
  g->transform().setRotation(math::euler(0, yaw, 0));
  g->setActive(true);
  return g;
}

void Spare::cancel() {
  if (build_) build_->cancel();
  build_.reset();
  for (const ObjectHandle& h : scrap_)
    if (GameObject* g = h.get()) g->world().destroy(*g);
  scrap_.clear();
}

void spawn(World& world, const char* templateName, const Vec3& at, ObjectHandle& rider,
           Ref<ControllLast>& script, float yaw) {
  try {
    GameObject& g = world.instantiate(templateName, at, math::euler(0, yaw, 0));
    rider = g.handle();
    script = g.getComponent<ControllLast>();
  } catch (const std::exception& e) {
    world.log().error(fmt::format("no rider: {}", e.what()));
  }
}

namespace {

// How far back along its path a fallen rider comes back, and the room it needs there.
constexpr float kStepBack = 1.5f;
constexpr float kRoom = 1.0f;

}  // namespace

Vec3 returnPoint(World& world, const Vec3& at, float heading, const GameObject* ignore,
                 const GameObject* ignoreToo) {
  auto& physics = world.system<PhysicsWorld>();
  auto scenery = [&](const RaycastHit& h) {
    const GameObject* o = h.gameObject;
    for (const GameObject* skip : {ignore, ignoreToo})
      if (skip && o && (o == skip || o->transform().isChildOf(*skip))) return false;
    return true;
  };
  const Quat back = math::euler(0, heading + 180, 0);
  const Vec3 away = back * kForward;
  const Vec3 chest = at + Vec3(0, 0.7f, 0);
  Vec3 p = at;
  for (const float d : {kStepBack, kStepBack / 2}) {
    if (!physics.raycastFirst(chest, away, d + kRoom, scenery)) {
      p = at + away * d;
      break;
    }
  }
  // Onto the floor below (a fall in the air ends over one), a hand's breadth above it, so
  // the rider settles rather than drops.
  if (auto floor = physics.raycastFirst(p + Vec3(0, 1.5f, 0), {0, -1, 0}, 5.5f, scenery))
    p.y = floor->point.y + 0.1f;
  return p;
}

namespace {

// What one walk of the scene, in World::find's order, tells a replacement: the first awake
// object named `keep` (when one is asked for) and every awake one named `rider`. Whether a
// rider is left is then read off those few, with no second walk once the fallen one sleeps.
struct SceneLook {
  GameObject* keep = nullptr;
  std::vector<GameObject*> riders;
};

SceneLook lookOver(const World& world, std::string_view keep, std::string_view rider) {
  SceneLook out;
  const auto rs = world.roots();
  std::vector<GameObject*> todo(rs.rbegin(), rs.rend());
  while (!todo.empty()) {
    GameObject* o = todo.back();
    todo.pop_back();
    if (!o->activeInHierarchy() || o->isDestroying()) continue;
    if (!out.keep && !keep.empty() && o->name() == keep) out.keep = o;
    if (o->name() == rider) out.riders.push_back(o);
    const auto& kids = o->transform().children();
    todo.insert(todo.end(), kids.rbegin(), kids.rend());
  }
  return out;
}

}  // namespace

GameObject* replaceFallen(Component& spawner, ControllLast& fallen, const char* templateName,
                          Vec3& rePosition, ObjectHandle& rider, Ref<ControllLast>& script,
                          Spare& spare, std::string_view keep) {
  World& world = spawner.world();
  if (auto* vc = spawner.gameObject().getComponent<VcamWork2>()) vc->Restart();
  const SceneLook look = lookOver(world, keep, std::string(templateName) + "(Clone)");
  if (look.keep) look.keep->transform().setParent(nullptr);
  // Its skater model, looked for by name only when it kept none: a scene-wide walk.
  GameObject* m = fallen.Character.get();
  if (!m) m = world.find(keys::numbered("ShortPants", world.store().getInt(keys::Skin)));
  // The new rider faces away from what felled it, back along the way it came.
  const float yaw = fallen.DieHeading + 180;
  rePosition = returnPoint(world, fallen.DiePosition, fallen.DieHeading, &fallen.gameObject(), m);
  spare.scrapDormantModels(fallen.gameObject());
  // Asleep before they go, so the ragdoll leaves the physics world before this step rather
  // than after it: a fallen rider takes no part in the step that brings its successor.
  if (m) m->setActive(false);
  fallen.gameObject().setActive(false);
  // The ragdoll, asleep and out of everyone's reach, is freed a later step (taken off the
  // rider first when it is still on it).
  if (m) spare.scrap(*m);
  world.destroy(fallen.gameObject());
  // Nothing asleep before the walk has woken since: the riders seen then that are still
  // awake are all there are.
  if (std::any_of(look.riders.begin(), look.riders.end(),
                  [](const GameObject* g) { return g->activeInHierarchy() && !g->isDestroying(); }))
    return look.keep;
  if (GameObject* g = spare.wake(rePosition, yaw)) {
    rider = g->handle();
    script = g->getComponent<ControllLast>();
  } else {
    spawn(world, templateName, rePosition, rider, script, yaw);
  }
  spare.prepare(world, templateName, false);
  return look.keep;
}

}  // namespace tv::riders
