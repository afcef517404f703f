/*
 * Builds each generated mesh piece by name and measures it as a solid, comparing its volume,
 * centre and extents with figures worked out by formula. A table of cases drives one parameterised
 * test, and a separate test covers name lookup.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/ShapeMeshes.h"

namespace tv {
namespace {

// Signed volume by the divergence theorem: positive only when every face winds outwards.
float signedVolume(const TriangleMesh& m) {
  double v = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vec3& a = m.vertices[m.indices[i]];
    const Vec3& b = m.vertices[m.indices[i + 1]];
    const Vec3& c = m.vertices[m.indices[i + 2]];
    // Each triangle spans a tetrahedron with the origin; the parts outside the solid cancel
    // because their signs differ.
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return static_cast<float>(v);
}

struct PieceCase {
  const char* name;
  ShapeMeshes::Params params;
  float volume;
  Vec3 size;
};

class Pieces : public ::testing::TestWithParam<PieceCase> {};

TEST_P(Pieces, AreClosedOutwardSolidsCentredOnTheirBox) {
  const PieceCase& p = GetParam();
  auto mesh = ShapeMeshes::byName(p.name, p.params);
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->indices.size() % 3, 0u);
  // The 2% margin allows for curves made of straight segments, while an inside-out mesh gives a
  // negative volume and fails.
  EXPECT_NEAR(signedVolume(*mesh), p.volume, p.volume * 0.02f);
  const Bounds b = mesh->bounds();
  EXPECT_NEAR(glm::length(b.center), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(b.size(), p.size), 0, 1e-3f);
}

constexpr float kPi = 3.14159265f;
// 4 * (9 - 7.069) is about 7.73.
const float kQuarter = 4 * (9 - kPi * 9 / 4);  // width 4, radius 3: square minus quarter disc

// Ramp and wedge are half their boxes: 4 * 1 * 3 / 2 = 6. The half pipe's flat adds length, 3 + 2
// + 3 = 8, but no volume. In the bowl formula a is half the flat, 1, so the width is 2 * (1 + 3) =
// 8.
INSTANTIATE_TEST_SUITE_P(
    Names, Pieces,
    ::testing::Values(
        PieceCase{"ramp", {.size = {4, 1, 3}}, 6, {4, 1, 3}},
        PieceCase{"wedge", {.size = {2, 2, 2}}, 4, {2, 2, 2}},
        PieceCase{"quarterPipe", {.radius = 3, .width = 4, .segments = 32}, kQuarter, {4, 3, 3}},
        PieceCase{"halfPipe",
                  {.radius = 3, .width = 4, .flat = 2, .segments = 32},
                  2 * kQuarter,
                  {4, 3, 8}},
        // Bowl: the ring under the revolved curve, 2 pi (a r^2 (1 - pi / 4) + r^3 / 6).
        PieceCase{"bowl",
                  {.radius = 3, .flat = 2, .segments = 32},
                  2 * kPi*(1 * 9 * (1 - kPi / 4) + 27.0f / 6),
                  {8, 3, 8}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Pieces, UnknownNamesGiveNothing) {
  EXPECT_FALSE(ShapeMeshes::byName("loop", {}));
  EXPECT_TRUE(ShapeMeshes::knownName("quarterPipe"));
  // Name lookup is case-sensitive.
  EXPECT_FALSE(ShapeMeshes::knownName("QuarterPipe"));
}

}  // namespace
}  // namespace tv
