/*
 * Moves an agent over the navigation mesh one fixed step at a time. SetDestination checks and
 * records the goal and asks for a search; step() then locates the agent, searches the path when
 * asked or when it has grown old, steers at the first corner and slides along the surface.
 * written_ ties this to the transform: each move made here stores the position it wrote, so a
 * transform that differs was moved by other code and the agent is located afresh.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Registry.h"
#include "platform/engine/World.h"
#include "platform/navigation/NavigationSystem.h"

namespace tv {

namespace {

// How far from a point the mesh is searched for it.
constexpr Vec3 kAgentReach{2, 4, 2};
constexpr Vec3 kGoalReach{2, 6, 2};
// A goal that moved less than this keeps its path, which is searched again anyway after
// kPlanSteps, so an agent notices a shorter way.
constexpr float kReplanDistance = 0.5f;
constexpr int kPlanSteps = 25;
constexpr float kCornerReached = 0.1f;

float flatDistance(const Vec3& a, const Vec3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

TV_COMPONENT(NavMeshAgent) {
  t.field("speed", &NavMeshAgent::speed);
  t.field("acceleration", &NavMeshAgent::acceleration);
  t.field("angularSpeed", &NavMeshAgent::angularSpeed);
  t.field("stoppingDistance", &NavMeshAgent::stoppingDistance);
  t.field("baseOffset", &NavMeshAgent::baseOffset);
  t.field("radius", &NavMeshAgent::radius);
  t.field("updateRotation", &NavMeshAgent::updateRotation);
}

void NavMeshAgent::OnEnable() {
  world().system<NavigationSystem>().addAgent(*this);
}

void NavMeshAgent::OnDisable() {
  if (auto* n = world().findSystem<NavigationSystem>()) n->removeAgent(*this);
  velocity_ = Vec3(0);
}

// The system holds raw pointers, so the agent must leave its list before it dies. A second removal
// after OnDisable finds nothing to erase.
void NavMeshAgent::OnDestroy() {
  if (auto* n = world().findSystem<NavigationSystem>()) n->removeAgent(*this);
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
  destination_ = target;
  const NavMesh* mesh = world().system<NavigationSystem>().mesh();
  if (!mesh) {
    stand();
    return false;
  }
  if (!mesh->nearest(target, kGoalReach)) {
    if (!warnedOffMesh_)
      world().log().infof(
          "navigation: '{}' was sent to ({:.2f}, {:.2f}, {:.2f}), off the mesh; "
          "it stands",
          gameObject().name(), target.x, target.y, target.z);
    warnedOffMesh_ = true;
    wantsPath_ = false;
    corners_.clear();
    return false;
  }
  warnedOffMesh_ = false;
  // Measured from the goal of the last search, not of the last call, so small moves add up: a
  // target creeping 0.2 a call asks for a new path on the third, at 0.6.
  if (!wantsPath_ || glm::distance(target, planned_) > kReplanDistance) replan_ = true;
  wantsPath_ = true;
  return true;
}

void NavMeshAgent::ResetPath() {
  wantsPath_ = false;
  corners_.clear();
}

bool NavMeshAgent::Warp(const Vec3& p) {
  const NavMesh* mesh = world().system<NavigationSystem>().mesh();
  if (!mesh) return false;
  const auto found = mesh->nearest(p, kAgentReach);
  if (!found) return false;
  at_ = *found;
  velocity_ = Vec3(0);
  written_ = at_.position + Vec3(0, baseOffset, 0);
  transform().setPosition(written_);
  replan_ = wantsPath_;
  return true;
}

float NavMeshAgent::remainingDistance() const {
  if (corners_.empty()) return 0;
  const Vec3 from = at_.poly ? at_.position : transform().position();
  float d = glm::distance(from, corners_.front());
  for (size_t i = 1; i < corners_.size(); ++i) d += glm::distance(corners_[i - 1], corners_[i]);
  return d;
}

void NavMeshAgent::nudge(const NavMesh& mesh, const Vec3& delta) {
  // Updates written_ with the transform; otherwise locate() would take the push for an outside
  // move and search the path again.
  if (!at_.poly) return;
  at_ = mesh.moveAlong(at_, at_.position + delta);
  written_ = at_.position + Vec3(0, baseOffset, 0);
  transform().setPosition(written_);
}

void NavMeshAgent::stand() {
  velocity_ = Vec3(0);
  corners_.clear();
}

bool NavMeshAgent::locate(const NavMesh& mesh) {
  const Vec3 p = transform().position();
  if (at_.poly && glm::distance(p, written_) < 1e-3f) return true;
  // New, or moved by someone else: find where it stands now.
  const auto found = mesh.nearest(p - Vec3(0, baseOffset, 0), kAgentReach);
  if (!found) {
    if (!warnedLost_)
      world().log().infof("navigation: '{}' stands off the mesh at ({:.2f}, {:.2f}, {:.2f})",
                          gameObject().name(), p.x, p.y, p.z);
    warnedLost_ = true;
    at_ = {};
    return false;
  }
  warnedLost_ = false;
  at_ = *found;
  // The old corners start from where the agent was before it was moved.
  replan_ = wantsPath_;
  return true;
}

void NavMeshAgent::plan(const NavMesh& mesh) {
  replan_ = false;
  stepsSincePlan_ = 0;
  // Set even when no path is found, so a failed search waits for the goal to move or for
  // kPlanSteps steps instead of running each step.
  planned_ = destination_;
  const auto goal = mesh.nearest(destination_, kGoalReach);
  corners_ = goal ? mesh.path(at_, *goal) : std::vector<Vec3>{};
}

void NavMeshAgent::step(const NavMesh& mesh, float dt) {
  if (!locate(mesh)) {
    stand();
    return;
  }
  if (wantsPath_ && (replan_ || ++stepsSincePlan_ >= kPlanSteps)) plan(mesh);
  // The last corner is the goal and stays, because the stopping test below needs a distance to it.
  while (corners_.size() > 1 && flatDistance(at_.position, corners_.front()) < kCornerReached)
    corners_.erase(corners_.begin());

  Vec3 desired(0);
  const float remaining = remainingDistance();
  if (wantsPath_ && !corners_.empty() && remaining > std::max(stoppingDistance, 0.01f)) {
    Vec3 to = corners_.front() - at_.position;
    to.y = 0;
    // Brake so as to stand at the stopping distance.
    const float brake = std::sqrt(2 * acceleration * (remaining - stoppingDistance));
    // From v² = 2ad: with acceleration 8 and 0.25 m left to the stopping distance, the cap is 2
    // m/s. The test above keeps the root's argument from going negative through the distance.
    desired = math::normalizeSafe(to) * std::min(speed, brake);
  }
  velocity_ = math::moveTowards(velocity_, desired, acceleration * dt);
  if (math::sqrMagnitude(velocity_) > 0) {
    const NavPoint before = at_;
    // The velocity is flat; moveAlong supplies the height of the surface. The division below needs
    // a dt above zero.
    at_ = mesh.moveAlong(at_, at_.position + velocity_ * dt);
    // What the surface let it do, so walls take the speed away.
    velocity_ = (at_.position - before.position) / dt;
    velocity_.y = 0;
  }
  written_ = at_.position + Vec3(0, baseOffset, 0);
  transform().setPosition(written_);
  // Nearly still, the direction of motion means little, so the object keeps its facing.
  if (updateRotation && glm::length(Vec3(velocity_.x, 0, velocity_.z)) > 0.05f) {
    const Quat face = math::lookRotation(Vec3(velocity_.x, 0, velocity_.z));
    transform().setRotation(math::rotateTowards(transform().rotation(), face, angularSpeed * dt));
  }
}

}  // namespace tv
