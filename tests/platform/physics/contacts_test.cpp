/*
 * Runs small scenes written as JSON through a set number of physics steps and reads back which
 * trigger and collision callbacks their objects received. ContactLog keeps the callbacks as lines
 * of text, which the tests count, compare by prefix or check for order. A test spawns its objects,
 * steps until the contact has formed, then moves, rescales or removes something and steps again,
 * because the effects are looked for only after further steps. RemovalCase feeds two parametrised
 * suites, one taking away a collider inside a trigger and the other the floor under a ball.
 */
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "tests/platform/physics/PhysicsTestKit.h"

namespace tv::test {

TV_COMPONENT(ContactLog) {}

namespace {

// One metre thick and centred at -0.5, so its top is at y = 0 and resting heights below can be
// read straight from that. It carries a log too, so a test can look at a contact from the side
// that has no body.
const char* kFloor = R"({"name": "Floor", "position": [0, -0.5, 0],
    "components": [{"type": "BoxCollider", "size": [20, 1, 20]}, {"type": "ContactLog"}]})";

TEST(Contacts, TriggerReportsEnterStayExitOncePerStepWhateverTheContactPoints) {
  World world;
  spawn(world, kFloor);
  // A box resting on the floor, inside a volume: box against box gives several points.
  GameObject& volume = spawn(world, R"({"name": "Volume", "position": [0, 1, 0],
      "components": [{"type": "BoxCollider", "size": [4, 2, 4], "isTrigger": true},
                     {"type": "ContactLog"}]})");
  GameObject& crate = spawn(world, R"({"name": "Crate", "position": [0, 0.5, 0],
      "components": [{"type": "Rigidbody", "mass": 5}, {"type": "BoxCollider"},
                     {"type": "ContactLog"}]})");
  // The crate starts inside the volume, which spans y 0 to 2, so the enter is due in the very
  // first step: 1 enter + 19 stays = 20 steps. A pair found one step late would leave only 18
  // stays.
  steps(world, 20);
  auto& inVolume = *volume.getComponent<ContactLog>();
  auto& onCrate = *crate.getComponent<ContactLog>();
  EXPECT_EQ(inVolume.count("trigger-enter"), 1);
  EXPECT_EQ(inVolume.count("trigger-stay"), 19) << "one stay per step after the enter";
  EXPECT_EQ(onCrate.count("trigger-enter"), 1) << "both sides hear of it";
  EXPECT_EQ(onCrate.count("trigger-stay"), 19);

  // The volume reaches x = 2 at most, so the next step finds the pair apart without the crate ever
  // having crossed the boundary.
  crate.transform().setPosition({10, 5, 0});  // a teleport out of the volume
  steps(world, 5);
  // kinds() folds repeats: the 19 stays counted above come out as a single entry, which leaves the
  // order of events to compare.
  EXPECT_EQ(inVolume.kinds(),
            (std::vector<std::string>{"trigger-enter", "trigger-stay", "trigger-exit"}));
  EXPECT_EQ(inVolume.count("trigger-exit"), 1);
  // Only the first 18 characters are compared, the length of "trigger-exit Crate", because a log
  // line goes on after the name.
  EXPECT_EQ(inVolume.lines.back().substr(0, 18), "trigger-exit Crate");
}

TEST(Contacts, TriggerSeesSolidAndTriggerColliders) {
  World world;
  spawn(world, kFloor);
  // A sensor on a kinematic body touches the solid floor and a trigger pad.
  GameObject& sensor = spawn(world, R"({"name": "Sensor", "position": [0, 0.1, 0],
      "components": [{"type": "Rigidbody", "isKinematic": true},
                     {"type": "BoxCollider", "size": [0.5, 0.5, 0.5], "isTrigger": true},
                     {"type": "ContactLog"}]})");
  spawn(world, R"({"name": "Pad", "components": [
      {"type": "BoxCollider", "size": [1, 1, 1], "isTrigger": true}]})");
  // The sensor spans y -0.15 to 0.35, so it dips into the floor and lies within the pad, which
  // spans -0.5 to 0.5. Being kinematic it stays there without falling.
  steps(world, 2);
  auto& log = *sensor.getComponent<ContactLog>();
  EXPECT_EQ(log.count("trigger-enter"), 2);
  // Both enters may come in the same step, so the lines are searched for rather than expected at
  // fixed positions.
  EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "trigger-enter Floor @0"),
            log.lines.end());
  EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "trigger-enter Pad @0"), log.lines.end());
}

