/*
 * Drives the content loader from outside: it loads fixture scenes and templates into a World, then
 * looks at the finished objects or at the error that came back. Linker is the probe component
 * whose registered fields and Bump operation let the tests see resolved handles and bound calls.
 * The broken files share one parameterised test, which loads a good scene first and checks after
 * the throw that no objects remain from the bad one.
 */
#include <gtest/gtest.h>

#include "platform/engine/Codec.h"
#include "platform/engine/Registry.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

// References resolved at load, and a bindable operation with an argument.
class Linker : public Component {
 public:
  ObjectHandle target;
  // Expected to lead back to the object carrying the component, so a handle resolved into another
  // copy of the same template shows up at once.
  ObjectHandle self;
  int count = 0;
  std::vector<Binding> onClick;
  // Adds instead of assigning, so successive calls stay visible in the total.
  void Bump(int n) { count += n; }
};
TV_COMPONENT(Linker) {
  t.field("target", &Linker::target);
  t.field("self", &Linker::self);
  t.field("count", &Linker::count);
  t.field("onClick", &Linker::onClick);
  t.method("Bump", &Linker::Bump);
}

TEST(ContentTest, SceneWithNestedTemplatesResolvesReferencesBeforeAwake) {
  World world(test::fixtureOptions());
  world.loadSceneNow("Park");
  GameObject* player = world.find("Player1");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->tag(), "Player");
  EXPECT_EQ(player->transform().position(), Vec3(1, 2, 3));
  auto* inner = player->getComponent<Linker>();
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->target.get(), world.find("Player1/Deck/Wheel"));
  EXPECT_EQ(inner->self.get(), player);
  // The player stands at y = 2, so the levels below it contribute the other 0.1. The sum is made
  // in float, hence a tolerance.
  EXPECT_NEAR(world.find("Player1/Deck/Wheel")->transform().position().y, 2.1f, 1e-5f);

  auto* spawner = world.find("Spawner")->getComponent<Linker>();
  EXPECT_EQ(spawner->target.get(), world.find("Player1/Head"));
  ASSERT_EQ(spawner->onClick.size(), 1u);
  spawner->onClick[0].invoke();
  EXPECT_EQ(spawner->count, 5);
  world.invoke("Linker", "Bump", 2);
  // The binding brought its own argument and left 5; adding 2 gives 7. Had the call landed on the
  // player's Linker, this count would still be 5.
  EXPECT_EQ(spawner->count, 7) << "invoke runs on the first active Linker";
  EXPECT_THROW(world.invoke("Linker", "Nope", std::nullopt), std::invalid_argument);
  EXPECT_THROW(world.invoke("Nope", "Bump", std::nullopt), std::invalid_argument);
}

TEST(ContentTest, InstantiatedTemplateIsNamedCloneAndFresh) {
  World world(test::fixtureOptions());
  GameObject& a = world.instantiate("Rider", Vec3(0, 4, 0), math::identity());
  GameObject& b = world.instantiate("Rider");
  EXPECT_EQ(a.name(), "Rider(Clone)");
  EXPECT_EQ(a.transform().position(), Vec3(0, 4, 0));
  EXPECT_NE(&a, &b);
  EXPECT_EQ(b.getComponent<Linker>()->self.get(), &b) << "references point into their own copy";
  EXPECT_EQ(world.findAllWithTag("wheel").size(), 2u);
}

// Scene and file differ when the fault lies in a template: loading BadTemplate must blame Loop.
struct BadCase {
  const char* scene;
  const char* file;  // the file at fault
  // Matched as a plain substring of the message, so it may be a JSON pointer, a line number or a
  // word.
  const char* where;
  const char* expected;
};

class BadContentTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadContentTest, ErrorNamesFilePlaceAndExpectation) {
  World world(test::fixtureOptions());
  world.loadSceneNow("Title");
  const BadCase& c = GetParam();
  try {
    world.loadSceneNow(c.scene);
    FAIL() << "loading " << c.scene << " should fail";
  } catch (const ContentError& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find(std::string(c.file) + ".json"), std::string::npos) << m;
    EXPECT_NE(m.find(c.where), std::string::npos) << m;
    EXPECT_NE(m.find(c.expected), std::string::npos) << m;
  }
  // A failed load leaves nothing half-built behind.
  test::runFrames(world, 1);
  // In the BadType case the fault sits in the second object, so a loader that builds while reading
  // would already have made the first.
  EXPECT_EQ(world.find("A"), nullptr);
  EXPECT_EQ(world.find("B"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadContentTest,
    ::testing::Values(BadCase{"BadSyntax", "BadSyntax", "line 4, column", "valid JSON"},
                      BadCase{"BadField", "BadField", "/objects/0/components/0/count", "an integer"},
                      BadCase{"BadType", "BadType", "/objects/1/components/0/type", "known component type"},
                      BadCase{"BadRef", "BadRef", "/objects/0/components/0/target", "Nowhere/Child"},
                      BadCase{"BadTemplate", "Loop", "template", "64 deep"},
                      BadCase{"BadBinding", "BadBinding", "/onClick/0/method", "NoSuchOp"},
                      BadCase{"Missing", "Missing", "Missing", "unknown scene"}));

TEST(ContentTest, NamesThatLeaveTheContentFolderAreRefused) {
  // Covers a parent step, both kinds of slash, the empty name and a leading dot.
  for (const char* name : {"../etc/passwd", "a/b", "", ".hidden", "x\\y"})
    EXPECT_FALSE(Content::validName(name)) << name;
  EXPECT_TRUE(Content::validName("FreePlayOpenTest"));
}

}  // namespace
}  // namespace tv
