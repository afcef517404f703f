// Rays against boxes are answered by our own slab test; Bullet's convex cast on the very
// same objects is the reference, within its own tolerance.

#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <random>
#include <vector>

#include <fmt/format.h>

#include "platform/physics/BulletConvert.h"
#include "tests/platform/physics/PhysicsTestKit.h"

namespace tv::test {
namespace {

struct Box {
  GameObject* object;
  Vec3 position, half;  // half extents in the world, after scale
  Quat rotation;
};

float largest(const Vec3& v) {
  return std::max({v.x, v.y, v.z});
}

// How far `p` lies outside the box (0 inside).
float outside(const Box& b, const Vec3& p) {
  const Vec3 local = glm::inverse(b.rotation) * (p - b.position);
  return glm::length(glm::max(glm::abs(local) - b.half, Vec3(0)));
}
// Signed: above 0 outside the nearest face, below 0 inside it.
float surface(const Box& b, const Vec3& p) {
  const Vec3 local = glm::inverse(b.rotation) * (p - b.position);
  return largest(glm::abs(local) - b.half);
}

TEST(BoxRays, AgreeWithBulletOnRandomBoxesAndRays) {
  World world;
  std::mt19937 rng(7);
  auto uniform = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
  };
  std::vector<Box> boxes;
  for (int i = 0; i < 120; ++i) {
    // Thin plates, long rails and blocks; some scaled on their object, all turned.
    const Vec3 size(uniform(0.02f, 6), uniform(0.02f, 3), uniform(0.05f, 8));
    const Vec3 scale =
        i % 3 == 0 ? Vec3(uniform(0.5f, 2), uniform(0.5f, 2), uniform(0.5f, 2)) : Vec3(1);
    const Vec3 euler(uniform(0, 360), uniform(0, 360), uniform(0, 360));
    const Vec3 at(static_cast<float>(i % 11 - 5) * 30, uniform(-2, 2),
                  static_cast<float>(i / 11 - 5) * 30);
    GameObject& o = world.spawn(
        json{{"name", fmt::format("Box{}", i)},
             {"position", {at.x, at.y, at.z}},
             {"rotation", {euler.x, euler.y, euler.z}},
             {"scale", {scale.x, scale.y, scale.z}},
             {"components", {{{"type", "BoxCollider"}, {"size", {size.x, size.y, size.z}}}}}});
    boxes.push_back({&o, at, size * scale * 0.5f, o.transform().rotation()});
  }
  PhysicsWorld& physics = test::physics(world);
  physics.prepare();

