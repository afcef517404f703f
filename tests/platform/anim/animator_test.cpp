/*
 * Plays small fixture controllers on rigs built from JSON and checks which state and clip are
 * current, how far they have run and where the bones end up. A test sets parameters or calls Play
 * or CrossFade on the Animator, then runs world frames, during which transitions are taken, time
 * advances and bones are posed. Frames last 1/60 s, and many expected values are worked out from
 * that, such as 30 frames for a 0.5 s clip. Tests that must catch an edge stop just before it and
 * look again just after.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/engine/World.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

// Points the world at the fixture folder, so clip lengths, exit times and key values used below
// are those of the fixture controllers.
WorldOptions animOptions() {
  WorldOptions o;
  o.contentDir = std::string(TV_TEST_DIR) + "/platform/anim/fixtures/content";
  return o;
}

// A rider rig: the animator on the root, its bones below.
GameObject& spawnRider(World& world, const std::string& controller = "Rider") {
  return world.spawn(
      json{{"name", "Rider"},
           {"components", json::array({{{"type", "Animator"}, {"controller", controller}}})},
           {"children", json::parse(R"([{"name": "Hips", "children": [{"name": "LeftLeg"}]},
                                   {"name": "board"}])")}});
}

// Angles are made signed, so a bone turned slightly below zero reads near 0 and not near 360,
// which the EXPECT_NEAR checks rely on.
Vec3 localEuler(World& world, const char* bone) {
  Vec3 e = world.find(bone)->transform().localEulerAngles();
  for (int i = 0; i < 3; ++i) e[i] = math::signedDegrees(e[i]);
  return e;
}

// One move in a scripted case: act is applied first, then the frames run, so a change is seen from
// the first of them.
struct Step {
  std::function<void(Animator&)> act;
  int frames;
};

TEST(Animator, ParametersDriveTransitions) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    const char* state;
    const char* clip;
  };
  // The helpers return closures that capture by value, because they are stored in the case table
  // and called long after set or trick has returned.
  auto set = [](const char* name, bool v) { return [=](Animator& a) { a.SetBool(name, v); }; };
  auto trick = [](int n) {
    // Drops isOlie and picks the number together, before any frame runs, so the transitions out of
    // Charge see both changes at once.
    return [=](Animator& a) {
      a.SetBool("isOlie", false);
      a.SetInteger("isTrick", n);
    };
  };
  // A wait of 20 frames, 0.33 s, outlasts the 0.2 s blend into Push, so the next step starts from
  // a settled state. In the last case 40 frames cover the 30 of Olie and leave about ten in Ride,
  // time enough for a leftover trigger to fire again.
  const std::vector<Case> cases = {
      {"default state", {}, "Ride", "skateboardingx"},
      {"bool true", {{set("isPush", true), 20}}, "Push", "pushxx"},
      {"bool back to false",
       {{set("isPush", true), 20}, {set("isPush", false), 20}},
       "Ride",
       "skateboardingx"},
      {"charge", {{set("isOlie", true), 2}}, "Charge", "Charge"},
      {"int equals 1", {{set("isOlie", true), 2}, {trick(1), 1}}, "Olie", "Olie"},
      {"int equals 2", {{set("isOlie", true), 2}, {trick(2), 1}}, "KickFlip", "KickFlip"},
      {"int less than 1", {{set("isOlie", true), 2}, {trick(0), 1}}, "Ride", "skateboardingx"},
      {"from any state", {{set("isPush", true), 20}, {set("isFall", true), 1}}, "Fall", "Fall"},
      {"trigger", {{[](Animator& a) { a.SetTrigger("Jump"); }, 1}}, "Olie", "Olie"},
      // The trigger was used up by its transition: back in Ride it does not fire again.
      {"trigger consumed",
       {{[](Animator& a) { a.SetTrigger("Jump"); }, 40}},
       "Ride",
       "skateboardingx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world(animOptions());
    Animator& a = *spawnRider(world).getComponent<Animator>();
    // Lets the default state start before the first parameter changes; the case without steps
    // checks just this.
    test::runFrames(world, 1);
    for (const Step& s : c.steps) {
      s.act(a);
      test::runFrames(world, s.frames);
    }
    EXPECT_EQ(a.currentStateName(), c.state);
    EXPECT_EQ(a.currentClipName(), c.clip);
    EXPECT_TRUE(a.IsName(c.state));
  }
}

TEST(Animator, ExitTimeReturnsAfterTheClipLength) {
  World world(animOptions());
  Animator& a = *spawnRider(world).getComponent<Animator>();
  a.Play("Olie");  // 0.5 s, back to Ride at normalised time 1
  test::runFrames(world, 29);
  EXPECT_EQ(a.currentStateName(), "Olie");
  EXPECT_NEAR(a.normalizedTime(), 29.0 / 30.0, 1e-4);
  // Frame 31 is one past the exact end at 30, so the check does not hang on how 30 steps of 1/60 s
  // round.
  test::runFrames(world, 2);
  EXPECT_EQ(a.currentStateName(), "Ride");
}

TEST(Animator, LoopingExitTimeBelowOneIsOfferedOncePerLoop) {
  struct Case {
    int doneAtFrame;  // isDone set after this many frames of Spin (1 s loop, exit at 0.5)
    int leavesAtFrame;
  };
  // A loop takes 60 frames and the exit lies half way, so the chances to leave come at frames 30,
  // 90 and 150. Setting isDone at 42 misses the first and has to wait for 90, not leave at once.
  const Case cases[] = {{0, 30}, {29, 30}, {42, 90}, {100, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.doneAtFrame);
    World world(animOptions());
    Animator& a = *spawnRider(world).getComponent<Animator>();
    a.Play("Spin");
    test::runFrames(world, c.doneAtFrame);
    a.SetBool("isDone", true);
    // Stops one frame short of the exit, then steps two frames across it. For the case set at 42
    // this runs 47 frames to 89, still in Spin, and ends at 91 in Ride.
    test::runFrames(world, c.leavesAtFrame - c.doneAtFrame - 1);
    EXPECT_EQ(a.currentStateName(), "Spin");
    test::runFrames(world, 2);
    EXPECT_EQ(a.currentStateName(), "Ride");
  }
}

TEST(Animator, DuringABlendTheDestinationIsCurrent) {
  World world(animOptions());
  Animator& a = *spawnRider(world).getComponent<Animator>();
  test::runFrames(world, 1);
  a.SetBool("isPush", true);  // 0.2 s blend
  test::runFrames(world, 1);
  EXPECT_EQ(a.currentStateName(), "Push");
  EXPECT_EQ(a.currentClipName(), "pushxx");
  EXPECT_TRUE(a.isInTransition());
  EXPECT_EQ(a.previousStateName(), "Ride");
  // The blend lasts 12 frames. The checks fall at 11, still blending, and at 13, finished, when
  // the previous state's name becomes empty.
  test::runFrames(world, 10);
  EXPECT_TRUE(a.isInTransition());
  test::runFrames(world, 2);
  EXPECT_FALSE(a.isInTransition());
  EXPECT_EQ(a.currentClipName(), "pushxx");
  EXPECT_EQ(a.previousStateName(), "");
}

TEST(Animator, NormalisedTimeGrowsAndThePoseLoopsOrHolds) {
  struct Case {
    const char* state;
    int frames;
    float normalized;
    const char* bone;
    Vec3 euler;
  };
  const Case cases[] = {
      // Ride loops over 1 s, yaw 0..90: at 1.5 loops it is half way again.
      {"Ride", 90, 1.5f, "Hips", {0, 45, 0}},
      {"Ride", 15, 0.25f, "Hips", {0, 22.5f, 0}},
      // Fall lasts 2 s and does not loop: past its end it holds the last key.
      {"Fall", 180, 1.5f, "Hips", {80, 0, 0}},
      {"Fall", 60, 0.5f, "Hips", {40, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " " + std::to_string(c.frames));
    World world(animOptions());
    Animator& a = *spawnRider(world).getComponent<Animator>();
    a.SetBool("isFall", c.state == std::string("Fall"));  // Fall leaves once the flag drops
    a.Play(c.state);
    test::runFrames(world, c.frames);
    EXPECT_EQ(a.currentStateName(), c.state);
    // Normalised time neither wraps nor stops at 1: 180 frames are 3 s of the 2 s Fall, so it
    // reads 1.5 while the pose stays on the last key.
    EXPECT_NEAR(a.normalizedTime(), c.normalized, 1e-4);
    const Vec3 e = localEuler(world, c.bone);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(e[i], c.euler[i], 0.01) << "axis " << i;
  }
}

TEST(Animator, PositionKeysAreInterpolated) {
  World world(animOptions());
  Animator& a = *spawnRider(world).getComponent<Animator>();
  a.Play("Olie");
  test::runFrames(world, 15);  // 0.25 s of 0.5
  EXPECT_NEAR(world.find("board")->transform().localPosition().y, 0.25, 1e-4);
  EXPECT_NEAR(localEuler(world, "Hips").z, 15, 0.01);
}

TEST(Animator, SpeedAndTimeScaleSetTheRate) {
  struct Case {
    float speed;
    double timeScale;
    float normalized;  // after 30 frames of Ride (1 s loop)
  };
  // The two rates multiply: 30 frames are 0.5 s, so speed 2 gives 1.0 and a time scale of 0.5
  // gives 0.25. Either of them at 0 stops the clock.
  const Case cases[] = {{1, 1, 0.5f}, {2, 1, 1.0f}, {0.5f, 1, 0.25f},
                        {0, 1, 0},    {1, 0, 0},    {1, 0.5, 0.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << " timeScale " << c.timeScale);
    World world(animOptions());
    Animator& a = *spawnRider(world).getComponent<Animator>();
    a.SetSpeed(c.speed);
    world.time().timeScale = c.timeScale;
    test::runFrames(world, 30);
    EXPECT_NEAR(a.normalizedTime(), c.normalized, 1e-4);
  }
}

TEST(Animator, DisabledAnimatorNeitherAdvancesNorPoses) {
  World world(animOptions());
  Animator& a = *spawnRider(world).getComponent<Animator>();
  // Half a second of Ride gives the animator a time and a pose that would visibly change if it
  // kept running while off.
  test::runFrames(world, 30);
  a.setEnabled(false);
  const float t = a.normalizedTime();
  Transform& hips = world.find("Hips")->transform();
  hips.setLocalEulerAngles({10, 0, 0});  // as a loose ragdoll bone would be moved
  a.SetBool("isPush", true);
  test::runFrames(world, 30);
  EXPECT_EQ(a.normalizedTime(), t);
  EXPECT_EQ(a.currentStateName(), "Ride");
  EXPECT_NEAR(localEuler(world, "Hips").x, 10, 1e-3);
  a.setEnabled(true);
  test::runFrames(world, 1);
  EXPECT_EQ(a.currentStateName(), "Push") << "parameters set while off count once back on";
  // The first frame back on poses the bone again and replaces the pitch of 10 set by hand.
  EXPECT_NEAR(localEuler(world, "Hips").x, 0, 1e-3);
}

TEST(Animator, UnknownParameterIsIgnoredWithOneDebugLine) {
  World world(animOptions());
  Animator& a = *spawnRider(world).getComponent<Animator>();
  auto lines = [&](const std::string& needle) {
    int n = 0;
    for (const auto& l : world.log().lines()) n += l.text.find(needle) != std::string::npos;
    return n;
  };
  // Repeated on purpose: the same unknown name comes up three times but may add only one line to
  // the log.
  for (int i = 0; i < 3; ++i) {
    a.SetBool("isGrind", true);
    test::runFrames(world, 1);
  }
  EXPECT_FALSE(a.GetBool("isGrind"));
  EXPECT_EQ(lines("'isGrind'"), 1);
  a.SetInteger("isPush", 1);  // wrong kind: ignored too
  EXPECT_FALSE(a.GetBool("isPush"));
  EXPECT_EQ(lines("parameter 'isPush' is a bool"), 1);
  // An unknown state is refused in the same way: the current state stays and one line is logged.
  a.Play("NoSuchState");
  EXPECT_EQ(a.currentStateName(), "Ride");
  EXPECT_EQ(lines("'NoSuchState'"), 1);
}

TEST(Animator, HashedIdsReachTheSameParameters) {
  World world(animOptions());
  Animator& a = *spawnRider(world).getComponent<Animator>();
  // The hash stands in for the name in the setters. No frame runs in this test, so the getters
  // must see a new value at once.
  const int push = Animator::StringToHash("isPush");
  a.SetBool(push, true);
  EXPECT_TRUE(a.GetBool("isPush"));
  a.SetInteger(Animator::StringToHash("isTrick"), 7);
  EXPECT_EQ(a.GetInteger("isTrick"), 7);
}

TEST(Animator, StateListenersHearEnterAndExitUntilTheirOwnerGoes) {
  World world(animOptions());
  Animator& a = *spawnRider(world).getComponent<Animator>();
  GameObject& watcher = world.createObject("Watcher");
  Component& owner = watcher.addComponent<Animator>();  // any component owns a listener
  std::vector<std::string> heard;
  a.addStateListener(owner, [&](const AnimatorStateEvent& e) {
    heard.push_back((e.kind == AnimatorStateEvent::Kind::Enter ? "+" : "-") + std::string(e.state));
  });
  test::runFrames(world, 1);
  a.SetBool("isPush", true);
  test::runFrames(world, 20);
  // Enter is reported when a blend starts and exit only when it ends, so "+Push" comes before
  // "-Ride". The 20 frames are long enough for the 0.2 s blend to finish.
  EXPECT_EQ(heard, (std::vector<std::string>{"+Ride", "+Push", "-Ride"}));
  world.destroy(watcher);
  test::runFrames(world, 1);
  // This starts another state change, which would add at least one entry if the destroyed owner's
  // listener were still called.
  a.SetBool("isFall", true);
  test::runFrames(world, 2);
  EXPECT_EQ(heard.size(), 3u);
}

TEST(Animator, CrossFadeBlendsThePose) {
  World world(animOptions());
  Animator& a = *spawnRider(world).getComponent<Animator>();
  // Starts Fall half way, at 1 s. The 12 frames below add 0.2 s, a tenth of the clip, which gives
  // the 0.6 used in the expected pose.
  a.Play("Fall", 0, 0.5f);
  a.CrossFade("Ride", 0.4f);
  test::runFrames(world, 12);
  // Half way: Fall at 0.6 of its 2 s (pitch 48) against Ride at 0.2 s (yaw 18).
  EXPECT_TRUE(a.isInTransition());
  // Compared as rotations, since a mix of pitch and yaw has no simple Euler angles to check. The
  // weight is 0.5 because 0.2 s of the 0.4 s fade have passed.
  const Quat want = math::slerp(math::euler(48, 0, 0), math::euler(0, 18, 0), 0.5f);
  EXPECT_LT(math::angle(world.find("Hips")->transform().localRotation(), want), 0.1f);
  test::runFrames(world, 13);
  EXPECT_FALSE(a.isInTransition());
  const Vec3 e = localEuler(world, "Hips");
  EXPECT_NEAR(e.x, 0, 1e-3);
  // Ride turns 90 degrees in 60 frames, 1.5 a frame. The 25 frames count from the start of the
  // fade, not from its end.
  EXPECT_NEAR(e.y, 25 * 1.5f, 0.01);  // Ride alone after 25 frames
}

TEST(Animator, UpperLayerOverridesByItsWeight) {
  World world(animOptions());
  GameObject& rig = world.spawn(json::parse(R"({"name": "Rig",
      "components": [{"type": "Animator", "controller": "Legs"}],
      "children": [{"name": "Hips"}]})"));
  Animator& a = *rig.getComponent<Animator>();
  test::runFrames(world, 1);
  EXPECT_NEAR(localEuler(world, "Hips").z, 20, 0.01);
  // Layer 1 has no effect until its weight is raised. At full weight its 40 replaces the base
  // layer's 20; adding the two would give 60.
  a.SetLayerWeight(1, 1);
  test::runFrames(world, 1);
  EXPECT_NEAR(localEuler(world, "Hips").z, 40, 0.01);
}

TEST(Animator, FootIKReachesTheGoalSetInTheIKPass) {
  struct Case {
    const char* what;
    Vec3 kneeLocal;  // the leg's rest shape
    Vec3 goal;
    float weight;
  };
  // Both leg parts are about 0.5 long and the goals lie about 0.72 and 0.67 from the hip, so they
  // can be reached. The straight leg is a case of its own because its rest pose shows no direction
  // for the knee to bend.
  const Case cases[] = {
      {"bent leg", {0, -0.5f, 0.05f}, {0.2f, 0.35f, 0.25f}, 1},
      {"straight leg", {0, -0.5f, 0}, {0, 0.4f, 0.3f}, 1},
      {"weight 0 leaves the pose", {0, -0.5f, 0.05f}, {0.2f, 0.35f, 0.25f}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world(animOptions());
    json leg =
        json::parse(R"({"name": "Rig", "components": [{"type": "Animator", "controller": "Legs"}],
        "children": [{"name": "Hips"}, {"name": "LeftUpLeg", "position": [0, 1, 0],
          "children": [{"name": "LeftLeg", "children": [{"name": "LeftFoot", "position": [0, -0.5, 0]}]}]}]})");
    // Follows the JSON above: the second child of the rig is LeftUpLeg and its first child is
    // LeftLeg, whose local position is the knee.
    leg["children"][1]["children"][0]["position"] = {c.kneeLocal.x, c.kneeLocal.y, c.kneeLocal.z};
    GameObject& rig = world.spawn(leg);
    Animator& a = *rig.getComponent<Animator>();
    // Taken before any frame runs, so it is the rest position that the case with weight 0 must
    // keep.
    const Vec3 restFoot = world.find("LeftFoot")->transform().position();
    // The goal is set again in each IK pass. The callback holds a and c by reference, which is
    // fine because the world that calls it ends within the same loop round.
    a.addIKListener(a, [&](int) {
      a.SetIKPositionWeight(AvatarIKGoal::LeftFoot, c.weight);
      a.SetIKPosition(AvatarIKGoal::LeftFoot, c.goal);
    });
    test::runFrames(world, 2);
    const Vec3 foot = world.find("LeftFoot")->transform().position();
    const Vec3 want = c.weight > 0 ? c.goal : restFoot;
    EXPECT_NEAR(math::magnitude(foot - want), 0, 1e-3) << foot.x << " " << foot.y << " " << foot.z;
    EXPECT_EQ(a.ikGoal(AvatarIKGoal::LeftFoot).positionWeight, c.weight);
  }
}

TEST(Animator, SharesOneLoadedControllerAndSkipsMissingBones) {
  World world(animOptions());
  Animator& a = *spawnRider(world).getComponent<Animator>();
  // No bones at all under this one: it still plays.
  GameObject& bare = world.spawn(json::parse(
      R"({"name": "Bare", "components": [{"type": "Animator", "controller": "Rider"}]})"));
  Animator& b = *bare.getComponent<Animator>();
  test::runFrames(world, 30);
  // Both animators must refer to the very same loaded controller, while each keeps its own playing
  // time.
  EXPECT_EQ(a.asset(), b.asset());
  EXPECT_NEAR(b.normalizedTime(), 0.5, 1e-4);
  EXPECT_EQ(world.system<AnimatorSystem>().animatorCount(), 2u);
}

// A bone is the first object of its name met depth first below the animator, asleep or not:
// a node before its own subtree, a subtree before the next sibling, however deep it lies.
// Later ones of the same name stay at rest.
TEST(Animator, EachBoneIsTheFirstOfItsNameMetDepthFirst) {
  World world(animOptions());
  GameObject& rider = world.spawn(json::parse(R"({
    "name": "Rider", "components": [{"type": "Animator", "controller": "Rider"}],
    "children": [
      {"name": "Deep", "active": false, "children": [{"name": "Hips"}]},
      {"name": "Hips"},
      {"name": "LeftLeg", "children": [{"name": "LeftLeg"}]}
    ]})"));
  Animator& a = *rider.getComponent<Animator>();
  // Looks objects up by path because the names repeat. glm::angle is in radians, so the limit of
  // 0.05 is about 3 degrees, well below the 22.5 that 15 frames of Ride turn the hips.
  auto turned = [&](const char* path) {
    const GameObject* g = rider.transform().find(path);
    return g && glm::angle(g->transform().localRotation()) > 0.05f;
  };
  test::runFrames(world, 15);  // riding turns the hips
  EXPECT_TRUE(turned("Deep/Hips"));
  EXPECT_FALSE(turned("Hips"));
  a.SetBool("isPush", true);  // pushing swings the left leg
  // These 15 frames outlast the 12 of the blend, so the leg is posed by Push alone when it is
  // checked.
  test::runFrames(world, 15);
  EXPECT_TRUE(turned("LeftLeg"));
  EXPECT_FALSE(turned("LeftLeg/LeftLeg"));
}

}  // namespace
}  // namespace tv
