#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace tv {

// Triangles on the CPU. Winding: cross(b - a, c - a) points out of the surface, which is
// clockwise seen from outside in our left-handed space.
struct MeshData {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<uint32_t> indices;

  size_t triangleCount() const { return indices.size() / 3; }
  Vec3 boundsMin() const;
  Vec3 boundsMax() const;
};

inline Vec3 MeshData::boundsMin() const {
  if (positions.empty()) return Vec3(0);
  Vec3 m = positions.front();
  for (const Vec3& p : positions) m = glm::min(m, p);
  return m;
}

inline Vec3 MeshData::boundsMax() const {
  if (positions.empty()) return Vec3(0);
  Vec3 m = positions.front();
  for (const Vec3& p : positions) m = glm::max(m, p);
  return m;
}

}  // namespace tv
