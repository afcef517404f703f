// The two analog riders against the lane rider: each row is one situation played through
// all three real riders in their own real stage scenes, with what each one does.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "runner/ControllPlayer.h"
#include "runner/SceneLookup.h"
#include "runner/VControllPlayer.h"
#include "runner/XControllPlayer.h"

namespace tv {
namespace {

// Picks the scene, the rider's component type and the expected column of a Row.
enum class Kind { Lanes, X, V };

// One rider in its scene, its fields read and written by their registered names.
struct Ride {
  // The store is filled before the scene loads, so the values are already there when its objects
  // start.
  explicit Ride(Kind k) : kind(k) {
    world.store().setInt("Syokai", 1);
    world.store().setInt("Now", 3);
    const char* scene = k == Kind::Lanes ? "Stage" : k == Kind::X ? "StageX" : "StageV";
    if (k != Kind::Lanes) {
      world.store().setInt("PorM", 1);
      world.store().setInt("Mission", k == Kind::X ? 101 : 102);
    }
    world.loadSceneNow(scene);
    rider = world.find("t-pose_with_skateboard");
    const char* type = k == Kind::Lanes ? "ControllPlayer"
                       : k == Kind::X   ? "XControllPlayer"
                                        : "VControllPlayer";
    // Fetched by type name, so one Component pointer serves three unrelated rider classes.
    c = rider->getComponent(type);
    steps(1);
    // A bare stretch of road ahead, clear of the course's own pieces.
    at(0, 3000);
  }

  // A field's write goes from the component to JSON, which makes it the getter here; its read,
  // used in set, is the setter.
  float get(const char* field) const { return c->type().field(field)->write(*c).get<float>(); }
  void set(const char* field, float value) {
    LoadContext ctx(world, "test");
    const FieldInfo* f = c->type().field(field);
    // The field's present JSON form tells whether it holds an integer. If so the value is passed
    // as one, and any fraction is cut off.
    if (f->write(*c).is_number_integer())
      f->read(*c, json(static_cast<int>(value)), ctx, "");
    else
      f->read(*c, json(value), ctx, "");
  }
  void call(const char* method) { c->type().method(method)->call(*c, 0); }
  void steps(int n) {
    // A frame as long as the fixed step advances the physics by one step, so counts of steps can
    // be compared across riders.
    for (int i = 0; i < n; ++i) world.frame(world.time().fixedDeltaTime);
  }
  Vec3 pos() const { return rider->transform().position(); }
  // Also puts the rider back on the ground, at height 0.
  void at(float x, float z) { rider->transform().setPosition(Vec3(x, 0, z)); }
  void place(const char* name, float dz) {
    // The seventh character of the name decides the height: 'S' raises the object by 2.5, while
    // "RunnerBlock" has 'B' there and stays at the rider's height. Names need at least six
    // characters for this read to stay inside the string.
    world.instantiate(name, pos() + Vec3(0, name[6] == 'S' ? 2.5f : 0, dz), math::identity());
  }
  std::string text(const char* name) {
    GameObject* g = findInScene(world, name);
    Text* t = g ? g->getComponent<Text>() : nullptr;
    // The fallback is no number, so std::stof on it throws and the row fails instead of passing as
    // 0.
    return t ? t->text : "<missing>";
  }
  bool shown(const char* path) {
    GameObject* g = world.find(path);
    // An object that is found under a hidden parent counts as not shown.
    return g && g->activeInHierarchy();
  }