TEST(Contacts, CollisionsReachTheBodyObjectAndTheChildColliderObject) {
  World world;
  GameObject& floor = spawn(world, kFloor);
  GameObject& rider = spawn(world, R"({"name": "Rider", "position": [0, 1.5, 0],
      "components": [{"type": "Rigidbody", "mass": 75}, {"type": "ContactLog"}],
      "children": [{"name": "Board", "position": [0, -0.4, 0],
                    "components": [{"type": "BoxCollider", "size": [0.3, 0.1, 1]},
                                   {"type": "ContactLog"}]}]})");
  // The board's underside is 0.45 below the rider's origin, so it falls 1.05 m from 1.5. That
  // takes about 0.46 s, or 23 steps of 0.02 s, and the rest of the 60 let it settle at y = 0.45.
  steps(world, 60);
  auto& onRider = *rider.getComponent<ContactLog>();
  auto& onBoard = *rider.transform().find("Board")->getComponent<ContactLog>();
  auto& onFloor = *floor.getComponent<ContactLog>();
  // Has to be an ASSERT: front() on an empty log below would be undefined behaviour.
  ASSERT_EQ(onRider.count("collision-enter"), 1);
  EXPECT_EQ(onBoard.count("collision-enter"), 1);
  EXPECT_EQ(onRider.lines.front().substr(0, 21), "collision-enter Floor");
  EXPECT_EQ(onFloor.lines.front().substr(0, 21), "collision-enter Board")
      << "the other side is the collider, not the body";

  // Seen from the rider: the floor pushed up, and met it at speed from below.
  const Collision& c = onRider.lastCollision;
  // Guards the index into contacts on the next line.
  ASSERT_GT(c.contactCount(), 0);
  EXPECT_GT(c.contacts[0].normal.y, 0.99f);
  // The floor has no Rigidbody, so the other side is known by its object alone and the body
  // pointer is null.
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_EQ(c.gameObject, &floor);
  EXPECT_GT(c.impulse.y, 0);
  EXPECT_NEAR(rider.transform().position().y, 0.45f, 0.02f) << "resting on the board";

  // Three steps of falling from y = 5 cover only about 2 cm, so the rider cannot land again and
  // blur the count of exits.
  rider.getComponent<Rigidbody>()->setPosition({0, 5, 0});
  steps(world, 3);
  EXPECT_EQ(onRider.count("collision-exit"), 1);
  EXPECT_EQ(onBoard.count("collision-exit"), 1);
  EXPECT_EQ(onFloor.count("collision-exit"), 1);
}

TEST(Contacts, LandingReportsImpactSpeedFromEachSide) {
  World world;
  GameObject& floor = spawn(world, kFloor);
  GameObject& ball = spawn(world, R"({"name": "Ball", "position": [0, 5.5, 0],
      "components": [{"type": "Rigidbody"}, {"type": "SphereCollider"}, {"type": "ContactLog"}]})");
  // Falling 5 m takes about 1.01 s, some 51 steps, so by step 80 the ball lies still. The speeds
  // checked below must therefore come from what was recorded at the enter, not from the latest
  // contact.
  steps(world, 80);
  // 5 m of fall: about 9.9 m/s. Each side sees the other's velocity relative to its own.
  const Collision& seenByFloor = floor.getComponent<ContactLog>()->entered;
  const Collision& seenByBall = ball.getComponent<ContactLog>()->entered;
  ASSERT_NE(seenByFloor.collider, nullptr);
  // The ball's velocity less the floor's is -9.8 - 0; seen from the ball it is 0 - (-9.8). The
  // tolerance takes up the difference between stepped motion and the exact sqrt(2 * 9.81 * 5) =
  // 9.9.
  EXPECT_NEAR(seenByFloor.relativeVelocity.y, -9.8f, 0.3f);
  EXPECT_NEAR(seenByBall.relativeVelocity.y, 9.8f, 0.3f);
  EXPECT_EQ(seenByFloor.rigidbody, ball.getComponent<Rigidbody>());
  ASSERT_GT(seenByFloor.contactCount(), 0);
  EXPECT_LT(seenByFloor.contacts[0].normal.y, -0.99f) << "normals point at the receiver";
}

