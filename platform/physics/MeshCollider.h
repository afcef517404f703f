#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Codec.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ShapeMeshes.h"

namespace tv {

// Which geometry a mesh collider uses: its own vertex list or a generated park piece.
enum class MeshShape { Inline, Ramp, Wedge, QuarterPipe, HalfPipe, Bowl };

// A static triangle mesh. On a body it rides along without being pushed (a triangle mesh
// has no volume to weigh), so use box, sphere and capsule colliders for moving solids.
class MeshCollider : public Collider {
 public:
  MeshShape shape = MeshShape::Inline;
  // Generated pieces (see ShapeMeshes): ramp and wedge use size; the pipes and the bowl
  // use radius, segments, width (pipes) and flat (half pipe floor, bowl floor diameter).
  Vec3 size{1};
  float radius = 2;
  float width = 4;
  float flat = 2;
  int segments = 8;
  // Inline geometry: three indices per triangle.
  std::vector<Vec3> vertices;
  std::vector<int> indices;

  Bounds bounds() const override;
  // The geometry in the object's local space, centre excluded.
  TriangleMesh mesh() const;
  // Replaces the inline geometry from code.
  void setMesh(std::vector<Vec3> v, std::vector<int> i);

 protected:
  ShapeKey shapeKey() const override;
  void buildShape(const Vec3& scale, PhysicsWorld& physics, ShapeHolder& out) const override;
  float volume(const Vec3& scale) const override;

 private:
  ShapeMeshes::Params params() const;
  // Why the inline lists cannot make a mesh, or empty when they can.
  std::string inlineProblem() const;
  int meshVersion_ = 0;
};

const char* meshShapeName(MeshShape s);

template <>
struct Codec<MeshShape> {
  static void read(const json& j, MeshShape& v, LoadContext& ctx, const std::string& p);
  static json write(const MeshShape& v) { return meshShapeName(v); }
};

}  // namespace tv
