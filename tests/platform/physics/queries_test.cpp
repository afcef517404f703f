/*
 * Checks rays, sphere casts, overlaps, bounds lookups and mesh colliders against scenes small
 * enough to work out by hand. The Queries tests share one scene layout, built afresh for each of
 * them, while the others build their own World. Several tests then add, move or destroy colliders
 * and query again: a new collider is looked for without a step in between, whereas moves and
 * removals are given one step first.
 */
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "tests/platform/physics/PhysicsTestKit.h"

namespace tv::test {
namespace {

// Floor top at y = 0 on layer 8; trigger volume from y = 1.5 to 2.5 over the origin; crate top at
// y = 2, centred on x = 5 and turned so that its corners point along x. The expected distances in
// the tests follow from these numbers.
class Queries : public ::testing::Test {
 protected:
  void SetUp() override {
    spawn(world, R"({"name": "Floor", "position": [0, -0.5, 0], "layer": 8,
        "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]})");
    spawn(world, R"({"name": "Volume", "position": [0, 2, 0], "components": [
        {"type": "BoxCollider", "size": [4, 1, 4], "isTrigger": true}]})");
    spawn(world, R"({"name": "Crate", "position": [5, 1, 0], "rotation": [0, 45, 0],
        "components": [{"type": "BoxCollider", "size": [2, 2, 2]}]})");
  }
  World world;
};

TEST_F(Queries, RayHitsTheFirstSolidColliderAndPassesTriggers) {
  auto hit = physics(world).raycast({0, 5, 0}, {0, -1, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name(), "Floor") << "the trigger volume above is not hit";
  EXPECT_NEAR(hit->distance, 5, 1e-4f);
  EXPECT_NEAR(hit->point.y, 0, 1e-4f);
  EXPECT_NEAR(hit->normal.y, 1, 1e-4f);
  // The floor has a collider but no Rigidbody, so the hit carries none.
  EXPECT_EQ(hit->rigidbody, nullptr);
}

TEST_F(Queries, MissGivesNothingOrTheMissValues) {
  PhysicsWorld& p = physics(world);
  EXPECT_FALSE(p.raycast({0, 5, 0}, {0, 1, 0}, 20));
  // The floor lies 5 below the start, just past this reach.
  EXPECT_FALSE(p.raycast({0, 5, 0}, {0, -1, 0}, 4.9f)) << "out of reach";
  EXPECT_FALSE(p.raycast({0, 5, 0}, {0, 0, 0}, 20)) << "no direction";
  RaycastHit hit;
  // A stale value put in on purpose: the miss below must reset the hit, not leave it untouched.
  hit.distance = 7;
  EXPECT_FALSE(p.raycast({0, 5, 0}, {0, 1, 0}, hit, 20));
  EXPECT_EQ(hit.distance, 0);
  EXPECT_EQ(hit.point, Vec3(0));
  EXPECT_EQ(hit.normal, Vec3(0));
  EXPECT_EQ(hit.collider, nullptr);
  EXPECT_TRUE(p.raycast({0, 5, 0}, {0, -1, 0}, hit, 20));
  EXPECT_NEAR(hit.distance, 5, 1e-4f);
}

TEST_F(Queries, RayStartingInsideAColliderLeavesIt) {
  // The ray starts at the crate's centre, so the crate is not reported and the floor beneath it
  // is.
  auto hit = physics(world).raycast({5, 1, 0}, {0, -1, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name(), "Floor");
}

TEST_F(Queries, LayerMaskAndRaycastAll) {
  PhysicsWorld& p = physics(world);
  // With layer 8 masked out only the trigger is left on this line, and triggers do not count.
  EXPECT_FALSE(p.raycast({0, 5, 0}, {0, -1, 0}, 20, ~(1u << 8))) << "the floor is on layer 8";
  auto all = p.raycastAll({5, 5, 0}, {0, -1, 0}, 20);
  // Results come nearest first: the crate's top at 5 - 2 = 3, then the floor at 5.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].gameObject->name(), "Crate");
  EXPECT_NEAR(all[0].distance, 3, 1e-3f);
  EXPECT_EQ(all[1].gameObject->name(), "Floor");
}

TEST_F(Queries, RaycastFirstSeesThroughWhatItRefuses) {
  // One body of two colliders, Seat above Base, over the floor.
  GameObject& rider = spawn(world, R"({"name": "Rider", "position": [0, 3, 0],
      "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false}],
      "children": [
        {"name": "Base", "components": [{"type": "BoxCollider", "size": [1, 0.2, 1]}]},
        {"name": "Seat", "position": [0, 1, 0],
         "components": [{"type": "BoxCollider", "size": [1, 0.2, 1]}]}]})");
  const auto named = [](const RaycastHit& h, const char* name) {
    return h.gameObject && h.gameObject->name() == name;
  };
  // Going down from y = 10 the ray meets Seat at 4.1, Base at 3.1 and the floor at 0. Each row
  // refuses something and names the nearest hit that is left; refusing Floor changes nothing,
  // since Seat comes before it.
  const struct {
    const char* refused;  // an object's name, or "tree" for the rider and its children
    const char* hit;
  } cases[] = {{"", "Seat"}, {"Seat", "Base"}, {"tree", "Floor"}, {"Floor", "Seat"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refused);
    const std::string refused = c.refused;
    const auto hit =
        physics(world).raycastFirst({0, 10, 0}, {0, -1, 0}, 20, [&](const RaycastHit& h) {
          if (refused == "tree")
            return !(h.gameObject == &rider || h.gameObject->transform().isChildOf(rider));
          return !named(h, c.refused);
        });
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), c.hit);
  }
  // When the filter refuses every hit the result is empty, not the last one tried.
  EXPECT_FALSE(physics(world).raycastFirst({0, 10, 0}, {0, -1, 0}, 20,
                                           [](const RaycastHit&) { return false; }));
}

