/*
 * Places one virtual camera behind a target, moves or turns the target, and checks where the
 * camera stands and looks after a given number of frames. Most tests go through spawnRig and read
 * the result from the main camera, which the brain moves, or from the virtual camera's own state.
 * The first frame puts the camera at its place without lag, so tests of damping run that frame
 * before they disturb the target. The last test leaves the rig aside and checks the error for a
 * bad field.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/World.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

// Plain pointers to objects that the world passed to spawnRig owns, so a Rig must not be used
// after that world is gone.
struct Rig {
  GameObject* main;
  GameObject* target;
  VirtualCamera* cam;
};

// A main camera, a target turned by `yaw` and one camera following it.
Rig spawnRig(World& world, float yaw, json camFields) {
  // This main camera has no blend settings; with a single virtual camera there is nothing to blend
  // with.
  GameObject& main = world.spawn(json::parse(R"({"name": "Main Camera", "tag": "MainCamera"})"));
  GameObject& target = world.spawn(json{{"name", "Rider"}, {"rotation", {0, yaw, 0}}});
  json c = {{"type", "VirtualCamera"}};
  c.update(camFields);
  // Object paths in a spawned description resolve inside it: wire the target in code.
  GameObject& camObject = world.spawn(json{{"name", "CM vcam1"}, {"components", json::array({c})}});
  VirtualCamera* cam = camObject.getComponent<VirtualCamera>();
  cam->setFollow(&target);
  return {&main, &target, cam};
}

// Measures the length of the difference, so the tolerance covers all three axes together and not
// each one alone.
void expectNear(const Vec3& got, const Vec3& want, float tol, const char* what) {
  EXPECT_NEAR(math::magnitude(got - want), 0, tol)
      << what << ": got (" << got.x << ", " << got.y << ", " << got.z << ") want (" << want.x
      << ", " << want.y << ", " << want.z << ")";
}

// Turned by 90 degrees the target faces +x, so an offset of 5 behind it lands at x = -5. World
// space ignores the turn and stays at z = -5. With yaw alone the two target-locked modes agree, as
// there is no tilt to tell them apart.
TEST(VirtualCamera, FollowOffsetIsInTheBindingFrame) {
  struct Case {
    const char* mode;
    float yaw;
    Vec3 offset;
    Vec3 want;
  };
  const Case cases[] = {
      {"lockToTargetWithWorldUp", 0, {0, 2, -5}, {0, 2, -5}},
      {"lockToTargetWithWorldUp", 90, {0, 2, -5}, {-5, 2, 0}},
      {"lockToTargetWithWorldUp", 180, {1, 2, -5}, {-1, 2, 5}},
      {"worldSpace", 90, {0, 2, -5}, {0, 2, -5}},
      {"lockToTarget", 90, {0, 2, -5}, {-5, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " yaw " + std::to_string(c.yaw));
    World world(test::fixtureOptions());
    Rig r =
        spawnRig(world, c.yaw,
                 {{"bindingMode", c.mode}, {"followOffset", {c.offset.x, c.offset.y, c.offset.z}}});
    test::runFrames(world, 1);
    expectNear(r.main->transform().position(), c.want, 1e-4f, "main camera");
    expectNear(r.cam->transform().position(), c.want, 1e-4f, "the camera's own object");
  }
}

// A damping of 0.5 means that about 1% of the gap is left after 0.5 s. From a gap of 10 that is
// 0.1, and a single frame covers roughly 1.4, well inside the bounds checked first.
TEST(VirtualCamera, DampedFollowLagsThenConverges) {
  World world(test::fixtureOptions());
  Rig r = spawnRig(world, 0, {{"followOffset", {0, 2, -5}}, {"damping", {0.5, 0.5, 0.5}}});
  test::runFrames(world, 1);
  r.target->transform().setPosition({10, 0, 0});
  test::runFrames(world, 1);
  const float x1 = r.main->transform().position().x;
  EXPECT_GT(x1, 0.1f);
  EXPECT_LT(x1, 5.0f) << "damped, not rigid";
  test::runFrames(world, 29);  // 0.5 s in all: 99% of the gap closed
  EXPECT_NEAR(r.main->transform().position().x, 10, 0.1 + 1e-3);
  // The camera must still be short of the target: damping closes in from one side and does not
  // overshoot.
  EXPECT_GT(10 - r.main->transform().position().x, 0.0f);
  test::runFrames(world, 90);
  expectNear(r.main->transform().position(), {10, 2, -5}, 1e-3f, "settled");
}

TEST(VirtualCamera, YawDampingSwingsBehindTheNewHeadingSlowly) {
  World world(test::fixtureOptions());
  Rig r = spawnRig(world, 0, {{"followOffset", {0, 0, -5}}, {"damping", {0, 0, 0}}});
  test::runFrames(world, 1);
  // Set only after the first frame, when the camera already stands at (0, 0, -5) behind the old
  // heading. Position damping is zero, so the lag seen below comes from yaw alone.
  r.cam->setYawDamping(1);
  r.target->transform().setEulerAngles({0, 90, 0});
  test::runFrames(world, 6);
  const Vec3 p = r.main->transform().position();
  // On a circle of radius 5, x below -0.5 means a swing of more than about 6 degrees, and z below
  // -1 means less than about 78 of the full 90.
  EXPECT_LT(p.x, -0.5f) << "already swinging";
  EXPECT_LT(p.z, -1.0f) << "but still behind the old heading";
  // The camera travels round the target on an arc; moving straight between the two places would
  // cut the corner and shorten the distance.
  EXPECT_NEAR(math::magnitude(p), 5, 1e-3) << "rigid distance";
  test::runFrames(world, 180);
  expectNear(r.main->transform().position(), {-5, 0, 0}, 1e-3f, "behind the new heading");
}

TEST(VirtualCamera, LookAtTurnsTheCameraToTheTarget) {
  World world(test::fixtureOptions());
  Rig r = spawnRig(world, 0, {{"followOffset", {3, 4, -6}}, {"lookAtOffset", {0, 1, 0}}});
  r.cam->setLookAt(r.target);
  test::runFrames(world, 1);
  // From the camera at (3, 4, -6) to the point 1 above the target is (-3, -3, 6), which is the way
  // the camera must face once normalised.
  const Vec3 want = math::normalizeSafe(Vec3(0, 1, 0) - Vec3(3, 4, -6));
  expectNear(r.main->transform().forward(), want, 1e-4f, "forward");
  // A forward direction alone would allow any roll; a right axis without height rules it out.
  EXPECT_NEAR(r.main->transform().right().y, 0, 1e-4) << "level horizon";
}

// The plain damped case is the control: the jump is about 108 long and one frame at damping 1
// closes only a small part of it, so the gap stays above 50. That proves the other two cases land
// because of their call.
TEST(VirtualCamera, SnapLandsOnAWarpedTargetAtOnce) {
  struct Case {
    const char* what;
    bool snap;
    bool warped;
  };
  const Case cases[] = {{"damped", false, false}, {"snap", true, false}, {"warped", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world(test::fixtureOptions());
    Rig r = spawnRig(world, 0, {{"followOffset", {0, 2, -5}}, {"damping", {1, 1, 1}}});
    test::runFrames(world, 1);
    const Vec3 jump{100, 0, 40};
    r.target->transform().setPosition(jump);  // a new rider far away
    if (c.snap) r.cam->snap();
    // The second argument is how far the target moved, not where it is now. The two are equal here
    // because the target started at the origin. Both calls come after the move and before the next
    // frame.
    if (c.warped) r.cam->OnTargetObjectWarped(*r.target, jump);
    test::runFrames(world, 1);
    const float gap = math::magnitude(r.main->transform().position() - (jump + Vec3(0, 2, -5)));
    if (c.snap || c.warped)
      EXPECT_LT(gap, 1e-3f);
    else
      EXPECT_GT(gap, 50.0f);
  }
}

TEST(VirtualCamera, ReactivatedCameraStartsOnItsTarget) {
  World world(test::fixtureOptions());
  Rig r = spawnRig(world, 0, {{"followOffset", {0, 2, -5}}, {"damping", {1, 1, 1}}});
  test::runFrames(world, 1);
  // The target moves while the camera is off. If the camera took up its old state again, damping
  // would leave it far short of x = 50 in its first frame back.
  r.cam->gameObject().setActive(false);
  r.target->transform().setPosition({50, 0, 0});
  test::runFrames(world, 1);
  r.cam->gameObject().setActive(true);
  test::runFrames(world, 1);
  expectNear(r.cam->state().position, {50, 2, -5}, 1e-3f, "camera state");
}

TEST(VirtualCamera, SceneryBetweenTargetAndCameraPullsTheCameraInFrontOfIt) {
  struct Case {
    const char* what;
    float avoid;
    bool body;  // the thing in the way moves with a rigid body
    float wantZ;
  };
  // The camera wants to sit 6 behind the target; a wall's near face stands 4 behind it.
  const Case cases[] = {
      {"off: films from behind the wall", 0, false, -6},
      {"on: just in front of the wall", 0.5f, false, -3.5f},
      {"a moving body does not block", 0.5f, true, -6},
  };
  // The wall is 2 deep around z = -5, so its near face is at -4 and a clearance of 0.5 puts the
  // camera at -3.5. Damping is zero so that the result can be compared at once.
  for (const Case& k : cases) {
    World world;
    Rig rig = spawnRig(
        world, 0,
        {{"followOffset", {0, 0, -6}}, {"damping", {0, 0, 0}}, {"avoidObstacles", k.avoid}});
    json wall = {{"name", "Wall"},
                 {"position", {0, 0, -5}},
                 {"components", json::array({{{"type", "BoxCollider"}, {"size", {4, 4, 2}}}})}};
    // Added to the description before spawning, so collider and body arrive together. Even a
    // kinematic body that never moves here counts as a moving thing and must not pull the camera
    // in.
    if (k.body) wall["components"].push_back({{"type", "Rigidbody"}, {"isKinematic", true}});
    world.spawn(wall);
    test::runFrames(world, 2);
    expectNear(rig.cam->state().position, {0, 0, k.wantZ}, 1e-3f, k.what);
  }
}

TEST(VirtualCamera, BadBindingModeNamesTheField) {
  World world(test::fixtureOptions());
  try {
    world.spawn(json::parse(R"({"name": "Cam", "components": [
        {"type": "VirtualCamera", "bindingMode": "orbit"}]})"),
                "cams.json");
    // Reached only when the spawn did not throw; without it an accepted bad value would let the
    // test pass.
    ADD_FAILURE() << "accepted";
  } catch (const ContentError& e) {
    // The message has to give the source name passed to spawn and then the path to the field, so
    // that a content author can find it.
    EXPECT_NE(std::string(e.what()).find("cams.json: /components/0/bindingMode"), std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace tv
