#include "platform/render/MeshFactory.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/physics/ShapeMeshes.h"

namespace tv {

namespace {

constexpr float kPi = 3.14159265358979f;

// Appends vertices and triangles; each triangle is turned to face `outward`, and
// triangles without area (collapsed rings at an axis) are left out.
class Builder {
 public:
  explicit Builder(MeshData& m) : m_(m) {}

  uint32_t vertex(const Vec3& p, const Vec3& n, const Vec2& uv) {
    m_.positions.push_back(p);
    m_.normals.push_back(n);
    m_.uvs.push_back(uv);
    return static_cast<uint32_t>(m_.positions.size() - 1);
  }

  void triangle(uint32_t a, uint32_t b, uint32_t c, const Vec3& outward) {
    const Vec3& pa = m_.positions[a];
    const Vec3 n = glm::cross(m_.positions[b] - pa, m_.positions[c] - pa);
    if (glm::dot(n, n) < 1e-14f) return;
    if (glm::dot(n, outward) < 0) std::swap(b, c);
    m_.indices.insert(m_.indices.end(), {a, b, c});
  }

  void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, const Vec3& outward) {
    triangle(a, b, c, outward);
    triangle(a, c, d, outward);
  }

  // A flat convex polygon, corners in order around it.
  void flatFace(std::initializer_list<Vec3> corners, const Vec3& normal, const Vec3& uAxis,
                const Vec3& vAxis) {
    std::vector<uint32_t> ids;
    for (const Vec3& p : corners)
      ids.push_back(vertex(p, normal, {glm::dot(p, uAxis), glm::dot(p, vAxis)}));
    for (size_t i = 1; i + 1 < ids.size(); ++i) triangle(ids[0], ids[i], ids[i + 1], normal);
  }

 private:
  MeshData& m_;
};

// An open outline in the (r, y) half-plane traced counter-clockwise (r right, y up), from
// the axis back to the axis. Smooth edges take their end normals from `normals`; flat ones
// use their own perpendicular.
struct Profile {
  std::vector<Vec2> points;
  std::vector<Vec2> normals;
  std::vector<bool> smooth;  // per edge i: points[i] -> points[i + 1]

  void add(const Vec2& p, const Vec2& n = Vec2(0), bool smoothEdgeToNext = false) {
    if (!points.empty() && glm::distance(points.back(), p) < 1e-6f) {
      // A repeated point keeps the later edge's character.
      normals.back() = n;
      smooth.back() = smoothEdgeToNext;
      return;
    }
    points.push_back(p);
    normals.push_back(n);
    smooth.push_back(smoothEdgeToNext);
  }
  size_t edgeCount() const { return points.size() - 1; }
  Vec2 edgeNormal(size_t i) const {
    const Vec2 d = points[i + 1] - points[i];
    const Vec2 n(d.y, -d.x);
    const float len = glm::length(n);
    return len > 0 ? n / len : Vec2(0);
  }
};

// Turns a profile in the (r, y) half-plane about the y axis.
void revolve(MeshData& m, const Profile& prof, int segments) {
  Builder b(m);
  float maxR = 0;
  for (const Vec2& q : prof.points) maxR = std::max(maxR, q.x);
  // Whole repeats around so the seam does not show.
  const float uScale = std::max(1.0f, std::round(2 * kPi * maxR));
  float along = 0;
  std::vector<uint32_t> ring0, ring1;
  auto ring = [&](std::vector<uint32_t>& out, const Vec2& p, const Vec2& n, float v) {
    out.clear();
    for (int s = 0; s <= segments; ++s) {
      const float phi = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const float cs = std::cos(phi), sn = std::sin(phi);
      const float u = uScale * static_cast<float>(s) / static_cast<float>(segments);
      out.push_back(b.vertex({p.x * cs, p.y, p.x * sn}, {n.x * cs, n.y, n.x * sn}, {u, v}));
    }
  };
  for (size_t i = 0; i < prof.edgeCount(); ++i) {
    const size_t j = i + 1;
    const Vec2 en = prof.edgeNormal(i);
    const Vec2 n0 = prof.smooth[i] ? prof.normals[i] : en;
    const Vec2 n1 = prof.smooth[i] ? prof.normals[j] : en;
    const float len = glm::distance(prof.points[i], prof.points[j]);
    // Two smooth edges in a row share the ring between them: half the vertices to shade.
    if (i > 0 && prof.smooth[i] && prof.smooth[i - 1])
      std::swap(ring0, ring1);
    else
      ring(ring0, prof.points[i], n0, along);
    ring(ring1, prof.points[j], n1, along + len);
    for (int s = 0; s < segments; ++s) {
      const float mid = 2 * kPi * (static_cast<float>(s) + 0.5f) / static_cast<float>(segments);
      const Vec3 out(en.x * std::cos(mid), en.y, en.x * std::sin(mid));
      b.quad(ring0[s], ring0[s + 1], ring1[s + 1], ring1[s], out);
    }
    along += len;
  }
}

// Points of the arc of centre c and radius r from angle a0 to a1 (radians, 0 = +x of the
// profile plane), with normals pointing `outwardFromCentre` or into the centre.
void addArc(Profile& prof, const Vec2& c, float r, float a0, float a1, int steps,
            bool outwardFromCentre) {
  for (int i = 0; i <= steps; ++i) {
    const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
    const Vec2 dir(std::cos(a), std::sin(a));
    prof.add(c + dir * r, outwardFromCentre ? dir : -dir, i < steps);
  }
}

}  // namespace

