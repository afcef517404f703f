/*
 * Puts a four-wheeled cart and a walking character through fixed steps and checks where they end
 * up, how fast they move and what ground they report. The wheel tests set torques on the
 * WheelColliders and read the result from the cart's Rigidbody, after letting the springs settle
 * where that matters. The character tests move a CharacterController through the Walker component,
 * which repeats the same displacement in each FixedUpdate, against a wall, steps and slopes.
 */
#include <gtest/gtest.h>

#include "platform/physics/CharacterController.h"
#include "platform/physics/WheelCollider.h"
#include "tests/platform/physics/PhysicsTestKit.h"

namespace tv::test {
namespace {

// Its top is at y = 0, so the heights expected below are heights above the ground.
const char* kFloor = R"({"name": "Floor", "position": [0, -0.5, 0],
    "components": [{"type": "BoxCollider", "size": [200, 1, 200]}]})";

// A 75 kg board on four wheels of radius 0.3 with 0.3 of travel.
const char* kCart = R"({"name": "Cart", "position": [0, 1, 0],
    "components": [{"type": "Rigidbody", "mass": 75, "angularDrag": 1},
                   {"type": "BoxCollider", "size": [0.8, 0.1, 1.6]}],
    "children": [
      {"name": "FL", "position": [-0.4, 0, 0.7], "components": [{"type": "WheelCollider", "radius": 0.3}]},
      {"name": "FR", "position": [0.4, 0, 0.7], "components": [{"type": "WheelCollider", "radius": 0.3}]},
      {"name": "BL", "position": [-0.4, 0, -0.7], "components": [{"type": "WheelCollider", "radius": 0.3}]},
      {"name": "BR", "position": [0.4, 0, -0.7], "components": [{"type": "WheelCollider", "radius": 0.3}]}]})";

std::vector<WheelCollider*> wheelsOf(GameObject& cart) {
  return cart.getComponentsInChildren<WheelCollider>();
}

TEST(Wheels, SuspensionHoldsTheBodyUpAtItsSpringLength) {
  World world;
  spawn(world, kFloor);
  GameObject& cart = spawn(world, kCart);
  steps(world, 150);
  // Each wheel carries a quarter: the spring sits 75 * 9.81 / 4 / 35000 below its rest point
  // (half of the 0.3 travel), so the mount rides 0.3 + 0.15 - 0.0053 above the ground.
  EXPECT_NEAR(cart.transform().position().y, 0.4447f, 0.01f);
  EXPECT_LT(math::magnitude(cart.getComponent<Rigidbody>()->velocity()), 0.02f);
  float carried = 0;
  for (WheelCollider* w : wheelsOf(cart)) {
    EXPECT_TRUE(w->isGrounded());
    WheelHit hit;
    ASSERT_TRUE(w->GetGroundHit(hit));
    carried += hit.force;
    // A slight tilt moves load from one wheel to another without changing the sum, so each quarter
    // of about 184 N gets a wide margin and the total of 736 N a tighter one.
    EXPECT_NEAR(hit.force, 75 * 9.81f / 4, 50.0f) << "four wheels share the load";
    EXPECT_EQ(hit.collider->gameObject().name(), "Floor");
    Vec3 p;
    Quat q;
    w->GetWorldPose(p, q);
    EXPECT_NEAR(p.y, 0.3f, 0.01f) << "the visual wheel touches the ground";
  }
  EXPECT_NEAR(carried, 75 * 9.81f, 25.0f);
}

TEST(Wheels, MotorTorqueDrivesAndBrakesStop) {
  World world;
  spawn(world, kFloor);
  GameObject& cart = spawn(world, kCart);
  // Lets the cart drop onto its springs first, so the wheels have ground to push against when the
  // torque comes.
  steps(world, 50);
  // Set once and in force through all the steps that follow. Ideally four wheels of radius 0.3
  // push with 4 * 30 / 0.3 = 400 N, over 5 m/s² for 75 kg, so asking for 1 m/s after two seconds
  // leaves ample room for slip and drag.
  for (WheelCollider* w : wheelsOf(cart)) w->motorTorque = 30;
  steps(world, 100);
  auto* rb = cart.getComponent<Rigidbody>();
  EXPECT_GT(rb->velocity().z, 1.0f) << "driven forward along the cart's own z";
  EXPECT_LT(std::abs(rb->velocity().x), 0.05f) << "no sliding sideways";
  for (WheelCollider* w : wheelsOf(cart)) {
    EXPECT_GT(w->rpm(), 0);
    // The torque would otherwise stay on and work against the brake.
    w->motorTorque = 0;
    w->brakeTorque = 500;
  }
  steps(world, 100);
  EXPECT_LT(math::magnitude(rb->velocity()), 0.05f);
}

