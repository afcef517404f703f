#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "modes/RiderSpawn.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Codec.h"
#include "platform/engine/Registry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Store.h"
#include "shell/Keys.h"
#include "skater/ControllLast.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

// Every object below `root` with its place, activity and every registered field, as the
// state dump writes them.
json state(const GameObject& root) {
  json out = json::array();
  std::vector<const GameObject*> todo{&root};
  while (!todo.empty()) {
    const GameObject* o = todo.back();
    todo.pop_back();
    json j = {{"path", o->path()},
              {"active", o->activeInHierarchy()},
              {"position", Codec<Vec3>::write(o->transform().position())},
              {"rotation", Codec<Vec3>::write(o->transform().eulerAngles())}};
    for (const auto& c : o->components()) {
      json fields = json::object();
      for (const FieldInfo& f : c->type().fields) fields[f.name] = f.write(*c);
      j[c->typeName()] = std::move(fields);
    }
    out.push_back(std::move(j));
    const auto& kids = o->transform().children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) todo.push_back(*it);
  }
  return out;
}

bool nothingAwake(const GameObject& root) {
  std::vector<const GameObject*> todo{&root};
  while (!todo.empty()) {
    const GameObject* o = todo.back();
    todo.pop_back();
    for (const auto& c : o->components())
      if (c->awoken()) return false;
    for (const GameObject* k : o->transform().children()) todo.push_back(k);
  }
  return true;
}

int rootsNamed(World& world, std::string_view name) {
  int n = 0;
  for (GameObject* r : world.roots()) n += r->name() == name;
  return n;
}

GameObject* rootNamed(World& world, std::string_view name) {
  for (GameObject* r : world.roots())
    if (r->name() == name && !r->isDestroying()) return r;
  return nullptr;
}

// The same park twice, its first rider taken away; then a rider at the same place: in one
// run the spare, built over many steps and woken, in the other the template instantiated
// there. Both ride the same stick for four seconds and must stay the same in every field.
// Both physics worlds see the same bodies added in the same order, so no contact-order
// difference is allowed for: they are compared exactly. The runs go one after the other, as
// the kept objects of a world (sound controller, remote switches) stand aside while those
// of another world live.
std::vector<json> rideFrom(const char* templateName, bool spared) {
  const Vec3 at{3, 0.1f, 6};
  const float yaw = 200;
  World world;
  world.loadSceneNow("FreePlayOpenTest");
  test::runFrames(world, 30);
  // Not the first skater nor the first board (set after the start-up has written its
  // first-launch values, which only the first world of a process does).
  world.store().setInt(keys::Skin, 3);
  world.store().setInt(keys::Board, 2);
  world.destroy(*world.find("FreePlayer(Clone)"));
  test::runFrames(world, 1);
  riders::Spare spare;
  ObjectHandle rider;
  if (spared) {
    spare.prepare(world, templateName, false);
    for (int i = 0; i < 200; ++i) spare.advance();
    rider = spare.wake(at, yaw);
  } else {
    Ref<ControllLast> script;
    riders::spawn(world, templateName, at, rider, script, yaw);
  }
  std::vector<json> states;
  if (!rider) return states;
  const Vec2 sticks[] = {{0, 0}, {0, 1}, {0.6f, 1}, {-1, 0}};
  for (const Vec2& stick : sticks) {
    world.input().sticks["move"] = stick;
    test::runFrames(world, 60);
    states.push_back(state(*rider.get()));
  }
  EXPECT_GT(glm::distance(rider->transform().position(), at), 3.0f) << "it rode off";
  return states;
}

TEST(RiderSpareTest, AWokenSpareIsTheRiderInstantiatingWouldHaveMade) {
  // The second template is an instance of the first under another name.
  for (const char* name : {"FreePlayer", "FreePlayerS"}) {
    SCOPED_TRACE(name);
    const std::vector<json> spared = rideFrom(name, true);
    const std::vector<json> fresh = rideFrom(name, false);
    ASSERT_EQ(spared.size(), 4u);
    ASSERT_EQ(fresh.size(), 4u);
    for (size_t t = 0; t < spared.size(); ++t) {
      SCOPED_TRACE(t);
      ASSERT_EQ(spared[t].size(), fresh[t].size());
      for (size_t i = 0; i < spared[t].size(); ++i)
        ASSERT_EQ(spared[t][i], fresh[t][i]) << spared[t][i]["path"];
    }
    EXPECT_EQ(spared.back()[0]["ControllLast"]["Skin"], 3);
    EXPECT_EQ(spared.back()[0]["ControllLast"]["SC"], "BGMManager");
    EXPECT_EQ(spared.back()[0]["path"], std::string(name) + "(Clone)");
  }
}

