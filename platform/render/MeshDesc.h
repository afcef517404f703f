#pragma once

#include <string>
#include <vector>

#include "platform/engine/Codec.h"
#include "platform/engine/Math.h"

namespace tv {

// What a MeshRenderer draws: a named shape with its parameters, or triangles given inline.
//
//   "mesh": "sphere"
//   "mesh": {"shape": "box", "size": [2, 1, 4]}
//   "mesh": {"shape": "quarterPipe", "radius": 3, "width": 6}
//   "mesh": {"vertices": [[0,0,0], [0,1,0], [1,0,0]], "indices": [0, 1, 2]}
//
// Shapes (y up, centred on the object):
//   box          size = full extents
//   ramp, wedge  size = (width, height, length), centred on its box, rising towards +z
//   quarterPipe  radius, width, segments: curving from flat at -z to vertical at +z
//   halfPipe     radius, width, flat (floor length), segments: walls at -z and +z
//   bowl         radius, flat (floor diameter), segments
//   cylinder     radius, height along y
//   capsule      radius, height (total, caps included) along y
//   sphere       radius
//   plane        size.x by size.z at y = 0, facing up, one-sided
// The park pieces take the same parameters, with the same defaults, as a MeshCollider of
// that shape, and build the very same triangles.
struct MeshDesc {
  std::string shape = "box";
  Vec3 size{1, 1, 1};
  float radius = 0.5f;
  float height = 2.0f;
  float width = 4.0f;
  float flat = 0.0f;
  int segments = 24;
  // Inline triangles (shape "inline"); normals are worked out when left empty.
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<int> indices;

  bool operator==(const MeshDesc&) const = default;
  bool isInline() const { return shape == "inline"; }

  // The parameters a shape has when content names only the shape.
  static MeshDesc defaults(const std::string& shape);
  static const std::vector<std::string>& shapeNames();
};

template <>
struct Codec<MeshDesc> {
  static void read(const json& j, MeshDesc& v, LoadContext& ctx, const std::string& p);
  static json write(const MeshDesc& v);
};

}  // namespace tv
