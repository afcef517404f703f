/*
 * Drives the rider one physics step at a time and checks how it moves and how it is set up. Input
 * goes in as stick values, body velocities or counters written straight into the ControllLast
 * component; the results are read back from the same component, the transforms and the log.
 * Several tests use a floating rider, so that ground contact does not disturb the number under
 * test. Steps are counted exactly, so adding or removing a step changes what a test proves. The
 * later tests cover start-up wiring, fallback values and loading axles from content.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "liveops/RemoteConfig.h"
#include "platform/engine/ContentError.h"
#include "platform/physics/WheelCollider.h"
#include "tests/skater/fixtures/RiderScene.h"

namespace tv {
namespace {

using test::floating;
using test::RiderScene;
using test::RiderSetup;

// The value stays in the input until it is written again, so one call holds the stick over many
// steps.
void stick(RiderScene& s, Vec2 v) {
  s.world.input().sticks["move"] = v;
}

TEST(RiderStickTest, ZonesFollowTheStickAndOnlyASidewaysStickClearsStraightPushing) {
  struct Case {
    Vec2 stick;
    int a, b, c, g;
    bool pushes, turns;
    const char* what;
  };
  // In order: flagC and flagG carry over from the rows before.
  const Case cases[] = {
      {{0, 0}, 0, 0, 0, 0, false, false, "at rest"},
      {{0.6f, 0}, 1, 0, 0, 0, false, true, "exactly 0.6 is weak: turns, no push"},
      {{0, -0.9f}, 1, 1, 1, 0, false, false, "straight back brakes"},
      {{0.3f, 0.3f}, 1, 0, 1, 0, false, true, "weak keeps the brake flag"},
      {{0.1f, -0.7f}, 1, 1, 0, 0, true, true, "back and a little right pushes and turns"},
      {{0.19f, -0.81f}, 1, 1, 1, 0, false, false, "inside the brake window"},
      {{0.2f, -0.9f}, 1, 1, 0, 0, true, true, "x = 0.2 is outside the brake window"},
      {{0.1f, 0.9f}, 1, 1, 0, 1, true, false, "straight on: pushes without turning"},
      {{0, 0}, 0, 0, 0, 1, false, false, "released: flagG stays"},
      {{0.1f, 0.7f}, 1, 1, 0, 1, true, false, "still straight after the release"},
      {{-0.24f, 0.7f}, 1, 1, 0, 1, true, false, "x = -0.24 keeps it"},
      {{-0.25f, 0.7f}, 1, 1, 0, 0, true, true, "x = -0.25 clears it"},
      {{-0.61f, 0}, 1, 1, 0, 0, true, true, "beyond -0.6 pushes"},
  };
  RiderScene s;
  s.steps(3);  // settled, sensor on the ground
  ASSERT_EQ(s.sensor->flagL, 0);
  ControllLast& c = *s.cl;
  for (const Case& k : cases) {
    stick(s, k.stick);
    s.steps(1);  // the frame reads the stick after its physics step
    EXPECT_EQ(c.flagA, k.a) << k.what;
    EXPECT_EQ(c.flagB, k.b) << k.what;
    EXPECT_EQ(c.flagC, k.c) << k.what;
    EXPECT_EQ(c.flagG, k.g) << k.what;
    EXPECT_EQ(c.movementInput, k.stick) << k.what;
    // The baseline is taken between the two steps because the first one still acts on the stick of
    // the row before. Taken earlier, that row's push or turn would be counted for this one.
    const Quat before = s.rider->transform().rotation();
    const float pushes = c.PushCount;
    s.steps(1);  // the next step acts on them
    EXPECT_EQ(c.PushCount > pushes, k.pushes) << k.what;
    // The small threshold keeps slight physics drift from counting as a turn.
    EXPECT_EQ(math::angle(before, s.rider->transform().rotation()) > 0.05f, k.turns) << k.what;
  }
}

TEST(RiderSpeedTest, SlopeTopSpeedOnlyStrictlyBetweenTenAndSixtyDegreesNoseDown) {
  struct Case {
    float x;
    float maxSpeed;
  };
  // Skater 1 and board 1: speeds 100 + 100.
  const Case cases[] = {{0, 34}, {10, 34}, {11, 940}, {59, 940}, {60, 34}, {-10, 34}};
  // The rows sit on each limit and one degree inside it: 10 and 60 give 34 while 11 and 59 give
  // 940. Making either comparison in the rider inclusive fails here.
  for (const Case& k : cases) {
    RiderScene s(floating());
    s.rider->transform().setRotation(math::euler(k.x, 0, 0));
    s.steps(1);
    EXPECT_FLOAT_EQ(s.cl->MaxSpeed, k.maxSpeed) << "local x " << k.x;
    EXPECT_FLOAT_EQ(s.cl->height, 100);
    EXPECT_FLOAT_EQ(s.cl->Agility, 100);
  }
}

TEST(RiderPushTest, RhythmPushesOnlyInsideItsTwoWindows) {
  RiderScene s(floating());
  s.body->mass = 1000;  // keeps the ride slow: no speed effects
  s.sensor->flagL = 0;  // held on the ground: nothing here ever leaves a trigger
  stick(s, {0, 1});     // straight on: no turning
  s.steps(1);
  // The first step makes this 225 and the second 226, the first value that pushes. The wrap at 326
  // comes after 102 steps, so the loop's 110 are enough to reach it.
  s.cl->PushCount = 224;
  std::set<int> pushed;
  for (int i = 0; i < 110; ++i) {
    const float vz = s.body->velocity().z;
    s.steps(1);
    const int count = static_cast<int>(s.cl->PushCount);
    // The count is read after the step, so a gain in speed is filed under the value that step left
    // behind. The threshold is tiny because the heavy body gains little from each push.
    if (s.body->velocity().z - vz > 1e-5f) pushed.insert(count);
    if (count == 0) break;  // 326 went back to 0
  }
  std::set<int> want;
  // The two windows are 226 to 249 and 251 to 299; at 250 itself there is no push.
  for (int n = 226; n < 300; ++n)
    if (n != 250) want.insert(n);
  EXPECT_EQ(pushed, want);
  EXPECT_EQ(s.cl->PushCount, 0) << "above 325 the rhythm starts again";
  EXPECT_NEAR(s.rider->transform().forward().z, 1, 1e-4f);
}

TEST(RiderTurnAroundTest, BackwardStepsAddUpAcrossSeparateMomentsThenTheRiderTurns) {
  RiderScene s(floating());
  s.sensor->flagL = 0;
  VirtualCamera& ride = *s.world.find("CM vcam1")->getComponent<VirtualCamera>();
  // Neither 4 nor 2, so both values checked later must come from the turn.
  ride.yawDamping = 1;
  auto rollFor = [&](float vz, int n) {
    for (int i = 0; i < n; ++i) {
      // The velocity is written again before each step, so the rider's own forces cannot change
      // the direction it rolls in.
      s.body->setVelocity({0, 0, vz});
      s.steps(1);
    }
  };
  rollFor(-2, 12);
  EXPECT_EQ(s.cl->RCount, 12);
  rollFor(2, 6);
  EXPECT_EQ(s.cl->RCount, 12) << "rolling forward does not clear the count";
  rollFor(-2, 8);
  EXPECT_EQ(s.cl->RCount, 20);
  EXPECT_NEAR(s.rider->transform().forward().z, 1, 1e-3f);
  // 12 and 8 backward steps make 20, which does not turn the rider yet. The 21st does, and returns
  // the count to 0 in the same step.
  rollFor(-2, 1);
  EXPECT_EQ(s.cl->RCount, 0);
  EXPECT_NEAR(s.rider->transform().forward().z, -1, 1e-3f) << "turned about";
  EXPECT_FLOAT_EQ(ride.yawDamping, 4);
  rollFor(-2, 5);
  EXPECT_FLOAT_EQ(ride.yawDamping, 2) << "4 to 2 in five steps";
  // Three more steps show that the damping stops at 2 and does not keep falling.
  rollFor(-2, 3);
  EXPECT_FLOAT_EQ(ride.yawDamping, 2);
  EXPECT_EQ(s.cl->RCount, 0) << "now facing the way it moves";
}

// The rider's step reads the ground below more than once; what it keeps of that read must
// not reach past the step, least of all for a rider hanging bit-for-bit still.
TEST(RiderProbeTest, GroundChangedUnderAStillRiderIsSeenAfterItsStep) {
  RiderSetup setup = floating();
  setup.at = {0, 3, 0};
  RiderScene s(setup);
  s.box("Ground", {0, -0.5f, 0}, {200, 1, 200});
  s.steps(3);
  const Vec3 still = s.rider->transform().position();
  // The ground's top is at y = 0, half its height of 1 above its centre at -0.5, and that gives
  // 3.2. The later distances follow from it by the height of the plank's top.
  EXPECT_NEAR(s.cl->GetDistance(), 3.2f, 1e-3f);
  // No step runs between adding the plank and the read, so a new box must show at once. Its top at
  // 1.1 shortens 3.2 to 2.1.
  s.box("Plank", {0, 1, 0}, {2, 0.2f, 2});
  EXPECT_NEAR(s.cl->GetDistance(), 2.1f, 1e-3f);
  // Moving a plank changes no part of the tree: only the step's physics takes it up.
  s.world.find("Plank")->transform().setPosition({0, 0.5f, 0});
  s.steps(1);
  // Exact equality is the premise of the test. If the rider had shifted at all, a kept read could
  // have been dropped for that reason, and the 2.6 below (3.2 less the plank's new top at 0.6)
  // would prove nothing.
  EXPECT_EQ(s.rider->transform().position(), still);
  EXPECT_NEAR(s.cl->GetDistance(), 2.6f, 1e-3f);
  s.world.find("Plank")->setActive(false);
  s.steps(1);
  EXPECT_NEAR(s.cl->GetDistance(), 3.2f, 1e-3f);
}

TEST(RiderSensorTest, OnlyPickupsAndPoolsLeaveTheSensorAirborne) {
  struct Case {
    const char* tag;
    bool solid;
    int flagL;
  };
  const Case cases[] = {{"Item", false, 1},
                        {"Pool", false, 1},
                        {"Untagged", true, 0},
                        {"HalfPipe", false, 0},
                        {"Untagged", false, 0}};
  for (const Case& k : cases) {
    RiderScene s(floating());
    // Under the sensor only, clear of the board.
    s.box("Thing", {0, -0.35f, 0.4f}, {0.3f, 0.3f, 0.3f}, k.tag, !k.solid);
    s.steps(4);
    EXPECT_EQ(s.sensor->flagL, k.flagL) << k.tag << (k.solid ? " solid" : " volume");
    // Far above the box, the sensor must read airborne again. This tells something new for the
    // three rows that expect 0; for Item and Pool the flag was 1 already.
    s.body->setPosition({0, 5, 0});
    s.steps(2);
    EXPECT_EQ(s.sensor->flagL, 1) << "left " << k.tag;
  }
}

TEST(RiderCreationTest, StartFindsThePark) {
  RiderScene s;
  s.steps(1);
  ControllLast& c = *s.cl;
  EXPECT_EQ(c.Character.get(), s.skater);
  EXPECT_FALSE(s.world.find("ShortPants2")) << "other models are hidden";
  EXPECT_EQ(c.animCon.get(), s.anim);
  EXPECT_EQ(c.Board.get(), s.body);
  EXPECT_EQ(c.IL.get(), s.sensor);
  EXPECT_EQ(c.vc.get(), s.world.find("StageManager")->getComponent<VcamWork2>());
  EXPECT_EQ(c.SC.get(), s.sc);
  EXPECT_FLOAT_EQ(c.speed, 0.999f) << "1 at start, then coasting";
  EXPECT_EQ(c.TrickKind, 1);
  EXPECT_EQ(s.world.find("Ratio")->getComponent<Text>()->text, "");
  EXPECT_FLOAT_EQ(s.world.find("X1.5")->getComponent<Image>()->fillAmount(), 0);
  // V4 is left out of this loop because it follows the Freeze object and not the rider.
  for (const ObjectHandle* h : {&c.V1, &c.V2, &c.V3}) {
    auto* cam = h->get()->getComponent<VirtualCamera>();
    EXPECT_EQ(cam->follow.get(), s.rider);
    EXPECT_EQ(cam->lookAt.get(), s.rider);
  }
  EXPECT_EQ(c.V4->getComponent<VirtualCamera>()->follow.get(), s.world.find("Freeze"));
  ASSERT_EQ(c.ragdollRigidbodyArray.size(), 2u);
  Rigidbody* hips = s.world.find("Hips")->getComponent<Rigidbody>();
  EXPECT_TRUE(hips->isKinematic);
  EXPECT_FALSE(hips->useGravity);
  EXPECT_TRUE(s.world.find("Spine")->getComponent<Rigidbody>()->useGravity)
      << "only bones tagged rag are switched";

  const ComponentType& type = c.type();
  // Fields are looked up by their text names, so renaming one in the component fails here even
  // where the C++ still compiles.
  for (const char* f : {"playerInput", "MaeZahyoTrick", "ragdollRigidbodyArray", "TyakutiEffect",
                        "DiePosition", "axleInfos", "maxMotorTorque", "IL", "flagG"})
    EXPECT_TRUE(type.field(f)) << f;
  // References are written as scene paths starting at the root object, and a component is written
  // as the path of the object that holds it.
  EXPECT_EQ(type.field("IL")->write(c), "FreePlayer(Clone)/FrontForwa");
  EXPECT_EQ(type.field("playerInput")->write(c), "PlayerControll");
}

TEST(RiderCreationTest, TheSpinSwitchIsReadFromTheRemoteSwitchesAtStart) {
  struct Case {
    bool holder;
    int remote, kept;
  };
  for (const Case& k : {Case{true, 1, 1}, Case{true, 2, 2}, Case{true, 3, 0}, Case{true, 0, 0},
                        Case{false, 2, 0}}) {
    RiderScene s;
    // The holder has to exist before the first step, when the rider reads the switch. Only 1 and 2
    // are kept; 3, 0 and a missing holder all end as 0.
    if (k.holder)
      s.world.createObject("RemoteConfig").addComponent<RemoteConfig>().SpinRemote = k.remote;
    s.steps(1);
    EXPECT_EQ(s.cl->SpinRemote, k.kept) << "remote " << k.remote << " holder " << k.holder;
  }
}

TEST(RiderCreationTest, ASaveOutsideTheStatTablesRidesNumberOneAndSaysSo) {
  RiderSetup setup;
  setup.skin = 0;
  setup.board = 40;
  RiderScene s(setup);
  s.steps(2);
  EXPECT_EQ(s.cl->Character.get(), s.skater);
  EXPECT_FLOAT_EQ(s.cl->height, 100);
  EXPECT_FLOAT_EQ(s.cl->MaxSpeed, 34);
  // Both the skin and the board are out of range and two steps have run, yet one line is expected:
  // neither the second bad number nor the second step may log again.
  int lines = 0;
  for (const auto& l : s.world.log().lines())
    if (l.text.find("outside the stat tables") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
}

TEST(AxleInfoTest, ContentListsAxlesByWheelPaths) {
  World world(test::riderOptions());
  const json rider = json::parse(R"({
    "name": "Cart",
    "components": [
      {"type": "Rigidbody", "useGravity": false},
      {"type": "ControllLast", "maxMotorTorque": 40, "axleInfos": [
        {"leftWheel": "Front/L", "rightWheel": "Front/R", "motor": true, "steering": false},
        {"leftWheel": "Front/L", "rightWheel": null, "steering": true}]}],
    "children": [{"name": "Front", "children": [
      {"name": "L", "components": [{"type": "WheelCollider"}], "children": [{"name": "LV"}]},
      {"name": "R", "components": [{"type": "WheelCollider"}]}]}]})");
  GameObject& cart = world.spawn(rider);
  ControllLast& c = *cart.getComponent<ControllLast>();
  ASSERT_EQ(c.axleInfos.size(), 2u);
  EXPECT_EQ(c.axleInfos[0].leftWheel.object(), world.find("Cart/Front/L"));
  EXPECT_TRUE(c.axleInfos[0].motor);
  // The second axle has a null wheel and no motor key. Both are accepted, and the null leaves an
  // empty handle.
  EXPECT_FALSE(c.axleInfos[1].rightWheel);
  // Content gives wheel paths relative to the cart, but they are written back from the root:
  // Front/L returns as Cart/Front/L.
  EXPECT_EQ(c.type().field("axleInfos")->write(c)[0],
            json::parse(R"({"leftWheel": "Cart/Front/L", "rightWheel": "Cart/Front/R",
                            "motor": true, "steering": false})"));

  // The visual under a wheel follows the wheel's pose.
  WheelCollider& wheel = *world.find("Cart/Front/L")->getComponent<WheelCollider>();
  c.ApplyLocalPositionToVisuals(wheel);
  Vec3 p;
  Quat q;
  wheel.GetWorldPose(p, q);
  EXPECT_LT(glm::length(world.find("LV")->transform().position() - p), 1e-4f);

  // Only the name and one extra key differ from the cart that loaded, so the key must be the cause
  // of the error. The message has to carry its path inside the component, with the axle's index,
  // for the content to be corrected.
  json bad = rider;
  bad["name"] = "Cart2";
  bad["components"][1]["axleInfos"][0]["brake"] = true;
  try {
    world.spawn(bad, "carts.json");
    FAIL() << "an unknown axle key is an error";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("/axleInfos/0/brake"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace tv
