/*
 * Supplies triangle meshes for collision, either from a collider's own vertex lists or from a
 * piece generated by name. The inline lists are checked before use, and faulty ones yield an empty
 * mesh and an error instead of a shape. Generated pieces go through the physics world's shared
 * cache, so colliders with equal parameters use one Bullet mesh. A changed shapeKey is what tells
 * the physics world to call buildShape again.
 */
#include "platform/physics/MeshCollider.h"

#include <fmt/format.h>

#include "platform/engine/Registry.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/PhysicsWorld.h"

namespace tv {

TV_COMPONENT(MeshCollider) {
  t.inherit<Collider>(&Collider::describeFields);
  t.field("shape", &MeshCollider::shape);
  t.field("size", &MeshCollider::size);
  t.field("radius", &MeshCollider::radius);
  t.field("width", &MeshCollider::width);
  t.field("flat", &MeshCollider::flat);
  t.field("segments", &MeshCollider::segments);
  t.field("vertices", &MeshCollider::vertices);
  t.field("indices", &MeshCollider::indices);
}

// These names serve three ends that must agree: the text read and written by the codec, the lookup
// in ShapeMeshes::byName and the start of the shared mesh key in buildShape.
const char* meshShapeName(MeshShape s) {
  switch (s) {
    case MeshShape::Ramp:
      return "ramp";
    case MeshShape::Wedge:
      return "wedge";
    case MeshShape::QuarterPipe:
      return "quarterPipe";
    case MeshShape::HalfPipe:
      return "halfPipe";
    case MeshShape::Bowl:
      return "bowl";
    case MeshShape::Inline:
      break;
  }
  return "inline";
}

void Codec<MeshShape>::read(const json& j, MeshShape& v, LoadContext& ctx, const std::string& p) {
  static constexpr MeshShape kAll[] = {MeshShape::Inline,   MeshShape::Ramp,
                                       MeshShape::Wedge,    MeshShape::QuarterPipe,
                                       MeshShape::HalfPipe, MeshShape::Bowl};
  if (j.is_string()) {
    for (MeshShape s : kAll) {
      if (j.get<std::string>() == meshShapeName(s)) {
        v = s;
        return;
      }
    }
  }
  // Reached for a value that is not a string as well as for an unknown name; `v` keeps what it
  // held.
  ctx.fail(p, "a mesh shape: inline, ramp, wedge, quarterPipe, halfPipe or bowl", j);
}

ShapeMeshes::Params MeshCollider::params() const {
  return {size, radius, width, flat, segments};
}

std::string MeshCollider::inlineProblem() const {
  if (vertices.empty() || indices.empty()) return "has no vertices or no indices";
  if (indices.size() % 3 != 0)
    return fmt::format("has {} indices, which is not a whole number of triangles", indices.size());
  // Bullet reads vertices straight through these indices, so one out of range would read past the
  // list. With 3 vertices the indices 0 to 2 pass and 3 is refused.
  for (size_t i = 0; i < indices.size(); ++i)
    if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= vertices.size())
      return fmt::format("index {} ({}) is outside the {} vertices", i, indices[i],
                         vertices.size());
  return {};
}

TriangleMesh MeshCollider::mesh() const {
  if (shape != MeshShape::Inline)
    return ShapeMeshes::byName(meshShapeName(shape), params()).value_or(TriangleMesh{});
  // An empty mesh stands for faulty lists here; buildShape is the one that logs the reason.
  if (!inlineProblem().empty()) return {};
  TriangleMesh m;
  m.vertices = vertices;
  m.indices.assign(indices.begin(), indices.end());
  return m;
}

void MeshCollider::setMesh(std::vector<Vec3> v, std::vector<int> i) {
  vertices = std::move(v);
  indices = std::move(i);
  // The key in shapeKey holds the list sizes but not the vertices, so this count is what reveals
  // new geometry of the same size.
  ++meshVersion_;
}

Bounds MeshCollider::bounds() const {
  Bounds local;
  const float r = std::abs(radius), a = std::abs(flat);
  // Generated pieces get their box from the parameters, without making the mesh. A half pipe of
  // radius 2, flat 2 and width 4 spans 4 by 2 by 6, so its half size is (2, 1, 3).
  switch (shape) {
    case MeshShape::Ramp:
    case MeshShape::Wedge:
      local.extents = glm::abs(size) * 0.5f;
      break;
    case MeshShape::QuarterPipe:
      local.extents = Vec3(std::abs(width), r, r) * 0.5f;
      break;
    case MeshShape::HalfPipe:
      local.extents = Vec3(std::abs(width), r, a + 2 * r) * 0.5f;
      break;
    case MeshShape::Bowl:
      local.extents = Vec3(a + 2 * r, r, a + 2 * r) * 0.5f;
      break;
    case MeshShape::Inline:
      local = mesh().bounds();
      break;
  }
  return worldBox(local.center + center, local.extents);
}

ShapeKey MeshCollider::shapeKey() const {
  return {center.x,
          center.y,
          center.z,
          static_cast<float>(shape),
          size.x,
          size.y,
          size.z,
          radius,
          width,
          flat,
          static_cast<float>(segments),
          static_cast<float>(meshVersion_ * 7919 + vertices.size() * 31 + indices.size())};
}

void MeshCollider::buildShape(const Vec3& scale, PhysicsWorld& physics, ShapeHolder& out) const {
  if (shape == MeshShape::Inline) {
    const std::string problem = inlineProblem();
    if (!problem.empty()) {
      world().log().error(fmt::format("MeshCollider on '{}' {}; it collides with nothing",
                                      gameObject().path(), problem));
      return;
    }
    out.mesh = PhysicsWorld::makeMeshShape(mesh());
  } else {
    // Every parameter that params() passes on must appear in this key, or two different pieces
    // would share one mesh. The scale stays out, as it is applied per collider below.
    const std::string key = fmt::format("{} {} {} {} {} {} {} {}", meshShapeName(shape), size.x,
                                        size.y, size.z, radius, width, flat, segments);
    out.mesh = physics.sharedMeshShape(key, [this] { return mesh(); });
  }
  if (!out.mesh || !out.mesh->shape) return;
  const Vec3 s = glm::abs(scale);
  if (glm::all(glm::lessThan(glm::abs(s - Vec3(1)), Vec3(1e-6f)))) {
    out.shape = out.mesh->shape.get();
  } else {
    // The wrapper points at the shared mesh shape, which out.mesh keeps alive beside it.
    out.owned = std::make_unique<btScaledBvhTriangleMeshShape>(out.mesh->shape.get(),
                                                               btVector3(s.x, s.y, s.z));
    out.shape = out.owned.get();
  }
}

float MeshCollider::volume(const Vec3&) const {
  return 0;
}

}  // namespace tv
