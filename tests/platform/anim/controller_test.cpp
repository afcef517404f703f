/*
 * Checks how animator documents are loaded and what happens when they are wrong. Each test writes
 * small JSON documents into a scratch folder, builds a World on that folder and loads them by
 * name, either directly or through an Animator on a spawned object. A direct load must throw a
 * ContentError, while the same kind of mistake met through an object must end up in the world's
 * log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/World.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

// Writes one animator document into a scratch content folder.
class ScratchContent {
 public:
  // An output file stream does not create folders, so without this step write() would fail to open
  // its file and say nothing.
  ScratchContent() { std::filesystem::create_directories(dir_.path() + "/animators"); }
  void write(const std::string& name, const std::string& text) {
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // file is complete before a load reads it.
    std::ofstream(dir_.path() + "/animators/" + name + ".json") << text;
  }
  WorldOptions options() const {
    WorldOptions o;
    o.contentDir = dir_.path();
    return o;
  }

 private:
  test::TempDir dir_;
};

TEST(AnimatorController, BrokenAssetsNameTheFileAndThePointer) {
  struct Case {
    std::string body;
    std::string where;  // expected in the message
  };
  // Indexes in the pointers count from zero, so for two states named "A" the second one,
  // /states/1/name, is blamed. The last document is not valid JSON because of its trailing comma,
  // so its message gives a line instead of a pointer.
  const Case cases[] = {
      {R"({"states": []})", "/states: expected at least one state"},
      {R"({"states": [{"name": "A", "clp": "x"}]})", "/states/0/clp"},
      {R"({"states": [{"name": "A"}], "defaultState": "B"})", "/defaultState"},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})", "/states/1/name"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}]})",
       "/transitions/0/to"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A",
          "conditions": [{"param": "isPush", "op": "true"}]}]})",
       "/transitions/0/conditions/0/param"},
      {R"({"parameters": [{"name": "n", "type": "int"}], "states": [{"name": "A"}],
          "transitions": [{"from": "Any", "to": "A", "conditions": [{"param": "n", "op": "true"}]}]})",
       "/transitions/0/conditions/0/op"},
      {R"({"parameters": [{"name": "n", "type": "int"}], "states": [{"name": "A"}],
          "transitions": [{"from": "Any", "to": "A", "conditions": [{"param": "n", "op": "equals"}]}]})",
       "/transitions/0/conditions/0/value"},
      {R"({"parameters": [{"name": "b", "type": "boolean"}], "states": [{"name": "A"}]})",
       "/parameters/0/type"},
      {R"({"clips": [{"name": "A", "bones": {"Hips": [{"t": 0.5, "rotation": [0, 0, 0]},
          {"t": 0.2, "rotation": [0, 1, 0]}]}}], "states": [{"name": "A"}]})",
       "/clips/0/bones/Hips/1/t"},
      {R"({"clips": [{"name": "A", "bones": {"Hips": [{"t": 0, "rotation": [0, 0]}]}}],
          "states": [{"name": "A"}]})",
       "/clips/0/bones/Hips/0/rotation"},
      {R"({"clips": [{"name": "A", "length": 0}], "states": [{"name": "A"}]})", "/clips/0/length"},
      {R"({"states": [{"name": "A"}], "ikChains": {"LeftFoot": ["Up", "Down"]}})",
       "/ikChains/LeftFoot"},
      {R"({"layers": []})", "/layers: expected at least one layer"},
      {R"({"layers": [{"states": [{"name": "A"}]}], "states": [{"name": "A"}]})",
       "/states: expected no"},
      {R"({"states": [{"name": "A"}],})", "line 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // A new folder and World for each case keep anything held under the name "Bad" from reaching
    // the next case.
    ScratchContent content;
    content.write("Bad", c.body);
    World world(content.options());
    try {
      AnimatorController::load(world, "Bad");
      // Reached only when the load throws nothing. The failure is not fatal, so the remaining
      // cases still run.
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find("animators/Bad.json"), std::string::npos) << m;
      EXPECT_NE(m.find(c.where), std::string::npos) << m;
    }
  }
}

TEST(AnimatorController, MissingAssetIsAContentError) {
  ScratchContent content;
  World world(content.options());
  EXPECT_THROW(AnimatorController::load(world, "Nobody"), ContentError);
}

TEST(AnimatorController, ABrokenAssetOnAnObjectIsLoggedAndTheFrameGoesOn) {
  ScratchContent content;
  content.write("Bad", R"({"states": [{"name": "A", "loop": "yes"}]})");
  World world(content.options());
  GameObject& o = world.spawn(
      json::parse(R"({"name": "Rig", "components": [{"type": "Animator", "controller": "Bad"}]})"));
  // An exception escaping from these frames would fail the test, so finishing them is part of the
  // check.
  test::runFrames(world, 3);
  bool logged = false;
  for (const auto& l : world.log().lines())
    logged |= l.level == Log::Level::Error &&
              l.text.find("animators/Bad.json") != std::string::npos &&
              l.text.find("/states/0/loop") != std::string::npos;
  EXPECT_TRUE(logged);
  Animator& a = *o.getComponent<Animator>();
  EXPECT_EQ(a.currentStateName(), "");
  a.SetBool("x", true);  // inert, not a crash
}

TEST(AnimatorController, StateDefaultsComeFromItsClip) {
  ScratchContent content;
  content.write("Ok", std::string(R"({"clips": [{"name": "A", "length": 2, "loop": true}],
      "layers": [{"states": [{"name": "A"}, {"name": "B", "clip": "A", "length": 4, "loop": false},
                            {"name": "C"}]}]})"));
  World world(content.options());
  auto c = AnimatorController::load(world, "Ok");
  // This reference points into the loaded controller, so c has to stay alive while s is used.
  const auto& s = c->layers[0].states;
  // A names no clip and takes the one that shares its name, with length 2 and looping. B borrows
  // the same clip but its own length 4 and loop false win. C matches no clip, so it gets index -1
  // and length 1.
  EXPECT_EQ(s[0].clipName, "A");
  EXPECT_EQ(s[0].length, 2);
  EXPECT_TRUE(s[0].loop);
  EXPECT_EQ(s[1].length, 4);
  EXPECT_FALSE(s[1].loop);
  EXPECT_EQ(s[2].clip, -1);  // a motion without keys
  EXPECT_EQ(s[2].length, 1);

  // Leaving the states out altogether is allowed and yields one layer with a single "Idle" state,
  // whereas an empty states array is an error.
  content.write("Flags", R"({"parameters": [{"name": "isFadeIn", "type": "bool"}]})");
  auto flags = AnimatorController::load(world, "Flags");
  ASSERT_EQ(flags->layers[0].states.size(), 1u);
  EXPECT_EQ(flags->layers[0].states[0].name, "Idle");
}

}  // namespace
}  // namespace tv
