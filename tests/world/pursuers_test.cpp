/*
 * Drives robots, turrets, their shots and the drone through fixed steps and checks what they do to
 * the rider and to the mode's referee. Each test builds its own HazardScene, so no step count or
 * object carries over from another. Where a referee is needed it is made before the hazard, and
 * its fields are then read by name through the registry. Spawned things are counted among the
 * world's roots by template name plus "(Clone)", leaving out those already being destroyed. Step
 * counts matter to the exact step in many cases, since the hazards time themselves in fixed steps
 * of 0.02 s.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/navigation/NavMeshAgent.h"
#include "tests/world/HazardScene.h"
#include "world/ChaseDrone.h"
#include "world/Chasing.h"
#include "world/ChasingBattle.h"
#include "world/EnemyMove.h"
#include "world/EnemyMoveBattle.h"
#include "world/Homing.h"
#include "world/HomingE.h"

namespace tv {
namespace {

using hazards::kBattle;
using hazards::kMission;
using hazards::kSurvival;
using test::field;
using test::HazardScene;

// Drops the height, so distances are measured along the ground and the robot's 0.7 m centre does
// not count against targets given at y 0.
Vec3 flat(const GameObject& o) {
  const Vec3 p = o.transform().position();
  return {p.x, 0, p.z};
}

// ---- Rolling robots ----------------------------------------------------------------------

TEST(RobotTest, WaitsTwoHundredStepsThenCatchesTheRiderAndFailsTheMission) {
  HazardScene s;
  Component& mg = s.referee(kMission);
  GameObject& robot = s.make("Robot", {0, 0.7f, 12});
  auto* chasing = robot.getComponent<Chasing>();
  const Vec3 start = flat(robot);
  // A robot that is still waiting is given no destination, so it may not drift even a millimetre
  // in these 200 steps.
  s.steps(200);
  EXPECT_LT(glm::distance(flat(robot), start), 1e-3f) << "still waiting";
  EXPECT_EQ(field(mg, "Fin"), 0);
  s.steps(1);
  int n = 0;
  // The loop ends on the catch, or after 300 more steps (6 s) so that a robot that never arrives
  // fails the test instead of hanging it.
  while (!chasing->isDead && n < 300) {
    s.steps(1);
    ++n;
  }
  EXPECT_EQ(chasing->isDead, 1) << "never caught the rider";
  EXPECT_EQ(field(mg, "Fin"), 1);
  EXPECT_EQ(s.cl->rugcheck, 1) << "the rider fell to the robot";
}

TEST(RobotTest, StopsWhenTheRunHasEnded) {
  HazardScene s;
  Component& mg = s.referee(kMission);
  // Placed 40 m off so that it cannot reach the rider in the 30 steps it hunts; a catch would set
  // isDead and spoil the last check.
  GameObject& robot = s.make("Robot", {0, 0.7f, 40});
  s.steps(230);
  const auto* agent = robot.getComponent<NavMeshAgent>();
  EXPECT_GT(glm::length(agent->velocity()), 1) << "hunting";
  hazards::write(&mg, "Fin", 1);
  // From here on the robot is sent to its own position on each step. The 40 steps give it time to
  // brake before the resting place is noted.
  s.steps(40);
  const Vec3 stopped = flat(robot);
  s.steps(50);
  EXPECT_LT(glm::distance(flat(robot), stopped), 0.05f);
  EXPECT_EQ(robot.getComponent<Chasing>()->isDead, 0);
}

TEST(RobotTest, TheBattleRobotEndsTheBattleThenGoesHome) {
  HazardScene s;
  Component& bg = s.referee(kBattle);
  GameObject& robot = s.make("RobotBattle", {0, 0.7f, 12});
  auto* chasing = robot.getComponent<ChasingBattle>();
  const Vec3 home = chasing->init;
  int n = 0;
  // The limit of 600 steps covers both the robot's wait and its 12 m run to the rider.
  while (!chasing->isDead && n < 600) {
    s.steps(1);
    ++n;
  }
  ASSERT_EQ(chasing->isDead, 1);
  EXPECT_EQ(field(bg, "isEnd"), 1);
  // Its clock runs on from about 10 to 40 before it heads home.
  s.steps(300);
  EXPECT_LT(glm::distance(flat(robot), Vec3(0)), 3.0f) << "still by the rider";
  s.steps(600);
  EXPECT_LT(glm::distance(flat(robot), Vec3(home.x, 0, home.z)), 1.0f) << "home again";
}

TEST(RobotTest, TheLooksRollAfterThreeSecondsAndShowTheEnd) {
  HazardScene s;
  Component& mg = s.referee(kMission);
  GameObject& robot = s.make("Robot", {0, 0.7f, 60});
  Animator* anim = robot.getComponentInChildren<Animator>();
  ASSERT_NE(anim, nullptr);
  // At 0.02 s a step this is 2.8 s, just short of the three seconds; the next 20 steps bring it to
  // 3.2 s.
  s.steps(140);
  EXPECT_FALSE(anim->GetBool("Roll_Anim"));
  s.steps(20);
  EXPECT_TRUE(anim->GetBool("Roll_Anim"));
  EXPECT_FALSE(anim->GetBool("Fin_Anim"));
  hazards::write(&mg, "Fin", 1);
  s.steps(1);
  EXPECT_TRUE(anim->GetBool("Fin_Anim"));
  EXPECT_TRUE(anim->GetBool("Roll_Anim")) << "bools are only ever set";
}

// ---- Turrets and their shots -------------------------------------------------------------

TEST(TurretTest, FiresOnItsCountOnceTheRunIsUnderWay) {
  struct Case {
    const char* turret;
    const char* shot;
    const hazards::RefereeKind* kind;
    bool started;
    int steps, shots;
    const char* what;
  };
  // The first shot needs no wait, so the period is the wait plus the firing step: survival turrets
  // fire on steps 1 and 152, battle turrets on steps 1 and 102. Each pair of cases stands on
  // either side of the second shot, so an off-by-one in the count shows up.
  const Case cases[] = {
      {"Enemy", "BulletE(Clone)", &kSurvival, false, 60, 0, "nothing before the start"},
      {"Enemy", "BulletE(Clone)", &kSurvival, true, 1, 1, "first shot on the first step"},
      {"Enemy", "BulletE(Clone)", &kSurvival, true, 151, 1, "the next waits 150 steps"},
      {"Enemy", "BulletE(Clone)", &kSurvival, true, 152, 2, "and comes on the 152nd"},
      {"EnemyBattle", "BulletEB(Clone)", &kBattle, true, 101, 1, "battle: 100 steps between"},
      {"EnemyBattle", "BulletEB(Clone)", &kBattle, true, 102, 2, "battle: second on the 102nd"},
  };
  for (const Case& k : cases) {
    HazardScene s;
    s.referee(*k.kind, k.started);
    // Far enough that no shot reaches the rider within the steps counted.
    s.make(k.turret, {0, 1.4f, 350});
    s.steps(k.steps);
    EXPECT_EQ(s.count(k.shot), k.shots) << k.what;
  }
}

// The rider at the origin lies at yaw -90 from the turret. The first step turns it 9 degrees, to
// 351. After six steps 0.9^6 = 0.531 of the angle is left, so it has turned about 42.2 degrees and
// reads about 317.8.
TEST(TurretTest, TurnsATenthOfTheWayTowardsTheRiderEachStep) {
  HazardScene s;
  s.referee(kSurvival);
  GameObject& turret = s.make("Enemy", {20, 1.4f, 0});  // facing +z, the rider to its west
  s.steps(1);
  const float first = turret.transform().eulerAngles().y;
  EXPECT_NEAR(first, 360 - 9, 0.5f) << "a tenth of the 90 degrees";
  // Still a tenth of what is left each step (before its first shot reaches the rider).
  s.steps(5);
  EXPECT_NEAR(turret.transform().eulerAngles().y, 360 - 90 * (1 - std::pow(0.9f, 6)), 0.5f);
}

TEST(EnemyShotTest, FliesToWhereTheRiderWasAndExpiresThereHarmlessly) {
  HazardScene s;
  Component& sg = s.referee(kSurvival);
  GameObject& shot = s.make("BulletE", {0, 1, 60});
  // The rider moves after the shot is made but before any step runs, so the shot can only end at
  // the origin if its aim was fixed when it was created.
  s.rider->getComponent<Rigidbody>()->setPosition({40, 0.05f, 0});  // gone aside once fired
  s.steps(50);
  EXPECT_LT(glm::distance(shot.transform().position(), Vec3(0, 0, 0)), 0.2f);
  // The handle turns false once its object is gone, so it can be tested after the shot expires,
  // when the reference `shot` may no longer be used.
  const ObjectHandle handle = shot.handle();
  s.steps(149);
  EXPECT_TRUE(handle) << "alive through its 199th step";
  s.steps(1);
  EXPECT_FALSE(handle) << "gone on its 200th";
  EXPECT_EQ(field(sg, "Fin"), 0);
  EXPECT_EQ(s.cl->rugcheck, 0);
}

TEST(EnemyShotTest, AHitFellsTheRiderAndFailsTheRunOnceOnly) {
  struct Case {
    const char* shot;
    const hazards::RefereeKind* kind;
    const char* reported;  // the referee field a hit sets
  };
  // The two shots differ in the referee they report to and in the field that records the hit: Fin
  // for survival, isEnd for battle.
  for (const Case& k : {Case{"BulletE", &kSurvival, "Fin"}, Case{"BulletEB", &kBattle, "isEnd"}}) {
    HazardScene s;
    Component& ref = s.referee(*k.kind);
    const ObjectHandle rider = s.rider->handle();
    s.make(k.shot, {0, 0.5f, 10});
    s.steps(10);
    EXPECT_EQ(field(ref, k.reported), 1) << k.shot;
    EXPECT_EQ(s.count("GunEffect(Clone)"), 1) << k.shot;
    EXPECT_EQ(s.count(k.shot + std::string("(Clone)")), 0) << k.shot;
    // This rider's collider sits on its tagged root, so the root goes with the shot (and its
    // fall with it, so only the handle is read from here on); the game's rider keeps its
    // colliders on untagged parts and only falls.
    EXPECT_FALSE(rider) << k.shot;
    // The kind is compared by address, which works because the table points at the constant
    // itself.
    if (k.kind == &kSurvival) {
      // A second shot after the run was failed does nothing.
      const int failures = field(ref, "failures");
      // The count is compared with its value before the second shot, so the check does not depend
      // on what the referee started from. The first hit's effect is still present after these few
      // steps, so a total of one means that no second effect was made.
      s.make(k.shot, {0, 0.5f, 10});
      s.steps(10);
      EXPECT_EQ(field(ref, "failures"), failures) << "real referee or stand-in alike";
      EXPECT_EQ(s.count("GunEffect(Clone)"), 1);
    }
  }
}

// ---- The drone -----------------------------------------------------------------------------

TEST(DroneTest, ThePickupWakesTheDroneBesideTheRiderAndShowsShoot) {
  HazardScene s;
  GameObject& shoot = s.world.createObject("Shoot");
  GameObject& drone = s.make("Drone1", {0, 3, 30});
  auto* chase = drone.getComponent<ChaseDrone>();
  s.make("DronePickup", {0, 0, 0});
  s.steps(1);
  EXPECT_TRUE(chase->enabled());
  EXPECT_TRUE(shoot.activeSelf());
  EXPECT_EQ(s.events("GetDrone"), 1);
  EXPECT_EQ(s.count("DronePickup(Clone)"), 0);
  // LateUpdate is what sets count, and FixedUpdate then holds the local position at `distance`, so
  // the drone needs these steps after being enabled.
  s.steps(2);
  EXPECT_EQ(drone.transform().parent(), s.rider);
  EXPECT_EQ(chase->count, 1);
  EXPECT_NEAR(glm::distance(drone.transform().localPosition(), Vec3(4, 3, 3)), 0, 1e-4f);
}

// With the pickup made first, a search for the drone made only at the pickup's creation would find
// nothing.
TEST(DroneTest, APickupMadeBeforeTheDroneStillWakesIt) {
  HazardScene s;
  s.make("DronePickup", {0, 0, 0});
  GameObject& drone = s.make("Drone1", {0, 3, 30});
  s.steps(1);
  EXPECT_TRUE(drone.getComponent<ChaseDrone>()->enabled());
}

TEST(DroneTest, TheXKeyAndThePadsWestButtonFireOncePerPress) {
  HazardScene s;
  GameObject& drone = s.make("Drone1", {0, 3, 30});
  s.make("DronePickup", {0, 0, 0});
  s.steps(3);
  ASSERT_TRUE(drone.getComponent<ChaseDrone>()->enabled());
  // Marked after the pickup has been taken, so that only sounds from the shots are counted.
  const size_t mark = s.cueMark();
  s.world.input().keyDown("X");
  s.steps(3);  // held: one shot
  s.world.input().keyUp("X");
  // Keys arrive as a press for one frame, but pad buttons only as a held set. The drone has to
  // find the press itself, and holding the button for three steps must still give one shot.
  s.world.input().buttonsHeld.insert("X");
  s.steps(3);
  s.world.input().buttonsHeld.erase("X");
  s.steps(1);
  EXPECT_EQ(s.count("Bullet(Clone)"), 2);
  EXPECT_EQ(s.cues(24, "play", mark), 2) << "Shooting";
  // The shot leaves from the drone, heading as the rider heads.
  for (GameObject* r : s.world.roots()) {
    if (r->name() != "Bullet(Clone)") continue;
    EXPECT_NEAR(math::angle(r->transform().forward(), s.rider->transform().forward()), 0, 1);
  }
}

TEST(DroneTest, AShotPicksItsTurretAtFiring) {
  struct Case {
    std::vector<Vec3> enemies;
    int nearOne;  // which has the drone near, or -1
    int target;   // which the shot homes on, or -1 for none
    const char* what;
  };
  const Case cases[] = {
      {{{0, 1.4f, 200}}, -1, 0, "the only one, however far"},
      {{{-30, 1.4f, 20}, {30, 1.4f, 20}}, -1, -1, "several, none near the drone: straight ahead"},
      {{{-30, 1.4f, 20}, {30, 1.4f, 20}}, 1, 1, "several: one near the drone"},
  };
  for (const Case& k : cases) {
    HazardScene s;
    std::vector<GameObject*> enemies;
    for (const Vec3& at : k.enemies) enemies.push_back(&s.make("Enemy", at));
    // Near is set by hand before the shot is made, because the target is checked without running a
    // step: the choice happens during creation.
    if (k.nearOne >= 0) enemies[k.nearOne]->getComponent<EnemyMove>()->Near = 1;
    GameObject& shot = s.make("Bullet", {0, 3, 0});
    const GameObject* expected = k.target >= 0 ? enemies[k.target] : nullptr;
    EXPECT_EQ(shot.getComponent<Homing>()->Target.get(), expected) << k.what;
  }
}

TEST(DroneTest, AShotDestroysATurretAndTheRefereeCountsIt) {
  HazardScene s;
  // The referee is left unstarted so that the turret does not fire back, yet the destroyed turret
  // must still be counted.
  Component& sg = s.referee(kSurvival, false);
  GameObject& enemy = s.make("Enemy", {0, 1.4f, 60});
  const ObjectHandle handle = enemy.handle();
  s.make("Bullet", {0, 1.5f, 0});
  s.steps(40);
  EXPECT_FALSE(handle);
  EXPECT_EQ(field(sg, "ItemNum"), 1);
  EXPECT_EQ(s.count("Bullet(Clone)"), 0);
}

TEST(DroneTest, WithoutATargetAShotFliesStraightAndExpiresOnItsTwoHundredFirstStep) {
  HazardScene s;
  // A yaw of 90 turns forward to +x. The shot covers 1 m a step, so ten steps bring it to x 10.
  GameObject& shot = s.make("Bullet", {0, 3, 0}, {0, 90, 0});
  const ObjectHandle handle = shot.handle();
  s.steps(10);
  EXPECT_NEAR(shot.transform().position().x, 10, 1e-3f);
  // This makes 200 steps in all, the last on which the shot still exists.
  s.steps(190);
  EXPECT_TRUE(handle);
  s.steps(1);
  EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace tv