MeshData MeshFactory::box(const Vec3& size) {
  MeshData m;
  Builder b(m);
  const Vec3 h = size * 0.5f;
  const Vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
  b.flatFace({{h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z}}, X, Z, Y);
  b.flatFace({{-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}}, -X, Z,
             Y);
  b.flatFace({{-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}}, Y, X, Z);
  b.flatFace({{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}}, -Y, X,
             Z);
  b.flatFace({{-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}}, Z, X, Y);
  b.flatFace({{-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z}}, -Z, X,
             Y);
  return m;
}

MeshData MeshFactory::cylinder(float radius, float height, int segments) {
  Profile p;
  const float h = height / 2;
  p.add({0, -h});
  p.add({radius, -h});
  p.add({radius, h});
  p.add({0, h});
  MeshData m;
  revolve(m, p, segments);
  return m;
}

MeshData MeshFactory::capsule(float radius, float height, int segments) {
  Profile p;
  const float h = std::max(0.0f, height / 2 - radius);
  const int steps = std::max(2, segments / 4);
  addArc(p, {0, -h}, radius, -kPi / 2, 0, steps, true);
  // The straight side joins the arcs smoothly; its normals are the arcs' end normals.
  p.smooth.back() = true;
  addArc(p, {0, h}, radius, 0, kPi / 2, steps, true);
  MeshData m;
  revolve(m, p, segments);
  return m;
}

MeshData MeshFactory::sphere(float radius, int segments) {
  Profile p;
  addArc(p, {0, 0}, radius, -kPi / 2, kPi / 2, std::max(2, segments / 2), true);
  MeshData m;
  revolve(m, p, segments);
  return m;
}

MeshData MeshFactory::plane(const Vec3& size) {
  MeshData m;
  Builder b(m);
  const float x = size.x / 2, z = size.z / 2;
  b.flatFace({{-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}}, Vec3(0, 1, 0), Vec3(1, 0, 0),
             Vec3(0, 0, 1));
  return m;
}

