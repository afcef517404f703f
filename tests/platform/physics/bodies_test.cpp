/*
 * Checks rigid bodies, constraints, joints and their JSON fields against the running simulation.
 * Most tests spawn objects from JSON, advance the world by fixed steps and compare transforms and
 * velocities with values worked out by hand. Two small components, Pusher and Twister, act from
 * FixedUpdate, so their pushes enter the simulation at the same point in a step as gameplay code
 * would. Resting heights and push modes run as parameter tables, each row in a world of its own.
 */
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/HingeJoint.h"
#include "tests/platform/physics/PhysicsTestKit.h"

namespace tv::test {
namespace {

// The box is 1 thick and centred at y = -0.5, so its top lies at y = 0 and heights above the floor
// can be read straight from position.y.
const char* kFloor = R"({"name": "Floor", "position": [0, -0.5, 0],
    "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]})";

// The collider is a piece of JSON pasted into the body's component list after the Rigidbody, so it
// has to be a complete component object without a trailing comma.
struct RestCase {
  const char* name;
  const char* collider;
  float restHeight;  // of the object's origin above the floor's top
};

class RestsOnFloor : public ::testing::TestWithParam<RestCase> {};

TEST_P(RestsOnFloor, AtItsOwnHeight) {
  World world;
  spawn(world, kFloor);
  GameObject& body = spawn(world, std::string(R"({"name": "Body", "position": [0, 3, 0],
      "components": [{"type": "Rigidbody", "mass": 75}, )") +
                                      GetParam().collider + "]}");
  runFrames(world, 180);
  auto* rb = body.getComponent<Rigidbody>();
  EXPECT_NEAR(body.transform().position().y, GetParam().restHeight, 0.02f);
  EXPECT_LT(math::magnitude(rb->velocity()), 0.05f);
  // Physics body and transform must agree after the run; a gap would mean the simulated pose is
  // not carried over to the object.
  EXPECT_NEAR(rb->position().y, body.transform().position().y, 1e-4f);
}

// Rest height is the distance from the origin down to the lowest point of the shape: 0.5 / 2 =
// 0.25 for the box, the radius for the sphere, 1.8 / 2 = 0.9 for the capsule, whose height
// includes its round ends. The offset box has its centre 0.5 up and a default size of 1, so its
// underside is level with the origin and the result is 0.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RestsOnFloor,
    ::testing::Values(
        RestCase{"Box", R"({"type": "BoxCollider", "size": [1, 0.5, 2]})", 0.25f},
        RestCase{"Sphere", R"({"type": "SphereCollider", "radius": 0.4})", 0.4f},
        RestCase{"UprightCapsule", R"({"type": "CapsuleCollider", "radius": 0.3, "height": 1.8})",
                 0.9f},
        RestCase{"OffsetBox", R"({"type": "BoxCollider", "center": [0, 0.5, 0]})", 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Applies one push on its first step and notes the velocity before and after that step.
class Pusher : public Component {
 public:
  ForceMode mode = ForceMode::Force;
  Vec3 push{0};
  Vec3 before{0}, after{0};
  int step = 0;
  void FixedUpdate() override {
    auto* rb = gameObject().getComponent<Rigidbody>();
    // The push is made in the first call and its effect read in the second, because the simulation
    // step that takes it in runs between the two. Reading in the first call would show the old
    // velocity.
    if (step == 0) {
      before = rb->velocity();
      rb->AddForce(push, mode);
    } else if (step == 1) {
      after = rb->velocity();
    }
    ++step;
  }
};
TV_COMPONENT(Pusher) {}

struct PushCase {
  const char* name;
  ForceMode mode;
  float mass, drag, startSpeed, push;
  float expected;  // speed along x after the step
};

class OneStep : public ::testing::TestWithParam<PushCase> {};

// The rows work out as follows. Force: 10 * 0.02 / 2 = 0.1. Impulse: 10 / 2 = 5. Acceleration
// leaves out the mass: 10 * 0.02 = 0.2. VelocityChange leaves out both mass and time: 3. Drag,
// with no push: 10 / (1 + 1 * 0.02), about 9.804.
TEST_P(OneStep, ChangesVelocityAsItsModeSays) {
  const PushCase& p = GetParam();
  World world;
  GameObject& o = world.createObject("Body");
  auto& rb = o.addComponent<Rigidbody>();
  rb.mass = p.mass;
  rb.drag = p.drag;
  rb.useGravity = false;
  o.addComponent<BoxCollider>();
  auto& pusher = o.addComponent<Pusher>();
  pusher.mode = p.mode;
  pusher.push = {p.push, 0, 0};
  rb.setVelocity({p.startSpeed, 0, 0});
  // At least two steps are needed, one to push and one to read the result; Pusher ignores the
  // calls after that.
  steps(world, 3);
  EXPECT_NEAR(pusher.before.x, p.startSpeed, 1e-5f);
  EXPECT_NEAR(pusher.after.x, p.expected, 1e-4f);
}

// dt = 0.02: force dv = F dt / m, impulse dv = J / m; drag v /= 1 + drag dt.
INSTANTIATE_TEST_SUITE_P(
    Modes, OneStep,
    ::testing::Values(PushCase{"Force", ForceMode::Force, 2, 0, 0, 10, 0.1f},
                      PushCase{"Impulse", ForceMode::Impulse, 2, 0, 0, 10, 5.0f},
                      PushCase{"Acceleration", ForceMode::Acceleration, 2, 0, 0, 10, 0.2f},
                      PushCase{"VelocityChange", ForceMode::VelocityChange, 2, 0, 0, 3, 3.0f},
                      PushCase{"Drag", ForceMode::Force, 1, 1, 10, 0, 10 / 1.02f}),
    [](const auto& info) { return std::string(info.param.name); });

// Turns its body about world z (and x when asked) every step.
class Twister : public Component {
 public:
  // Can be changed between steps; the next FixedUpdate applies the new value. The default turns
  // about world z, the axis the constraint test locks.
  Vec3 torque{0, 0, 20};
  void FixedUpdate() override { gameObject().getComponent<Rigidbody>()->AddTorque(torque); }
};
TV_COMPONENT(Twister) {}

TEST(Constraints, FrozenRotationHoldsAgainstTorqueUntilReleased) {
  World world;
  GameObject& o = spawn(world, R"({"name": "Board", "components": [
      {"type": "Rigidbody", "useGravity": false, "freezeRotationZ": true},
      {"type": "BoxCollider", "size": [0.3, 0.1, 1]}, {"type": "Twister"}]})");
  auto& rb = *o.getComponent<Rigidbody>();
  // The torque is applied anew on every step, so the lock has to hold against a lasting push and
  // not just one kick.
  steps(world, 25);
  EXPECT_NEAR(rb.angularVelocity().z, 0, 1e-5f);
  EXPECT_NEAR(math::angle(o.transform().rotation(), math::identity()), 0, 1e-3f);

  // The lock is about z alone: x still turns.
  o.getComponent<Twister>()->torque = {20, 0, 20};
  steps(world, 5);
  EXPECT_GT(rb.angularVelocity().x, 0.1f);
  // Once the board has turned about x, its own z axis no longer matches the world's. The inverse
  // rotation brings the angular velocity into the board's frame, where the locked part must stay
  // zero.
  EXPECT_LT(std::abs((glm::inverse(o.transform().rotation()) * rb.angularVelocity()).z), 1e-4f);

  rb.removeRotationConstraints();
  EXPECT_EQ(rb.constraints(), RigidbodyConstraints::None);
  steps(world, 5);
  // Twister is still pushing about z, so with the lock gone the same torque must now show up as
  // spin.
  EXPECT_GT(std::abs((glm::inverse(o.transform().rotation()) * rb.angularVelocity()).z), 0.1f);
}

TEST(Constraints, FrozenPositionHoldsAlongItsAxis) {
  World world;
  GameObject& o = spawn(world, R"({"name": "Body", "components": [
      {"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider"}]})");
  auto& rb = *o.getComponent<Rigidbody>();
  rb.freezePositionAlongZ();
  rb.AddForce({0, 0, 100}, ForceMode::Impulse);
  // The push along x is the control: it shows that the body moves freely and that z stays at 0
  // because of the lock, not because the body is stuck.
  rb.AddForce({100, 0, 0}, ForceMode::Impulse);
  steps(world, 10);
  EXPECT_NEAR(o.transform().position().z, 0, 1e-5f);
  EXPECT_GT(o.transform().position().x, 1.0f);
}

TEST(Kinematic, ChildBoneFollowsItsFallingParentAndCollidesThere) {
  World world;
  spawn(world, kFloor);
  GameObject& rider = spawn(world, R"({"name": "Rider", "position": [0, 5, 0],
      "components": [{"type": "Rigidbody", "mass": 75}, {"type": "BoxCollider", "size": [0.4, 0.2, 1]}],
      "children": [{"name": "Bone", "position": [0, 1, 0], "components": [
          {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
          {"type": "CapsuleCollider", "radius": 0.1, "height": 0.6}]}]})");
  // The bone is kinematic and has gravity off, so whatever it falls here comes from its parent. It
  // starts at y = 5 + 1 = 6, and the bound of 4.5 below asks for a drop of more than 1.5.
  steps(world, 30);
  GameObject& bone = *rider.transform().find("Bone");
  const float boneY = bone.transform().position().y;
  EXPECT_LT(boneY, 4.5f) << "it came down with the rider";
  EXPECT_NEAR(boneY - rider.transform().position().y, 1.0f, 1e-3f);
  // Bullet holds the bone where its transform is: a ray from the side finds it there.
  auto hit = physics(world).raycast({-3, boneY, 0}, {1, 0, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, &bone);
  // The ray starts 3 to the side and meets the capsule's surface at its radius of 0.1, hence 3 -
  // 0.1 = 2.9.
  EXPECT_NEAR(hit->distance, 2.9f, 1e-3f);
  // The hit must name the bone's own Rigidbody, not that of the rider above it in the hierarchy.
  EXPECT_EQ(hit->rigidbody, bone.getComponent<Rigidbody>());
}

TEST(Ragdoll, BonesHangTogetherOnceLooseAndFall) {
  World world;
  spawn(world, kFloor);
  GameObject& model = spawn(world, R"({"name": "Model", "position": [0, 3, 0], "children": [
      {"name": "Hips", "components": [
          {"type": "Rigidbody", "isKinematic": true, "useGravity": false, "mass": 10},
          {"type": "CapsuleCollider", "radius": 0.15, "height": 0.5, "direction": 0}],
       "children": [{"name": "Thigh", "position": [0.2, -0.45, 0], "components": [
          {"type": "Rigidbody", "isKinematic": true, "useGravity": false, "mass": 5},
          {"type": "CapsuleCollider", "radius": 0.08, "height": 0.6},
          {"type": "CharacterJoint", "connectedBody": "Hips", "anchor": [0, 0.3, 0],
           "axis": [0, 1, 0], "swingAxis": [1, 0, 0]}]}]}]})");
  GameObject& hips = *model.transform().find("Hips");
  GameObject& thigh = *model.transform().find("Hips/Thigh");
  steps(world, 20);
  // The model stands at 3 and the thigh hangs 0.45 below the hips: 3 - 0.45 = 2.55. Neither
  // gravity nor the joint may move it yet.
  EXPECT_NEAR(thigh.transform().position().y, 2.55f, 1e-4f) << "held still while kinematic";

