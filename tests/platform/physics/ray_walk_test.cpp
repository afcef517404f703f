// The nearest-hit ray skips boxes that cannot beat the best hit so far; the walk that tests
// everything along the ray must find the very same hit first, ties, meshes and all.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include <fmt/format.h>

#include "platform/engine/Math.h"
#include "tests/platform/physics/PhysicsTestKit.h"

namespace tv::test {
namespace {

TEST(RayWalk, FindsWhatTheFullWalkFindsFirst) {
  World world;
  std::mt19937 rng(5);
  auto uniform = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
  };
  // A 2 km floor under a heap of still and moving pieces; twins share a place, so which is
  // met first is a tie.
  spawn(world, R"({"name": "Floor", "position": [0, -7, 0],
      "components": [{"type": "BoxCollider", "size": [2000, 1, 2000]}]})");
  spawn(world, R"({"name": "Ramp", "position": [0, -6.5, 0], "components": [
      {"type": "MeshCollider", "shape": "quarterPipe", "radius": 3, "width": 4, "segments": 8}]})");
  for (int i = 0; i < 90; ++i) {
    const Vec3 at(uniform(-6, 6), uniform(-6, 6), uniform(-6, 6));
    const json shape =
        i % 5 == 0   ? json{{"type", "SphereCollider"}, {"radius", uniform(0.2f, 1.5f)}}
        : i % 7 == 0 ? json{{"type", "CapsuleCollider"}, {"radius", 0.3}, {"height", 1.5}}
                     : json{{"type", "BoxCollider"},
                            {"size", {uniform(0.1f, 3), uniform(0.1f, 3), uniform(0.1f, 3)}}};
    json piece{{"position", {at.x, at.y, at.z}},
               {"rotation", {uniform(0, 360), uniform(0, 360), uniform(0, 360)}},
               {"components", {shape}}};
    if (i % 4 == 0) piece["components"].push_back({{"type", "Rigidbody"}, {"isKinematic", true}});
    for (int twin = 0; twin < (i % 9 == 0 ? 2 : 1); ++twin) {
      piece["name"] = fmt::format("Piece{}-{}", i, twin);
      world.spawn(piece);
    }
  }
  steps(world, 3);
  PhysicsWorld& physics = test::physics(world);
  int hits = 0;
  for (int k = 0; k < 1500; ++k) {
    const Vec3 from =
        k % 10 == 0
            ? Vec3(uniform(-5, 5), uniform(-5, 5), uniform(-5, 5))
            : glm::normalize(Vec3(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1))) * uniform(8, 14);
    const Vec3 dir = glm::normalize(Vec3(uniform(-4, 4), uniform(-9, 4), uniform(-4, 4)) - from);
    const float length = uniform(1, 30);
    SCOPED_TRACE(fmt::format("ray {} from ({}, {}, {}) along ({}, {}, {}) for {}", k, from.x,
                             from.y, from.z, dir.x, dir.y, dir.z, length));
    const auto ours = physics.raycast(from, dir, length);
    const auto all = physics.raycastAll(from, dir, length);
    ASSERT_EQ(ours.has_value(), !all.empty());
    if (!ours) continue;
    ++hits;
    EXPECT_EQ(ours->collider, all[0].collider)
        << ours->gameObject->name() << " against " << all[0].gameObject->name();
    EXPECT_FLOAT_EQ(ours->distance, all[0].distance);
    EXPECT_EQ(ours->normal, all[0].normal);
  }
  EXPECT_GT(hits, 1000);
}

// A thin moving plate lying on a 2 km floor: rays over the plate meet its top, the others the
// floor's, each exactly (Bullet's own cast lands centimetres off, or misses, near such a box).
TEST(RayWalk, ThinPlateOnAHugeFloorIsMetOnItsTop) {
  World world;
  spawn(world, R"({"name": "Floor", "position": [0, -0.5, 0],
      "components": [{"type": "BoxCollider", "size": [2000, 1, 2000]}]})");
  spawn(world, R"({"name": "Plate", "position": [0, 0.02, 0], "components": [
      {"type": "BoxCollider", "size": [4, 0.04, 4]}, {"type": "Rigidbody", "isKinematic": true}]})");
  steps(world, 3);
  PhysicsWorld& physics = test::physics(world);
  for (int i = 0; i < 60; ++i) {
    const Vec3 from(-2.95f + 0.1f * static_cast<float>(i), 0.997f, 0.37f);
    SCOPED_TRACE(fmt::format("ray {} at x = {}", i, from.x));
    const auto hit = physics.raycast(from, {0, -1, 0}, 2);
    ASSERT_TRUE(hit);
    const bool overPlate = std::abs(from.x) < 2;
    EXPECT_EQ(hit->gameObject->name(), overPlate ? "Plate" : "Floor");
    EXPECT_NEAR(hit->point.y, overPlate ? 0.04f : 0.0f, 1e-5f);
    EXPECT_NEAR(hit->distance, from.y - hit->point.y, 1e-5f);
    EXPECT_EQ(hit->normal, Vec3(0, 1, 0));
  }
}

}  // namespace
}  // namespace tv::test
