/*
 * Feeds NaN and infinity into rigidbody setters, force calls and a character controller's move,
 * then checks that the motion that follows stays finite. The rigidbody cases form a table of
 * lambdas, and each row runs in a World of its own, so neither the state nor the log lines of one
 * row can affect the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/physics/CharacterController.h"
#include "tests/platform/physics/PhysicsTestKit.h"

namespace tv::test {
namespace {

bool finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A value that is not a number never reaches Bullet: the body keeps moving as before and one
// debug line says what was dropped.
TEST(NonFiniteTest, BodiesRefuseValuesThatAreNotFinite) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    std::function<void(Rigidbody&)> apply;
  };
  const Case cases[] = {
      {"velocity", [&](Rigidbody& rb) { rb.setVelocity(Vec3(nan, 0, 0)); }},
      {"angular velocity", [&](Rigidbody& rb) { rb.setAngularVelocity(Vec3(0, inf, 0)); }},
      {"position", [&](Rigidbody& rb) { rb.setPosition(Vec3(0, nan, 0)); }},
      {"rotation", [&](Rigidbody& rb) { rb.setRotation(Quat(nan, 0, 0, 0)); }},
      {"force", [&](Rigidbody& rb) { rb.AddForce(Vec3(0, 0, -inf), ForceMode::Impulse); }},
      {"torque", [&](Rigidbody& rb) { rb.AddTorque(Vec3(nan, nan, nan)); }},
      {"force position",
       [&](Rigidbody& rb) { rb.AddForceAtPosition(Vec3(1, 0, 0), Vec3(inf, 0, 0)); }},
      {"moved rotation", [&](Rigidbody& rb) { rb.MoveRotation(Quat(1, nan, 0, 0)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    GameObject& body = spawn(world, R"({"name": "Body", "position": [0, 5, 0], "components": [
        {"type": "Rigidbody", "mass": 2}, {"type": "BoxCollider"}]})");
    auto* rb = body.getComponent<Rigidbody>();
    runFrames(world, 2);
    // Three bad calls but a single log line expected below: the repeats have to stay silent.
    for (int i = 0; i < 3; ++i) c.apply(*rb);
    runFrames(world, 30);
    EXPECT_TRUE(finite(body.transform().position()));
    EXPECT_TRUE(finite(rb->velocity()));
    EXPECT_TRUE(finite(rb->angularVelocity()));
    // Guards against a refusal that freezes the body: it starts at y = 5 and has had 32 frames
    // under gravity, so it must end lower.
    EXPECT_LT(body.transform().position().y, 5.0f) << "it still falls";
    int lines = 0;
    for (const auto& l : world.log().lines())
      lines += l.text.find("not a finite number") != std::string::npos;
    EXPECT_EQ(lines, 1);
  }
}

TEST(NonFiniteTest, AMoverIgnoresAMoveThatIsNotFinite) {
  World world;
  GameObject& mover = spawn(world, R"({"name": "Mover", "position": [0, 1, 0],
      "components": [{"type": "CharacterController"}]})");
  auto* cc = mover.getComponent<CharacterController>();
  runFrames(world, 1);
  cc->Move(Vec3(std::numeric_limits<float>::quiet_NaN(), 0, 0));
  // No frame runs between the two moves, so x = 0.5 shows that the refused one left nothing behind
  // to spoil the next.
  cc->Move(Vec3(0.5f, 0, 0));
  EXPECT_TRUE(finite(mover.transform().position()));
  EXPECT_NEAR(mover.transform().position().x, 0.5f, 1e-3f);
}

}  // namespace
}  // namespace tv::test