TEST(Wheels, NoGroundMeansNoPush) {
  World world;
  GameObject& cart = spawn(world, kCart);
  // Ten steps of free fall give 0.2 * 9.81 = 1.96 m/s. With no floor in the scene, a suspension
  // that still pushed would leave the cart slower than the 1.5 asked for.
  steps(world, 10);
  for (WheelCollider* w : wheelsOf(cart)) {
    EXPECT_FALSE(w->isGrounded());
    WheelHit hit;
    EXPECT_FALSE(w->GetGroundHit(hit));
  }
  EXPECT_LT(cart.getComponent<Rigidbody>()->velocity().y, -1.5f) << "falling freely";
}

class Walker : public Component {
 public:
  // A displacement for each fixed step, not a velocity: 0.05 here is 2.5 m/s at 0.02 s a step.
  Vec3 step{0};
  void FixedUpdate() override { gameObject().getComponent<CharacterController>()->Move(step); }
};
TV_COMPONENT(Walker) {}

TEST(CharacterControllers, SlidesAlongAWallAndStandsOnTheFloor) {
  World world;
  spawn(world, kFloor);
  spawn(world, R"({"name": "Wall", "position": [2, 1, 0],
      "components": [{"type": "BoxCollider", "size": [1, 2, 40]}]})");
  // The capsule's lowest point is 0.1 + 1.8 / 2 = 1.0 below the object's origin, so it starts 0.2
  // above the floor and stands with its origin at y = 1.
  GameObject& me = spawn(world, R"({"name": "Walker", "position": [0, 1.2, 0], "components": [
      {"type": "CharacterController", "radius": 0.4, "height": 1.8, "center": [0, -0.1, 0]},
      {"type": "Walker"}]})");
  auto* cc = me.getComponent<CharacterController>();
  auto* walker = me.getComponent<Walker>();
  // Unhindered, 100 steps would carry it 5 m along both x and z. The wall's near face at x = 1.5
  // stops the centre at 1.5 - 0.4 = 1.1, while z must still cover its full 5 m. The downward part
  // keeps it pressed to the floor, so it also counts as grounded after the last step.
  walker->step = {0.05f, -0.1f, 0.05f};  // into the wall, forward and down
  steps(world, 100);
  const Vec3 p = me.transform().position();
  EXPECT_LE(p.x, 1.5f - 0.4f + 1e-3f) << "held off by the wall";
  EXPECT_GT(p.x, 1.5f - 0.4f - 0.02f) << "and pressed against it";
  EXPECT_NEAR(p.z, 5.0f, 0.1f) << "sliding along it";
  EXPECT_NEAR(p.y, 1.0f, 0.02f) << "its feet on the floor";
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_TRUE(cc->collisionFlags() & CharacterController::Sides);
  EXPECT_NEAR(cc->velocity().z, 0.05f / 0.02f, 0.1f);
}

// An obstacle as scene JSON, and whether a walker heading along z gets past it.
struct StepCase {
  const char* name;
  const char* obstacle;
  bool passes;
};

class Obstacles : public ::testing::TestWithParam<StepCase> {};

TEST_P(Obstacles, StepsAndSlopesWithinTheLimitsAreClimbed) {
  World world;
  spawn(world, kFloor);
  spawn(world, GetParam().obstacle);
  GameObject& me = spawn(world, R"({"name": "Walker", "position": [0, 1, 0], "components": [
      {"type": "CharacterController", "radius": 0.4, "height": 2}, {"type": "Walker"}]})");
  // 120 steps of 0.05 would reach z = 6 on open ground. The steps begin at z = 1 and hold a
  // blocked walker near 0.6, so z = 4 separates the two outcomes clearly.
  me.getComponent<Walker>()->step = {0, -0.2f, 0.05f};
  steps(world, 120);
  EXPECT_EQ(me.transform().position().z > 4, GetParam().passes) << me.transform().position().z;
}

// The scene sets no climbing limits, so the controller's defaults decide: they must lie between
// step heights of 0.2 and 0.6, and between slopes of 20 and 60 degrees. A negative turn about x
// raises the far end of a slab, which makes it a climb for the walker.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Obstacles,
    ::testing::Values(StepCase{"LowStep", R"({"name": "Step", "position": [0, 0.1, 3],
            "components": [{"type": "BoxCollider", "size": [4, 0.2, 4]}]})",
                               true},
                      StepCase{"HighStep", R"({"name": "Step", "position": [0, 0.3, 3],
            "components": [{"type": "BoxCollider", "size": [4, 0.6, 4]}]})",
                               false},
                      StepCase{"GentleSlope",
                               R"({"name": "Slope", "position": [0, 0, 4], "rotation": [-20, 0, 0],
            "components": [{"type": "BoxCollider", "size": [4, 0.5, 6]}]})",
                               true},
                      StepCase{"SteepSlope",
                               R"({"name": "Slope", "position": [0, 0, 4], "rotation": [-60, 0, 0],
            "components": [{"type": "BoxCollider", "size": [4, 0.5, 6]}]})",
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tv::test