  Kind kind;
  World world;
  GameObject* rider = nullptr;
  Component* c = nullptr;
};

// One situation and the number each rider should give. A row that checks two things packs them
// into one number by weight, such as 100 for a crash plus the distance ridden after it.
struct Row {
  const char* what;
  std::function<float(Ride&)> play;
  float lanes, x, v;
  // Shared by all three columns, so it has to suit the least exact of them.
  float tolerance = 1e-4f;
};

float forwardIn(Ride& r, int n) {
  const float z = r.pos().z;
  r.steps(n);
  return r.pos().z - z;
}

// A finger down at 600 and moved to `to`, held there for `frames`.
void hold(Ride& r, float to, int frames) {
  // The step between the press and the move lets the rider see the finger at 600 first, as the
  // point that steering is measured from. The finger is still down on return, and n frames of
  // holding make n + 1 steps in all.
  r.world.input().pointerDown(Vec2(600, 500));
  r.steps(1);
  r.world.input().pointer = Vec2(to, 500);
  r.steps(frames);
}

TEST(AnalogRidersTest, EachDiffersFromTheLaneRiderAsItShould) {
  const Row rows[] = {
      {"untouched, a step moves the lane rider 1 and the analog riders their slow base",
       [](Ride& r) { return forwardIn(r, 10) / 10; }, 1, 0.11f, 0.1f, 1e-3f},
      {"a finger held 100 px right: one lane for the lane rider, a drift gathering pace for X, "
       "an even drift for V",
       [](Ride& r) {
         hold(r, 700, 40);
         return r.pos().x;
       },
       8, 10.25f, 5.85f, 0.28f},
      {"holding speeds the analog riders up, X by 0.0025 and V by 0.025 a step",
       [](Ride& r) {
         // The finger does not move, so only the holding counts: 41 steps x 0.025 give V its
         // 1.025.
         hold(r, 600, 40);
         return r.get("speed");
       },
       0, 0.1f, 1.025f, 0.02f},
      {"paused, the lane rider and X stand; V glides on",
       [](Ride& r) {
         // V's 2 over 20 steps is 0.1 a step, its untouched pace from the first row.
         r.call("Stop");
         return forwardIn(r, 20);
       },
       0, 0, 2, 0.01f},
      {"after a crash only V keeps riding",
       [](Ride& r) {
         r.place("RunnerBlock", 2);
         r.steps(30);
         r.world.input().pointerUp(Vec2(600, 500));
         // 100 means crashed and standing still; V's 101 is the crash plus 10 steps of 0.1.
         return r.get("isHit") * 100 + forwardIn(r, 10);
       },
       100, 100, 101, 0.01f},
      {"points of a take-off are counted in, except by V",
       [](Ride& r) {
         r.set("Point", 100);
         r.steps(40);
         return std::stof(r.text("PointText"));
       },
       100, 100, 0},
      {"once a long jump was made, the lane rider flies it faster; the analog riders never do",
       [](Ride& r) {
         // The flight is set up by hand through the fields, so a single step is enough to show its
         // pace.
         r.set("isJump6", 1);
         r.set("JumpArea", 1);
         r.set("JumpKinda", -1);
         return forwardIn(r, 1);
       },
       2, 1, 0.1f},
      {"a dash pad gives the lane rider speed; the analog riders ride over it",
       [](Ride& r) {
         // The pad reaches from 1 to 5 units ahead and is 24 wide, so the rider meets it within
         // the 11 steps below.
         r.world.spawn(
             json({{"name", "Pad"},
                   {"tag", "Dash"},
                   {"position", {r.pos().x, 2, r.pos().z + 3}},
                   {"components",
                    {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {24, 6, 4}}}}}}));
         r.steps(1);
         r.steps(10);
         return r.get("speed");
       },
       0.45f, 0.01f, 0},
      {"a long-jump take-off shows the lane rider's empty rating panel, none on the analog riders",
       [](Ride& r) {
         r.set("Place", 6);
         r.world.spawn(
             json({{"name", "Climb"},
                   {"tag", "JumpDai"},
                   {"position", {r.pos().x, 10, r.pos().z + 3}},
                   {"components",
                    {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {24, 20, 4}}}}},
                   {"children", {{{"name", "Lip"}}}}}));
         r.steps(80);
         // 11 is the panel shown and the long jump recorded; 10 is the jump without the panel.
         return (r.shown("PlayCanvas/TrickPanel") ? 1.f : 0.f) + 10 * r.get("isJump6");
       },
       11, 10, 10},
      {"at the goal with the target scored, the lane rider and X clear; V is always short",
       [](Ride& r) {
         for (GameObject* g : r.world.findAllWithTag("Goal"))
           r.at(0, g->transform().position().z - 3);
         // The score is planted in the label itself, above any target, before the rider covers the
         // last 3 units to the goal.
         if (Text* t = findInScene(r.world, "PointText")->getComponent<Text>()) t->text = "99999";
         r.steps(40);
         // 1 is cleared and 10 is failed; both panels at once would give 11 and match no column.
         return (r.shown("FinishCanvas/FinishPanel") ? 1.f : 0.f) +
                (r.shown("FinishCanvas/FailedPanel2") ? 10.f : 0.f);
       },
       1, 1, 10},
  };
  for (const Row& row : rows)
    for (Kind k : {Kind::Lanes, Kind::X, Kind::V}) {
      // A fresh world for each row and rider, so that no speed, score or crash carries over.
      Ride r(k);
      const float want = k == Kind::Lanes ? row.lanes : k == Kind::X ? row.x : row.v;
      EXPECT_NEAR(row.play(r), want, row.tolerance) << row.what << " ("
                                                    << (k == Kind::Lanes ? "lanes"
                                                        : k == Kind::X   ? "X"
                                                                         : "V")
                                                    << ")";
    }
}