// Sets its object's scale every step, as behaviours do, mostly to the value it already has.
class Rescaler : public Component {
 public:
  // Equal to the scale given to Front in the scene below, so until a test changes it each write
  // stores the value already there.
  Vec3 scale{1, 0.6f, 0.6f};
  void FixedUpdate() override { transform().setLocalScale(scale); }
};
TV_COMPONENT(Rescaler) {}

TEST(Contacts, ASensorRescaledEveryStepKeepsItsPairAndItsBodyStill) {
  World world;
  spawn(world, kFloor);
  GameObject& rider = spawn(world, R"({"name": "Rider", "position": [0, 0.1, 0],
      "components": [{"type": "Rigidbody", "mass": 75},
                     {"type": "BoxCollider", "size": [0.4, 0.2, 1]}],
      "children": [{"name": "Front", "position": [0, -0.1, 0.4], "scale": [1, 0.6, 0.6],
                    "components": [{"type": "BoxCollider", "size": [0.3, 0.3, 0.3],
                                    "isTrigger": true},
                                   {"type": "ContactLog"}, {"type": "Rescaler"}]}]})");
  GameObject& front = *rider.transform().find("Front");
  // The rider's box is 0.2 high at y = 0.1 and so starts exactly at rest. Front sits at world y =
  // 0 with a scaled height of 0.3 * 0.6 = 0.18, so it overlaps the floor by 0.09 from the start.
  steps(world, 40);
  auto& log = *front.getComponent<ContactLog>();
  // Had a rescale dropped the pair and built it anew, a "trigger-exit" would stand in this list.
  EXPECT_EQ(log.kinds(), (std::vector<std::string>{"trigger-enter", "trigger-stay"}));
  EXPECT_LT(math::magnitude(rider.getComponent<Rigidbody>()->velocity()), 1e-3f);

  // A real change of size keeps the pair too: it is the same two colliders.
  front.getComponent<Rescaler>()->scale = {1, 0.9f, 0.9f};
  // At scale 0.9 the sensor is 0.27 high, still centred on the floor's top, so the overlap never
  // ends and no exit is due.
  steps(world, 5);
  EXPECT_EQ(log.kinds(), (std::vector<std::string>{"trigger-enter", "trigger-stay"}));
  // kinds() hides repeats, so the count is needed to rule out a second enter.
  EXPECT_EQ(log.count("trigger-enter"), 1);
}

TEST(Contacts, EachChildOfACompoundReportsOnlyItsOwnContacts) {
  World world;
  spawn(world, kFloor);
  spawn(world, R"({"name": "Block", "position": [-1, 0.25, 0],
      "components": [{"type": "BoxCollider", "size": [1, 0.5, 1]}]})");
  // Two feet a metre and a half apart: only the left one comes down on the block.
  GameObject& body = spawn(world, R"({"name": "Body", "position": [0, 2, 0],
      "components": [{"type": "Rigidbody", "mass": 10, "freezeRotationX": true,
                      "freezeRotationY": true, "freezeRotationZ": true}],
      "children": [
        {"name": "Left", "position": [-1, 0, 0], "components": [
            {"type": "BoxCollider", "size": [0.5, 0.2, 0.5]}, {"type": "ContactLog"}]},
        {"name": "Right", "position": [1, 0, 0], "components": [
            {"type": "BoxCollider", "size": [0.5, 0.2, 0.5]}, {"type": "ContactLog"}]}]})");
  // The block's top is at 0.5 and covers x -1.5 to -0.5, under the left foot only. With feet 0.2
  // thick the body stops at 0.5 + 0.1 = 0.6. The frozen rotations matter: held up on one side, it
  // would otherwise tip until the right foot met the floor.
  steps(world, 60);
  auto& left = *body.transform().find("Left")->getComponent<ContactLog>();
  auto& right = *body.transform().find("Right")->getComponent<ContactLog>();
  ASSERT_EQ(left.count("collision-enter"), 1);
  EXPECT_EQ(left.lines.front().substr(0, 21), "collision-enter Block");
  EXPECT_EQ(right.count("collision-enter"), 0) << "the right foot hangs in the air";
  EXPECT_NEAR(body.transform().position().y, 0.6f, 0.02f);
  // Two equal feet at x = -1 and x = 1 average to 0, whichever of them carries the load.
  EXPECT_NEAR(body.getComponent<Rigidbody>()->worldCenterOfMass().x, 0, 1e-4f)
      << "the centre of mass lies between the feet";
}

