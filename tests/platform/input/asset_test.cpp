/*
 * Checks how an input asset is read from text, written back and searched, and how faulty text is
 * refused. Most failure tests start from the valid shared asset, damage one spot in its JSON and
 * load the result under a made-up file name, so the error can be held to naming both file and
 * place. All loading goes through a World's InputSystem, which remembers texts it has checked; one
 * test makes sure that a refusal is not remembered as a success.
 */
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/ContentError.h"
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputSystem.h"
#include "tests/platform/input/InputTestAsset.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

using nlohmann::json;

TEST(InputActionAssetTest, KeepsEveryFieldOfItsText) {
  World world(test::fixtureOptions());
  auto asset = InputActionAsset::FromJson(world.system<InputSystem>(), test::kTestAssetJson);
  // Missing optional keys come back as their empty defaults.
  json want = json::parse(test::kTestAssetJson);
  // Writing fills in optional keys that the source text leaves out, so the expected document has
  // to be completed the same way before the two can be equal.
  for (json& b : want["maps"][0]["bindings"])
    for (const char* k : {"name", "id", "interactions", "processors", "groups", "action"})
      if (!b.contains(k)) b[k] = "";
  for (json& b : want["maps"][0]["bindings"])
    for (const char* k : {"isComposite", "isPartOfComposite"})
      if (!b.contains(k)) b[k] = false;
  // The chained assignment gives both keys an empty string.
  for (json& a : want["maps"][0]["actions"]) a["processors"] = a["interactions"] = "";
  // Compared as parsed JSON, so key order and spacing do not count.
  EXPECT_EQ(json::parse(asset->ToJson()), want);

  ASSERT_EQ(asset->controlSchemes().size(), 1u);
  EXPECT_EQ(asset->controlSchemes()[0].devices[0].devicePath, "<Gamepad>");
  InputAction* move = asset->FindAction("Ride/Move");
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(move->bindings().size(), 6u) << "the stick, the composite and its four parts";
  // Index 0 is the composite itself, so 1 is its "up" part.
  EXPECT_EQ(asset->FindAction("Steer")->bindings()[1]->action, "")
      << "parts may leave the action to their composite";
  EXPECT_TRUE(asset->Contains(*move));
}

TEST(InputActionAssetTest, LookupsFailNamingTheAssetOnlyWhenAsked) {
  World world(test::fixtureOptions());
  auto asset = InputActionAsset::FromJson(world.system<InputSystem>(), test::kTestAssetJson);
  EXPECT_EQ(asset->FindActionMap("Player"), nullptr);
  // A slash separates map and action. The map exists here and the action does not, which still
  // gives null.
  EXPECT_EQ(asset->FindAction("Ride/Trick"), nullptr);
  try {
    // The second argument turns a null result into a ContentError.
    asset->FindActionMap("Player", true);
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("'Test' has no action map 'Player'"), std::string::npos)
        << e.what();
  }
  // The map lookup is dereferenced directly, which holds because "Ride" exists; the throw has to
  // come from the action lookup.
  EXPECT_THROW(asset->FindActionMap("Ride")->FindAction("Trick", true), ContentError);
}

// Describes one replacement in an otherwise valid asset, so the error can come from nothing else.
struct BrokenCase {
  const char* what;
  const char* pointer;  // JSON pointer into the asset to replace
  // Parsed before use, so a string value needs its own quotes inside the C++ literal.
  const char* value;    // JSON
  // A part of the message, usually with the pointer in front, so the place is checked along with
  // the problem.
  const char* expected;
};

