/*
 * Turns the scene's static colliders into triangles, builds the navigation mesh from them and
 * moves the agents over it each fixed step. due_ marks a mesh that must be built before use:
 * unloading a scene sets it, rebuild() clears it, and mesh() builds on demand. Each step moves all
 * active agents first and then parts those that overlap. Agents add and remove themselves, and the
 * list does not own them.
 */
#include "platform/navigation/NavigationSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/engine/Codec.h"
#include "platform/engine/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

namespace tv {

namespace {

// Each face of a box as seen from outside, clockwise (our outward winding), over corners
// numbered by their signs: bit 0 x, bit 1 y, bit 2 z.
constexpr int kBoxQuads[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {1, 3, 7, 5},
                                 {0, 4, 6, 2}, {4, 5, 7, 6}, {0, 2, 3, 1}};

// Splits each quad along its first diagonal, which keeps the winding. The top face 2, 6, 7, 3
// gives triangles 2-6-7 and 2-7-3, both with their normal up.
void addBoxCorners(NavGeometry& g, const Vec3 (&c)[8]) {
  for (const auto& q : kBoxQuads) {
    g.addTriangle(c[q[0]], c[q[1]], c[q[2]]);
    g.addTriangle(c[q[0]], c[q[2]], c[q[3]]);
  }
}

// Bits of `i` pick the high side: 5 is binary 101, so high x, low y, high z.
Vec3 corner(int i, const Vec3& lo, const Vec3& hi) {
  return {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
}

bool onAgent(const GameObject& o) {
  return o.getComponentInParent<NavMeshAgent>() != nullptr;
}

}  // namespace

NavigationSystem::NavigationSystem(World& world) : EngineSystem(world) {}
NavigationSystem::~NavigationSystem() = default;

NavGeometry NavigationSystem::collectGeometry(World& world) {
  NavGeometry g;
  for (Collider* c : world.findObjectsOfType<Collider>()) {
    // Things that can move would leave holes or false floors in a mesh that is built once and then
    // kept.
    if (!c->enabled() || c->isTrigger || c->attachedRigidbody() || onAgent(c->gameObject()))
      continue;
    const Transform& t = c->transform();
    Vec3 k[8];
    if (auto* box = dynamic_cast<BoxCollider*>(c)) {
      // A negative size would swap corners and turn the faces inside out, so the top would no
      // longer count as walkable.
      const Vec3 half = glm::abs(box->size) * 0.5f;
      for (int i = 0; i < 8; ++i) k[i] = t.transformPoint(box->center + corner(i, -half, half));
      addBoxCorners(g, k);
    } else if (auto* mesh = dynamic_cast<MeshCollider*>(c)) {
      const TriangleMesh m = mesh->mesh();
      auto at = [&](size_t i) { return t.transformPoint(m.vertices[m.indices[i]] + mesh->center); };
      // The bound drops an incomplete triangle at the end of the index list. Collider types that
      // match no branch here add nothing.
      for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
        g.addTriangle(at(i), at(i + 1), at(i + 2));
    } else if (dynamic_cast<SphereCollider*>(c) || dynamic_cast<CapsuleCollider*>(c)) {
      // Round props block as the box around them.
      const Bounds b = c->bounds();
      for (int i = 0; i < 8; ++i) k[i] = corner(i, b.min(), b.max());
      addBoxCorners(g, k);
    }
  }
  return g;
}

NavBuildSettings NavigationSystem::settingsFrom(World& world) {
  NavBuildSettings s;
  const json& settings = world.sceneSettings();
  if (!settings.is_object() || !settings.contains("navigation")) return s;
  const json& n = settings["navigation"];
  if (!n.is_object()) return s;
  const std::string file = world.sceneName().empty()
                               ? std::string("scene settings")
                               : world.content().pathOf("scenes", world.sceneName());
  // The build divides by the cell sizes and turns the quotients into cell counts: values
  // outside these ranges would overflow them, so such a value keeps its default.
  auto read = [&](const char* key, float& v, double lo, double hi) {
    if (!n.contains(key)) return;
    const json& j = n[key];
    // Anything but a number becomes NaN and fails the test below. The range is checked as a
    // double, before narrowing to float: a cellSize of 0 is reported and 0.4 stays.
    const double d = j.is_number() ? j.get<double>() : std::nan("");
    if (std::isfinite(d) && d >= lo && d <= hi) {
      v = static_cast<float>(d);
      return;
    }
    world.log().error(
        fmt::format("{}: /settings/navigation/{}: expected a number from {} to {}, got {}; {} kept",
                    file, key, lo, hi, describeJson(j), v));
  };
  read("cellSize", s.cellSize, 0.01, 10);
  read("cellHeight", s.cellHeight, 0.01, 10);
  read("agentHeight", s.agentHeight, 0.01, 100);
  read("agentRadius", s.agentRadius, 0, 100);
  read("agentMaxClimb", s.agentMaxClimb, 0, 100);
  read("agentMaxSlope", s.agentMaxSlope, 0, 90);
  return s;
}

void NavigationSystem::rebuild() {
  // Cleared before the build and whatever its result, so a scene without walkable ground is not
  // built again on each call of mesh().
  due_ = false;
  const auto started = std::chrono::steady_clock::now();
  std::string error;
  mesh_ = NavMesh::build(collectGeometry(world()), settingsFrom(world()), error);
  lastBuildSeconds_ =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (!mesh_)
    world().log().infof("navigation: scene '{}' has no mesh ({}); its agents stand",
                        world().sceneName(), error);
  for (NavMeshAgent* a : agents_) {
    // Polygon references belong to the mesh that gave them, so the old ones must go. The goal
    // stays, and the next step locates the agent and searches again.
    a->at_ = {};
    a->corners_.clear();
    a->replan_ = true;
  }
}

const NavMesh* NavigationSystem::mesh() {
  if (due_) rebuild();
  return mesh_.get();
}

void NavigationSystem::physicsStep(float dt) {
  // Without agents a mesh that is due is not built here.
  if (agents_.empty()) return;
  const NavMesh* m = mesh();
  for (NavMeshAgent* a : agents_) {
    if (!a->isActiveAndEnabled()) continue;
    if (m)
      a->step(*m, dt);
    else
      a->stand();
  }
  if (m && agents_.size() > 1) separate(*m);
}

// One pass over each pair: with radii of 0.5 and centres 0.8 apart, the overlap of 0.2 moves each
// by 0.1. Later pairs see the positions already nudged, and a mesh edge may cut a nudge short, so
// a crowd can need several steps to part.
void NavigationSystem::separate(const NavMesh& mesh) {
  for (size_t i = 0; i < agents_.size(); ++i) {
    NavMeshAgent& a = *agents_[i];
    if (!a.isActiveAndEnabled() || !a.onMesh()) continue;
    for (size_t j = i + 1; j < agents_.size(); ++j) {
      NavMeshAgent& b = *agents_[j];
      if (!b.isActiveAndEnabled() || !b.onMesh()) continue;
      Vec3 d = b.at_.position - a.at_.position;
      d.y = 0;
      const float room = a.radius + b.radius;
      const float apart = glm::length(d);
      if (apart >= room) continue;
      // Two on the very same spot part along x, the earlier one to -x.
      const Vec3 away = apart > 1e-4f ? d / apart : Vec3(1, 0, 0);
      const Vec3 half = away * ((room - apart) * 0.5f);
      a.nudge(mesh, -half);
      b.nudge(mesh, half);
    }
  }
}

void NavigationSystem::sceneUnloading() {
  mesh_.reset();
  due_ = true;
}

// Calls rebuild() rather than mesh(), so a mesh already built by a call during loading is
// replaced. Without an agent the mesh stays as it was, to be built on demand if due.
void NavigationSystem::sceneLoaded() {
  // Agents hidden at creation (robot waves shown later) still want the mesh now, not in
  // the middle of the run.
  if (!agents_.empty() || world().findObjectOfType<NavMeshAgent>(true)) rebuild();
}

void NavigationSystem::addAgent(NavMeshAgent& agent) {
  // An agent listed twice would be stepped twice and pushed away from itself.
  if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void NavigationSystem::removeAgent(NavMeshAgent& agent) {
  agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

}  // namespace tv
