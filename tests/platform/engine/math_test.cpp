/*
 * Pins down the rotation convention and the angle helpers that other engine code builds on, mostly
 * by turning a known direction and comparing the resulting vector. Comparing vectors avoids the
 * trouble that different angles or quaternions can describe the same rotation. The last test
 * carries the convention into a parent and child Transform.
 */
#include <gtest/gtest.h>

#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace tv {
namespace {

void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

struct EulerCase {
  Vec3 euler;
  Vec3 input;
  Vec3 output;
};

class EulerTest : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerTest, RotatesLikeTheHouseConvention) {
  const auto& c = GetParam();
  expectNear(math::euler(c.euler) * c.input, c.output);
  // Reading the angles back gives a rotation that does the same.
  expectNear(math::euler(math::eulerAngles(math::euler(c.euler))) * c.input, c.output);
}

// The {90, 90, 0} row fixes the order: pitch first turns forward straight down, and yaw then
// leaves it there. Yaw first would end at {1, 0, 0}. In the last row roll drops out, since it
// turns about forward itself.
INSTANTIATE_TEST_SUITE_P(Reference, EulerTest,
                         ::testing::Values(EulerCase{{0, 90, 0}, kForward, {1, 0, 0}},
                                           EulerCase{{90, 0, 0}, kForward, {0, -1, 0}},
                                           EulerCase{{0, 0, 90}, kUp, {-1, 0, 0}},
                                           EulerCase{{90, 90, 0}, kForward, {0, -1, 0}},
                                           EulerCase{{30, 45, 60}, kForward,
                                                     math::euler(0, 45, 0) *
                                                         (math::euler(30, 0, 0) * kForward)}));

TEST(MathTest, EulerAnglesReadBackIn0To360AndPitchMapsToSigned) {
  // Negative angles come back wrapped: -30 reads as 330 and -90 as 270.
  expectNear(math::eulerAngles(math::euler(-30, -90, 10)), {330, 270, 10}, 1e-3f);
  EXPECT_FLOAT_EQ(math::signedDegrees(330), -30);
  // The signed range includes -180 but not +180.
  EXPECT_FLOAT_EQ(math::signedDegrees(180), -180);
  EXPECT_FLOAT_EQ(math::signedDegrees(10), 10);
}

TEST(MathTest, LookRotationFromToAndRotateTowards) {
  expectNear(math::lookRotation({1, 0, 0}) * kForward, {1, 0, 0});
  expectNear(math::lookRotation({0, 0, 1}, {0, 1, 0}) * kUp, kUp);
  expectNear(math::fromToRotation(kUp, {0, 0, -1}) * kUp, {0, 0, -1});
  // Opposite vectors have a zero cross product, so the rotation axis has to be chosen some other
  // way.
  expectNear(math::fromToRotation(kUp, -kUp) * kUp, -kUp);
  const Quat step = math::rotateTowards(math::identity(), math::euler(0, 90, 0), 30);
  EXPECT_NEAR(math::angle(math::identity(), step), 30, 1e-3);
  EXPECT_NEAR(math::angle(kForward, kRight), 90, 1e-4);
  expectNear(math::moveTowards(Vec3(0), {10, 0, 0}, 3), {3, 0, 0});
}

TEST(MathTest, ChildTransformFollowsParentAndRotateIsAboutOwnAxes) {
  World world;
  GameObject& parent = world.createObject("P");
  GameObject& child = world.createObject("C", &parent);
  child.transform().setLocalPosition({0, 0, 2});
  parent.transform().setPosition({1, 0, 0});
  parent.transform().rotate({0, 90, 0});
  // Yaw by 90 turns the child's offset (0, 0, 2) into (2, 0, 0); adding the parent's (1, 0, 0)
  // gives (3, 0, 0).
  expectNear(child.transform().position(), {3, 0, 0});
  expectNear(child.transform().forward(), {1, 0, 0});
  child.transform().setParent(nullptr);
  // Detaching without a second argument keeps the world position and rewrites the local one.
  expectNear(child.transform().position(), {3, 0, 0});
  EXPECT_EQ(world.roots().size(), 2u);
}

}  // namespace
}  // namespace tv