// The analog rider's finger: the dead zone, the drift that keeps its side, the release.
TEST(AnalogRidersTest, XSteersPastTwentyPixelsKeepsDriftingAndSlowsAtOnceOnRelease) {
  struct Case {
    float to;
    int look;
    const char* what;
  };
  const Case cases[] = {{620, 0, "20 px is inside the dead zone"},
                        {621, -1, "21 px steers right"},
                        {579, 1, "21 px the other way steers left"}};
  for (const Case& c : cases) {
    Ride r(Kind::X);
    hold(r, c.to, 5);
    // Look has the opposite sign to the finger's movement: -1 for right, 1 for left.
    EXPECT_EQ(r.get("Look"), c.look) << c.what;
  }
  Ride r(Kind::X);
  hold(r, 700, 10);
  r.world.input().pointer = Vec2(600, 500);  // back to the touch-down point, still held
  // Long enough to drift from the centre to the edge near x = 10 and stay there. The speed
  // meanwhile grows by about 211 x 0.0025 = 0.53, hence the bound of 0.4 below.
  r.steps(200);
  EXPECT_NEAR(r.pos().x, 10, 0.6f) << "the drift keeps its side up to the edge";
  EXPECT_GT(r.get("speed"), 0.4f);
  r.world.input().pointerUp(Vec2(600, 500));
  r.steps(1);
  EXPECT_FLOAT_EQ(r.get("speed"), 0.01f) << "lifting the finger drops the speed at once";
  // The sideways pace gathered during the drift starts over as well.
  EXPECT_FLOAT_EQ(r.get("SideSpeed"), 1);
}

TEST(AnalogRidersTest, ArrowKeysSteerTheAnalogRidersAsAHeldFinger) {
  for (Kind k : {Kind::X, Kind::V}) {
    Ride r(k);
    // The key is never released and no finger touches the screen, so both the steering and the
    // gain in speed come from the key alone.
    r.world.input().keyDown("Left");
    r.steps(60);
    EXPECT_LT(r.pos().x, -3) << (k == Kind::X ? "X" : "V");
    EXPECT_GT(r.get("speed"), 0.1f);
  }
}

// The scenery's fog reaches the renderer: stage 7 rides the forest.
TEST(StageSceneryTest, TheSceneryFogColourIsTheOneDrawn) {
  World world;
  world.store().setInt("Syokai", 1);
  world.store().setInt("Now", 7);
  world.loadSceneNow("Stage");
  // The drawn look is read only after a frame has run with the loaded scene.
  world.frame(world.time().fixedDeltaTime);
  const RenderSystem* r = world.findSystem<RenderSystem>();
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->look().fog);
  EXPECT_NEAR(r->look().fogColor.r, 0.18f, 1e-6);
  EXPECT_NEAR(r->look().fogColor.g, 0.38f, 1e-6);
  EXPECT_NEAR(r->look().fogColor.b, 0.25f, 1e-6);
}

}  // namespace
}  // namespace tv