TEST(Contacts, IgnoredLayersPassThroughEachOther) {
  World world;
  GameObject& floor = spawn(world, kFloor);
  floor.setLayer(8);
  GameObject& ghost = spawn(world, R"({"name": "Ghost", "position": [0, 1, 0], "layer": 9,
      "components": [{"type": "Rigidbody"}, {"type": "SphereCollider"}, {"type": "ContactLog"}]})");
  // Set before the first step, so no contact between the two layers can begin and the ghost's log
  // must stay empty. In 50 steps, one second, it falls almost 5 m from y = 1, far beyond the -2
  // asked for.
  physics(world).ignoreLayerCollision(8, 9);
  steps(world, 50);
  EXPECT_LT(ghost.transform().position().y, -2.0f);
  EXPECT_TRUE(ghost.getComponent<ContactLog>()->lines.empty());

  // Let them meet again: a ghost resting inside the floor is pushed back out of it.
  auto* rb = ghost.getComponent<Rigidbody>();
  rb->setPosition({0, -0.2f, 0});
  // The ghost has been falling for a second and would otherwise keep its speed of nearly 10 m/s
  // and go on down through the floor.
  rb->setVelocity(Vec3(0));
  // One step with the layers still apart puts the ghost inside the floor before they are joined
  // again, so the engine has to take up an overlap that already exists, not a fresh approach.
  steps(world, 1);
  physics(world).ignoreLayerCollision(8, 9, false);
  steps(world, 30);
  EXPECT_GT(ghost.transform().position().y, 0.3f);
  // The log was empty before the layers were joined, so this one enter belongs to the push back
  // out.
  EXPECT_EQ(ghost.getComponent<ContactLog>()->count("collision-enter"), 1);
}

// One way of taking an object out of the physics. The remove member is a plain function pointer,
// so the lambdas given to it cannot capture; whatever they need comes in as the world and the
// object. The name becomes part of the test's name and must hold only letters, digits and
// underscores.
struct RemovalCase {
  const char* name;
  void (*remove)(World&, GameObject&);
};

