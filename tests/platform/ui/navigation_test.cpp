/*
 * Plays one long gamepad session on a menu and checks where the focus goes, which buttons get
 * pressed and when the focus ring shows. Buttons report to a probe by number, so the list in the
 * probe is the history of presses. The steps depend on each other: each starts from the focus and
 * the presses that the previous ones left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Registry.h"
#include "platform/ui/Fade.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/ui/UiTestKit.h"

namespace tv {
namespace {

using uitest::rect;

class NavProbe : public Component {
 public:
  std::vector<int> pressed;
  void Pressed(int which) {
    pressed.push_back(which);
    // 8 is the argument of the sheet's Close button, so the sheet is hidden from within that
    // button's own click.
    if (which == 8) world().find("Sheet")->setActive(false);
  }
};
TV_COMPONENT(NavProbe) {
  t.method("Pressed", &NavProbe::Pressed);
}

// The extra keys are merged over the button's own, so they can add settings such as cancel and
// would also replace onClick if they named it.
json button(const std::string& name, json position, int arg, json extra = json::object()) {
  json b = {
      {"type", "Button"},
      {"onClick",
       {{{"target", "Probe"}, {"component", "NavProbe"}, {"method", "Pressed"}, {"arg", arg}}}}};
  b.update(extra);
  return {{"name", name},
          {"components", {rect({0.5, 0.5}, position, {200, 100}), {{"type", "Image"}}, b}}};
}

// Three buttons in a row (B takes the focus first), a back button at the top left and
// a sheet over everything with a close button of its own, closed at first.
GameObject& buildMenu(World& world) {
  json sheet = {{"name", "Sheet"},
                {"active", false},
                {"components", {uitest::stretched(), {{"type", "Image"}}}},
                {"children", {button("Close", {0, -200}, 8, {{"cancel", true}})}}};
  GameObject& canvas =
      world.spawn({{"name", "Canvas"},
                   {"components", {{{"type", "Canvas"}}}},
                   {"children",
                    {{{"name", "Probe"}, {"components", {{{"type", "NavProbe"}}}}},
                     button("A", {-300, 0}, 1),
                     button("B", {0, 0}, 2, {{"focusFirst", true}}),
                     button("C", {300, 0}, 3),
                     button("Back", {-500, 300}, 9, {{"cancel", true}, {"focusable", false}}),
                     sheet}}});
  // Relies on the sheet being the last child. That place also puts it on top of the other buttons.
  return *canvas.transform().children().back();
}

// One frame held and one released. Without the second frame, pressing the same button twice in a
// row would look like one long hold.
void pad(World& world, const char* b) {
  world.input().buttonsHeld.insert(b);
  test::runFrames(world, 1);
  world.input().buttonsHeld.erase(b);
  test::runFrames(world, 1);
}

std::string focused(World& world) {
  GameObject* f = world.system<UiSystem>().focused();
  return f ? f->name() : "";
}

TEST(UiNavigationTest, PadMovesTheFocusPressesAndGoesBackPanelsFirst) {
  World world(uitest::options());
  world.loadSceneNow("Start");
  GameObject& sheet = buildMenu(world);
  test::runFrames(world, 1);
  auto& ui = world.system<UiSystem>();
  auto& probe = *world.find("Probe")->getComponent<NavProbe>();

  pad(world, "DpadRight");
  EXPECT_TRUE(ui.focusShown());
  EXPECT_EQ(focused(world), "B") << "the first press shows the focus where it starts";
  pad(world, "DpadRight");
  EXPECT_EQ(focused(world), "C");
  pad(world, "DpadRight");
  EXPECT_EQ(focused(world), "C") << "nothing further right";
  // Three frames with the stick held over and one at rest: the focus goes from C to B and not on
  // to A.
  world.input().sticks["leftStick"] = Vec2(-1, 0);
  test::runFrames(world, 3);
  world.input().sticks["leftStick"] = Vec2(0);
  test::runFrames(world, 1);
  EXPECT_EQ(focused(world), "B") << "a held stick moves once";
  pad(world, "DpadLeft");
  EXPECT_EQ(focused(world), "A");
  pad(world, "DpadUp");
  EXPECT_EQ(focused(world), "A") << "the back button takes no focus";

  // These are pad buttons, not the menu's objects: A presses the focused button, which is A with
  // 1, and B goes back, which presses Back with 9 although it cannot take the focus.
  pad(world, "A");
  pad(world, "B");
  EXPECT_EQ(probe.pressed, (std::vector<int>{1, 9}));

  // The sheet leaves only its own button; closing it gives the focus back.
  sheet.setActive(true);
  test::runFrames(world, 1);
  // The focus leaves A without any pad input, because the sheet is now open over it.
  EXPECT_EQ(focused(world), "Close");
  pad(world, "DpadUp");
  EXPECT_EQ(focused(world), "Close");
  pad(world, "B");
  EXPECT_EQ(probe.pressed, (std::vector<int>{1, 9, 8})) << "the sheet's, not the screen's";
  EXPECT_EQ(focused(world), "A");

  // Counts the vertices with the focus hidden, to compare with later. The tap at the window's
  // corner hits no button, so the probe gets no further entry.
  const size_t plain = [&] {
    uitest::pointerDown(world, {0, 0});
    uitest::pointerUp(world, {0, 0});
    return ui.buildMesh().vertices.size();
  }();
  EXPECT_FALSE(ui.focusShown()) << "a tap hides the focus";
  // After a tap the first press shows the focus again without moving it, so it is still on A when
  // the hold below begins.
  pad(world, "DpadRight");
  EXPECT_GT(ui.buildMesh().vertices.size(), plain) << "a ring is drawn around the focus";

  // Held on, an arrow moves again after a moment.
  world.input().buttonsHeld.insert("DpadRight");
  test::runFrames(world, 1);
  EXPECT_EQ(focused(world), "B");
  test::runFrames(world, 20);
  EXPECT_EQ(focused(world), "B") << "not at once";
  // Still at B after 21 held frames and at C by 31, so the repeat delay lies between the two.
  test::runFrames(world, 10);
  EXPECT_EQ(focused(world), "C");
  world.input().buttonsHeld.erase("DpadRight");
  test::runFrames(world, 1);

  // While the screen fades out nothing is pressed.
  ASSERT_TRUE(Fade::LoadScene(world, "Home", 0.1f));
  // The focus is on C, so a press getting through would add a fourth entry. The two frames pass
  // well before the six that the fade needs to load Home.
  pad(world, "A");
  EXPECT_EQ(probe.pressed.size(), 3u);
}

}  // namespace
}  // namespace tv
