/*
 * Checks what a landing is worth, how the multiplier levels rise and run out, and what makes the
 * rider fall. The landing tests mostly write the air points and air time into the rider and let it
 * drop a few centimetres, so the scored numbers are exact. The level tests set the timer just
 * short of its limit and take one step across it. The fall tests arrange a scene, apply one cause,
 * and look at the ragdoll, sounds and end-of-run flags. A landing scores only once msta is 1,
 * which the settled helper sets and the spawn-drop test leaves to the rider.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/camera/CameraBrain.h"
#include "tests/skater/fixtures/RiderScene.h"

namespace tv {
namespace {

using test::floating;
using test::RiderScene;

std::string text(RiderScene& s, const char* name) {
  return s.world.find(name)->getComponent<Text>()->text;
}

float fill(RiderScene& s, const char* name) {
  return s.world.find(name)->getComponent<Image>()->fillAmount();
}

// Lifts the resting rider a little, its sensor still in the ground, and lets it drop back:
// one collision with the ground after the air time given, with no airborne step of its own.
// Returns the steps it took.
int landAfterAir(RiderScene& s, float trickPoint, float tyakutiTime) {
  s.cl->TrickPoint = trickPoint;
  s.cl->TyakutiTime = tyakutiTime;
  // A 1 here marks the rider as being in the air, and the landing clears it, which is what the
  // loop waits for. The limit of 40 steps turns a landing that never comes into a failed check
  // instead of an endless loop.
  s.cl->OlieCheck = 1;
  s.body->setPosition({0, 0.08f, 0});
  s.body->setVelocity(Vec3(0));
  int n = 0;
  while (s.cl->OlieCheck == 1 && n < 40) {
    s.steps(1);
    ++n;
  }
  EXPECT_EQ(s.cl->OlieCheck, 0) << "no landing";
  return n;
}

RiderScene& settled(RiderScene& s) {
  s.steps(3);
  EXPECT_EQ(s.sensor->flagL, 0);
  // Marks the spawn drop as already landed. Without it the first landing of a test would score
  // nothing.
  s.cl->msta = 1;
  return s;
}

TEST(RiderLandingTest, ScoreAndLevelFollowTheLevelTable) {
  struct Case {
    int level;
    float previous;  // MaeTrickPoint
    float airSteps;
    int score, newLevel;
    const char* ratio;  // "keep": the text of the level before
    const char* what;
  };
  // Each air step is worth 5 points times the level's factor of 1, 1.5, 2 or 3: 60 steps at level
  // 1 give 60 x 5 x 1.5 = 450. From level 0, 400 points reach level 2 and 750 reach level 3. From
  // level 1 it takes 450 to reach level 2, and 420 changes nothing even though it beats the
  // previous 200.
  const Case cases[] = {
      {0, 0, 40, 200, 1, "X1.5", "worked example, first jump"},
      {1, 200, 60, 450, 2, "X2", "worked example, second jump at x1.5"},
      {2, 450, 100, 1000, 3, "X3", "worked example, third jump at x2"},
      {1, 200, 56, 420, 1, "keep", "420 at x1.5: between 400 and 450"},
      {1, 300, 50, 375, 1, "X1.5", "higher than the last at x1.5 restarts it"},
      {1, 380, 50, 375, 1, "keep", "not higher at x1.5"},
      {0, 0, 79, 395, 1, "X1.5", "just below 400"},
      {0, 0, 80, 400, 2, "X2", "exactly 400"},
      {0, 0, 149, 745, 2, "X2", "just below 750"},
      {0, 0, 150, 750, 3, "X3", "exactly 750"},
      {2, 300, 35, 350, 2, "X2", "low but higher than the last at x2 restarts it"},
      {2, 360, 35, 350, 2, "keep", "low and not higher at x2"},
      {3, 800, 60, 900, 3, "X3", "higher at x3 restarts it"},
      {3, 1000, 60, 900, 3, "keep", "not higher at x3"},
  };
  for (const Case& k : cases) {
    RiderScene s;
    settled(s);
    ControllLast& c = *s.cl;
    c.DispCheck = k.level;
    c.MaeTrickPoint = k.previous;
    // A timer of 3 and a text of "keep" are values no restart produces, so a level that was
    // restarted at the same number can be told from one left alone.
    c.DispTime = 3;
    s.world.find("Ratio")->getComponent<Text>()->text = "keep";
    landAfterAir(s, k.airSteps, 0);
    const bool restarted = std::string(k.ratio) != "keep";
    EXPECT_EQ(c.TotalScore, k.score) << k.what;
    EXPECT_EQ(c.BestScore, k.score) << k.what;
    EXPECT_EQ(text(s, "Point"), std::to_string(k.score)) << k.what;
    EXPECT_FLOAT_EQ(c.MaeTrickPoint, static_cast<float>(k.score)) << k.what;
    EXPECT_FLOAT_EQ(c.TrickPoint, 0) << k.what;
    EXPECT_EQ(c.DispCheck, k.newLevel) << k.what;
    EXPECT_EQ(text(s, "Ratio"), k.ratio) << k.what;
    if (restarted) {
      EXPECT_FLOAT_EQ(c.DispTime, 0) << k.what;
      // A restart fills the bar of the new level and those below it: level 2 gives 1, 1, 0.
      EXPECT_FLOAT_EQ(fill(s, "X1.5"), 1) << k.what;
      EXPECT_FLOAT_EQ(fill(s, "X2"), k.newLevel >= 2 ? 1 : 0) << k.what;
      EXPECT_FLOAT_EQ(fill(s, "X3"), k.newLevel >= 3 ? 1 : 0) << k.what;
    } else {
      EXPECT_GT(c.DispTime, 3) << k.what << ": the level's timer runs on";
    }
  }
}

TEST(RiderLandingTest, TheFirstLandingIsTheSpawnDropAndLeavesNoPointsOrBest) {
  RiderScene s;
  s.steps(3);
  ControllLast& c = *s.cl;
  ASSERT_EQ(c.msta, 0);
  // Counted as a normal landing, 14 points would score 14 x 5 = 70. The zeros below show that they
  // are thrown away and not carried into the next landing.
  landAfterAir(s, 14, 14);
  EXPECT_EQ(c.msta, 1);
  EXPECT_EQ(c.TotalScore, 0);
  EXPECT_EQ(c.BestScore, 0) << "the drop the rider is created with is no best";
  EXPECT_FLOAT_EQ(c.TrickPoint, 0);
  EXPECT_EQ(c.DispCheck, 0);
  landAfterAir(s, 40, 0);
  EXPECT_EQ(c.TotalScore, 200) << "only the player's own air time scores";
  EXPECT_EQ(c.BestScore, 200);
}

// A standing board whose sensor loses the ground for a step now and then, as one rattling
// against a wall does: none of it is air time.
TEST(RiderLandingTest, ASensorFlickerOnTheSpotIsNoJump) {
  RiderScene s;
  settled(s);
  ControllLast& c = *s.cl;
  for (int i = 0; i < 40; ++i) {
    s.sensor->flagL = 1;  // the step reads it airborne; the trigger stay puts it back
    // Every third flicker is followed by one step and the others by two, so the sensor is lost
    // both on consecutive steps and with a quiet step between.
    s.steps(i % 3 == 0 ? 1 : 2);
  }
  s.steps(2);
  EXPECT_EQ(c.TotalScore, 0);
  EXPECT_EQ(c.OlieCheck, 0);
  EXPECT_FLOAT_EQ(c.TrickPoint, 0);
  landAfterAir(s, 40, 0);
  EXPECT_EQ(c.TotalScore, 200) << "a real landing after it scores its own points only";
}

TEST(RiderLandingTest, RailsAndHalfWallsAreNoLanding) {
  RiderScene s;
  settled(s);
  s.world.find("Ground")->setTag("HalfWall");
  s.cl->TrickPoint = 40;
  s.cl->OlieCheck = 1;
  // The same drop as in landAfterAir, which cannot be called here because it reports a failure
  // when OlieCheck is not cleared.
  s.body->setPosition({0, 0.08f, 0});
  s.steps(20);
  EXPECT_EQ(s.cl->OlieCheck, 1);
  EXPECT_EQ(s.cl->TotalScore, 0);
  EXPECT_FLOAT_EQ(s.cl->TrickPoint, 40);
}

TEST(RiderLandingTest, ALevelRunningOutInTheAirTakesTheAirPoints) {
  RiderScene s(floating());
  s.steps(1);
  ControllLast& c = *s.cl;
  ASSERT_EQ(s.sensor->flagL, 1);
  c.DispCheck = 1;
  // One step of 0.02 takes the timer from 9.99 past 10, where level 1 ends.
  c.DispTime = 9.99f;
  c.TrickPoint = 30;
  // The order inside this step matters: the level runs out and clears the 30 points first, and
  // then the airborne step adds its one. The other way round would leave 0.
  s.steps(1);
  EXPECT_EQ(c.DispCheck, 0);
  EXPECT_FLOAT_EQ(c.TrickPoint, 1) << "cleared, then this airborne step's point";
  EXPECT_EQ(text(s, "Ratio"), "");
}

TEST(RiderLandingTest, AirTimeChoosesTheLandingSound) {
  struct Case {
    float air;
    int land, bigLand;
    bool effect;
  };
  // Up to 10 a landing is silent, 11 to 60 play the normal sound, and from 61 the big one plays
  // with the effect and a camera shake.
  const Case cases[] = {{10, 0, 0, false}, {11, 1, 0, false}, {60, 1, 0, false}, {61, 0, 1, true}};
  for (const Case& k : cases) {
    RiderScene s;
    settled(s);
    const size_t mark = s.cueMark();
    // The drop adds no air time of its own, so the landing sees exactly the value given. The rows
    // at 10 and 11, and at 60 and 61, depend on that.
    landAfterAir(s, 5, k.air);
    EXPECT_EQ(s.cues(13, "play", mark), k.land) << "air time " << k.air;
    EXPECT_EQ(s.cues(17, "play", mark), k.bigLand) << "air time " << k.air;
    EXPECT_EQ(s.particles("TyakutiEffect").isPlaying(), k.effect) << "air time " << k.air;
    auto* brain = s.world.findSystem<CameraBrain>();
    // A world without a camera brain counts as no shake.
    EXPECT_EQ(brain && brain->impulseCount() > 0, k.effect) << "shake at air time " << k.air;
    EXPECT_FLOAT_EQ(s.cl->TyakutiTime, 0);
  }
}

TEST(RiderMultiplierTest, LevelsStepDownOnTheirTimers) {
  RiderScene s(floating());
  // Held on the ground, so no airborne step mixes its points into a test about timers.
  s.sensor->flagL = 0;
  s.steps(1);
  ControllLast& c = *s.cl;
  c.DispCheck = 3;
  // One step crosses 6, where level 3 ends; level 2 begins with its own timer, which runs to 8.
  c.DispTime = 5.99f;
  s.steps(1);
  EXPECT_EQ(c.DispCheck, 2);
  EXPECT_EQ(text(s, "Ratio"), "X2");
  EXPECT_FLOAT_EQ(fill(s, "X2"), 1);
  EXPECT_FLOAT_EQ(fill(s, "X1.5"), 1);
  s.steps(1);
  EXPECT_FLOAT_EQ(fill(s, "X1.5"), 0) << "level 2 shows its own bar only";
  // Level 2 lasts eight seconds, so its bar loses an eighth per second: after one step it stands
  // at 1 - 0.02 x 0.125 = 0.9975.
  EXPECT_NEAR(fill(s, "X2"), 1 - 0.02f * 0.125f, 1e-6f);
  c.DispTime = 7.99f;
  s.steps(1);
  EXPECT_EQ(c.DispCheck, 1);
  EXPECT_EQ(text(s, "Ratio"), "X1.5");
}

// One way of falling. The arrange function runs before the scene settles and must not cause a fall
// by itself; cause runs just before the step being checked. The three flags say whether the skater
// model leaves the rider, whether the hit effect plays, and whether the run is over.
struct FallSetup {
  const char* what;
  void (*arrange)(RiderScene&);
  void (*cause)(RiderScene&);
  bool detached, hit, endsRun;
};

void movingAt(RiderScene& s, float v) {
  s.body->setVelocity({0, 0, v});
}
void wallAhead(RiderScene& s, const char* name, const char* tag) {
  // The near face is at z = 0.5 and the box hangs between y 0.75 and 1.25, above the sensor, which
  // therefore stays airborne.
  s.box(name, {0, 1, 0.6f}, {2, 0.5f, 0.2f}, tag);
}
// Around the board but clear of the sensor, which stays airborne.
void halfPipe(RiderScene& s) {
  s.box("Pipe", {0, 1.06f, 0}, {3, 1.9f, 3}, "HalfPipe", true);
}

TEST(RiderFallTest, EachCauseFallsItsOwnWay) {
  const FallSetup cases[] = {
      {"head-on crash", [](RiderScene& s) { wallAhead(s, "Wall", ""); },
       [](RiderScene& s) { movingAt(s, 8); }, true, true, true},
      {"head low", [](RiderScene&) {},
       [](RiderScene& s) {
         s.world.find("face")->transform().setLocalPosition({0, 0.1f, 0});
       },
       true, false, true},
      {"car", [](RiderScene&) {},
       [](RiderScene& s) {
         s.box("Car", {0, 0.5f, 0}, {3, 3, 3}, "Car", true);
       },
       true, true, true},
      {"robot inside a half-pipe", halfPipe,
       [](RiderScene& s) {
         s.box("Robot", {0, 0.5f, 0}, {3, 3, 3}, "Robot", true);
       },
       false, true, false},
      {"shot inside a half-pipe", halfPipe, [](RiderScene& s) { s.cl->hitGun(); }, false, true,
       false},
  };
  for (const FallSetup& k : cases) {
    RiderScene s(floating());
    k.arrange(s);
    s.steps(2);
    // The arrangement alone must leave the rider up, or the fall below could not be put down to
    // the cause.
    ASSERT_EQ(s.cl->rugcheck, 0) << k.what;
    const size_t mark = s.cueMark();
    k.cause(s);
    s.steps(1);
    ControllLast& c = *s.cl;
    EXPECT_EQ(c.rugcheck, 1) << k.what;
    EXPECT_EQ(c.Die, k.endsRun ? 1 : 0) << k.what;
    EXPECT_EQ(s.skater->transform().parent() == nullptr, k.detached) << k.what;
    EXPECT_EQ(s.particles("HitEffect").isPlaying(), k.hit) << k.what;
    EXPECT_EQ(s.cues(7, "play", mark), 1) << k.what << ": obstacle hit sound";
    EXPECT_FALSE(s.anim->enabled()) << k.what;
    // Only bones tagged rag are released: Hips becomes a free body, while Spine has no such tag
    // and must stay kinematic.
    Rigidbody* hips = s.world.find("Hips")->getComponent<Rigidbody>();
    EXPECT_FALSE(hips->isKinematic) << k.what;
    EXPECT_TRUE(hips->useGravity) << k.what;
    EXPECT_TRUE(s.world.find("Spine")->getComponent<Rigidbody>()->isKinematic) << k.what;
    if (k.endsRun) {
      EXPECT_FLOAT_EQ(c.DiePosition.y, 0.7f) << k.what << ": raised from the floor";
      // At 0.02 a step these 45 steps are 0.9 seconds and the ten after them make 1.1, so the two
      // checks lie on either side of the one-second wait.
      s.steps(45);
      EXPECT_EQ(c.DieExport, 0) << k.what;
      s.steps(10);
      EXPECT_EQ(c.DieExport, 1) << k.what << ": one second later";
    } else {
      // Loose ragdoll, still riding: a later head-low or second hit changes nothing.
      s.world.find("face")->transform().setLocalPosition({0, 0.1f, 0});
      c.hitGun();
      s.steps(3);
      EXPECT_EQ(c.Die, 0) << k.what;
      EXPECT_EQ(s.cues(7, "play", mark), 1) << k.what << ": a rider falls once";
    }
  }
}

// Nothing frees a rider lying on its side or pushing into a wall it cannot pass; after two
// seconds it falls like any other run-ending fall. Braking or turning on the spot never
// counts (the feel test pushes the real rider across a floor for minutes).
TEST(RiderFallTest, AStuckRiderFallsAfterTwoSeconds) {
  struct Case {
    const char* what;
    Vec2 stick;
    bool onSide, wall, falls;
  };
  const Case cases[] = {
      {"lying on its side", {0, 0}, true, false, true},
      {"pushing into a wall", {0, 1}, false, true, true},
      {"braking at a standstill", {0, -1}, false, false, false},
      {"turning on the spot", {0.5f, 0}, false, true, false},
  };
  for (const Case& k : cases) {
    // On a raised floor, so that a head lying low is still well above the fall line.
    test::RiderSetup setup;
    setup.ground = false;
    setup.at = {0, 2, 0};
    RiderScene s(setup);
    s.box("Floor", {0, 1.5f, 0}, {4000, 1, 4000});
    // The turning row has the same wall in front as the pushing row, so the stick alone decides
    // which of the two falls.
    if (k.wall) s.box("Wall", {0, 3, 0.9f}, {4, 2, 0.4f});
    if (k.onSide) s.body->setRotation(math::euler(0, 0, 90));
    // The floor's top is at y = 2. A rider on its side starts 0.3 higher, since its width now
    // points down.
    s.body->setPosition({0, k.onSide ? 2.3f : 2.0f, 0});
    s.world.input().sticks["move"] = k.stick;
    // Five steps short of the limit no row may have fallen. The 60 steps after that pass it with
    // room to spare for a rider that needs a moment to come to rest against the wall or floor.
    s.steps(ControllLast::kStuckSteps - 5);
    EXPECT_EQ(s.cl->Die, 0) << k.what << ": not yet";
    s.steps(60);
    EXPECT_EQ(s.cl->Die, k.falls ? 1 : 0) << k.what;
    if (k.falls) {
      EXPECT_EQ(s.skater->transform().parent(), nullptr) << k.what;
    }
  }
}

TEST(RiderFallTest, HeadOnCrashSparesNamedThingsTagsHalfPipesAndSlowRiders) {
  struct Case {
    const char* what;
    const char* name;
    const char* tag;
    float speed;
    bool inHalfPipe;
  };
  // Each row changes one thing about the head-on crash in the test above, an untagged Wall met at
  // speed 8, so a failing row names the exemption that was lost. A speed of exactly 7 is still
  // spared.
  const Case cases[] = {
      {"a can", "cola can", "", 8, false},
      {"a half-pipe part", "HalfRamp", "", 8, false},
      {"a half wall", "Wall", "HalfWall", 8, false},
      {"the last half", "Wall", "LastHalf", 8, false},
      {"an ignored thing", "Wall", "IgnoreMe", 8, false},
      {"the mission gate", "Wall", "ToMssion", 8, false},
      {"exactly 7", "Wall", "", 7, false},
      {"inside a half-pipe", "Wall", "", 8, true},
  };
  for (const Case& k : cases) {
    RiderScene s(floating());
    wallAhead(s, k.name, k.tag);
    if (k.inHalfPipe) halfPipe(s);
    s.steps(2);
    // The sensor has to be airborne as it is in the real crash; otherwise a missing fall might
    // have some other reason than the row's exemption.
    ASSERT_EQ(s.sensor->flagL, 1) << k.what;
    movingAt(s, k.speed);
    // One step is enough, because the crash test shows a rider at speed 8 falling on its first
    // step after being set moving.
    s.steps(1);
    EXPECT_EQ(s.cl->rugcheck, 0) << k.what;
  }
}

}  // namespace
}  // namespace tv
