#pragma once

#include "platform/render/MeshData.h"
#include "platform/render/MeshDesc.h"

namespace tv {

// Builds the triangles of the named shapes (see MeshDesc for their parameters). The park
// pieces (ramp, wedge, quarterPipe, halfPipe, bowl) are the physics layer's ShapeMeshes,
// shaded smooth where their faces meet at less than kSmoothingDegrees. Box, cylinder,
// capsule and sphere are closed solids; the plane is one-sided. Texture coordinates run in
// metres so that a material's tiling reads as repeats per metre.
class MeshFactory {
 public:
  static constexpr float kSmoothingDegrees = 35;

  static MeshData build(const MeshDesc& desc);

  static MeshData box(const Vec3& size);
  static MeshData cylinder(float radius, float height, int segments);
  static MeshData capsule(float radius, float height, int segments);
  static MeshData sphere(float radius, int segments);
  static MeshData plane(const Vec3& size);
  // Triangles that share no vertices (one face each), with normals and coordinates added.
  static MeshData fromTriangles(const std::vector<Vec3>& vertices,
                                const std::vector<uint32_t>& indices, float smoothingDegrees);
  // Inline triangles; missing normals are smoothed like the park pieces' (creases kept).
  static MeshData fromInline(const MeshDesc& desc);
};

}  // namespace tv