TEST(InputActionAssetTest, BrokenTextIsRefusedNamingThePlaceAndTheProblem) {
  // The numbers follow the order of the shared asset: binding 0 is the pad stick, 1 and 6 are the
  // composites, 2 is the first "up" part, 11 is Jump's pad button and 13 the trick stick.
  const BrokenCase cases[] = {
      {"unknown key", "/maps/0/actions/0/initialStateCheck", "true",
       "/maps/0/actions/0/initialStateCheck: unknown key"},
      {"binding of a missing action", "/maps/0/bindings/0/action", R"("Fly")",
       "/maps/0/bindings/0/action: no action 'Fly' in map 'Ride'"},
      {"misspelt path", "/maps/0/bindings/0/path", R"("<Gamepad>/leftStik")",
       "/maps/0/bindings/0/path: no device offers '<Gamepad>/leftStik'"},
      {"button on a Vector2 action", "/maps/0/bindings/0/path", R"("<Keyboard>/space")",
       "/maps/0/bindings/0/path: '<Keyboard>/space' is a button; action 'Move' expects Vector2"},
      {"stick on a Button action", "/maps/0/bindings/11/path", R"("<Gamepad>/rightStick")",
       "'<Gamepad>/rightStick' is a stick; action 'Jump' expects Button"},
      {"unknown composite part", "/maps/0/bindings/2/name", R"("forward")",
       "/maps/0/bindings/2/name: 'forward' is not a part of a 2DVector composite"},
      {"part with no composite", "/maps/0/bindings/0/isPartOfComposite", "true",
       "/maps/0/bindings/0: a composite part with no composite before it"},
      {"control path as a composite", "/maps/0/bindings/13/isComposite", "true",
       "'<OnScreenStick>/trick' is not a composite"},
      {"unknown composite mode", "/maps/0/bindings/6/path", "\"2DVector(mode=7)\"",
       "/maps/0/bindings/6/path: '2DVector(mode=7)' is not a composite"},
      {"processors", "/maps/0/bindings/0/processors", R"("invertVector2")",
       "/maps/0/bindings/0/processors: 'invertVector2' is not supported"},
      {"action type", "/maps/0/actions/2/type", R"("Toggle")",
       "/maps/0/actions/2/type: 'Toggle' is not an action type"},
      {"second action of a name", "/maps/0/actions/1/name", R"("Move")",
       "/maps/0/actions/1/name: a second action 'Move' in map 'Ride'"},
      {"flag of the wrong type", "/maps/0/bindings/1/isComposite", R"("yes")",
       "/maps/0/bindings/1/isComposite: expected true or false"},
  };
  World world(test::fixtureOptions());
  for (const BrokenCase& c : cases) {
    // Parsed anew for each case so that earlier damage does not carry over.
    json doc = json::parse(test::kTestAssetJson);
    // Assigning through a pointer creates a missing key, which is how the unknown key and the
    // stray isPartOfComposite flag get in.
    doc[json::json_pointer(c.pointer)] = json::parse(c.value);
    try {
      InputActionAsset::FromJson(world.system<InputSystem>(), doc.dump(), "input/Broken.json");
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const ContentError& e) {
      const std::string message = e.what();
      // rfind with start 0 can match at the front alone, which makes this a test for a prefix.
      EXPECT_EQ(message.rfind("input/Broken.json: ", 0), 0u) << c.what << ": " << message;
      EXPECT_NE(message.find(c.expected), std::string::npos) << c.what << ": " << message;
    }
  }
}

TEST(InputActionAssetTest, RefusedTextIsRefusedAgainUnderItsNewName) {
  // Texts are checked once per world; one that failed must not be kept as if it passed.
  World world(test::fixtureOptions());
  json doc = json::parse(test::kTestAssetJson);
  doc["maps"][0]["bindings"][0]["action"] = "Fly";
  // The text is identical both times and just the name changes. A remembered success would let the
  // second load through, and a remembered message would still name first.json.
  for (const char* origin : {"first.json", "second.json"}) {
    try {
      InputActionAsset::FromJson(world.system<InputSystem>(), doc.dump(), origin);
      ADD_FAILURE() << origin << ": accepted";
    } catch (const ContentError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(std::string(origin) + ": ", 0), 0u) << e.what();
    }
  }
}

TEST(InputActionAssetTest, EmptyCompositeAndSyntaxErrorsAreRefused) {
  World world(test::fixtureOptions());
  json doc = json::parse(test::kTestAssetJson);
  // Lands at index 14, the end of the list, so no part can follow it.
  doc["maps"][0]["bindings"].push_back(
      {{"name", "More"}, {"path", "2DVector"}, {"action", "Move"}, {"isComposite", true}});
  EXPECT_THROW(
      {
        try {
          InputActionAsset::FromJson(world.system<InputSystem>(), doc.dump(), "x");
        } catch (const ContentError& e) {
          EXPECT_NE(std::string(e.what()).find("/maps/0/bindings/14: a composite with no parts"),
                    std::string::npos)
              << e.what();
          // Thrown again so that the surrounding EXPECT_THROW can check the type after the message
          // has been examined.
          throw;
        }
      },
      ContentError);
  // Whatever the text holds, the error is a ContentError naming the file and the place.
  const std::pair<std::string, const char*> unreadable[] = {
      {"{\n  \"name\": \"A\",\n  ]", "line 3"},
      {"{\"name\": \"A\",\n \"maps\": [1e400]}", "line 2, column"},
      {"{\"name\": \"A\", \"maps\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
       "nested more than"},
  };
  // The three texts fail in different ways: a bracket where a key belongs, a number too large for
  // a double, which the JSON library reports with another exception type than a syntax error, and
  // 100000 nested arrays, which could exhaust the stack of recursive code.
  for (const auto& [text, says] : unreadable) {
    try {
      InputActionAsset::FromJson(world.system<InputSystem>(), text, "a.json");
      ADD_FAILURE() << says << ": accepted";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find("a.json: "), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace tv