MeshData MeshFactory::fromTriangles(const std::vector<Vec3>& vertices,
                                    const std::vector<uint32_t>& indices, float smoothingDegrees) {
  const size_t tris = indices.size() / 3;
  std::vector<Vec3> faceNormal(tris), faceWeighted(tris);
  for (size_t t = 0; t < tris; ++t) {
    const Vec3 &a = vertices[indices[t * 3]], &b = vertices[indices[t * 3 + 1]],
               &c = vertices[indices[t * 3 + 2]];
    faceWeighted[t] = glm::cross(b - a, c - a);  // area-weighted
    faceNormal[t] = math::normalizeSafe(faceWeighted[t]);
  }
  // Corners at one place (to a tenth of a millimetre) share a normal when their faces
  // meet at less than the smoothing angle: curves look round, creases stay sharp.
  auto cell = [](const Vec3& p) {
    const auto q = [](float v) { return static_cast<int64_t>(std::llround(v * 1e4f)); };
    return (q(p.x) * 73856093) ^ (q(p.y) * 19349663) ^ (q(p.z) * 83492791);
  };
  std::unordered_map<int64_t, std::vector<size_t>> cornersAt;
  for (size_t i = 0; i < tris * 3; ++i) cornersAt[cell(vertices[indices[i]])].push_back(i);
  const float cosLimit = std::cos(smoothingDegrees * math::kDeg2Rad);
  MeshData m;
  m.positions.reserve(tris * 3);
  m.normals.reserve(tris * 3);
  m.uvs.reserve(tris * 3);
  for (size_t i = 0; i < tris * 3; ++i) {
    const Vec3& p = vertices[indices[i]];
    const size_t t = i / 3;
    Vec3 n(0);
    for (size_t other : cornersAt[cell(p)]) {
      const size_t u = other / 3;
      if (glm::distance(vertices[indices[other]], p) < 1e-4f &&
          glm::dot(faceNormal[u], faceNormal[t]) >= cosLimit)
        n += faceWeighted[u];
    }
    n = glm::dot(n, n) > 0 ? glm::normalize(n) : faceNormal[t];
    // Planar texture coordinates along the face's main axis, in metres.
    const Vec3 f = glm::abs(faceNormal[t]);
    const Vec2 uv = f.y >= f.x && f.y >= f.z ? Vec2(p.x, p.z)
                    : f.x >= f.z             ? Vec2(p.z, p.y)
                                             : Vec2(p.x, p.y);
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    m.indices.push_back(static_cast<uint32_t>(i));
  }
  return m;
}

MeshData MeshFactory::fromInline(const MeshDesc& d) {
  std::vector<uint32_t> indices;
  indices.reserve(d.indices.size());
  for (size_t t = 0; t + 2 < d.indices.size(); t += 3) {
    // Content is checked when loaded; code may still hand over an index past the end.
    const auto bad = [&](int i) { return i < 0 || static_cast<size_t>(i) >= d.vertices.size(); };
    if (bad(d.indices[t]) || bad(d.indices[t + 1]) || bad(d.indices[t + 2])) continue;
    for (int k = 0; k < 3; ++k) indices.push_back(static_cast<uint32_t>(d.indices[t + k]));
  }
  if (d.normals.size() != d.vertices.size()) {
    // No normals given: crease where faces meet sharply, as for the park pieces.
    std::vector<Vec3> corners;
    corners.reserve(indices.size());
    for (uint32_t i : indices) corners.push_back(d.vertices[i]);
    std::vector<uint32_t> sequence(indices.size());
    for (size_t i = 0; i < sequence.size(); ++i) sequence[i] = static_cast<uint32_t>(i);
    MeshData m = fromTriangles(corners, sequence, kSmoothingDegrees);
    if (d.uvs.size() == d.vertices.size())
      for (size_t i = 0; i < indices.size(); ++i) m.uvs[i] = d.uvs[indices[i]];
    return m;
  }
  MeshData m;
  m.positions = d.vertices;
  m.normals = d.normals;
  for (Vec3& n : m.normals) n = math::normalizeSafe(n);
  m.indices = std::move(indices);
  if (d.uvs.size() == d.vertices.size())
    m.uvs = d.uvs;
  else
    for (const Vec3& p : m.positions) m.uvs.emplace_back(p.x, p.z);
  return m;
}

MeshData MeshFactory::build(const MeshDesc& d) {
  const std::string& s = d.shape;
  const int segments = std::clamp(d.segments, 3, 256);
  if (s == "box") return box(d.size);
  // Park pieces come from the same generator as their colliders, so what the rider
  // touches is exactly what is drawn.
  if (ShapeMeshes::knownName(s)) {
    ShapeMeshes::Params p;
    p.size = d.size;
    p.radius = d.radius;
    p.width = d.width;
    p.flat = d.flat;
    p.segments = d.segments;
    const auto tri = ShapeMeshes::byName(s, p);
    if (tri) return fromTriangles(tri->vertices, tri->indices, kSmoothingDegrees);
  }
  if (s == "cylinder") return cylinder(d.radius, d.height, segments);
  if (s == "capsule") return capsule(d.radius, d.height, segments);
  if (s == "sphere") return sphere(d.radius, segments);
  if (s == "plane") return plane(d.size);
  if (s == "inline") return fromInline(d);
  return box(Vec3(1));
}

}  // namespace tv
