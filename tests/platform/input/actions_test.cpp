/*
 * Follows input from raw device state to action values and callbacks. A test writes held keys,
 * buttons or sticks into the world's InputDevices, runs one frame so that the InputSystem samples
 * them, then reads the action or a log of its callbacks. Values change on a frame, not on the
 * write, so the frame between writing and reading is essential. Disabling is the exception: it
 * takes effect at once. The remaining tests cover what selects a binding, how two assets stay
 * separate, and an asset that outlives its world.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/InputActionAsset.h"
#include "platform/input/InputSystem.h"
#include "tests/platform/input/InputTestAsset.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

using test::expectVec;

// The member order is a rule: the asset is built from the world's InputSystem, and the four
// references point into the asset. Members are built in declaration order and destroyed in
// reverse, so the world must stay first and the references last.
class InputActionTest : public ::testing::Test {
 protected:
  // The results of FindAction are dereferenced unchecked, so these names have to exist in the test
  // asset.
  InputActionTest()
      : world(test::fixtureOptions()),
        asset(InputActionAsset::FromJson(world.system<InputSystem>(), test::kTestAssetJson)),
        move(*asset->FindAction("Move")),
        steer(*asset->FindAction("Steer")),
        jump(*asset->FindAction("Jump")),
        aim(*asset->FindAction("Aim")) {
    asset->Enable();
  }

  InputDevices& in() { return world.input(); }
  // Replaces the held keys instead of adding to them; an empty list releases everything.
  void hold(std::initializer_list<const char*> keys) {
    in().keysHeld.clear();
    for (const char* k : keys) in().keyDown(k);
  }
  void frame() { test::runFrames(world, 1); }

  // Records every callback of an action as "phase x,y".
  void record(InputAction& action, std::vector<std::string>& log) {
    // Truncates tenths to whole numbers so that logs compare as exact text: 0.5 becomes 5. A
    // pressed button read as a Vec2 puts its 1 in x and logs as "10,0".
    auto note = [&log](const InputAction::CallbackContext& c) {
      const Vec2 v = c.ReadValue<Vec2>();
      const char* p = c.started() ? "started" : c.performed() ? "performed" : "canceled";
      log.push_back(std::string(p) + " " + std::to_string(int(v.x * 10)) + "," +
                    std::to_string(int(v.y * 10)));
    };
    // The log's address serves as the owner key for all three subscriptions. The log is captured
    // by reference and must exist whenever the action fires.
    action.started.add(&log, note);
    action.performed.add(&log, note);
    action.canceled.add(&log, note);
  }

  World world;
  std::unique_ptr<InputActionAsset> asset;
  InputAction& move;
  InputAction& steer;
  InputAction& jump;
  InputAction& aim;
};

TEST_F(InputActionTest, ArrowCompositeGivesDirectionsAndDiagonalsAsTheBindingSays) {
  // One over the square root of two, the length of each component of a unit diagonal.
  const float d = 0.70710678f;
  struct Case {
    std::initializer_list<const char*> keys;
    Vec2 normalised;  // 2DVector
    Vec2 digital;     // 2DVector(mode=1)
  };
  // Opposite keys cancel before normalising: Up, Down and Left leave (-1, 0), already of length 1,
  // so both modes agree. They differ just on true diagonals, (0.707, 0.707) against (1, 1).
  const Case cases[] = {
      {{}, {0, 0}, {0, 0}},
      {{"Up"}, {0, 1}, {0, 1}},
      {{"Down"}, {0, -1}, {0, -1}},
      {{"Left"}, {-1, 0}, {-1, 0}},
      {{"Right"}, {1, 0}, {1, 0}},
      {{"Up", "Right"}, {d, d}, {1, 1}},
      {{"Down", "Left"}, {-d, -d}, {-1, -1}},
      {{"Up", "Down"}, {0, 0}, {0, 0}},
      {{"Up", "Down", "Left"}, {-1, 0}, {-1, 0}},
      {{"Up", "Down", "Left", "Right"}, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    hold(c.keys);
    frame();
    std::string keys;
    for (const char* k : c.keys) keys += std::string(k) + " ";
    expectVec(move.ReadValue<Vec2>(), c.normalised, "Move with " + keys);
    expectVec(steer.ReadValue<Vec2>(), c.digital, "Steer with " + keys);
  }
}

TEST_F(InputActionTest, RawStickPathsReachTheBindingsThatNameThem) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, Vec2>> sticks;
    std::initializer_list<const char*> keys;
    Vec2 move, aim;
  };
  // One binding wins outright and nothing is added up: a pad at 0.2 and a touch at 0.6 give (0,
  // -0.6), not (0.2, -0.6). A held key counts as length 1, so it beats a stick at 0.5.
  const Case cases[] = {
      {"on-screen steering stick or script", {{"move", {0.3f, -0.4f}}}, {}, {0.3f, -0.4f}, {0, 0}},
      {"pad left stick", {{"leftStick", {-0.5f, 0.2f}}}, {}, {-0.5f, 0.2f}, {0, 0}},
      {"the more deflected of pad and touch",
       {{"leftStick", {0.2f, 0}}, {"move", {0, -0.6f}}},
       {},
       {0, -0.6f},
       {0, 0}},
      {"a key beats a light stick", {{"move", {0.5f, 0}}}, {"Up"}, {0, 1}, {0, 0}},
      {"a full stick beats nothing held", {{"move", {0.9f, 0}}}, {}, {0.9f, 0}, {0, 0}},
      {"the trick stick is not the steering stick", {{"trick", {1, 0}}}, {}, {0, 0}, {1, 0}},
      {"the pad right stick is not on-screen", {{"rightStick", {1, 0}}}, {}, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    // Sticks keep their value between frames, so a leftover from the previous row could win this
    // one.
    in().sticks.clear();
    for (const auto& [name, v] : c.sticks) in().sticks[name] = v;
    hold(c.keys);
    frame();
    expectVec(move.ReadValue<Vec2>(), c.move, c.what);
    expectVec(aim.ReadValue<Vec2>(), c.aim, c.what);
  }
}

TEST_F(InputActionTest, ValueCallbacksFollowTheStickAndCarryItsValue) {
  std::vector<std::string> log;
  record(move, log);
  // Six frames give four callbacks. Rest and an unchanged value are silent, leaving rest gives
  // started and performed together, a change while held gives performed alone, and the return to
  // zero gives canceled.
  const Vec2 path[] = {{0, 0}, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
  for (Vec2 v : path) {
    in().sticks["move"] = v;
    frame();
  }
  EXPECT_EQ(log, (std::vector<std::string>{"started 5,0", "performed 5,0", "performed 5,5",
                                           "canceled 0,0"}));
}

TEST_F(InputActionTest, ButtonActionStartsAndPerformsOncePerPress) {
  std::vector<std::string> log;
  record(jump, log);
  // The second held frame adds nothing to the log. The sequence ends with the button down, which
  // is why the value read afterwards is 1.
  for (bool held : {true, true, false, true}) {
    if (held)
      in().buttonsHeld.insert("A");
    else
      in().buttonsHeld.erase("A");
    frame();
  }
  EXPECT_EQ(log, (std::vector<std::string>{"started 10,0", "performed 10,0", "canceled 0,0",
                                           "started 10,0", "performed 10,0"}));
  EXPECT_FLOAT_EQ(jump.ReadValue<float>(), 1.0f);
  EXPECT_THROW(move.ReadValue<float>(), std::logic_error) << "Move is a Vector2";
}

TEST_F(InputActionTest, DisableCancelsWhatWasStartedThenStaysQuiet) {
  std::vector<std::string> log;
  record(move, log);
  in().sticks["move"] = {0, 1};
  frame();
  move.Disable();
  // No frame has run since Disable, so the cancel comes from inside that call, and it already
  // carries the zero value.
  EXPECT_EQ(log.back(), "canceled 0,0");
  const size_t seen = log.size();
  for (Vec2 v : {Vec2(1, 0), Vec2(0, 0), Vec2(0, -1)}) {
    in().sticks["move"] = v;
    frame();
    expectVec(move.ReadValue<Vec2>(), {0, 0}, "disabled");
  }
  EXPECT_EQ(log.size(), seen);
  EXPECT_FALSE(move.enabled());
  EXPECT_TRUE(steer.enabled()) << "the other actions keep going";

  // Enabled again with the stick still held: the next frame starts it afresh.
  move.Enable();
  expectVec(move.ReadValue<Vec2>(), {0, 0}, "not sampled until the next frame");
  frame();
  // The loop left the stick at (0, -1), so that is the value the new start picks up.
  EXPECT_EQ(log.back(), "performed 0,-10");
  expectVec(move.ReadValue<Vec2>(), {0, -1});
}

TEST_F(InputActionTest, CallbacksMayDisableTheirActionOrThrowWithoutBreakingTheFrame) {
  int performedAfterThrow = 0;
  // The exception must stop neither the performed callback of the same action nor the other action
  // handled in this frame.
  move.started.add(this, [](const InputAction::CallbackContext&) {
    throw std::runtime_error("receiver broke");
  });
  move.performed.add(this, [&](const InputAction::CallbackContext&) { ++performedAfterThrow; });
  // Disables the action between its started and performed callbacks, while the system is still
  // working on it.
  jump.started.add(this, [this](const InputAction::CallbackContext& c) { c.action->Disable(); });
  int jumpPerformed = 0;
  jump.performed.add(this, [&](const InputAction::CallbackContext&) { ++jumpPerformed; });

  in().sticks["move"] = {1, 0};
  in().buttonsHeld.insert("A");
  frame();
  EXPECT_EQ(performedAfterThrow, 1);
  EXPECT_EQ(jumpPerformed, 0) << "disabled in its own started callback";
  EXPECT_FALSE(jump.enabled());
  bool logged = false;
  // The exception is not lost: it has to appear in the world's log with the phase, the action's
  // name and its message.
  for (const auto& line : world.log().lines())
    logged |= line.text.find("started callback of input action 'Move' failed: receiver broke") !=
              std::string::npos;
  EXPECT_TRUE(logged);

  // Handlers leave by owner.
  move.performed.remove(this);
  EXPECT_EQ(move.performed.size(), 0u);
}

TEST_F(InputActionTest, AssetsFromTheSameTextShareNothing) {
  // The second is made from the same text after the first is enabled, masked and listened to.
  asset->setBindingMask("Keys");
  std::vector<std::string> first;
  record(move, first);
  auto other = InputActionAsset::FromJson(world.system<InputSystem>(), test::kTestAssetJson);
  InputAction& otherMove = *other->FindAction("Move");
  EXPECT_FALSE(other->enabled());
  EXPECT_EQ(other->bindingMask(), std::nullopt);
  EXPECT_EQ(otherMove.started.size(), 0u);
  EXPECT_EQ(&otherMove.actionMap().asset(), other.get());
  EXPECT_TRUE(other->Contains(otherMove));
  EXPECT_FALSE(asset->Contains(otherMove));
  // The mask and the enabled state belong to the running asset and are not written out, so both
  // texts stay equal.
  EXPECT_EQ(other->ToJson(), asset->ToJson());

  other->Enable();
  std::vector<std::string> second;
  record(otherMove, second);
  // The left stick's binding is in group Pad, which the first asset's mask "Keys" shuts out; the
  // same input thus reaches one asset and not the other.
  in().sticks["leftStick"] = {0, -1};
  frame();
  expectVec(otherMove.ReadValue<Vec2>(), {0, -1}, "its own mask: none");
  expectVec(move.ReadValue<Vec2>(), {0, 0}, "the first keeps its mask");
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(second, (std::vector<std::string>{"started 0,-10", "performed 0,-10"}));

  // The first gone, the second still reads its bindings.
  asset.reset();
  // From here on the fixture's move, steer, jump and aim refer into a destroyed asset, so the test
  // may touch otherMove alone.
  in().sticks["leftStick"] = {1, 0};
  frame();
  expectVec(otherMove.ReadValue<Vec2>(), {1, 0}, "after the first is gone");
}

TEST_F(InputActionTest, BindingMaskAndDeviceLayoutsChooseTheBindingsThatCount) {
  in().sticks["leftStick"] = {0, -1};
  hold({"Right"});
  frame();
  // Stick and arrow both have length 1; the stick's binding stands first in the asset and wins.
  expectVec(move.ReadValue<Vec2>(), {0, -1}, "ties go to the first binding");

  asset->setBindingMask("Keys");
  frame();
  expectVec(move.ReadValue<Vec2>(), {1, 0}, "mask Keys");
  EXPECT_EQ(steer.ReadValue<Vec2>(), Vec2(0)) << "Steer's parts carry no group";

  asset->setBindingMask(std::nullopt);
  // The layout is given in lower case while the asset writes <Gamepad>, and it must still match.
  // Steer has keyboard bindings alone, so it falls to zero.
  asset->setDevices(std::vector<std::string>{"gamepad"});
  frame();
  expectVec(move.ReadValue<Vec2>(), {0, -1}, "pad only");
  expectVec(steer.ReadValue<Vec2>(), {0, 0}, "pad only");

  asset->setDevices(std::nullopt);
  frame();
  expectVec(steer.ReadValue<Vec2>(), {1, 0}, "all devices again");
}

TEST(InputSystemTest, AssetsOutlivingTheWorldGoQuiet) {
  // Declared outside the inner block so that the world is destroyed first, the reverse of the
  // fixture's order.
  std::unique_ptr<InputActionAsset> asset;
  {
    World world(test::fixtureOptions());
    asset = InputActionAsset::FromJson(world.system<InputSystem>(), test::kTestAssetJson);
    asset->Enable();
    EXPECT_EQ(world.system<InputSystem>().enabledActionCount(), 4u);
  }
  EXPECT_EQ(asset->system(), nullptr);
  EXPECT_FALSE(asset->enabled());
  EXPECT_THROW(asset->Enable(), std::logic_error);
  // Disabling without a system is allowed and does nothing, whereas enabling throws; destroying
  // the asset must not reach for the old system either.
  asset->Disable();
  asset.reset();
}

}  // namespace
}  // namespace tv
