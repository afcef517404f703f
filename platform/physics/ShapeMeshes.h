#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/physics/Bounds.h"

namespace tv {

// A triangle list in an object's local space. Faces do not share vertices, so a renderer
// can shade them flat. Winding: the outward normal is cross(b - a, c - a), which reads
// clockwise seen from outside in our left-handed space.
struct TriangleMesh {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;

  Bounds bounds() const;
  Vec3 faceNormal(size_t triangle) const;
};

// The park pieces that both the collider and the renderer build from a few numbers. Every
// shape is centred on its bounding box and faces +z: riding towards +z goes up the slope.
class ShapeMeshes {
 public:
  // A solid wedge: low edge at -z, high edge at +z. Size is (width, height, length).
  static TriangleMesh ramp(const Vec3& size);
  // A solid quarter circle of the radius, curving from flat at -z to vertical at +z.
  static TriangleMesh quarterPipe(float radius, float width, int segments);
  // Two facing quarter pipes (walls at -z and +z) with a flat floor of length `flat`.
  static TriangleMesh halfPipe(float radius, float width, float flat, int segments);
  // A round bowl: a flat floor of diameter `flat` and a transition of the radius around it.
  static TriangleMesh bowl(float radius, float flat, int segments);

  // Names used in content: "ramp", "wedge", "quarterPipe", "halfPipe", "bowl".
  struct Params {
    Vec3 size{1};
    float radius = 2;
    float width = 4;
    float flat = 2;
    int segments = 8;
  };
  static std::optional<TriangleMesh> byName(std::string_view name, const Params& p);
  static bool knownName(std::string_view name);
};

}  // namespace tv
