/*
 * Checks the two input wrappers, PlayerControll with Move and Trick and PlayerController with Move
 * alone, from their embedded JSON up to the values a rider reads. Tests write raw sticks and keys
 * into world.input(), run a frame, and then read the actions by polling or through callbacks. A
 * wrapper has to be enabled before its actions report anything. Wrappers hold separate assets, so
 * enabling, disabling, disposing or masking one must leave the others as they were.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Script.h"
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputSystem.h"
#include "skater/PlayerControll.h"
#include "skater/PlayerController.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

using nlohmann::json;

// The small tolerance lets diagonal values such as 0.70710678 be compared without exact equality.
void expectVec(Vec2 got, Vec2 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
}

// The consumers' way: an own wrapper made and enabled at creation, polled every frame.
class RiderProbe : public Component {
 public:
  std::unique_ptr<PlayerControll> playerInput;
  // Must be turned off before the wrapper is disposed: Player().Move() then throws
  // std::logic_error, and Update would run into it on the next frame.
  bool polling = true;
  Vec2 move{0}, trick{0};

  // The wrapper needs the world, so it is built here and not in a constructor. Calling onEnable
  // directly leaves the actions live before the first Update.
  void Awake() override {
    playerInput = std::make_unique<PlayerControll>(world());
    onEnable();
  }
  void onEnable() {
    // A failure to enable is logged and swallowed, so the component is still created and its
    // actions simply stay off.
    try {
      playerInput->Enable();
    } catch (const std::exception&) {
      world().log().info("F");
    }
  }
  void Update() override {
    if (!polling) return;
    move = playerInput->Player().Move().ReadValue<Vec2>();
    trick = playerInput->Player().Trick().ReadValue<Vec2>();
  }
};

// Reads the stick in FixedUpdate where RiderProbe reads it in Update, so the script test covers
// both ways of polling.
class BoardProbe : public Component {
 public:
  std::unique_ptr<PlayerController> playerInput;
  Vec2 move{0};

  void Awake() override {
    playerInput = std::make_unique<PlayerController>(world());
    playerInput->Enable();
  }
  void FixedUpdate() override { move = playerInput->Player().Move().ReadValue<Vec2>(); }
};

// Turns callbacks into text such as "move started 1,0", so that order, phase and value can be
// compared in one go. A phase that is neither started nor performed is written as canceled. The
// casts to int drop fractions (0.5 would read 0), so tests using it should push the sticks by
// whole values.
struct Recorder : PlayerControll::IPlayerActions {
  std::vector<std::string> calls;
  void note(const char* what, const InputAction::CallbackContext& c) {
    const Vec2 v = c.ReadValue<Vec2>();
    calls.push_back(std::string(what) +
                    (c.started()     ? " started "
                     : c.performed() ? " performed "
                                     : " canceled ") +
                    std::to_string(int(v.x)) + "," + std::to_string(int(v.y)));
  }
  void OnMove(const InputAction::CallbackContext& c) override { note("move", c); }
  void OnTrick(const InputAction::CallbackContext& c) override { note("trick", c); }
};

void setRaw(World& world, const std::vector<std::pair<const char*, Vec2>>& sticks,
            const std::vector<const char*>& keys) {
  // Both maps are emptied first, so a case holds just what it lists and nothing from the case
  // before it.
  world.input().sticks.clear();
  world.input().keysHeld.clear();
  for (const auto& [name, v] : sticks) world.input().sticks[name] = v;
  for (const char* k : keys) world.input().keyDown(k);
}

TEST(PlayerInputAssetsTest, EmbeddedTextsAreTheContentFilesAndSurviveLoading) {
  // This test needs the default options: it compares the embedded texts with the documents in the
  // content folder, while the other tests here use the fixture world.
  World world;  // the game's own content folder
  PlayerControll rider(world);
  PlayerController board(world);
  const std::pair<const char*, std::string_view> texts[] = {
      {"PlayerControll", PlayerControll::kAssetJson},
      {"PlayerController", PlayerController::kAssetJson}};
  for (const auto& [name, text] : texts)
    EXPECT_EQ(json::parse(text), world.content().document("input", name)) << name;
  // Both sides are parsed before comparing, so spacing and the order of keys in the text do not
  // matter.
  EXPECT_EQ(json::parse(rider.asset().ToJson()), json::parse(PlayerControll::kAssetJson));
  EXPECT_EQ(json::parse(board.asset().ToJson()), json::parse(PlayerController::kAssetJson));
  // Plain strings will do here, since both come out of the same ToJson.
  EXPECT_EQ(InputActionAsset::Load(world, "PlayerController")->ToJson(), board.asset().ToJson());
}

TEST(PlayerInputAssetsTest, NamesIdsAndBindingsAreExact) {
  // composite marks the "2D Vector" entry that heads a group, and part marks the up, down, left
  // and right entries that belong to it. A direct stick binding has both false.
  struct Bind {
    const char* name;
    const char* path;
    const char* action;
    bool composite, part;
    const char* id;
  };
  struct Asset {
    std::string text;
    const char* name;
    const char* mapId;
    std::vector<std::pair<const char*, const char*>> actions;  // name, id
    std::vector<Bind> bindings;
  };
  // The order of the rows counts, because actions and bindings are compared by index. The four
  // parts come straight after their composite, as they do in the asset.
  const Asset assets[] = {
      {std::string(PlayerControll::kAssetJson),
       "PlayerControll",
       "bc951a3e-3be0-4124-8ecf-d941fb322085",
       {{"Move", "2211b9cf-16d2-42f5-b978-e45bcd105072"},
        {"Trick", "8591234e-c199-4395-9ed6-5fc5c0bc6236"}},
       {{"", "<Gamepad>/leftStick", "Move", false, false, "63956ab7-0060-42d6-8d84-6f319fc8db3d"},
        {"2D Vector", "2DVector", "Move", true, false, "abe74173-8d6f-4cd3-85e6-c0e7f0f9758d"},
        {"up", "<Keyboard>/upArrow", "Move", false, true, "de6c0e07-e3ca-4a88-a557-46855af4d00b"},
        {"down", "<Keyboard>/downArrow", "Move", false, true,
         "637adde0-448b-4b61-b262-379c6819bd9a"},
        {"left", "<Keyboard>/leftArrow", "Move", false, true,
         "b45bdd67-ae3d-40f9-b8f5-2dcc6e4c4113"},
        {"right", "<Keyboard>/rightArrow", "Move", false, true,
         "ec7c66af-1f5d-4686-a215-8b0811c7ee1d"},
        {"", "<Gamepad>/rightStick", "Trick", false, false, "3080649a-44ab-4f54-b37f-1d73c5e84c0b"},
        {"2D Vector", "2DVector", "Trick", true, false, "630f8fea-f232-4914-88a6-b1a2af035d3b"},
        {"up", "<Keyboard>/w", "Trick", false, true, "784d7bb3-864a-4558-8fd2-c0eb93b2e2ee"},
        {"down", "<Keyboard>/s", "Trick", false, true, "eb5c4f23-1cfd-4fa5-a732-f0ff5813c82b"},
        {"left", "<Keyboard>/a", "Trick", false, true, "605aac2c-e410-4e16-8178-3d966005eb32"},
        {"right", "<Keyboard>/d", "Trick", false, true, "fdc0e13b-89c4-4d2e-a168-a4f59112cdda"}}},
      {std::string(PlayerController::kAssetJson),
       "PlayerController",
       "f7114ce0-8fff-47e5-aeab-29a179466aa7",
       {{"Move", "dc82ceed-9957-4adc-8eba-d1b6b0c9a7a4"}},
       {{"", "<Gamepad>/leftStick", "Move", false, false, "6d8ac162-d699-4ced-ade8-434c1f8425a6"},
        {"2D Vector", "2DVector", "Move", true, false, "b3084394-9314-42cd-af0a-cad8ba970f96"},
        {"up", "<Keyboard>/upArrow", "Move", false, true, "f8072a33-80cb-4093-bd08-1bec82622801"},
        {"down", "<Keyboard>/downArrow", "Move", false, true,
         "ce723dc9-d35a-46d4-83a3-d288df96e697"},
        {"left", "<Keyboard>/leftArrow", "Move", false, true,
         "f57bf97b-a781-40cb-8594-b223d03111f9"},
        {"right", "<Keyboard>/rightArrow", "Move", false, true,
         "3c346968-0bd1-4904-a97f-99135423ecdb"}}},
  };
  World world(test::fixtureOptions());
  for (const Asset& want : assets) {
    // Goes through InputActionAsset directly and not through a wrapper, so the text itself is
    // under test. The wanted name is passed in beside the text.
    auto asset = InputActionAsset::FromJson(world.system<InputSystem>(), want.text, want.name);
    EXPECT_EQ(asset->name(), want.name);
    EXPECT_TRUE(asset->controlSchemes().empty());
    // The size checks are ASSERTs because the indexing after them would run out of range on a
    // shorter list.
    ASSERT_EQ(asset->actionMaps().size(), 1u);
    const InputActionMap& map = *asset->actionMaps()[0];
    EXPECT_EQ(map.name(), "Player");
    EXPECT_EQ(map.id(), want.mapId);
    ASSERT_EQ(map.actions().size(), want.actions.size()) << want.name;
    for (size_t i = 0; i < want.actions.size(); ++i) {
      const InputAction& a = *map.actions()[i];
      EXPECT_EQ(a.name(), want.actions[i].first);
      EXPECT_EQ(a.id(), want.actions[i].second);
      EXPECT_EQ(a.type(), "Value");
      EXPECT_EQ(a.expectedControlType(), "Vector2");
      // Joining the strings checks them together: the result is empty just when both parts are.
      EXPECT_EQ(a.processors() + a.interactions(), "");
    }
    ASSERT_EQ(map.bindings().size(), want.bindings.size()) << want.name;
    for (size_t i = 0; i < want.bindings.size(); ++i) {
      const InputBinding& b = map.bindings()[i];
      const Bind& w = want.bindings[i];
      const std::string at = std::string(want.name) + " binding " + std::to_string(i + 1);
      EXPECT_EQ(b.name, w.name) << at;
      EXPECT_EQ(b.path, w.path) << at;
      EXPECT_EQ(b.action, w.action) << at;
      EXPECT_EQ(b.isComposite, w.composite) << at;
      EXPECT_EQ(b.isPartOfComposite, w.part) << at;
      EXPECT_EQ(b.id, w.id) << at;
      EXPECT_EQ(b.groups + b.interactions + b.processors, "") << at;
    }
  }
}

TEST(PlayerControllTest, RiderReadsMoveAndTrickFromSticksKeysAndTouch) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, Vec2>> sticks;
    std::vector<const char*> keys;
    Vec2 move, trick;
  };
  // Two keys at right angles give a vector of length 1, not 1.41: Down and Right make (1, -1),
  // scaled by 0.7071 to (0.7071, -0.7071).
  const float d = 0.70710678f;
  // Opposite keys cancel, so four arrows give (0, 0), and W with S leaves the pad's right stick to
  // decide Trick. The touch sticks arrive under the raw names "move" and "trick", which are not
  // among the binding paths, yet must reach the same two actions.
  const Case cases[] = {
      {"nothing held", {}, {}, {0, 0}, {0, 0}},
      {"up arrow", {}, {"Up"}, {0, 1}, {0, 0}},
      {"left arrow", {}, {"Left"}, {-1, 0}, {0, 0}},
      {"down and right arrows", {}, {"Down", "Right"}, {d, -d}, {0, 0}},
      {"every arrow: no keyboard trick", {}, {"Up", "Down", "Left", "Right"}, {0, 0}, {0, 0}},
      {"pad left stick", {{"leftStick", {0.25f, 0.5f}}}, {}, {0.25f, 0.5f}, {0, 0}},
      {"pad right stick", {{"rightStick", {0, -1}}}, {}, {0, 0}, {0, -1}},
      {"touch steering stick", {{"move", {-0.5f, 0}}}, {}, {-0.5f, 0}, {0, 0}},
      {"touch trick stick", {{"trick", {1, 0}}}, {"Right"}, {1, 0}, {1, 0}},
      {"W key: trick up, no steering", {}, {"W"}, {0, 0}, {0, 1}},
      {"S and A keys", {}, {"S", "A"}, {0, 0}, {-d, -d}},
      {"D key while steering left", {}, {"D", "Left"}, {-1, 0}, {1, 0}},
      {"pad right stick beside the trick keys",
       {{"rightStick", {0, -1}}},
       {"W", "S"},
       {0, 0},
       {0, -1}},
  };
  World world(test::fixtureOptions());
  // One rider serves all the cases in turn, so they also show that a value falls back to zero once
  // its stick or key is gone.
  auto& rider = world.createObject("FreePlayer(Clone)").addComponent<RiderProbe>();
  for (const Case& c : cases) {
    setRaw(world, c.sticks, c.keys);
    test::runFrames(world, 1);
    expectVec(rider.move, c.move, std::string("Move, ") + c.what);
    expectVec(rider.trick, c.trick, std::string("Trick, ") + c.what);
  }
}

TEST(PlayerControllTest, HeadlessScriptDrivesTheSameActionsAsThePlayer) {
  // At frame 3 the stick goes back to rest while the Up key goes down, so Move passes from one
  // source to the other and stays (0, 1). Frame 0 has no entry and checks the rest state.
  const Script script = Script::parse(R"([
      {"frame": 1, "move": [0, 1]},
      {"frame": 2, "trick": [-1, 0]},
      {"frame": 3, "move": [0, 0]}, {"frame": 3, "keyDown": "Up"},
      {"frame": 4, "keyUp": "Up"}, {"frame": 4, "trick": [0, 0]}])",
                                      "script");
  const Vec2 wantMove[] = {{0, 0}, {0, 1}, {0, 1}, {0, 1}, {0, 0}};
  const Vec2 wantTrick[] = {{0, 0}, {0, 0}, {-1, 0}, {-1, 0}, {0, 0}};
  World world(test::fixtureOptions());
  GameObject& rider = world.createObject("FreePlayer(Clone)");
  auto& panel = rider.addComponent<RiderProbe>();
  auto& board = rider.addComponent<BoardProbe>();
  for (long f = 0; f < 5; ++f) {
    // The input is applied before the frame runs, so the probes see it in that same frame.
    // BoardProbe polls in FixedUpdate, so on frames 1 and 4, where Move changes, a fixed step has
    // to fall within the frame for the values to match.
    script.apply(f, world);
    test::runFrames(world, 1);
    const std::string at = "frame " + std::to_string(f);
    expectVec(panel.move, wantMove[f], "PlayerControll Move, " + at);
    expectVec(panel.trick, wantTrick[f], "PlayerControll Trick, " + at);
    expectVec(board.move, wantMove[f], "PlayerController Move, " + at);
  }
}

TEST(PlayerControllTest, TwoConsumersOnOneObjectHoldIndependentWrappers) {
  World world(test::fixtureOptions());
  GameObject& rider = world.createObject("FreePlayer(Clone)");
  auto& controller = rider.addComponent<RiderProbe>();
  auto& panel = rider.addComponent<RiderProbe>();
  ASSERT_NE(&controller.playerInput->asset(), &panel.playerInput->asset());
  // Both assets have an action called Move, so Contains has to go by the action object and not by
  // its name.
  EXPECT_FALSE(panel.playerInput->Contains(controller.playerInput->Player().Move()));

  world.input().sticks["move"] = {1, 0};
  world.input().sticks["trick"] = {0, 1};
  // The raw sticks stay pushed, so the zero read from the panel comes from its own disabled
  // actions and not from missing input.
  panel.playerInput->Disable();
  test::runFrames(world, 1);
  expectVec(controller.move, {1, 0}, "the controller still steers");
  expectVec(panel.trick, {0, 0}, "the disabled panel reads nothing");

  panel.playerInput->Enable();
  // Polling stops before Dispose, as the controller's Update would otherwise throw during the next
  // frame.
  controller.polling = false;
  controller.playerInput->Dispose();
  test::runFrames(world, 1);
  expectVec(panel.trick, {0, 1}, "the panel after the controller's wrapper went");
  expectVec(panel.move, {1, 0}, "the panel after the controller's wrapper went");
  EXPECT_THROW(controller.playerInput->Player().Move(), std::logic_error);
  EXPECT_FALSE(controller.playerInput->Contains(panel.playerInput->Player().Move()));
  controller.playerInput->Enable();  // inert, not a crash
  // The two are the panel's Move and Trick. The disposed wrapper must add none, although Enable
  // was called on it again.
  EXPECT_EQ(world.system<InputSystem>().enabledActionCount(), 2u);
}

TEST(PlayerControllTest, BothWrappersSideBySide) {
  World world(test::fixtureOptions());
  PlayerControll rider(world);
  PlayerController board(world);
  // Iterating over a wrapper yields its actions: Move and Trick for the rider, Move alone for the
  // board.
  EXPECT_EQ(std::distance(rider.begin(), rider.end()), 2);
  EXPECT_EQ(std::distance(board.begin(), board.end()), 1);
  // An action name the asset does not have gives null, not an exception.
  EXPECT_EQ(board.asset().FindAction("Trick"), nullptr);
  EXPECT_FALSE(rider.Player().enabled());
  rider.Enable();
  // The rider is enabled as a whole and the board through its map; both ways must leave the map
  // enabled.
  board.Player().Enable();
  EXPECT_TRUE(rider.Player().enabled() && board.Player().enabled());
  // Player() converts to a map reference, and it must be the very map that Get() returns, not a
  // copy.
  InputActionMap& boardMap = board.Player();
  EXPECT_EQ(&boardMap, &board.Player().Get());

  world.input().keyDown("Left");
  world.input().sticks["rightStick"] = {1, 0};
  test::runFrames(world, 1);
  expectVec(rider.Player().Move().ReadValue<Vec2>(), {-1, 0}, "rider");
  expectVec(board.Player().Move().ReadValue<Vec2>(), {-1, 0}, "board");
  expectVec(rider.Player().Trick().ReadValue<Vec2>(), {1, 0}, "rider trick");

  // Left is still held, so the board's zero can come only from being disabled, while the rider
  // goes on reading (-1, 0) from the same key.
  board.Disable();
  test::runFrames(world, 1);
  expectVec(board.Player().Move().ReadValue<Vec2>(), {0, 0}, "board disabled");
  expectVec(rider.Player().Move().ReadValue<Vec2>(), {-1, 0}, "rider untouched");

  board.setDevices(std::vector<std::string>{"Keyboard"});
  EXPECT_FALSE(rider.devices().has_value()) << "masks belong to one asset";
}

TEST(PlayerControllTest, SetCallbacksSwapsReceiversAndDisableStopsThem) {
  World world(test::fixtureOptions());
  PlayerControll input(world);
  input.Enable();
  Recorder first, second;
  input.Player().SetCallbacks(&first);
  world.input().sticks["move"] = {1, 0};
  world.input().sticks["trick"] = {0, -1};
  // One frame carries both phases: an action that leaves rest reports started and then performed.
  // Move comes before Trick.
  test::runFrames(world, 1);
  EXPECT_EQ(first.calls, (std::vector<std::string>{"move started 1,0", "move performed 1,0",
                                                   "trick started 0,-1", "trick performed 0,-1"}));

  // Trick is still held and unchanged when the receiver is swapped, so the new one hears nothing
  // about it. It gets just the end of Move, without having seen its start.
  input.Player().SetCallbacks(&second);
  world.input().sticks["move"] = {0, 0};
  test::runFrames(world, 1);
  EXPECT_EQ(first.calls.size(), 4u) << "the old receiver was taken off";
  EXPECT_EQ(second.calls, (std::vector<std::string>{"move canceled 0,0"}));

  // The cancel arrives inside Disable itself, since no frame runs before the check.
  input.Disable();
  EXPECT_EQ(second.calls.back(), "trick canceled 0,0") << "the held trick stick ends";
  world.input().sticks["move"] = {0, 1};
  world.input().sticks["trick"] = {1, 0};
  test::runFrames(world, 3);
  EXPECT_EQ(second.calls.size(), 2u) << "nothing while disabled";

  input.Enable();
  // The receiver is taken off after Enable but before the next frame, so the sticks already held
  // reach no callback when that frame runs.
  input.Player().SetCallbacks(nullptr);
  test::runFrames(world, 1);
  EXPECT_EQ(second.calls.size(), 2u) << "cleared";
  expectVec(input.Player().Move().ReadValue<Vec2>(), {0, 1}, "polling still works");
}

TEST(PlayerControllTest, WrapperOutlivingItsWorldIsHarmless) {
  // Declared outside the block so that the world is destroyed first. Reading, disabling and
  // destroying the wrapper afterwards must all work without it, with the actions reading zero.
  std::unique_ptr<PlayerControll> input;
  {
    World world(test::fixtureOptions());
    input = std::make_unique<PlayerControll>(world);
    input->Enable();
  }
  expectVec(input->Player().Move().ReadValue<Vec2>(), {0, 0}, "after the world");
  input->Disable();
  input.reset();
}

}  // namespace
}  // namespace tv
