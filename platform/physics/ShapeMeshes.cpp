/*
 * Builds closed-looking park pieces as flat lists of triangles from a few sizes. byName picks a
 * builder, which cleans its numbers with positive and clampSegments and then adds faces through
 * addQuad and addFan. Each face comes with a rough outward direction, and addFan settles the
 * winding from it, so builders may list corners either way round as long as they follow the
 * outline. Curves are cut into equal angle steps, and the offsets of half a size centre each piece
 * on the origin.
 */
#include "platform/physics/ShapeMeshes.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

constexpr float kHalfPi = 1.57079632679f;
constexpr float kTwoPi = 6.28318530718f;

// Appends a polygon as a triangle fan, wound so that its normal agrees with `outward`.
void addFan(TriangleMesh& m, const std::vector<Vec3>& poly, const Vec3& outward) {
  if (poly.size() < 3) return;
  // The summed cross products point along the polygon's normal even if some corners lie on one
  // line. Only the sign against `outward` matters, so that vector need not have unit length.
  Vec3 n{0};
  for (size_t i = 1; i + 1 < poly.size(); ++i)
    n += glm::cross(poly[i] - poly[0], poly[i + 1] - poly[0]);
  const bool flip = glm::dot(n, outward) < 0;
  // Taken before the insert, as indices count from the start of the whole mesh.
  const auto base = static_cast<uint32_t>(m.vertices.size());
  m.vertices.insert(m.vertices.end(), poly.begin(), poly.end());
  for (uint32_t i = 1; i + 1 < poly.size(); ++i) {
    m.indices.push_back(base);
    m.indices.push_back(base + (flip ? i + 1 : i));
    m.indices.push_back(base + (flip ? i : i + 1));
  }
}

void addQuad(TriangleMesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Vec3& outward) {
  addFan(m, {a, b, c, d}, outward);
}

int clampSegments(int s) {
  return std::clamp(s, 1, 256);
}
float positive(float v) {
  // Turns -2 into 2 and 0 into 0.001, so no size collapses a shape to nothing.
  return std::max(std::abs(v), 1e-3f);
}

// Quarter pipe in the yz plane: bottom-front corner (z0, y0), bending up towards +z when
// dir = 1 (towards -z when dir = -1). Adds the curve, back wall, bottom and both side caps.
void addQuarter(TriangleMesh& m, float r, float w, float z0, float y0, float dir, int n) {
  const float hx = w * 0.5f;
  std::vector<Vec3> curveL, curveR;
  for (int i = 0; i <= n; ++i) {
    const float t = kHalfPi * static_cast<float>(i) / static_cast<float>(n);
    // With r = 2, z0 = y0 = -1 and dir = 1, the curve runs from (z, y) = (-1, -1) through about
    // (0.41, -0.41) at 45 degrees to (1, 1).
    const float z = z0 + dir * r * std::sin(t);
    const float y = y0 + r * (1 - std::cos(t));
    curveL.push_back({-hx, y, z});
    curveR.push_back({hx, y, z});
  }
  for (int i = 0; i < n; ++i) {
    const float t = kHalfPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
    // Points from the middle of the strip to the circle's centre: straight up at the bottom, level
    // at the top.
    const Vec3 inward{0, std::cos(t), -dir * std::sin(t)};
    addQuad(m, curveL[i], curveR[i], curveR[i + 1], curveL[i + 1], inward);
  }
  const float zb = z0 + dir * r;
  addQuad(m, {-hx, y0, zb}, {hx, y0, zb}, {hx, y0 + r, zb}, {-hx, y0 + r, zb}, {0, 0, dir});
  addQuad(m, {-hx, y0, z0}, {hx, y0, z0}, {hx, y0, zb}, {-hx, y0, zb}, {0, -1, 0});
  // The cap's outline is not convex, but the corner under the top of the curve sees every curve
  // point, so a fan works if that corner comes first.
  std::vector<Vec3> capL{{-hx, y0, zb}}, capR{{hx, y0, zb}};
  capL.insert(capL.end(), curveL.begin(), curveL.end());
  capR.insert(capR.end(), curveR.begin(), curveR.end());
  addFan(m, capL, {-1, 0, 0});
  addFan(m, capR, {1, 0, 0});
}

}  // namespace

Bounds TriangleMesh::bounds() const {
  if (vertices.empty()) return {};
  Vec3 lo = vertices[0], hi = vertices[0];
  // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
  for (const Vec3& v : vertices) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  return Bounds::fromMinMax(lo, hi);
}

Vec3 TriangleMesh::faceNormal(size_t t) const {
  // The triangle number must be below indices.size() / 3; triangle 2 reads indices 6 to 8.
  const Vec3& a = vertices[indices[t * 3]];
  const Vec3& b = vertices[indices[t * 3 + 1]];
  const Vec3& c = vertices[indices[t * 3 + 2]];
  return math::normalizeSafe(glm::cross(b - a, c - a));
}

