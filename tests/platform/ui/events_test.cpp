#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Fade.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/ui/UiTestKit.h"

namespace tv {
namespace {

using uitest::rect;
using uitest::stretched;

// Records the operations the UI calls on it.
class ClickProbe : public Component {
 public:
  std::vector<std::string> calls;
  void Hit(int v) { calls.push_back("Hit" + std::to_string(v)); }
  void Down() { calls.push_back("Down"); }
  void Up() { calls.push_back("Up"); }
};
TV_COMPONENT(ClickProbe) {
  t.method("Hit", &ClickProbe::Hit);
  t.method("Down", &ClickProbe::Down);
  t.method("Up", &ClickProbe::Up);
}

json binding(const char* method, std::optional<int> arg = std::nullopt) {
  json b = {{"target", "Probe"}, {"component", "ClickProbe"}, {"method", method}};
  if (arg) b["arg"] = *arg;
  return b;
}

// A button "Play" at the centre (200 x 100) with a label, an event-triggered "Charge"
// at the bottom left, and the probe they call.
GameObject& buildScreen(World& world) {
  return world.spawn(
      {{"name", "Canvas"},
       {"components", {{{"type", "Canvas"}}}},
       {"children",
        {{{"name", "Probe"}, {"components", {{{"type", "ClickProbe"}}}}},
         {{"name", "Play"},
          {"components",
           {rect({0.5, 0.5}, {0, 0}, {200, 100}),
            {{"type", "Image"}},
            {{"type", "Button"}, {"onClick", {binding("Hit", 3), binding("Hit")}}}}},
          {"children",
           {{{"name", "Label"},
             {"components",
              {stretched(), {{"type", "Text"}, {"text", "PLAY"}, {"raycastTarget", true}}}}}}}},
         {{"name", "Charge"},
          {"components",
           {rect({0, 0}, {100, 100}, {120, 120}),
            {{"type", "Image"}},
            {{"type", "EventTrigger"},
             {"triggers",
              {{{"eventID", "PointerDown"}, {"callback", {binding("Down")}}},
               {{"eventID", 3}, {"callback", {binding("Up")}}}}}}}}}}}});
}

std::vector<std::string>& calls(World& world) {
  return world.find("Probe")->getComponent<ClickProbe>()->calls;
}

TEST(UiEventsTest, ClickIsDownAndUpOnTheSameButtonAndRunsItsBindingsInOrder) {
  World world(uitest::options());
  buildScreen(world);
  // The label is hit, the click bubbles up to its button.
  uitest::pointerDown(world, {640, 360});
  EXPECT_TRUE(calls(world).empty()) << "no click before the release";
  EXPECT_TRUE(world.find("Play")->getComponent<Button>()->isPressed());
  uitest::pointerUp(world, {650, 370});
  EXPECT_EQ(calls(world), (std::vector<std::string>{"Hit3", "Hit0"}));
  calls(world).clear();

  // Released outside: no click. Pressed outside, released on it: no click either.
  uitest::pointerDown(world, {640, 360});
  uitest::pointerUp(world, {100, 700});
  uitest::pointerDown(world, {100, 700});
  uitest::pointerUp(world, {640, 360});
  // Down and up in one frame is still a click; a button that is not interactable takes
  // the click but does nothing.
  world.input().pointerDown({640, 360});
  world.input().pointerUp({640, 360});
  test::runFrames(world, 1);
  world.find("Play")->getComponent<Button>()->interactable = false;
  world.input().pointerDown({640, 360});
  world.input().pointerUp({640, 360});
  test::runFrames(world, 1);
  EXPECT_EQ(calls(world), (std::vector<std::string>{"Hit3", "Hit0"}));
}

TEST(UiEventsTest, EventTriggerCallsItsEntriesOnPressAndReleaseAndCodeListenersToo) {
  World world(uitest::options());
  buildScreen(world);
  auto* trigger = world.find("Charge")->getComponent<EventTrigger>();
  std::vector<std::string> seen;
  trigger->add(PointerEventType::PointerUp, [&](const PointerEvent& e) {
    seen.push_back("up at " + std::to_string(static_cast<int>(e.position.x)));
  });
  uitest::pointerDown(world, {100, 620});
  EXPECT_EQ(calls(world), (std::vector<std::string>{"Down"}));
  uitest::pointerMove(world, {400, 300});  // a release anywhere ends the press
  uitest::pointerUp(world, {400, 300});
  EXPECT_EQ(calls(world), (std::vector<std::string>{"Down", "Up"}));
  EXPECT_EQ(seen, (std::vector<std::string>{"up at 400"}));
}

TEST(UiEventsTest, ScriptPressReleaseAndClickReachTheUiByName) {
  World world(uitest::options());
  buildScreen(world);
  EXPECT_TRUE(world.uiScript("press", "Charge"));
  EXPECT_TRUE(world.uiScript("release", "Charge"));
  EXPECT_TRUE(calls(world).empty()) << "scripted actions wait for the frame's pointer work";
  world.frame(1.0 / 60.0);
  EXPECT_EQ(calls(world), (std::vector<std::string>{"Down", "Up"}));
  calls(world).clear();
  EXPECT_TRUE(world.uiScript("click", "Play"));
  EXPECT_TRUE(world.uiScript("click", "Label")) << "bubbles to the button";
  EXPECT_TRUE(world.uiScript("press", "Play"));
  EXPECT_TRUE(world.uiScript("release", "Play")) << "pressed and released: a click";
  world.frame(1.0 / 60.0);
  EXPECT_EQ(calls(world),
            (std::vector<std::string>{"Hit3", "Hit0", "Hit3", "Hit0", "Hit3", "Hit0"}));

  EXPECT_FALSE(world.uiScript("click", "Nothing"));
  EXPECT_FALSE(world.uiScript("click", "Probe/Missing"));
  world.find("Play")->setActive(false);
  EXPECT_FALSE(world.uiScript("click", "Play"));
}

// A fade asked for after the UI has been running is seen at once, before the fader's own
// first frame: neither a scripted click nor a real tap gets through it.
TEST(UiEventsTest, AFadeStartedMidSceneStopsTapsOnItsFirstFrame) {
  World world(uitest::options());
  world.loadSceneNow("Start");
  buildScreen(world);
  test::runFrames(world, 3);
  ASSERT_TRUE(Fade::LoadScene(world, "Home", 0.5f));
  EXPECT_TRUE(world.uiScript("click", "Play"));
  world.input().pointerDown({640, 360});
  world.input().pointerUp({640, 360});  // a quick tap, both edges in this frame
  test::runFrames(world, 1);
  EXPECT_TRUE(calls(world).empty());
}

}  // namespace
}  // namespace tv
