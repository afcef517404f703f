/*
 * Checks the parts around the rider, first alone in small worlds and then together in a loaded
 * scene. The single tests feed a stick, a clip or a speed, run a set number of steps and read back
 * transforms and weights. The scene tests run 90 frames first, so that the rider has landed before
 * the stick moves. The carve links the parts: the stick slides the board model sideways, its tilt
 * and turn are proportional to that slide, and the foot goals must stay on the deck.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/engine/World.h"
#include "skater/AngleSkater.h"
#include "skater/LegIKTest.h"
#include "skater/WakeBoard.h"
#include "skater/WheelController.h"
#include "tests/skater/fixtures/RiderScene.h"

namespace tv {
namespace {

using test::RiderScene;

// The blend gains about 0.01 a frame, so 50 frames give 0.5 and 110 must hold at 1. With only the
// left target set it must not start at all, and a change of clip ends it without a fade.
TEST(LegIKTestTest, FeetBlendInOverAHundredPassesOfTheRideAndDropAtOnceOnAnotherClip) {
  World world(test::riderOptions());
  GameObject& skater = world.spawn(
      {{"name", "Skater"},
       {"components",
        {{{"type", "Animator"}, {"controller", "RiderSkater"}}, {{"type", "LegIKTest"}}}}});
  auto& ik = *skater.getComponent<LegIKTest>();
  auto& anim = *skater.getComponent<Animator>();
  GameObject& r = world.createObject("FootR");
  GameObject& l = world.createObject("FootL");
  r.transform().setPosition({0.1f, 0.2f, 0.2f});
  ik.LegIKTargetL = &l;
  world.frame(0.02);
  EXPECT_EQ(ik.ratex, 0) << "one target missing: nothing happens";
  ik.LegIKTargetR = &r;
  ik.LegIKTargetRX = &r;
  for (int i = 0; i < 50; ++i) world.frame(0.02);
  EXPECT_NEAR(ik.ratex, 0.5f, 0.02f);
  // The goal's weight may trail ratex by one pass of 0.01, which the slack of 0.011 allows.
  EXPECT_NEAR(anim.ikGoal(AvatarIKGoal::RightFoot).positionWeight, ik.ratex, 0.011f);
  for (int i = 0; i < 60; ++i) world.frame(0.02);
  EXPECT_NEAR(ik.ratex, 1, 0.011f);
  anim.Play("Push");
  // Two frames pass before the check, so the drop may also come on the second one.
  world.frame(0.02);
  world.frame(0.02);
  EXPECT_EQ(ik.ratex, 0);
  // After the same two frames rate must be above 0 yet below 0.03, while ratex is exactly 0: the
  // two values are not interchangeable.
  EXPECT_GT(ik.rate, 0);
  EXPECT_LT(ik.rate, 0.03f);
}

TEST(WakeBoardTest, AHardLeftSlidesAndRollsTheBoardThenItRollsBackToRest) {
  RiderScene s;
  GameObject& board = s.world.spawn({{"name", "BoardModel"}});
  board.transform().setParent(s.rider, false);
  auto& wb = board.addComponent<WakeBoard>();
  wb.Parent = s.rider;
  s.steps(3);
  s.world.input().sticks["move"] = Vec2(-0.9f, 0);
  s.steps(25);
  // This is a reference, so the checks after the stick is let go read the board's new pose.
  const Transform& t = board.transform();
  EXPECT_NEAR(t.localPosition().x, 0.16f, 0.006f) << "slides until past 0.1544";
  // The tilt is 200 degrees per unit of slide, so 0.16 gives -32. signedDegrees keeps that
  // comparable when the Euler angle reads as 328.
  EXPECT_NEAR(math::signedDegrees(t.localEulerAngles().x), -200 * t.localPosition().x, 0.5f);
  s.world.input().sticks["move"] = Vec2(0);
  s.steps(40);
  EXPECT_EQ(wb.check, 0);
  EXPECT_NEAR(math::signedDegrees(t.localEulerAngles().x), 0, 0.1f) << "rest angles restored";
}

// The anchor starts one unit above a parent pitched by 20 and turned by 40 degrees. It must drop
// that offset and sit on the parent's position, but with the identity rotation in world space, so
// the parent's turn is not taken over either.
TEST(AngleSkaterTest, FollowsItsParentAndStaysLevelOverNothing) {
  World world(test::riderOptions());
  GameObject& rider = world.createObject("Rider");
  GameObject& anchor =
      world.spawn({{"name", "Anchor"}, {"components", {{{"type", "AngleSkater"}}}}});
  anchor.transform().setParent(&rider, false);
  anchor.getComponent<AngleSkater>()->Parent = &rider;  // it was spawned loose
  rider.transform().setPosition({2, 30, 1});
  rider.transform().setRotation(math::euler(20, 40, 0));
  anchor.transform().setLocalPosition({0, 1, 0});
  world.frame(0.02);
  EXPECT_NEAR(glm::length(anchor.transform().position() - Vec3(2, 30, 1)), 0, 1e-3f);
  EXPECT_NEAR(math::angle(anchor.transform().rotation(), math::identity()), 0, 0.01f);
}

// Each frame turns the wheel by its own frame's time and the speed it has then.
TEST(WheelControllerTest, EachFrameTurnsByItsOwnTimeAndSpeed) {
  World world(test::riderOptions());
  GameObject& wheel = world.createObject("Wheel");
  auto& spin = wheel.addComponent<WheelController>();
  spin.rotateDirection = {0, 1, 0};
  spin.rotateSpeed = 100;
  const struct {
    double seconds;
    float speed;
    float turned;  // degrees about y, all frames so far
  } frames[] = {{0.02, 100, 2}, {0.02, 100, 4}, {0.05, 100, 9}, {0.02, 300, 15}, {0.02, 300, 21}};
  for (const auto& f : frames) {
    // The new speed must be in place before the frame runs: the fourth frame then turns 300 * 0.02
    // = 6 degrees, from 9 to 15, where the old speed would give only 11.
    spin.rotateSpeed = f.speed;
    world.frame(f.seconds);
    EXPECT_NEAR(math::angle(wheel.transform().localRotation(), math::euler(0, f.turned, 0)), 0,
                0.01f)
        << f.turned;
  }
}

struct CarveCase {
  const char* what;
  Vec2 stick;
  int steps;
  float slide;  // local x of the board model after the steps
  float slack;
};

// To the right the net gain is 10 - 6 = 4 mm a step, so 25 steps reach -0.1. Passing 0.1544 takes
// about 39 steps, which is why the third case runs for 60.
TEST(WakeBoardTest, TheSlideAndTiltOfEachHardStick) {
  const CarveCase cases[] = {
      {"hard left slides 1 cm a step until past 0.1544", {-0.9f, 0}, 25, 0.16f, 0.006f},
      {"hard right slides too, but each step settles 6 mm back", {0.9f, 0}, 25, -0.1f, 0.006f},
      {"and gets there later", {0.9f, 0}, 60, -0.155f, 0.007f},
      {"a strong stick up and only a little right leaves it at rest", {0.3f, 0.9f}, 25, 0, 0},
  };
  for (const CarveCase& c : cases) {
    // Each case gets its own scene, since a slide left over from the case before would shift the
    // result.
    RiderScene s;
    GameObject& board = s.world.spawn({{"name", "BoardModel"}});
    board.transform().setParent(s.rider, false);
    board.addComponent<WakeBoard>().Parent = s.rider;
    s.steps(3);
    s.world.input().sticks["move"] = c.stick;
    s.steps(c.steps);
    const Transform& t = board.transform();
    EXPECT_NEAR(t.localPosition().x, c.slide, c.slack + 1e-4f) << c.what;
    EXPECT_NEAR(math::signedDegrees(t.localEulerAngles().x), -200 * t.localPosition().x, 0.5f)
        << c.what << ": the tilt follows the slide";
    // At a slide of 0.16 the turn is -70 * 0.16, about -11 degrees; a slide to the right flips the
    // sign of both angles.
    EXPECT_NEAR(math::signedDegrees(t.localEulerAngles().y), -70 * t.localPosition().x, 0.5f)
        << c.what << ": and turns it a little into the carve";
  }
}

TEST(WakeBoardTest, BackFromTheRightItSettlesFlatWithoutTheRestCheck) {
  // The rest angles come back on passing -13..-10 degrees, which only a left carve crosses;
  // from the right the settle alone brings the board back flat.
  RiderScene s;
  GameObject& board = s.world.spawn({{"name", "BoardModel"}});
  board.transform().setParent(s.rider, false);
  auto& wb = board.addComponent<WakeBoard>();
  wb.Parent = s.rider;
  s.steps(3);
  s.world.input().sticks["move"] = Vec2(0.9f, 0);
  // The slide is now about -0.155, so the tilt is +31 degrees. It falls to 0 from above and never
  // enters the band that clears check.
  s.steps(60);
  s.world.input().sticks["move"] = Vec2(0);
  s.steps(40);
  EXPECT_NEAR(board.transform().localPosition().x, 0, 1e-4f);
  EXPECT_NEAR(math::signedDegrees(board.transform().localEulerAngles().x), 0, 0.05f);
  EXPECT_EQ(wb.check, 1);
}

TEST(RiderRigTest, OnTheFreeSkateRiderTheFeetArePlantedOnTheDeck) {
  World world;
  world.loadSceneNow("FreePlayOpenTest");
  for (int i = 0; i < 90; ++i) world.frame(1.0 / 50);  // dropped in and settled
  GameObject* rider = world.find("FreePlayer(Clone)");
  ASSERT_NE(rider, nullptr);
  GameObject* model = world.find("ShortPants1");
  auto* ik = model->getComponent<LegIKTest>();
  ASSERT_NE(ik, nullptr);
  // More than 50 passes of the blend must have run within the 90 frames.
  EXPECT_GT(ik->ratex, 0.5f) << "the riding clip has blended the feet in";
  const auto& anim = *model->getComponent<Animator>();
  for (const auto& [goal, target] : {std::pair{AvatarIKGoal::LeftFoot, "BoardModel/FootTargetL"},
                                     {AvatarIKGoal::RightFoot, "BoardModel/FootTargetR"}}) {
    const Vec3 at = rider->transform().find(target)->transform().position();
    EXPECT_LT(glm::length(anim.ikGoal(goal).position - at), 1e-3f) << target;
    EXPECT_NEAR(anim.ikGoal(goal).positionWeight, ik->ratex, 0.011f) << target;
  }
}

TEST(RiderRigTest, TheCarveShowsOnTheAnimatedBoardAndTheFeetRideTheTilt) {
  // The board's animator poses the model every frame; the carve must survive it.
  World world;
  world.loadSceneNow("FreePlayOpenTest");
  for (int i = 0; i < 90; ++i) world.frame(1.0 / 50);
  GameObject* rider = world.find("FreePlayer(Clone)");
  ASSERT_NE(rider, nullptr);
  const Transform& board = rider->transform().find("BoardModel")->transform();
  // The model need not rest at the parent's origin here, so the slide is measured from this
  // position.
  const Vec3 rest = board.localPosition();
  const auto& wb = *board.gameObject().getComponent<WakeBoard>();
  world.input().sticks["move"] = Vec2(-0.9f, 0);
  for (int i = 0; i < 25; ++i) world.frame(1.0 / 50);
  EXPECT_NEAR(board.localPosition().x - rest.x, 0.16f, 0.006f) << "slid under the rider";
  // The slack in the slide, 0.006, is worth 1.2 degrees of tilt, so this check allows 1.5.
  EXPECT_NEAR(math::signedDegrees(board.localEulerAngles().x), -32, 1.5f) << "and tilted";
  EXPECT_NEAR(math::angle(board.localRotation(), wb.carveRotation()), 0, 0.1f);

  // Let go: the riding clip comes back while the board is still leaning, and the feet
  // are set on the leaning deck.
  world.input().sticks["move"] = Vec2(0);
  const auto& anim = *world.find("ShortPants1")->getComponent<Animator>();
  for (int i = 0; i < 8; ++i) world.frame(1.0 / 50);
  EXPECT_EQ(anim.currentClipName(0), "skateboardingx");
  // A slide above 0.09 still means about 18 degrees of tilt. Without this check the foot test
  // below could pass on a board that is already flat.
  EXPECT_GT(board.localPosition().x - rest.x, 0.09f);
  for (const auto& [goal, target] : {std::pair{AvatarIKGoal::LeftFoot, "BoardModel/FootTargetL"},
                                     {AvatarIKGoal::RightFoot, "BoardModel/FootTargetR"}}) {
    const Vec3 at = rider->transform().find(target)->transform().position();
    EXPECT_LT(glm::length(anim.ikGoal(goal).position - at), 1e-3f) << target;
  }
  for (int i = 0; i < 60; ++i) world.frame(1.0 / 50);
  EXPECT_EQ(wb.check, 0);
  EXPECT_NEAR(math::angle(board.localRotation(), math::identity()), 0, 0.1f) << "back at rest";
}

TEST(RiderRigTest, TheCarveIsALookOnlyTheRideIsTheSame) {
  // The wheel colliders hang under the board model: a lean that reached them would steer.
  Vec3 end[2];
  for (int run = 0; run < 2; ++run) {
    World world;
    world.loadSceneNow("FreePlayOpenTest");
    GameObject* rider = world.find("FreePlayer(Clone)");
    ASSERT_NE(rider, nullptr);
    // Only this switch differs between the runs, and it is set before any frame. Input and frame
    // times are the same, so a gap between the end positions can only come from the carve.
    rider->transform().find("BoardModel")->getComponent<WakeBoard>()->setEnabled(run == 0);
    for (int i = 0; i < 90; ++i) world.frame(1.0 / 50);
    world.input().sticks["move"] = Vec2(0, 1);
    for (int i = 0; i < 60; ++i) world.frame(1.0 / 50);
    world.input().sticks["move"] = Vec2(-0.9f, 0.2f);
    for (int i = 0; i < 60; ++i) world.frame(1.0 / 50);
    end[run] = rider->transform().position();
  }
  EXPECT_LT(glm::length(end[0] - end[1]), 1e-4f);
}

}  // namespace
}  // namespace tv