  // Both switches are needed, since the bones were spawned with gravity off and would otherwise
  // float once loose. Both bones are released before the next step, so neither is left hanging
  // from a fixed partner.
  for (GameObject* b : {&hips, &thigh}) {
    auto* rb = b->getComponent<Rigidbody>();
    rb->setKinematic(false);
    rb->setUseGravity(true);
  }
  // Finds the joint's point once from each bone. The anchor lies 0.3 up the thigh, which starts at
  // (0.2, -0.45) from the hips, so seen from the hips it is (0.2, -0.15). The distance between the
  // two results is how far the joint has been pulled apart.
  auto anchorGap = [&] {
    return glm::distance(
        thigh.transform().transformPoint({0, 0.3f, 0}),
        hips.transform().position() + hips.transform().rotation() * Vec3(0.2f, -0.15f, 0));
  };
  steps(world, 30);
  EXPECT_LT(hips.transform().position().y, 2.0f) << "loose bones fall";
  EXPECT_LT(anchorGap(), 0.05f) << "and stay joined";
  // The first check was made after a short fall; this longer run brings in the floor, where
  // contact pushes on the bones and the joint has to hold against it.
  steps(world, 100);
  EXPECT_LT(anchorGap(), 0.05f);
  EXPECT_GT(thigh.transform().position().y, 0.0f) << "on the floor, not through it";
}