// Empty, but a fixture of its own gives this scenario its own list of ways; the floor suite
// further down runs with a shorter one.
class ColliderLeavingTrigger : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(ColliderLeavingTrigger, SurvivorGetsOneExit) {
  World world;
  GameObject& volume = spawn(world, R"({"name": "Volume", "components": [
      {"type": "BoxCollider", "size": [4, 4, 4], "isTrigger": true}, {"type": "ContactLog"}]})");
  GameObject& coin = spawn(world, R"({"name": "Coin", "components": [
      {"type": "Rigidbody", "isKinematic": true}, {"type": "SphereCollider"},
      {"type": "ContactLog"}]})");
  // The coin is kinematic and sits at the centre of the volume, so nothing but the removal can end
  // the pair.
  steps(world, 3);
  auto& log = *volume.getComponent<ContactLog>();
  ASSERT_EQ(log.count("trigger-enter"), 1);
  GetParam().remove(world, coin);
  // More than one step, so that an exit sent again in a later step would show in the count.
  steps(world, 3);
  EXPECT_EQ(log.count("trigger-exit"), 1);
  // The name is still expected in the line when the coin itself has been destroyed.
  EXPECT_EQ(log.lines.back().substr(0, 17), "trigger-exit Coin");
  EXPECT_EQ(log.kinds(),
            (std::vector<std::string>{"trigger-enter", "trigger-stay", "trigger-exit"}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ColliderLeavingTrigger,
    ::testing::Values(RemovalCase{"Destroyed", [](World& w, GameObject& o) { w.destroy(o); }},
                      RemovalCase{"ColliderDisabled",
                                  [](World&, GameObject& o) {
                                    // Asks for the base class, so the same lambda would serve a
                                    // box as well as the coin's sphere.
                                    o.getComponent<Collider>()->setEnabled(false);
                                  }},
                      RemovalCase{"Deactivated", [](World&, GameObject& o) { o.setActive(false); }},
                      RemovalCase{"DisabledThenDestroyedInOneFrame",
                                  [](World& w, GameObject& o) {
                                    // Two reasons to end the pair arrive before any step runs, yet
                                    // the survivor must hear a single exit.
                                    o.getComponent<Collider>()->setEnabled(false);
                                    w.destroy(o);
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

class FloorTakenAway : public ::testing::TestWithParam<RemovalCase> {};

// A still floor lives only in the broad phase: taking it away must end its pairs, so what
// rests on it falls, hears its exit, and rays no longer meet it.
TEST_P(FloorTakenAway, WhatRestsOnItFallsAndRaysPassWhereItWas) {
  World world;
  GameObject& floor = spawn(world, R"({"name": "Floor", "position": [0, -0.5, 0],
      "components": [{"type": "BoxCollider", "size": [10, 1, 10]}]})");
  GameObject& ball = spawn(world, R"({"name": "Ball", "position": [0, 0.5, 0], "components": [
      {"type": "Rigidbody"}, {"type": "SphereCollider"}, {"type": "ContactLog"}]})");
  steps(world, 40);
  ASSERT_NEAR(ball.transform().position().y, 0.5f, 0.05f) << "resting on the floor";
  GetParam().remove(world, floor);
  // 40 steps are 0.8 s, a free fall of about 3 m, so the limit of -1 is passed well before the
  // end.
  steps(world, 40);
  EXPECT_LT(ball.transform().position().y, -1.0f);
  EXPECT_EQ(ball.getComponent<ContactLog>()->count("collision-exit"), 1);
  // Cast at x = z = 3, inside the floor's former reach of 5 either way but clear of the ball at
  // the centre, so only a floor left behind could answer it.
  EXPECT_FALSE(physics(world).raycast({3, 5, 3}, {0, -1, 0}, 20));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, FloorTakenAway,
    ::testing::Values(
        RemovalCase{"Destroyed", [](World& w, GameObject& o) { w.destroy(o); }},
        RemovalCase{"ColliderDisabled",
                    [](World&, GameObject& o) { o.getComponent<Collider>()->setEnabled(false); }},
        RemovalCase{"Deactivated", [](World&, GameObject& o) { o.setActive(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

class ExitCounter : public Component {
 public:
  // Shared by all instances, since both objects that carry the component are gone when the count
  // is read; a log kept on either would have gone with it.
  static inline int exits = 0;
  void OnTriggerExit(Collider&) override { ++exits; }
};
TV_COMPONENT(ExitCounter) {}

TEST(Contacts, DestroyingBothSidesTogetherCallsNobody) {
  World world;
  GameObject& volume = spawn(world, R"({"name": "Volume", "components": [
      {"type": "BoxCollider", "size": [4, 4, 4], "isTrigger": true}, {"type": "ExitCounter"}]})");
  GameObject& coin = spawn(world, R"({"name": "Coin", "components": [
      {"type": "Rigidbody", "isKinematic": true}, {"type": "SphereCollider"},
      {"type": "ExitCounter"}]})");
  // Lets the pair form first, since without one there would be no exit to hold back. The counter
  // is then cleared so that it covers the destruction alone.
  steps(world, 2);
  ExitCounter::exits = 0;
  // Both go before the next step, so neither side is a survivor that should be told.
  world.destroy(volume);
  world.destroy(coin);
  steps(world, 3);
  EXPECT_EQ(ExitCounter::exits, 0) << "no callbacks into objects on their way out";
  // Shows that the destruction has really been carried out by now, and so that the zero above was
  // not read too early.
  EXPECT_EQ(world.find("Volume"), nullptr);
}

}  // namespace
}  // namespace tv::test
