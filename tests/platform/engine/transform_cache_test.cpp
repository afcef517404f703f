// World poses are kept between reads; whatever edits come in whatever order, a read gives
// exactly what walking the parent chain from the root would.
#include <random>

#include <gtest/gtest.h>

#include "platform/engine/World.h"

namespace tv {
namespace {

struct Pose {
  Vec3 position;
  Quat rotation;
  Vec3 scale;
};

// The chain walked from the root on every read, as transforms did before they kept poses.
Pose fromRoot(const Transform& t) {
  if (!t.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
  const Pose p = fromRoot(t.parent()->transform());
  return {p.position + p.rotation * (p.scale * t.localPosition()), p.rotation * t.localRotation(),
          p.scale * t.localScale()};
}

void expectSame(const Transform& t, const char* after) {
  const Pose want = fromRoot(t);
  const std::string who = t.gameObject().name() + " after " + after;
  EXPECT_EQ(t.position(), want.position) << who;
  EXPECT_EQ(t.rotation(), want.rotation) << who;
  EXPECT_EQ(t.lossyScale(), want.scale) << who;
  EXPECT_EQ(t.localToWorld(), math::trs(want.position, want.rotation, want.scale)) << who;
}

TEST(TransformCacheTest, EveryReadMatchesTheChainFromTheRootWhateverTheEdits) {
  World world;
  // Two rigs four deep, so edits land above, below and beside what is read.
  std::vector<GameObject*> objects;
  for (int rig = 0; rig < 2; ++rig) {
    GameObject* parent = nullptr;
    for (int depth = 0; depth < 4; ++depth) {
      GameObject& o =
          world.createObject("R" + std::to_string(rig) + "D" + std::to_string(depth), parent);
      o.transform().setLocalPosition({0.3f * depth, 1, -0.2f * rig});
      objects.push_back(&o);
      parent = &o;
    }
  }
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(-2, 2);
  std::uniform_int_distribution<size_t> pick(0, objects.size() - 1);
  const char* kEdits[] = {"setLocalPosition", "setLocalRotation", "setLocalScale",
                          "setPosition",      "setRotation",      "syncFromPhysics",
                          "reparent keeping", "reparent moving",  "rotate in world"};
  for (int i = 0; i < 400; ++i) {
    const int edit = static_cast<int>(rng() % std::size(kEdits));
    Transform& t = objects[pick(rng)]->transform();
    const Vec3 v{u(rng), u(rng), u(rng)};
    switch (edit) {
      case 0:
        t.setLocalPosition(v);
        break;
      case 1:
        t.setLocalRotation(math::euler(v * 90.0f));
        break;
      case 2:
        t.setLocalScale(glm::abs(v) + Vec3(0.5f));
        break;
      case 3:
        t.setPosition(v);
        break;
      case 4:
        t.setRotation(math::euler(v * 45.0f));
        break;
      case 5:
        t.syncFromPhysics(v, math::euler(v * 30.0f));
        break;
      case 6:
      case 7: {
        GameObject* to = rng() % 4 == 0 ? nullptr : objects[pick(rng)];
        t.setParent(to, edit == 6);  // a move that would make a cycle is refused
        break;
      }
      default:
        t.rotate(v * 20.0f, Transform::Space::World);
        break;
    }
    // Read a few at random, so that some stale poses are read and others are left stale.
    for (int r = 0; r < 3; ++r) expectSame(objects[pick(rng)]->transform(), kEdits[edit]);
  }
  for (GameObject* o : objects) expectSame(o->transform(), "the last edit");
}

TEST(TransformCacheTest, PhysicsWriteBackMovesChildrenButIsNoChangeOfItsOwn) {
  World world;
  GameObject& body = world.createObject("Body");
  GameObject& bone = world.createObject("Bone", &body);
  bone.transform().setLocalPosition({0, 1, 0});
  const uint64_t before = body.transform().version();
  EXPECT_EQ(bone.transform().position(), Vec3(0, 1, 0));
  body.transform().syncFromPhysics({2, 0, 0}, math::euler(0, 0, 90));
  EXPECT_EQ(body.transform().version(), before);
  expectSame(bone.transform(), "syncFromPhysics");
  EXPECT_NEAR(bone.transform().position().x, 1, 1e-6f);
}

}  // namespace
}  // namespace tv