TEST(Joints, HingeTurnsAboutItsAxisWithinItsLimits) {
  World world;
  // A door hung on the world at its left edge, turning about y, stopped at 30 degrees.
  GameObject& door = spawn(world, R"({"name": "Door", "position": [0, 1, 0], "components": [
      {"type": "Rigidbody", "useGravity": false, "angularDrag": 0},
      {"type": "BoxCollider", "size": [1, 2, 0.1]},
      {"type": "HingeJoint", "anchor": [-0.5, 0, 0], "axis": [0, 1, 0], "useLimits": true,
       "minLimit": -30, "maxLimit": 30},
      {"type": "Twister"}]})");
  // Replaces the default torque about z before the first step, so the door is pushed about its
  // hinge axis. The push never lets up, so the door ends pressed against a limit.
  door.getComponent<Twister>()->torque = {0, 30, 0};
  steps(world, 100);
  // The anchor is half the door's width to the left of its centre, so it starts at (-0.5, 1, 0) in
  // the world and must stay there while the door swings.
  const Vec3 hingeAt = door.transform().transformPoint({-0.5f, 0, 0});
  EXPECT_LT(glm::distance(hingeAt, Vec3(-0.5f, 1, 0)), 0.02f) << "the hinge stays put";
  // Euler angles may come back as 330 instead of -30, so the yaw is folded to a signed value
  // first. Its size alone is compared, which accepts either limit.
  const float yaw = math::signedDegrees(door.transform().eulerAngles().y);
  EXPECT_NEAR(std::abs(yaw), 30, 3) << "stopped at the limit";
  EXPECT_NEAR(door.transform().up().y, 1, 1e-3f) << "turning about y only";
}

