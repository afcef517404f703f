#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace tv {

// Triangles in world space that the mesh is built from. A triangle is walkable when
// cross(b - a, c - a) points up within the slope limit (the outward normal of our
// colliders' faces); the others only block.
struct NavGeometry {
  std::vector<Vec3> vertices;
  std::vector<int> indices;

  void addTriangle(const Vec3& a, const Vec3& b, const Vec3& c);
  size_t triangleCount() const { return indices.size() / 3; }
};

// How finely the walkable surface is sampled and what an agent can pass.
struct NavBuildSettings {
  float cellSize = 0.4f;
  float cellHeight = 0.2f;
  float agentHeight = 2.0f;
  float agentRadius = 0.5f;
  float agentMaxClimb = 0.6f;
  float agentMaxSlope = 45.0f;  // degrees
  // A large park coarsens its cells so the grid stays under this many cells a side.
  int maxCellsPerSide = 1600;
};

// A polygon of the mesh: 0 means none.
using NavPolyRef = uint32_t;

struct NavPoint {
  NavPolyRef poly = 0;
  Vec3 position{0};
};

// A navigation mesh built by Recast from triangles, searched with Detour. One tile
// covers the whole scene.
class NavMesh {
 public:
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Null, with the reason in `error`, when the geometry holds no walkable surface.
  static std::unique_ptr<NavMesh> build(const NavGeometry& geometry,
                                        const NavBuildSettings& settings, std::string& error);

  // The point of the mesh nearest to `p` within `reach` (half extents of a search box).
  std::optional<NavPoint> nearest(const Vec3& p, const Vec3& reach) const;
  // Corners of the shortest path from `from` to `to`, the end included. Empty when no
  // path joins them; a partial path (the goal unreachable) ends at the closest point.
  std::vector<Vec3> path(const NavPoint& from, const NavPoint& to, bool* partial = nullptr) const;
  // Slides from `from` towards `to` along the surface, stopping at the mesh's edges.
  NavPoint moveAlong(const NavPoint& from, const Vec3& to) const;

  int polygonCount() const { return polygons_; }
  float cellSize() const { return cellSize_; }

 private:
  NavMesh();
  float surfaceHeight(NavPolyRef poly, const Vec3& p) const;

  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
  int polygons_ = 0;
  float cellSize_ = 0;
};

}  // namespace tv