TEST_F(Queries, SphereCastAndOverlap) {
  PhysicsWorld& p = physics(world);
  // A sphere of radius 0.5 sweeping towards the crate's face at x = 5 - sqrt(2).
  auto hit = p.sphereCast({0, 1, 0}, 0.5f, {1, 0, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name(), "Crate");
  // The distance is how far the centre travels until the surfaces touch: 5 - 1.414 - 0.5, about
  // 3.086.
  EXPECT_NEAR(hit->distance, 5 - std::sqrt(2.0f) - 0.5f, 0.02f);
  // The sphere spans y = 1.7 to 2.3, wholly inside the trigger volume and clear of everything
  // else.
  auto around = p.overlapSphere({0, 2, 0}, 0.3f);
  EXPECT_TRUE(around.empty()) << "triggers are left out unless asked for";
  around = p.overlapSphere({0, 2, 0}, 0.3f, PhysicsWorld::kAllLayers, true);
  ASSERT_EQ(around.size(), 1u);
  EXPECT_EQ(around[0]->gameObject().name(), "Volume");
  // Around the origin the sphere reaches the floor but stays below the trigger, which starts at y
  // = 1.5.
  EXPECT_EQ(p.overlapSphere({0, 0, 0}, 0.3f).size(), 1u);
}

TEST_F(Queries, CollidersAddedThisFrameAreSeenAtOnce) {
  spawn(world, R"({"name": "Rail", "position": [0, 3, 0],
      "components": [{"type": "BoxCollider", "size": [1, 0.2, 5]}]})");
  // The test runs no step before this ray, so the query itself has to see the new collider.
  auto hit = physics(world).raycast({0, 5, 0}, {0, -1, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name(), "Rail");
}

TEST_F(Queries, MovedStaticColliderIsFoundWhereItNowIs) {
  GameObject& crate = *world.find("Crate");
  crate.transform().setPosition({-5, 1, 0});
  steps(world, 1);
  auto hit = physics(world).raycast({-5, 5, 0}, {0, -1, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, &crate);
  // The old place must be empty: this ray ends at y = 0.5, above the floor but below the crate's
  // former top at 2, so a hit could only come from a stale crate.
  EXPECT_FALSE(physics(world).raycast({5, 5, 0}, {0, -1, 0}, 4.5f));
}

struct BoundsCase {
  const char* name;
  Vec3 point, expected;
};

class ClosestPoint : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(ClosestPoint, OnTheWorldBoxOfTheCollider) {
  World world;
  // A rail 4 long along z, turned 90 degrees: its box runs along x, scaled twice as thick.
  GameObject& rail = spawn(world, R"({"name": "Rail", "position": [1, 2, 3], "rotation": [0, 90, 0],
      "scale": [2, 1, 1], "components": [
          {"type": "BoxCollider", "size": [0.2, 0.2, 4], "center": [0, 0.5, 0]}]})");
  // The scale doubles the thickness to 0.4 and the turn swaps x and z, so the world box spans x -1
  // to 3, y 2.4 to 2.6 and z 2.8 to 3.2. Expected points are the inputs clamped to those ranges,
  // and a point inside comes back unchanged.
  auto* box = rail.getComponent<Collider>();
  EXPECT_NEAR(glm::distance(box->ClosestPointOnBounds(GetParam().point), GetParam().expected), 0,
              1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Points, ClosestPoint,
                         ::testing::Values(BoundsCase{"Above", {1.5f, 5, 3}, {1.5f, 2.6f, 3}},
                                           BoundsCase{"BeyondTheEnd", {9, 2.5f, 3}, {3, 2.5f, 3}},
                                           BoundsCase{"Beside", {0, 2.5f, 0}, {0, 2.5f, 2.8f}},
                                           BoundsCase{"Inside", {2, 2.5f, 3.1f}, {2, 2.5f, 3.1f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pieces stand 20 apart, so each ray can meet only the one it is aimed at.
TEST(MeshColliders, GeneratedPiecesAreSolidWhereTheirSurfaceIs) {
  World world;
  spawn(world, R"({"name": "Ramp", "components": [
      {"type": "MeshCollider", "shape": "ramp", "size": [4, 1, 4]}]})");
  spawn(world, R"({"name": "Pipe", "position": [20, 0, 0], "components": [
      {"type": "MeshCollider", "shape": "quarterPipe", "radius": 3, "width": 4,
       "segments": 16}]})");
  spawn(world, R"({"name": "Inline", "position": [40, 0, 0], "components": [
      {"type": "MeshCollider", "vertices": [[-1, 0, -1], [1, 0, -1], [1, 0, 1], [-1, 0, 1]],
       "indices": [0, 1, 2, 0, 2, 3]}]})");
  PhysicsWorld& p = physics(world);
  // The ramp rises from y = -0.5 at z = -2 to 0.5 at z = 2: half way it is at 0.
  auto hit = p.raycast({0, 5, 0}, {0, -1, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 0, 1e-3f);
  // A rise of 1 over a run of 4 gives a normal of (0, 4, -1) / sqrt(17), about (0, 0.97, -0.24).
  EXPECT_GT(hit->normal.y, 0.9f);
  EXPECT_LT(hit->normal.z, -0.1f) << "the slope faces the rider coming along +z";
  // The quarter pipe's curve (radius 3, from z = -1.5) at 60 degrees: z = -1.5 + 3 sin 60.
  const float z = -1.5f + 3 * std::sin(math::kDeg2Rad * 60);
  hit = p.raycast({20, 5, z}, {0, -1, 0}, 20);
  ASSERT_TRUE(hit);
  // At 60 degrees the height is -1.5 + 3 * (1 - 0.5) = 0. The tolerance is wider than for the flat
  // pieces because straight segments only approximate the arc.
  EXPECT_NEAR(hit->point.y, -1.5f + 3 * (1 - std::cos(math::kDeg2Rad * 60)), 0.02f);
  hit = p.raycast({40, 5, 0.5f}, {0, -1, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name(), "Inline");
  EXPECT_NEAR(hit->distance, 5, 1e-4f);
}

}  // namespace
}  // namespace tv::test

