#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/navigation/NavMesh.h"

namespace tv {

class NavMeshAgent;

// The scene's navigation service. The mesh is built from the static colliders (solid,
// without a body, not on an agent) when a scene holding an agent has loaded, or on the
// first step an agent needs it; scene settings may tune it:
//   "navigation": {"cellSize": 0.4, "agentRadius": 0.5, "agentHeight": 2,
//                  "agentMaxClimb": 0.6, "agentMaxSlope": 45}
// A scene with nothing to walk on gets no mesh: its agents stand, and one debug line
// says why.
class NavigationSystem : public EngineSystem {
 public:
  static constexpr int kOrder = 50;  // agents move before the physics step

  explicit NavigationSystem(World& world);
  ~NavigationSystem() override;

  void physicsStep(float dt) override;
  void sceneUnloading() override;
  void sceneLoaded() override;

  // The mesh, built now if it is due; null when the scene has none.
  const NavMesh* mesh();
  // Builds again from the colliders as they are now.
  void rebuild();
  // Wall time of the last build, for the bench.
  double lastBuildSeconds() const { return lastBuildSeconds_; }
  size_t agentCount() const { return agents_.size(); }

  // Every static collider's triangles in world space.
  static NavGeometry collectGeometry(World& world);
  static NavBuildSettings settingsFrom(World& world);

  void addAgent(NavMeshAgent& agent);
  void removeAgent(NavMeshAgent& agent);

 private:
  // Agents that overlap each step part by half the overlap each, along the surface.
  void separate(const NavMesh& mesh);

  std::unique_ptr<NavMesh> mesh_;
  std::vector<NavMeshAgent*> agents_;
  bool due_ = true;
  double lastBuildSeconds_ = 0;
};

}  // namespace tv