TriangleMesh ShapeMeshes::ramp(const Vec3& size) {
  const float w = positive(size.x) * 0.5f, h = positive(size.y) * 0.5f, l = positive(size.z) * 0.5f;
  TriangleMesh m;
  const Vec3 b0{-w, -h, -l}, b1{w, -h, -l}, b2{w, -h, l}, b3{-w, -h, l};
  const Vec3 t2{w, h, l}, t3{-w, h, l};
  addQuad(m, b0, b1, b2, b3, {0, -1, 0});
  addQuad(m, b2, b3, t3, t2, {0, 0, 1});
  // At right angles to the slope (0, 2h, 2l), since the products cancel. For a size of (4, 2, 6)
  // that is (0, 6, -2) against (0, 2, 6).
  addQuad(m, b0, b1, t2, t3, {0, 2 * l, -2 * h});
  addFan(m, {b0, b3, t3}, {-1, 0, 0});
  addFan(m, {b1, b2, t2}, {1, 0, 0});
  return m;
}

TriangleMesh ShapeMeshes::quarterPipe(float radius, float width, int segments) {
  const float r = positive(radius);
  TriangleMesh m;
  addQuarter(m, r, positive(width), -r * 0.5f, -r * 0.5f, 1, clampSegments(segments));
  return m;
}

TriangleMesh ShapeMeshes::halfPipe(float radius, float width, float flat, int segments) {
  const float r = positive(radius), w = positive(width), f = std::abs(flat) * 0.5f;
  const int n = clampSegments(segments);
  TriangleMesh m;
  addQuarter(m, r, w, f, -r * 0.5f, 1, n);
  // The mirrored half. With radius 2 and flat 2 the piece spans z from -3 to 3.
  addQuarter(m, r, w, -f, -r * 0.5f, -1, n);
  if (f > 0) {
    const float hx = w * 0.5f, y = -r * 0.5f;
    addQuad(m, {-hx, y, -f}, {hx, y, -f}, {hx, y, f}, {-hx, y, f}, {0, 1, 0});
    addQuad(m, {-hx, y, -f}, {hx, y, -f}, {hx, y, f}, {-hx, y, f}, {0, -1, 0});  // closes it
  }
  return m;
}

TriangleMesh ShapeMeshes::bowl(float radius, float flat, int segments) {
  const float r = positive(radius), a = std::abs(flat) * 0.5f, outer = a + r;
  const int n = clampSegments(segments);
  // Four times the quarter's steps makes a full turn equally fine: 8 gives 32. The limits turn 1
  // into 8 and 256 into 512.
  const int around = std::clamp(n * 4, 8, 512);
  const float y0 = -r * 0.5f;
  TriangleMesh m;
  auto ring = [&](float rho, float y, int k) {
    const float phi = kTwoPi * static_cast<float>(k) / static_cast<float>(around);
    return Vec3{rho * std::cos(phi), y, rho * std::sin(phi)};
  };
  for (int k = 0; k < around; ++k) {
    const int k1 = k + 1;
    const float phiMid = kTwoPi * (static_cast<float>(k) + 0.5f) / static_cast<float>(around);
    const Vec3 radial{std::cos(phiMid), 0, std::sin(phiMid)};
    // With no flat part this triangle would have no area, so it is left out.
    if (a > 0) addFan(m, {Vec3{0, y0, 0}, ring(a, y0, k), ring(a, y0, k1)}, {0, 1, 0});
    for (int i = 0; i < n; ++i) {
      const float t0 = kHalfPi * static_cast<float>(i) / static_cast<float>(n);
      const float t1 = kHalfPi * static_cast<float>(i + 1) / static_cast<float>(n);
      const float tm = (t0 + t1) * 0.5f;
      // Both radius and height follow the quarter circle: for radius 2 and flat 2, rho goes from 1
      // to 3 while y goes from -1 to 1.
      const float rho0 = a + r * std::sin(t0), rho1 = a + r * std::sin(t1);
      const float y0c = y0 + r * (1 - std::cos(t0)), y1c = y0 + r * (1 - std::cos(t1));
      addQuad(m, ring(rho0, y0c, k), ring(rho0, y0c, k1), ring(rho1, y1c, k1), ring(rho1, y1c, k),
              Vec3{0, std::cos(tm), 0} - radial * std::sin(tm));
    }
    addQuad(m, ring(outer, y0, k), ring(outer, y0, k1), ring(outer, y0 + r, k1),
            ring(outer, y0 + r, k), radial);
    addFan(m, {Vec3{0, y0, 0}, ring(outer, y0, k), ring(outer, y0, k1)}, {0, -1, 0});
  }
  return m;
}

bool ShapeMeshes::knownName(std::string_view name) {
  // Must list the same names as byName, which returns empty for others.
  return name == "ramp" || name == "wedge" || name == "quarterPipe" || name == "halfPipe" ||
         name == "bowl";
}

std::optional<TriangleMesh> ShapeMeshes::byName(std::string_view name, const Params& p) {
  if (name == "ramp" || name == "wedge") return ramp(p.size);
  if (name == "quarterPipe") return quarterPipe(p.radius, p.width, p.segments);
  if (name == "halfPipe") return halfPipe(p.radius, p.width, p.flat, p.segments);
  if (name == "bowl") return bowl(p.radius, p.flat, p.segments);
  return std::nullopt;
}

}  // namespace tv
