/*
 * Places a floating rider over rails and inside trigger volumes and checks what each does to its
 * state. Rails come in two kinds: solid ones tagged railx, which the downward probe finds, and
 * trigger volumes tagged rail, which count during an ollie. The remaining tests cover half-pipes,
 * warps and the mission gate. Most of them move the body by hand and then step, since a volume is
 * noticed during a step. Animator states are played directly in place of player input.
 */
#include <string>

#include <gtest/gtest.h>

#include "tests/skater/fixtures/RiderScene.h"

namespace tv {
namespace {

using test::RiderScene;
using test::RiderSetup;

RiderSetup floatingAt(Vec3 at) {
  RiderSetup s = test::floating();
  s.at = at;
  return s;
}

// A rail along z with its two ends as children 0 and 1.
GameObject& rail(RiderScene& s, const char* name, const char* tag, Vec3 at, Vec3 size,
                 bool trigger) {
  // The ends lie half the length from the middle: a rail of length 10 has them at local z -5 and
  // 5.
  GameObject& r = s.box(name, at, size, tag, trigger);
  s.world.createObject("End0", &r).transform().setLocalPosition({0, 0, -size.z / 2});
  s.world.createObject("End1", &r).transform().setLocalPosition({0, 0, size.z / 2});
  return r;
}

bool grindParam(RiderScene& s) {
  return s.anim->GetBool("isGrind");
}

TEST(RiderGrindTest, ProbeSnapsOntoARailxRailGrindsOverAGapAndEndsOnOtherGround) {
  RiderScene s(floatingAt({0, 0.3f, -1}));
  s.body->mass = 5000;  // the drive's impulses barely move it
  rail(s, "Rail", "railx", {0, -0.05f, 0}, {0.1f, 0.1f, 10}, false);
  s.box("Block", {0, -0.5f, 40}, {2, 1, 2});
  s.body->setVelocity({0, 0, 2});
  // Cues are counted from this mark on, so sounds from building the scene do not enter the totals.
  const size_t mark = s.cueMark();
  s.steps(1);
  ControllLast& c = *s.cl;
  EXPECT_FLOAT_EQ(c.gcount, 1);
  EXPECT_EQ(c.dirCount, 1);
  EXPECT_NEAR(c.tude, 2, 1e-3f) << "the speed it came with";
  EXPECT_EQ(c.tems.get(), s.world.find("Rail"));
  EXPECT_GT(s.rider->transform().forward().z, 0.99f) << "faces the nearer end";
  EXPECT_TRUE(grindParam(s));
  EXPECT_TRUE(s.particles("GrindEffect").isPlaying());
  EXPECT_EQ(s.cues(23, "play", mark), 1);

  s.steps(1);  // the sensor now rests on the rail
  // Read only after the sensor has settled on the rail, so that the next two steps add grinding
  // points alone: 2 x 2 = 4.
  const float points = c.TrickPoint;
  s.steps(2);
  EXPECT_FLOAT_EQ(c.TrickPoint, points + 4) << "two points a grinding step";
  // Three steps have passed since the snap, each leaving at most three quarters of the drive: 2 x
  // 0.75 x 0.75 x 0.75 is about 0.84.
  EXPECT_LT(c.tude, 2 * 0.75f * 0.75f * 0.75f + 1e-4f) << "the drive fades";

  // Over a gap: nothing below, the grind goes on.
  s.body->setPosition({0, 0.1f, 20});
  // z = 20 is past the rail's end at 5 and short of the block, which begins at 39. With no speed
  // left the rider stays over the gap for the five steps.
  s.body->setVelocity(Vec3(0));
  s.steps(5);
  EXPECT_FLOAT_EQ(c.gcount, 1);
  EXPECT_EQ(c.dirCount, 1);
  EXPECT_EQ(c.tems.get(), nullptr);
  EXPECT_EQ(s.cues(23, "stop", mark), 0);

  // The first thing below that is no rail ends it.
  s.body->setPosition({0, 0.3f, 40});
  s.steps(1);
  EXPECT_FLOAT_EQ(c.gcount, 0);
  EXPECT_EQ(c.dirCount, 0);
  EXPECT_FLOAT_EQ(c.tude, 0);
  EXPECT_FALSE(grindParam(s));
  EXPECT_FALSE(s.particles("GrindEffect").isPlaying());
  EXPECT_EQ(s.cues(23, "stop", mark), 1);
}

TEST(RiderGrindTest, OllieOffARailLocksTheProbeUntilABail) {
  RiderScene s(floatingAt({0, 0.3f, 0}));
  s.body->mass = 5000;
  rail(s, "Rail", "railx", {0, -0.05f, 0}, {0.1f, 0.1f, 10}, false);
  s.steps(1);
  ControllLast& c = *s.cl;
  ASSERT_FLOAT_EQ(c.gcount, 1);
  // The grind state has to be seen first, as it sets goCount to 1. The ollie that follows turns
  // this into the lock: ssCount goes to 1 and goCount back to 0.
  s.anim->Play("Grind");
  s.steps(1);
  EXPECT_EQ(c.goCount, 1);
  const size_t mark = s.cueMark();
  s.anim->Play("Olie");
  s.steps(1);
  EXPECT_EQ(c.ssCount, 1);
  EXPECT_EQ(c.goCount, 0);
  EXPECT_FLOAT_EQ(c.gcount, 0) << "the ollie ends the grind";
  EXPECT_EQ(s.cues(23, "stop", mark), 1);
  EXPECT_GT(s.body->velocity().y, 0.5f) << "thrown off the rail";
  EXPECT_FALSE(s.world.find("FR")) << "wheels hidden";

  // Back over the rail: no snap while locked out.
  s.anim->Play("Ride");
  // This is the very place where the probe snapped at the start of the test, so the lock alone
  // explains why it does not snap now.
  s.body->setPosition({0, 0.3f, 0});
  s.body->setVelocity(Vec3(0));
  s.steps(3);
  EXPECT_FLOAT_EQ(c.gcount, 0);
  EXPECT_EQ(c.dirCount, 0);

  // The rider has not been moved, so once the lock is lifted the probe finds the same rail within
  // the same step.
  s.anim->Play("Fall");
  s.steps(1);
  EXPECT_EQ(c.ssCount, 0);
  EXPECT_FLOAT_EQ(c.gcount, 1) << "a bail lifts the lock";
}

TEST(RiderGrindTest, ARailVolumeIsTakenOnlyDuringAnOllie) {
  for (const bool ollie : {false, true}) {
    RiderScene s(floatingAt({0.1f, 0.2f, -1}));
    // The 10 degrees of yaw and 8 of roll give the grind something to correct; a rider already
    // level and in line would pass the last two checks untouched.
    s.rider->transform().setRotation(math::euler(0, 10, 8));
    s.body->mass = 5000;
    s.steps(1);
    ControllLast& c = *s.cl;
    c.tcount = 1;  // this trick has jumped already: no impulse
    if (ollie) s.anim->Play("Olie");
    const size_t mark = s.cueMark();
    rail(s, "RailVolume", "rail", {0, 0.5f, 0}, {0.4f, 0.4f, 10}, true);
    s.steps(1);
    if (!ollie) {
      EXPECT_EQ(c.grind, 0);
      EXPECT_EQ(s.cues(23, "play", mark), 0);
      // Without an ollie the volume must not move the rider either, so it stays at its starting
      // height.
      EXPECT_NEAR(s.rider->transform().position().y, 0.2f, 1e-3f);
      continue;
    }
    EXPECT_EQ(c.grind, 1);
    EXPECT_EQ(c.dirCount, 1);
    EXPECT_GE(s.cues(23, "play", mark), 1);
    EXPECT_TRUE(grindParam(s));
    // The volume spans y 0.3 to 0.7, so for a rider at 0.2 the nearest point is on its underside.
    // Setting the rider 0.15 below that gives 0.3 - 0.15 = 0.15.
    EXPECT_NEAR(c.hitPos.y, 0.3f, 1e-3f) << "closest point of the volume's bounds";
    EXPECT_NEAR(s.rider->transform().position().y, 0.15f, 0.02f) << "set 0.15 below it";
    const Vec3 e = s.rider->transform().eulerAngles();
    EXPECT_NEAR(math::signedDegrees(e.z), 0, 0.1f) << "roll dropped";
    EXPECT_GT(s.rider->transform().forward().z, 0.95f) << "turned along the rail";

    s.box("Other", s.rider->transform().position(), {3, 3, 3}, "Untagged", true);
    s.steps(1);
    EXPECT_EQ(c.grind, 0) << "any other volume clears it";
  }
}

TEST(RiderVolumeTest, HalfPipeHoldsThroughOtherVolumesAndSuppressesOnlyTheCrash) {
  RiderScene s(floatingAt({0, 0, 0}));
  s.box("Pipe", {0, 0, 0}, {10, 10, 30}, "HalfPipe", true);
  s.box("Slope", {0, 0, 5}, {2, 2, 2}, "BigSlope", true);
  s.box("Top", {0, 0, -5}, {2, 2, 2}, "top", true);
  ControllLast& c = *s.cl;
  const struct {
    Vec3 at;
    int hcheck;
  } path[] = {{{0, 0, 0}, 1},  {{0, 0, 5}, 1}, {{0, 0, 0}, 1},
              {{0, 0, -5}, 1}, {{0, 0, 0}, 1}, {{0, 0, 40}, 0}};
  // The pipe reaches from z -15 to 15, so the first five points are inside it while the path goes
  // in and out of the two smaller volumes. Only z = 40 is outside.
  for (const auto& p : path) {
    s.body->setPosition(p.at);
    s.steps(2);
    EXPECT_EQ(c.hcheck, p.hcheck) << "at z " << p.at.z;
  }
  EXPECT_TRUE(c.V1->activeSelf()) << "left the half-pipe: ride camera back";
  EXPECT_FALSE(c.V2->activeSelf());
}

TEST(RiderVolumeTest, EnteringAHalfPipeInTheAirShowsItsCameraThroughTheAirTime) {
  RiderScene s(floatingAt({0, 0, 0}));
  s.steps(2);
  ControllLast& c = *s.cl;
  ASSERT_EQ(s.sensor->flagL, 1);
  s.box("Pipe", {0, 1.06f, 0}, {3, 1.9f, 3}, "HalfPipe", true);  // misses the sensor
  s.steps(1);
  EXPECT_EQ(c.hcheck, 1);
  EXPECT_TRUE(c.V2->activeSelf());
  EXPECT_FALSE(c.V1->activeSelf());
  // Handling a jump switches camera 2 off and gives camera 4 priority 12. The 12 below shows that
  // the jump was handled, so camera 2 being on is the pipe's doing and not a jump that never ran.
  s.steps(1);
  EXPECT_TRUE(c.V2->activeSelf()) << "the air camera is off in the pipe: the pipe's films on";
  EXPECT_EQ(c.V4->getComponent<VirtualCamera>()->priority, 12);
}

TEST(RiderVolumeTest, WarpsPutTheRiderBackAtFixedPlaces) {
  struct Case {
    const char* tag;
    Vec3 to;
    float yaw;
  };
  const Case cases[] = {
      {"warp", {0, 125, 45}, 0}, {"warpm", {0, 17, 21.9f}, 0}, {"warp2", {-70, 75, 265}, 90}};
  for (const Case& k : cases) {
    RiderScene s(floatingAt({0, 0, 0}));
    s.steps(1);
    // The speed and velocity start away from zero so that the checks for a stopped rider mean
    // something.
    s.cl->speed = 12;
    s.body->setVelocity({3, 0, 4});
    s.box("Warp", {0, 0, 0}, {3, 3, 3}, k.tag, true);
    s.steps(1);
    EXPECT_LT(glm::length(s.rider->transform().position() - k.to), 0.05f) << k.tag;
    EXPECT_NEAR(s.rider->transform().eulerAngles().y, k.yaw, 0.5f) << k.tag;
    EXPECT_FLOAT_EQ(s.cl->speed, 0) << k.tag;
    EXPECT_FALSE(s.anim->GetBool("isPush")) << k.tag;
    EXPECT_LT(glm::length(s.body->velocity()), 0.5f) << k.tag << ": stopped";
  }
}

TEST(RiderVolumeTest, MissionGateLeavesForTheMissionListAndAMissingSceneIsOnlyLogged) {
  RiderScene s(floatingAt({0, 0, 0}));
  // Starts at 1 so that the 0 expected later must have been written by the gate.
  s.world.store().setInt("PorM", 1);
  s.steps(1);
  const size_t mark = s.cueMark();
  s.box("Gate", {0, 0, 0}, {3, 3, 3}, "ToMssion", true);
  s.steps(3);
  EXPECT_EQ(s.world.store().getInt("PorM"), 0);
  EXPECT_EQ(s.sc->isM, 1);
  EXPECT_GE(s.cues(12, "pause", mark), 1);
  EXPECT_GE(s.cues(4, "stop", mark), 1);
  EXPECT_GE(s.cues(4, "play", mark), 1);
  bool logged = false;
  for (const auto& l : s.world.log().lines())
    if (l.level == Log::Level::Error && l.text.find("MissionSelect") != std::string::npos)
      logged = true;
  EXPECT_TRUE(logged) << "no such scene in this park";
  // The same rider object is still in the world, so the failed scene change has left the running
  // park in place.
  EXPECT_EQ(s.world.find("FreePlayer(Clone)"), s.rider);
}

}  // namespace
}  // namespace tv
