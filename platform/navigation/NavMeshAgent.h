#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/navigation/NavMesh.h"

namespace tv {

// Walks its object over the scene's navigation mesh towards a destination, round walls
// and up ramps, never off the mesh. Behaviours set the destination (every step if they
// like: a path is searched again only when it has moved or grown old) and read the state.
// Content:
//   {"type": "NavMeshAgent", "speed": 6, "acceleration": 10, "angularSpeed": 240,
//    "stoppingDistance": 0.5}
// The agent moves inside each fixed step, after the fixed-step callbacks and before the
// physics step, so its colliders meet the others where it now stands.
class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;           // metres per second at most
  float acceleration = 8.0f;    // metres per second squared, speeding up and braking
  float angularSpeed = 120.0f;  // degrees per second the object turns to face its motion
  float stoppingDistance = 0;   // it stands once the goal is this close along the path
  float baseOffset = 0;         // height of the object's origin above the surface
  float radius = 0.5f;          // other agents keep this far plus their own radius away
  bool updateRotation = true;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // False, with one debug line, when the point is not on the mesh (the agent stands).
  bool SetDestination(const Vec3& target);
  // Stands still and forgets the goal.
  void ResetPath();
  // Moves at once to the mesh point nearest `p`.
  bool Warp(const Vec3& p);

  const Vec3& destination() const { return destination_; }
  const Vec3& velocity() const { return velocity_; }
  bool hasPath() const { return !corners_.empty(); }
  // Along the path; 0 without one.
  float remainingDistance() const;
  bool onMesh() const { return at_.poly != 0; }
  // Corners still ahead, the goal last.
  const std::vector<Vec3>& corners() const { return corners_; }

 private:
  friend class NavigationSystem;
  void step(const NavMesh& mesh, float dt);
  bool locate(const NavMesh& mesh);
  void plan(const NavMesh& mesh);
  void stand();
  // Moves by `delta` along the surface (agents making room for each other).
  void nudge(const NavMesh& mesh, const Vec3& delta);

  Vec3 destination_{0};
  Vec3 planned_{0};
  Vec3 velocity_{0};
  Vec3 written_{0};  // where the agent last put its object
  NavPoint at_;
  std::vector<Vec3> corners_;
  int stepsSincePlan_ = 0;
  bool wantsPath_ = false;
  bool replan_ = false;
  bool warnedOffMesh_ = false;
  bool warnedLost_ = false;
};

}  // namespace tv
