// An object's path names it from its root down, one name per level, whatever the names hold.

#include <gtest/gtest.h>

#include "platform/engine/World.h"

namespace tv {
namespace {

TEST(ObjectPath, NamesEachLevelFromTheRootAndFollowsMoves) {
  World world;
  GameObject& root = world.createObject("Park");
  GameObject& unnamed = world.createObject("", &root);
  GameObject& leaf = world.createObject("Rail a/b", &unnamed);
  GameObject& loose = world.createObject("");
  EXPECT_EQ(root.path(), "Park");
  EXPECT_EQ(unnamed.path(), "Park/");
  EXPECT_EQ(leaf.path(), "Park//Rail a/b");
  EXPECT_EQ(loose.path(), "");
  leaf.transform().setParent(&loose, false);
  EXPECT_EQ(leaf.path(), "/Rail a/b");
  leaf.setName("End");
  EXPECT_EQ(leaf.path(), "/End");
  leaf.transform().setParent(nullptr, false);
  EXPECT_EQ(leaf.path(), "End");
}

}  // namespace
}  // namespace tv
