// A step looks only at colliders that may have changed. Each case edits a still scene in a
// way that reaches a static box only from afar (through a parent, a layer, a new body) and
// checks that the next step has taken it up.
#include <functional>

#include "platform/physics/BoxCollider.h"
#include "tests/platform/physics/PhysicsTestKit.h"

namespace tv::test {
namespace {

// A still scene without any body, so Box is static. The pointers refer to objects living in world
// and hold only as long as the Scene does. Holder, Arm and Box all start at the origin, so a
// change to either ancestor carries straight over to the box.
struct Scene {
  World world;
  GameObject* holder;  // Holder/Arm/Box, the box one metre across at (0, 0, 0)
  GameObject* arm;
  GameObject* box;
  GameObject* elsewhere;  // an empty object at (10, 0, 0)
  Scene() {
    holder = &spawn(world, R"({"name": "Holder", "children": [{"name": "Arm", "children": [
        {"name": "Box", "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]}]}]})");
    arm = holder->transform().child(0);
    box = arm->transform().child(0);
    elsewhere = &spawn(world, R"({"name": "Elsewhere", "position": [10, 0, 0]})");
    // Lets the physics take in the new colliders first, leaving the case's edit as the only change
    // the next step has to notice.
    steps(world, 2);
  }
  // Looks straight down from y = 5 to y = -5 at the given x. An empty result means that no
  // collider on the masked layers lies there.
  std::optional<RaycastHit> downAt(float x, uint32_t mask = PhysicsWorld::kAllLayers) {
    return physics(world).raycast({x, 5, 0}, {0, -1, 0}, 10, mask);
  }
};

struct ChangeCase {
  const char* what;
  std::function<void(Scene&)> edit;
  std::function<void(Scene&)> check;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's words in place of the
// raw bytes of the struct.
void PrintTo(const ChangeCase& c, std::ostream* os) {
  *os << c.what;
}

class FollowingChanges : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(FollowingChanges, TheNextStepSeesIt) {
  Scene s;
  // Shows that the box can be hit before the edit; without this, a later miss at x = 0 would prove
  // nothing.
  ASSERT_TRUE(s.downAt(0));
  GetParam().edit(s);
  // Exactly one step, so a change taken up a step late fails the case.
  steps(s.world, 1);
  GetParam().check(s);
}

void movedToTen(Scene& s) {
  EXPECT_FALSE(s.downAt(0));
  auto hit = s.downAt(10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, s.box);
}

const ChangeCase kChanges[] = {
    {"its grandparent moves",
     [](Scene& s) {
       s.holder->transform().setPosition({10, 0, 0});
     },
     movedToTen},
    {"its parent turns about a far point",
     [](Scene& s) {
       // Half a turn about x = 5 takes the box from x = 0 to x = 10, though its own local position
       // never changes.
       s.arm->transform().rotateAround({5, 0, 0}, kUp, 180);
     },
     movedToTen},
    {"it moves under a new parent without keeping its place",
     [](Scene& s) { s.box->transform().setParent(s.elsewhere, false); }, movedToTen},
    {"its grandparent grows",
     [](Scene& s) {
       s.holder->transform().setLocalScale({30, 1, 1});
     },
     [](Scene& s) {
       auto hit = s.downAt(10);
       ASSERT_TRUE(hit) << "fifteen metres either side now";
       EXPECT_EQ(hit->gameObject, s.box);
     }},
    {"it goes onto another layer", [](Scene& s) { s.box->setLayer(9); },
     [](Scene& s) {
       // Asked both ways: gone from every layer but 9, and found on 9 alone.
       EXPECT_FALSE(s.downAt(0, ~(1u << 9)));
       EXPECT_TRUE(s.downAt(0, 1u << 9));
     }},
    {"it is resized and says so",
     [](Scene& s) {
       auto* c = s.box->getComponent<BoxCollider>();
       // Writes a public field directly, so the static box has to announce it through
       // fieldsChanged(). The new width reaches 15 m either side and so covers x = 10.
       c->size = {30, 1, 1};
       c->fieldsChanged();
     },
     [](Scene& s) { EXPECT_TRUE(s.downAt(10)); }},
    {"its grandparent gets a body",
     [](Scene& s) {
       auto& rb = s.holder->addComponent<Rigidbody>();
       // Keeps the new body from falling, so the box is still at the origin when the ray looks for
       // it.
       rb.isKinematic = true;
     },
     [](Scene& s) {
       auto hit = s.downAt(0);
       ASSERT_TRUE(hit);
       EXPECT_EQ(hit->rigidbody, s.holder->getComponent<Rigidbody>());
     }},
};

INSTANTIATE_TEST_SUITE_P(Static, FollowingChanges, ::testing::ValuesIn(kChanges),
                         [](const auto& info) {
                           std::string n = info.param.what;
                           // GoogleTest accepts only letters, digits and underscores in a test
                           // name, so "its grandparent moves" becomes "its_grandparent_moves". The
                           // cast is needed because isalnum is undefined for negative char values.
                           for (char& c : n)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

TEST(FollowingChanges, ABodysColliderEditedWithoutAWordIsStillTakenUp) {
  World world;
  GameObject& crate = spawn(world, R"({"name": "Crate", "components": [
      {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider", "size": [1, 1, 1]}]})");
  steps(world, 1);
  EXPECT_FALSE(physics(world).raycast({3, 5, 0}, {0, -1, 0}, 10));
  // The box now reaches x = 4 in place of 0.5, so the ray at x = 3 changes from a miss to a hit.
  // Unlike the static box above, nothing calls fieldsChanged() here.
  crate.getComponent<BoxCollider>()->size = {8, 1, 1};
  steps(world, 1);
  EXPECT_TRUE(physics(world).raycast({3, 5, 0}, {0, -1, 0}, 10));
}

TEST(FollowingChanges, ABodyGoingLeavesItsCollidersStaticWhereTheyAre) {
  World world;
  GameObject& crate = spawn(world, R"({"name": "Crate", "components": [
      {"type": "Rigidbody", "isKinematic": true}],
      "children": [{"name": "Side", "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]}]})");
  steps(world, 1);
  ASSERT_TRUE(physics(world).raycast({0, 5, 0}, {0, -1, 0}, 10)->rigidbody);
  // The collider sits on the child and stays enabled. It must remain in the world as a static one,
  // so the same ray still hits Side but reports no body.
  crate.getComponent<Rigidbody>()->setEnabled(false);
  steps(world, 1);
  auto hit = physics(world).raycast({0, 5, 0}, {0, -1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->rigidbody, nullptr);
  EXPECT_EQ(hit->gameObject->name(), "Side");
}

}  // namespace
}  // namespace tv::test
