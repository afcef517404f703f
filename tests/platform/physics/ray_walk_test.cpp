// The nearest-hit ray skips boxes that cannot beat the best hit so far; Bullet's own walk over
// the same world, which tests everything along the ray, must find the very same hit.

#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <iostream>
#include <random>

#include <fmt/format.h>

#include "platform/engine/Math.h"
#include "platform/physics/BulletConvert.h"
#include "tests/platform/physics/PhysicsTestKit.h"

namespace tv::test {
namespace {

TEST(RayWalk, FindsWhatBulletsFullWalkFindsFirst) {
  World world;
  std::mt19937 rng(5);
  auto uniform = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
  };
  // A 2 km floor, where Bullet's cast lands well in front of the surface, under a heap of
  // still and moving pieces; twins share a place, so which is met first is a tie.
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
    // The very ray the query casts: Bullet's cast answers a hair's change of its ends with
    // another point within its reach of the surface.
    const btVector3 a = toBt(from), b = toBt(from + math::normalizeSafe(dir) * length);
    btCollisionWorld::ClosestRayResultCallback bullet(a, b);
    physics.bulletWorld().rayTest(a, b, bullet);
    ASSERT_EQ(ours.has_value(), bullet.hasHit());
    if (!ours) continue;
    ++hits;
    const Collider* theirs = physics.colliderOf(bullet.m_collisionObject, -1);
    ASSERT_TRUE(theirs);
    EXPECT_EQ(ours->collider, theirs)
        << ours->gameObject->name() << " against " << theirs->gameObject().name();
    EXPECT_NEAR(ours->distance, bullet.m_closestHitFraction * length, 1e-4f);
  }
  EXPECT_GT(hits, 1000);
}

// Bullet's cast meets a 2 km floor several centimetres in front of its surface, so a thin
// moving plate lying on it (tested first) must not hide the floor's nearer answer.
TEST(RayWalk, ThinPlateOnAHugeFloorGivesBulletsAnswer) {
  World world;
  spawn(world, R"({"name": "Floor", "position": [0, -0.5, 0],
      "components": [{"type": "BoxCollider", "size": [2000, 1, 2000]}]})");
  spawn(world, R"({"name": "Plate", "position": [0, 0.02, 0], "components": [
      {"type": "BoxCollider", "size": [4, 0.04, 4]}, {"type": "Rigidbody", "isKinematic": true}]})");
  steps(world, 3);
  PhysicsWorld& physics = test::physics(world);
  int floorFirst = 0;
  for (int i = 0; i < 40; ++i) {
    const Vec3 from(-1.9f + 0.1f * static_cast<float>(i), 0.997f, 0.37f);
    SCOPED_TRACE(fmt::format("ray {}", i));
    const auto ours = physics.raycast(from, {0, -1, 0}, 2);
    const btVector3 a = toBt(from), b = toBt(from + Vec3(0, -2, 0));
    btCollisionWorld::ClosestRayResultCallback bullet(a, b);
    physics.bulletWorld().rayTest(a, b, bullet);
    ASSERT_EQ(ours.has_value(), bullet.hasHit());
    if (!ours) continue;
    const Collider* theirs = physics.colliderOf(bullet.m_collisionObject, -1);
    EXPECT_EQ(ours->collider, theirs);
    EXPECT_NEAR(ours->distance, bullet.m_closestHitFraction * 2, 1e-4f);
    floorFirst += theirs->gameObject().name() == "Floor";
  }
  std::cout << floorFirst << " of 40 rays meet the floor before the plate\n";
}

}  // namespace
}  // namespace tv::test
