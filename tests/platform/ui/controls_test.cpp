/*
 * Tests the on-screen stick, the slider and the sliding panel by spawning small canvases from JSON
 * and sending them pointer input. Expected values follow from the layout: positions are window
 * pixels with y growing downwards, while rect positions and stick values grow upwards. Pointer
 * helpers run a frame themselves; after a direct change to a component, the tests run frames
 * before checking what is updated per frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/anim/Animator.h"
#include "platform/engine/Registry.h"
#include "platform/ui/OnScreenStick.h"
#include "platform/ui/PanelMotion.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/ui/UiTestKit.h"

namespace tv {
namespace {

using uitest::rect;

// Keeps each value it is called with, so a test can check how often a listener was called as well
// as the final value.
class ValueProbe : public Component {
 public:
  std::vector<int> values;
  void Changed(int v) { values.push_back(v); }
};
// Registering the method under its name lets the slider's JSON listener entry refer to it as
// "Changed".
TV_COMPONENT(ValueProbe) {
  t.method("Changed", &ValueProbe::Changed);
}

// A 200 x 200 stick whose centre is at window pixel (150, 570), with a knob.
GameObject& buildStick(World& world) {
  // The stick is anchored at the canvas's lower left corner and raised by 150, which in a window
  // 720 pixels high gives y = 720 - 150 = 570.
  return world.spawn({{"name", "Canvas"},
                      {"components", {{{"type", "Canvas"}}}},
                      {"children",
                       {{{"name", "Stick"},
                         {"components",
                          {rect({0, 0}, {150, 150}, {200, 200}),
                           {{"type", "Image"}},
                           {{"type", "OnScreenStick"}}}},
                         {"children",
                          {{{"name", "Knob"},
                            {"components",
                             {rect({0.5, 0.5}, {0, 0}, {80, 80}),
                              {{"type", "Image"}, {"raycastTarget", false}}}}}}}}}}});
}

Vec2 knob(World& world) {
  return world.find("Knob")->getComponent<RectTransform>()->anchoredPosition;
}

TEST(OnScreenStickTest, WritesItsPathWhileHeldAndResetsOnRelease) {
  World world(uitest::options());
  buildStick(world);
  InputDevices& in = world.input();
  uitest::pointerDown(world, {150, 570});
  EXPECT_EQ(in.stick("move"), Vec2(0));
  // 50 pixels right of the centre, divided by the radius of 100, gives 0.5.
  uitest::pointerMove(world, {200, 570});
  EXPECT_EQ(in.stick("move"), Vec2(0.5f, 0));
  EXPECT_EQ(knob(world), Vec2(50, 0));
  uitest::pointerMove(world, {150, 470});
  EXPECT_EQ(in.stick("move"), Vec2(0, 1)) << "up on the screen is +y";
  // The offset is 400 right and 300 down, a length of 500. Cut to length 1 it keeps its direction
  // and becomes (0.8, -0.6).
  uitest::pointerMove(world, {550, 870});
  EXPECT_NEAR(glm::length(in.stick("move")), 1, 1e-5) << "never longer than 1";
  EXPECT_NEAR(in.stick("move").x, 0.8f, 1e-5);
  EXPECT_NEAR(in.stick("move").y, -0.6f, 1e-5);
  in.sticks["move"] = Vec2(0);  // someone else writes the path
  test::runFrames(world, 1);
  EXPECT_NEAR(in.stick("move").x, 0.8f, 1e-5) << "a held stick keeps it";
  uitest::pointerUp(world, {550, 870});
  EXPECT_EQ(in.stick("move"), Vec2(0));
  EXPECT_EQ(knob(world), Vec2(0));

  // The background is round: its rectangle's corner is no press.
  world.find("Stick")->getComponent<OnScreenStick>()->path = "trick";
  // This point is 95 left of and 95 below the centre, inside the square but about 134 pixels away,
  // beyond the radius of 100.
  uitest::pointerDown(world, {55, 665});
  uitest::pointerMove(world, {60, 665});
  EXPECT_FALSE(world.find("Stick")->getComponent<OnScreenStick>()->held());
  uitest::pointerUp(world, {60, 665});
  // 30 pixels below the centre gives -0.3, written on the press itself and to the newly assigned
  // path.
  uitest::pointerDown(world, {150, 600});
  EXPECT_EQ(in.stick("trick"), Vec2(0, -0.3f));
  world.find("Stick")->setActive(false);
  EXPECT_EQ(in.stick("trick"), Vec2(0)) << "hiding a held stick lets it go";
}

TEST(SliderTest, PointerSetsTheValueAcrossTheRangeAndListenersHearChanges) {
  World world(uitest::options());
  world.spawn(
      {{"name", "Canvas"},
       {"components", {{{"type", "Canvas"}}}},
       {"children",
        {{{"name", "Probe"}, {"components", {{{"type", "ValueProbe"}}}}},
         {{"name", "Gauge"},
          {"components",
           {rect({0.5, 0.5}, {0, 0}, {400, 40}),
            {{"type", "Image"}},
            {{"type", "Slider"},
             {"maxValue", 100},
             {"wholeNumbers", true},
             {"fillRect", "Gauge/Fill"},
             {"onValueChanged",
              {{{"target", "Probe"}, {"component", "ValueProbe"}, {"method", "Changed"}}}}}}},
          {"children",
           {{{"name", "Fill"},
             {"components",
              {uitest::stretched(), {{"type", "Image"}, {"raycastTarget", false}}}}}}}}}}});
  auto* slider = world.find("Gauge")->getComponent<Slider>();
  auto* probe = world.find("Probe")->getComponent<ValueProbe>();
  // The gauge is 400 wide around x = 640, so it runs from 440 to 840, and (540 - 440) / 400 is
  // 0.25.
  uitest::pointerDown(world, {540, 360});  // a quarter along
  EXPECT_EQ(slider->value(), 25);
  // Past the right end at 840 the value stops at the maximum.
  uitest::pointerMove(world, {1000, 360});
  EXPECT_EQ(slider->value(), 100);
  uitest::pointerUp(world, {1000, 360});
  // 250 is limited to 100, which the slider already holds, so listeners hear nothing. The next
  // call rounds 40.4 to 40, giving three recorded values in all.
  slider->setValue(250);
  slider->setValue(40.4f);
  EXPECT_EQ(probe->values, (std::vector<int>{25, 100, 40}));
  test::runFrames(world, 1);
  EXPECT_FLOAT_EQ(world.find("Fill")->getComponent<RectTransform>()->anchorMax.x, 0.4f);
}

GameObject& buildPanel(World& world, bool withAnimator) {
  json components = {rect({0.5, 0.5}, {0, 0}, {400, 400}),
                     {{"type", "Image"}},
                     {{"type", "PanelMotion"}, {"slideOffset", {0, -500}}, {"duration", 0.25}}};
  if (withAnimator) {
    components.push_back({{"type", "Animator"}, {"controller", "Panel"}});
    // Index 2 is the PanelMotion entry; the animator was appended after it, so the index still
    // holds. The parameter name ties the panel to the animator's bool.
    components[2]["parameter"] = "isFadeIn";
  }
  return world.spawn({{"name", "Canvas"},
                      {"components", {{{"type", "Canvas"}}}},
                      {"children", {{{"name", "BuyPanel"}, {"components", components}}}}});
}

// Runs the same checks for both ways of opening, a direct SetOpen call and an animator bool, which
// must behave alike.
TEST(PanelMotionTest, SlidesInWhenOpenedAndIsGoneWhenClosed) {
  for (const bool withAnimator : {false, true}) {
    SCOPED_TRACE(withAnimator ? "animator bool" : "SetOpen");
    World world(uitest::options());
    buildPanel(world, withAnimator);
    UiSystem& ui = world.system<UiSystem>();
    GameObject* panel = world.find("BuyPanel");
    auto open = [&](bool v) {
      if (withAnimator)
        panel->getComponent<Animator>()->SetBool("isFadeIn", v);
      else
        panel->getComponent<PanelMotion>()->SetOpen(v);
    };
    test::runFrames(world, 1);
    EXPECT_EQ(ui.raycast({640, 360}), nullptr) << "closed: not hit";
    EXPECT_FALSE(world.uiScript("click", "BuyPanel")) << "nor scripted";
    open(true);
    // At 60 frames per second, 7 frames are about 0.117 s of the 0.25 s slide, or 0.47 of the way.
    // The wide bounds leave room for easing and for a frame of delay.
    test::runFrames(world, 7);
    const auto* motion = panel->getComponent<PanelMotion>();
    EXPECT_GT(motion->progress(), 0.4f);
    EXPECT_LT(motion->progress(), 0.6f);
    EXPECT_LT(panel->getComponent<RectTransform>()->anchoredPosition.y, -100) << "on its way up";
    // Seventeen frames in total outlast the slide, so progress must rest at exactly 1 and the
    // panel at its laid-out position.
    test::runFrames(world, 10);
    EXPECT_EQ(motion->progress(), 1);
    EXPECT_EQ(panel->getComponent<RectTransform>()->anchoredPosition, Vec2(0));
    EXPECT_NE(ui.raycast({640, 360}), nullptr);
    EXPECT_TRUE(world.uiScript("click", "BuyPanel"));
    open(false);
    test::runFrames(world, 16);
    EXPECT_EQ(ui.raycast({640, 360}), nullptr);
  }
}

}  // namespace
}  // namespace tv