  int hits = 0, disagree = 0, close = 0;
  for (const Box& b : boxes) {
    const float reach = glm::length(b.half);
    for (int k = 0; k < 40; ++k) {
      const Vec3 target =
          b.position + b.rotation * (b.half * Vec3(uniform(-1.3f, 1.3f), uniform(-1.3f, 1.3f),
                                                   uniform(-1.3f, 1.3f)));
      // Most rays start outside; one in eight inside, where both must pass out of the box.
      const bool fromInside = k % 8 == 0;
      const Vec3 from =
          fromInside
              ? b.position + b.rotation * (b.half * Vec3(uniform(-0.9f, 0.9f), uniform(-0.9f, 0.9f),
                                                         uniform(-0.9f, 0.9f)))
              : target + glm::normalize(Vec3(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1))) *
                             uniform(1.05f, 3) * reach;
      if (!fromInside && outside(b, from) < 0.01f) continue;
      const Vec3 dir = glm::normalize(target - from);
      const float length = glm::distance(target, from) * uniform(0.3f, 2);
      const Vec3 to = from + dir * length;

      btCollisionWorld::ClosestRayResultCallback bullet(toBt(from), toBt(to));
      physics.bulletWorld().rayTest(toBt(from), toBt(to), bullet);
      const auto ours = physics.raycast(from, dir, length);
      SCOPED_TRACE(fmt::format("{} ray {}: from ({}, {}, {}) along ({}, {}, {}) for {}",
                               b.object->name(), k, from.x, from.y, from.z, dir.x, dir.y, dir.z,
                               length));
      if (fromInside) {
        EXPECT_FALSE(ours) << "a ray leaves the box it starts in";
        EXPECT_FALSE(bullet.hasHit());
        continue;
      }
      if (ours) {
        // Exact: on the surface, on the ray, with nothing of the box just before it, and
        // the normal that of the face it is on.
        ++hits;
        EXPECT_EQ(ours->gameObject, b.object);
        EXPECT_LT(std::abs(surface(b, ours->point)), 2e-5f * (1 + reach));
        EXPECT_LT(glm::distance(from + dir * ours->distance, ours->point), 1e-4f);
        EXPECT_GT(outside(b, ours->point - dir * 1e-3f), 0);
        const Vec3 n = glm::inverse(b.rotation) * ours->normal;
        EXPECT_NEAR(largest(glm::abs(n)), 1, 1e-5f);
        EXPECT_LT(glm::dot(ours->normal, dir), 0) << "facing the ray";
        EXPECT_LT(surface(b, ours->point + ours->normal * 1e-3f), 2e-3f);
      } else {
        // Nothing of the box lies along a missed ray.
        for (int i = 0; i <= 400; ++i)
          ASSERT_GT(surface(b, from + dir * (length * static_cast<float>(i) / 400)), -1e-3f);
      }
      if (bullet.hasHit() != ours.has_value()) {
        ++disagree;
        continue;
      }
      if (!ours) continue;
      // Bullet's cast stops short of the surface, never beyond it.
      const float early = ours->distance - bullet.m_closestHitFraction * length;
      EXPECT_GT(early, -1e-3f);
      // Within its reach of the box, and away from edges, on the same face.
      const Vec3 local = glm::abs(glm::inverse(b.rotation) * (ours->point - b.position)) - b.half;
      const bool midFace = (local.x > -0.02f) + (local.y > -0.02f) + (local.z > -0.02f) == 1;
      close += outside(b, toVec3(bullet.m_hitPointWorld)) < 0.011f &&
               (!midFace || glm::dot(ours->normal, toVec3(bullet.m_hitNormalWorld)) > 0.99f);
    }
  }
  std::cout << hits << " hits, " << disagree << " rays only Bullet hits, " << hits - close
            << " hits where Bullet's lies more than 1 cm off the box or its face\n";
  EXPECT_GT(hits, 1500) << "most rays reach their box";
  EXPECT_LT(disagree, hits / 50) << "Bullet takes rays that pass within its reach of a box";
  EXPECT_GT(close, hits * 49 / 50);
}

// The nearest-first walk that skips what lies beyond the nearest hit must find what the walk
// over everything along the ray finds first, in a heap of boxes and balls.
TEST(BoxRays, NearestOfAHeapIsTheFirstOfAllAlongTheRay) {
  World world;
  std::mt19937 rng(11);
  auto uniform = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
  };
  for (int i = 0; i < 80; ++i) {
    const Vec3 at(uniform(-6, 6), uniform(-6, 6), uniform(-6, 6));
    const json shape = i % 5 == 0
                           ? json{{"type", "SphereCollider"}, {"radius", uniform(0.2f, 1.5f)}}
                           : json{{"type", "BoxCollider"},
                                  {"size", {uniform(0.1f, 3), uniform(0.1f, 3), uniform(0.1f, 3)}}};
    world.spawn(json{{"name", fmt::format("Piece{}", i)},
                     {"position", {at.x, at.y, at.z}},
                     {"rotation", {uniform(0, 360), uniform(0, 360), uniform(0, 360)}},
                     {"components", {shape}}});
  }
  PhysicsWorld& physics = test::physics(world);
  int hits = 0;
  for (int k = 0; k < 400; ++k) {
    const Vec3 from = glm::normalize(Vec3(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1))) * 12.0f;
    const Vec3 dir = glm::normalize(Vec3(uniform(-3, 3), uniform(-3, 3), uniform(-3, 3)) - from);
    const float length = uniform(2, 30);
    SCOPED_TRACE(k);
    const auto nearest = physics.raycast(from, dir, length);
    const auto all = physics.raycastAll(from, dir, length);
    ASSERT_EQ(nearest.has_value(), !all.empty());
    if (!nearest) continue;
    ++hits;
    EXPECT_EQ(nearest->collider, all[0].collider);
    EXPECT_FLOAT_EQ(nearest->distance, all[0].distance);
    EXPECT_EQ(nearest->normal, all[0].normal);
  }
  EXPECT_GT(hits, 200);
}

}  // namespace
}  // namespace tv::test