// Falls in a row: each is replaced by the spare, which was never found, stepped or awake
// while it waited, and the next spare is whole well before the next fall could come.
TEST(RiderSpareTest, EachFallIsTakenOverByTheSpareAndTheNextSpareIsReadyInTime) {
  World world;
  world.loadSceneNow("FreePlayOpenTest");
  test::runFrames(world, 30);
  for (int fall = 0; fall < 3; ++fall) {
    SCOPED_TRACE(fall);
    GameObject* spare = rootNamed(world, "FreePlayer(Spare)");
    ASSERT_NE(spare, nullptr) << "a whole spare waits";
    EXPECT_FALSE(spare->activeSelf());
    EXPECT_TRUE(nothingAwake(*spare));
    for (int n = 1; n <= 15; ++n)
      EXPECT_TRUE(spare->transform().find("ShortPants" + std::to_string(n)));
    GameObject* riding = world.find("FreePlayer(Clone)");
    ASSERT_NE(riding, nullptr);
    EXPECT_EQ(rootsNamed(world, "FreePlayer(Clone)"), 1);
    // Only the chosen skater of the rider woke; the others never entered the physics world.
    for (int n = 2; n <= 15; ++n)
      EXPECT_TRUE(nothingAwake(*riding->transform().find("ShortPants" + std::to_string(n))));

    const ObjectHandle spareHandle = spare->handle();
    auto* rider = riding->getComponent<ControllLast>();
    rider->TotalScore = 500;
    rider->Die = 1;
    rider->DiePosition = {3.0f * fall - 3, 0.1f, 6};
    test::runFrames(world, 70);
    GameObject* next = world.find("FreePlayer(Clone)");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->handle(), spareHandle) << "the spare took over";
    EXPECT_EQ(rootsNamed(world, "FreePlayer(Clone)"), 1);
    EXPECT_EQ(next->getComponent<ControllLast>()->TotalScore, 0);
    EXPECT_EQ(world.find("CM vcam1")->getComponent<VirtualCamera>()->follow.get(), next);
    // The next spare is built within a second and a half of riding; the dormant skaters of
    // the fallen rider are gone by then too.
    test::runFrames(world, 90);
    for (int n = 1; n <= 15; ++n)
      EXPECT_EQ(rootsNamed(world, "ShortPants" + std::to_string(n)), 0) << n;
  }
}

// The fallen rider's ragdoll is asleep by the step that brings the new rider, so it takes
// no part in it: nothing finds it, none of its bodies is enabled, and it is freed a step later.
TEST(RiderSpareTest, TheFallenRagdollSleepsThroughItsSuccessorsFirstStep) {
  World world;
  world.loadSceneNow("FreePlayOpenTest");
  test::runFrames(world, 30);
  GameObject* riding = world.find("FreePlayer(Clone)");
  ASSERT_NE(riding, nullptr);
  auto* rider = riding->getComponent<ControllLast>();
  const ObjectHandle fallen = riding->handle();
  const ObjectHandle ragdoll = rider->Character;
  ASSERT_NE(ragdoll.get(), nullptr);
  std::vector<Ref<Rigidbody>> bones;
  for (Rigidbody* rb : ragdoll.get()->getComponentsInChildren<Rigidbody>()) bones.emplace_back(rb);
  ASSERT_FALSE(bones.empty());
  rider->Die = 1;
  rider->DiePosition = {0, 0.1f, 6};
  int frames = 0;
  while (fallen.get() && frames < 200) {
    test::runFrames(world, 1);
    ++frames;
  }
  ASSERT_EQ(fallen.get(), nullptr) << "the rider was replaced";
  GameObject* model = ragdoll.get();
  ASSERT_NE(model, nullptr) << "freed a step later, not with the rider";
  EXPECT_FALSE(model->activeInHierarchy());
  GameObject* shown = world.find(model->name());
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->transform().isChildOf(*world.find("FreePlayer(Clone)")))
      << "the name finds the new rider's skater";
  for (const Ref<Rigidbody>& rb : bones) EXPECT_TRUE(!rb.get() || !rb->isActiveAndEnabled());
  test::runFrames(world, 2);
  EXPECT_EQ(ragdoll.get(), nullptr);
}

// A broken or missing template is named in the log, leaves nothing behind, and the spawner
// goes on to instantiate, which logs it again and leaves the scene without a rider.
TEST(RiderSpareTest, ATemplateThatCannotBeBuiltIsNamedAndLeavesNothing) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.path() + "/templates");
  std::ofstream(dir.path() + "/templates/Broken.json")
      << R"({"name": "Broken", "children": [{"name": "A"}, {"name": "B", "children": [
           {"name": "C", "components": [{"type": "Rigidbody", "mas": 3}]}]}]})";
  WorldOptions options;
  options.contentDir = dir.path();
  World world(options);
  for (const char* name : {"Broken", "Nobody"}) {
    SCOPED_TRACE(name);
    riders::Spare spare;
    spare.prepare(world, name, false);
    spare.advance();
    EXPECT_EQ(spare.wake({0, 0, 0}, 0), nullptr);
    test::runFrames(world, 1);
    EXPECT_TRUE(world.roots().empty());
    ASSERT_FALSE(world.log().lines().empty());
    const std::string& last = world.log().lines().back().text;
    EXPECT_NE(last.find(name), std::string::npos) << last;
  }
  int named = 0;
  for (const auto& l : world.log().lines())
    named += l.text.find("Broken.json: /children/1/children/0/components/0/mas") != l.text.npos;
  EXPECT_EQ(named, 1) << "the file and the place in it";
}

}  // namespace
}  // namespace tv