// A joint on an object without a Rigidbody is no reason to refuse the content: the spawn goes
// through and the problem is reported in the log, by object name.
TEST(Joints, AJointWithoutBodiesSaysSo) {
  World world;
  spawn(world, R"({"name": "Loose", "components": [{"type": "CharacterJoint"}]})");
  steps(world, 2);
  bool told = false;
  for (const auto& line : world.log().lines())
    told =
        told || line.text.find("CharacterJoint on 'Loose' has no Rigidbody") != std::string::npos;
  EXPECT_TRUE(told);
}

TEST(Content, FieldsComeFromJsonAndBadValuesNameThePlace) {
  World world;
  GameObject& o = spawn(world, R"({"name": "Rider", "components": [
      {"type": "Rigidbody", "mass": 75, "drag": 0.1, "freezeRotationZ": true,
       "centerOfMass": [0, -0.2, 0]},
      {"type": "BoxCollider", "size": [2, 1, 2], "isTrigger": true}]})");
  auto* rb = o.getComponent<Rigidbody>();
  EXPECT_EQ(rb->mass, 75);
  EXPECT_FLOAT_EQ(rb->drag, 0.1f);
  EXPECT_TRUE(rb->freezeRotationZ);
  EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezeRotationZ);
  // Fatal on purpose: the value is optional, and the next check relies on it being set.
  ASSERT_TRUE(rb->centerOfMass);
  // The object stands unrotated at the origin and no step has run, so the world position equals
  // the local offset of -0.2.
  EXPECT_NEAR(rb->worldCenterOfMass().y, -0.2f, 1e-5f);
  auto* box = o.getComponent<BoxCollider>();
  EXPECT_TRUE(box->isTrigger);
  EXPECT_EQ(box->size, Vec3(2, 1, 2));

  // Defaults of everything registered, as a scene without values gets them.
  GameObject& d = spawn(world, R"({"name": "Defaults", "components": [{"type": "Rigidbody"},
      {"type": "SphereCollider"}, {"type": "CapsuleCollider"}, {"type": "MeshCollider"},
      {"type": "WheelCollider"}, {"type": "CharacterController"}]})");
  auto* drb = d.getComponent<Rigidbody>();
  EXPECT_EQ(drb->mass, 1);
  EXPECT_TRUE(drb->useGravity);
  EXPECT_FALSE(drb->isKinematic);
  // Asking for the base type returns one collider out of the five listed, so this looks at a
  // single default, not at all of them.
  EXPECT_FALSE(d.getComponent<Collider>()->isTrigger);
  steps(world, 2);  // an empty inline mesh is reported and collides with nothing

  try {
    spawn(world, R"({"name": "Bad", "components": [{"type": "MeshCollider", "shape": "rampp"}]})");
    // FAIL returns from the test instead of throwing, so the handler below cannot swallow it. When
    // spawn does throw, the message must hold both the field and the rejected value, so that the
    // mistake can be found in the content.
    FAIL() << "an unknown shape must be refused";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("shape"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("rampp"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace tv::test
