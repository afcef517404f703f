// The two trick-stick riders through the real loop: Mega's air spin that speeds up while the
// stick is held, its scoring and freeze; Moto's heading kept from its speed value, its slope
// coasting and its jump by a force.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "skater/ControllLastMoto.h"
#include "skater/ControllMega.h"
#include "tests/skater/fixtures/RiderScene.h"

namespace tv {
namespace {

using test::RiderScene;
using test::RiderSetup;

// The riders slide without friction, so that its set velocity reads back as set.
void slick(RiderScene& r) {
  for (const char* name : {"Ground", "FreePlayer(Clone)", "Ramp"})
    if (GameObject* o = r.world.find(name))
      for (Collider* c : o->getComponents<Collider>()) c->friction = 0;
}

RiderSetup mega(RiderSetup s = {}) {
  s.controller = "ControllMega";
  return s;
}

RiderSetup moto(RiderSetup s = {}) {
  s.controller = "ControllLastMoto";
  return s;
}

// Heading change (degrees, -180..180) between two yaw readings.
float turned(float from, float to) {
  return math::signedDegrees(to - from);
}

struct SpinCase {
  const char* what;
  float x;        // steering stick held in the air
  int held;       // steps held before the one measured
  int released;   // then this many steps let go, and held again for the measured step
  float degrees;  // heading change of the measured step
};

TEST(ControllMegaTest, AirSpinSpeedsUpWhileHeldAndStartsOverWhenLetGo) {
  const SpinCase cases[] = {
      {"first step of a full stick spins 2 degrees", 1, 0, 0, 2},
      {"the next one a half percent more", 1, 1, 0, 2.01f},
      {"the other way round", -1, 0, 0, -2},
      {"a part stick spins by its share", 0.7f, 0, 0, 1.4f},
      // 1.005 to the 190th power is past 2.5 after the twentieth step: the rate holds there.
      {"after twenty steps the rate stops growing", 1, 20, 0, 2 * 2.5822f},
      {"and stays so", 1, 60, 0, 2 * 2.5822f},
      {"one step let go starts the rate over", 1, 30, 1, 2},
  };
  for (const SpinCase& c : cases) {
    RiderSetup s = mega(test::floating());
    RiderScene r(s);
    r.box("FarGround", {0, -10.5f, 0}, {50, 1, 50});  // far enough below to stay airborne
    auto& m = *r.rider->getComponent<ControllMega>();
    r.steps(2);
    ASSERT_EQ(r.sensor->flagL, 1) << c.what;
    auto& stick = r.world.input().sticks["move"];
    stick = Vec2(c.x, 0);
    r.steps(c.held);
    if (c.released > 0) {
      stick = Vec2(0);
      r.steps(c.released);
      stick = Vec2(c.x, 0);
    }
    const float before = r.rider->transform().eulerAngles().y;
    r.steps(1);
    EXPECT_NEAR(turned(before, r.rider->transform().eulerAngles().y), c.degrees, 0.02f)
        << c.what << " (RotSpeed " << m.RotSpeed << ")";
  }
}

TEST(ControllMegaTest, TheFirstLandingScores) {
  RiderScene r(mega({.at = {0, 2.5f, 0}}));
  auto& m = *r.rider->getComponent<ControllMega>();
  for (int i = 0; i < 150 && m.TotalScore == 0; ++i) r.steps();
  EXPECT_GT(m.TotalScore, 0) << "no first landing goes unscored here";
  EXPECT_EQ(m.DispCheck, 1);
}

TEST(ControllMegaTest, AFrozenRiderKeepsRollingWithItsAnimationStopped) {
  RiderScene r(mega());
  slick(r);
  auto& m = *r.rider->getComponent<ControllMega>();
  r.steps(5);
  r.body->setVelocity({0, 0, 6});
  m.MissionCheck = 1;
  r.steps(150);  // three seconds: the free-skate rider would have been stopped after two
  EXPECT_GT(r.body->velocity().z, 1.0f);
  EXPECT_EQ(r.anim->speed, 0);
}

TEST(ControllMegaTest, PastTwoHundredPushStepsOnlyAStickRightAndNotUpSwitchesFeet) {
  for (const auto& [stick, right] :
       {std::pair{Vec2(0.8f, 0.5f), true}, {Vec2(0.8f, 0.8f), false}}) {
    RiderScene r(mega());
    auto& m = *r.rider->getComponent<ControllMega>();
    r.steps(3);
    r.world.input().sticks["move"] = stick;
    for (int i = 0; i < 300 && m.PushCount <= 200; ++i) r.steps();
    ASSERT_GT(m.PushCount, 200) << stick.y;
    EXPECT_EQ(r.anim->GetBool("isRight"), right) << stick.y;
  }
}

TEST(ControllLastMotoTest, LetGoItRunsAlongItsHeadingAtSpeedOverThirty) {
  // The remembered heading starts as nothing, which looks along world +z.
  RiderScene r(moto());
  auto& m = *r.rider->getComponent<ControllLastMoto>();
  slick(r);
  r.rider->transform().setRotation(math::euler(0, 60, 0));
  r.steps(3);
  m.speed = 300;
  r.steps(300);
  const Vec3 v = r.body->velocity();
  EXPECT_NEAR(v.x, 0, 0.15f) << "turned back onto +z";
  EXPECT_NEAR(v.z, m.speed / 30, 0.05f) << "the velocity is the speed value over thirty";
  EXPECT_NEAR(m.speed, 300 * std::pow(0.9945f, 300), 1) << "flat ground costs 0.55 % a step";
}

TEST(ControllLastMotoTest, ASteadyStickSetsTheVelocityFromTheEleventhSteeringStep) {
  RiderScene r(moto());
  slick(r);
  auto& m = *r.rider->getComponent<ControllLastMoto>();
  r.steps(3);
  m.speed = 150;
  r.world.input().sticks["move"] = Vec2(0, 0.5f);  // held, but short of a push
  r.steps(10);
  EXPECT_NEAR(r.body->velocity().z, 0, 0.05f) << "ten steering steps leave the board be";
  r.steps(2);
  EXPECT_NEAR(r.body->velocity().z, m.speed / 30, 0.05f);
  r.world.input().sticks["move"] = Vec2(0, 0.9f);
  const float before = m.speed;
  r.steps(4);
  EXPECT_NEAR(m.speed, before + 4 * 2.5f, 0.01f) << "a stick up pushes by 2.5 a step";
}

TEST(ControllLastMotoTest, ClimbingItSlowsUntilBelowThirtyThenTurnsAndRollsBackTenTimesAsFast) {
  RiderScene r(moto());
  // A ramp rising along +z under the rider.
  GameObject& ramp = r.box("Ramp", {0, 0, 20}, {10, 1, 60});
  ramp.transform().setRotation(math::euler(-8, 0, 0));
  r.rider->transform().setPosition({0, 1.3f, 25});
  slick(r);
  auto& m = *r.rider->getComponent<ControllLastMoto>();
  r.steps();
  // Its first step at the starting speed of 1 has turned it round already: face it uphill.
  r.rider->transform().setRotation(math::euler(-8, 0, 0));
  m.MaeZahyo = Vec3(0, 0, 1);
  m.speed = 60;
  bool turnedBack = false;
  for (int i = 0; i < 200 && !turnedBack; ++i) {
    const float was = m.speed;
    r.steps();
    turnedBack = m.speed > was * 5;
    if (!turnedBack && m.speed < was) {
      EXPECT_NEAR(m.speed, was * 0.98f, 0.01f) << i;
    }
  }
  ASSERT_TRUE(turnedBack) << "speed " << m.speed;
  EXPECT_LT(m.speed, 300) << "below 30 times ten";
  EXPECT_LT(r.rider->transform().forward().z, -0.9f) << "facing back down the ramp";
}

TEST(ControllLastMotoTest, ATrickClipNearTheGroundJumpsOnceByAForceOfItsFactor) {
  const std::pair<const char*, float> cases[] = {{"Olie", 1.205f},
                                                 {"KickFlip", 1.205f},
                                                 {"Stiffy", 1.605f},
                                                 {"MelonGrab", 1.605f},
                                                 {"SuperDude", 2.605f}};
  for (const auto& [clip, k] : cases) {
    RiderScene r(moto());
    auto& m = *r.rider->getComponent<ControllLastMoto>();
    r.steps(5);
    ASSERT_GT(m.height, 0);
    r.anim->Play(clip);
    r.world.frame(0);  // the clip takes over before the step reads it
    r.steps();
    EXPECT_EQ(m.tcheck, 1) << clip;
    EXPECT_NEAR(m.force.y, m.height * k, 0.01f) << clip;
    m.force = Vec3(0);
    r.steps();
    EXPECT_EQ(m.force.y, 0) << clip << ": one jump per near-ground phase";
  }
}

}  // namespace
}  // namespace tv
