/*
 * Follows input from its sources to the values gameplay reads. The first test writes sticks and
 * keys straight into world.input() and reads them back through the LegacyInput axes. The second
 * calls the dead-zone function on its own. The third attaches a virtual SDL pad, hands its events
 * to GamepadInput through pump, and then looks at world.input() and, after a frame, at the
 * InputAction values.
 */
#include <SDL.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/GamepadInput.h"
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputSystem.h"
#include "platform/input/LegacyInput.h"
#include "tests/platform/input/InputTestAsset.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

using test::expectVec;

TEST(LegacyInputTest, AxesTakeTheMostDeflectedOfArrowsPadAndTouchStick) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, Vec2>> sticks;
    std::vector<const char*> keys;
    float horizontal, vertical;
  };
  // The two axes are settled separately by magnitude. In the row with the touch stick and a key,
  // the key's 1 beats the stick's -0.7 horizontally, while the stick's 0.2 stands vertically
  // because no up or down key is held.
  const Case cases[] = {
      {"nothing", {}, {}, 0, 0},
      {"right arrow", {}, {"Right"}, 1, 0},
      {"both side arrows", {}, {"Left", "Right"}, 0, 0},
      {"up arrow", {}, {"Up"}, 0, 1},
      {"down and left", {}, {"Down", "Left"}, -1, -1},
      {"pad stick", {{"leftStick", {0.4f, -0.3f}}}, {}, 0.4f, -0.3f},
      {"touch stick beside a key", {{"move", {-0.7f, 0.2f}}}, {"Right"}, 1, 0.2f},
      {"pad against touch", {{"move", {0.2f, 0}}, {"leftStick", {-0.6f, 0}}}, {}, -0.6f, 0},
      {"trick stick does not steer", {{"trick", {1, 1}}, {"rightStick", {1, 1}}}, {}, 0, 0},
  };
  World world(test::fixtureOptions());
  for (const Case& c : cases) {
    // One world serves all rows, so both containers are emptied first; a stick left from an
    // earlier row could otherwise win the comparison.
    world.input().sticks.clear();
    world.input().keysHeld.clear();
    for (const auto& [name, v] : c.sticks) world.input().sticks[name] = v;
    for (const char* k : c.keys) world.input().keyDown(k);
    EXPECT_FLOAT_EQ(LegacyInput::GetAxis(world, "Horizontal"), c.horizontal) << c.what;
    EXPECT_FLOAT_EQ(LegacyInput::GetAxis(world, "Vertical"), c.vertical) << c.what;
  }
  EXPECT_THROW(LegacyInput::GetAxis(world, "Mouse X"), std::invalid_argument);
}

TEST(GamepadInputTest, DeadZoneSilencesDriftAndKeepsTheFullRange) {
  struct Case {
    Vec2 in, out;
  };
  // The zone ends at 0.15 and the rest is stretched back to 0..1: (0.575 - 0.15) / (1 - 0.15) =
  // 0.5. The first input has length 0.141, so it reads zero. The corner (1, 1) has length 1.414
  // and is cut to length 1.
  const Case cases[] = {
      {{0.1f, 0.1f}, {0, 0}},
      {{0.15f, 0}, {0, 0}},
      {{0.575f, 0}, {0.5f, 0}},
      {{0, -1}, {0, -1}},
      {{1, 1}, {0.70710678f, 0.70710678f}},
  };
  for (const Case& c : cases)
    expectVec(GamepadInput::applyDeadZone(c.in), c.out,
              std::to_string(c.in.x) + "," + std::to_string(c.in.y));
}

// Events as the window would pass them on.
void pump(GamepadInput& pads) {
  SDL_PumpEvents();
  SDL_Event e;
  while (SDL_PollEvent(&e)) pads.handle(e);
}

TEST(GamepadInputTest, PluggedPadDrivesTheStickActionsUntilUnplugged) {
  // By default SDL drops joystick input while the application has no focused window, which is the
  // case in a test run.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  World world(test::fixtureOptions());
  auto asset = InputActionAsset::FromJson(world.system<InputSystem>(), test::kTestAssetJson);
  asset->Enable();
  InputAction& move = *asset->FindAction("Move");
  InputAction& jump = *asset->FindAction("Jump");

  GamepadInput pads(world.input());
  if (!pads.available()) GTEST_SKIP() << "no controller subsystem: " << pads.error();
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Test Pad";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(index, 0) << SDL_GetError();
  // Detached before skipping, so the device does not stay behind for later tests in the same
  // process.
  if (!SDL_IsGameController(index)) {
    SDL_JoystickDetachVirtual(index);
    GTEST_SKIP() << "this SDL maps no virtual pads";
  }
  // The test's own handle, used to set axes and buttons; GamepadInput learns of the pad through
  // the events pumped next.
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  ASSERT_NE(stick, nullptr) << SDL_GetError();
  pump(pads);
  EXPECT_EQ(pads.connected(), 1);
  pump(pads);
  EXPECT_EQ(pads.connected(), 1) << "a repeated announcement opens nothing twice";

  // SDL's y grows downwards: a stick pushed up reads +y.
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTY, -32768);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
  pump(pads);
  expectVec(world.input().stick("leftStick"), {1, 0}, "left stick");
  expectVec(world.input().stick("rightStick"), {0, 1}, "right stick");
  EXPECT_TRUE(world.input().buttonsHeld.count("A"));
  // pump alone updates world.input(); the actions are read after a frame has run.
  test::runFrames(world, 1);
  expectVec(move.ReadValue<Vec2>(), {1, 0}, "Move from the pad");
  EXPECT_FLOAT_EQ(jump.ReadValue<float>(), 1.0f);

  // 3000 / 32767 is about 0.09, below the 0.15 edge of the dead zone.
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 3000);  // drift
  pump(pads);
  test::runFrames(world, 1);
  expectVec(move.ReadValue<Vec2>(), {0, 0}, "drift inside the dead zone");

  // The stick is pushed fully over and A is still down when the pad goes, so the checks below have
  // held input to see cleared.
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
  pump(pads);
  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(index);
  pump(pads);
  EXPECT_EQ(pads.connected(), 0);
  EXPECT_EQ(world.input().sticks.count("leftStick"), 0u) << "no stick left stuck";
  EXPECT_EQ(world.input().buttonsHeld.count("A"), 0u);
  test::runFrames(world, 1);
  expectVec(move.ReadValue<Vec2>(), {0, 0}, "after unplugging");
}

}  // namespace
}  // namespace tv