namespace tv::test {
namespace {

// Colliders taken away a few at a time, from the middle, the ends and last of all, leave the
// others where rays find them, movable, and safe to walk over when the rules change.
TEST(ColliderList, TakenAwayInTurnsTheRestStayFoundAndMovable) {
  World world;
  std::vector<GameObject*> boxes;
  for (int i = 0; i < 6; ++i)
    boxes.push_back(&world.spawn(json{{"name", "Box" + std::to_string(i)},
                                      {"position", {2 * i, 0, 0}},
                                      {"components", {{{"type", "BoxCollider"}}}}}));
  steps(world, 1);
  PhysicsWorld& p = physics(world);
  // Gives the name of the box under a point, or an empty string when the ray finds nothing.
  const auto found = [&](float x, float z = 0) -> std::string {
    const auto hit = p.raycast({x, 5, z}, {0, -1, 0}, 10);
    return hit ? hit->gameObject->name() : "";
  };
  // After both rounds only Box2 at x = 4 and Box3 at x = 6 remain. The step after each round lets
  // the removals take effect before the next.
  for (const int gone : {4, 1}) world.destroy(*boxes[gone]);
  steps(world, 1);
  for (const int gone : {0, 5}) world.destroy(*boxes[gone]);
  steps(world, 1);
  // Joining the four answers means a failure prints the names of the boxes still found.
  EXPECT_EQ(found(0) + found(2) + found(8) + found(10), "");
  EXPECT_EQ(found(4), "Box2");
  EXPECT_EQ(found(6), "Box3");
  boxes[2]->transform().setPosition({4, 0, 3});
  steps(world, 1);
  EXPECT_EQ(found(4), "");
  EXPECT_EQ(found(4, 3), "Box2");
  p.ignoreLayerCollision(8, 9);  // every collider out and back in
  // Removes one more after the colliders were taken out and put back, so the list must still be in
  // order after that rebuild.
  world.destroy(*boxes[3]);
  steps(world, 1);
  EXPECT_EQ(found(6), "");
  EXPECT_EQ(found(4, 3), "Box2");
}

}  // namespace
}  // namespace tv::test
