/*
 * Checks what a first start writes to the store, that a second start leaves the progress alone,
 * and how the default skin and board tables are filled. Both starts share one store opened outside
 * their worlds, so keys and session events carry over from one to the other.
 */
#include <gtest/gtest.h>

#include "ads/AdsInit.h"
#include "platform/store/Store.h"
#include "shell/Paramaters.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

TEST(FirstLaunchTest, FirstStartWritesInitialProgressAndSecondOnlySkinOne) {
  test::TempDir dir;
  Log log;
  auto store = Store::open(dir.path() + "/progress.db", log);
  {
    WorldOptions o;
    o.store = store.get();
    World world(o);
    // Without the marker this start counts as the first, so the 1 set here must be reset to 0, as
    // the table below expects.
    store->setInt("Skin5", 1);  // restored progress without the first-launch marker
    world.createObject("Init").addComponent<AdsInit>();
    test::runFrames(world, 1);
    EXPECT_EQ(world.time().targetFrameRate, 60);
    ASSERT_EQ(store->sessionEvents().size(), 1u);
    EXPECT_EQ(store->sessionEvents()[0].name, "Syokai");
  }
  struct Expect {
    const char* key;
    int value;
  };
  for (const Expect& e : {Expect{"Syokai", 1}, {"Now", 0}, {"Sow", 0}, {"PorM", 0}, {"Skin", 1},
                          {"SorM", 0}, {"Board", 1}, {"MaxTrick", 0}, {"TrickSet0", 1},
                          {"TrickSet1", 1}, {"TrickSet6", 1}, {"TrickSet7", 1}, {"WR", 19900},
                          {"BEST", 0}, {"WRB", 131}, {"BESTB", 0}, {"Skin1", 1}, {"Skin5", 0},
                          {"Skin11", 0}}) {
    EXPECT_TRUE(store->has(e.key)) << e.key;
    EXPECT_EQ(store->getInt(e.key), e.value) << e.key;
  }
  EXPECT_FALSE(store->has("Skin12"));

  // Second start: only "Skin1" is written.
  store->setInt("Skin1", 0);
  // A value other than the initial 0 makes a second writing of the progress visible.
  store->setInt("Now", 7);
  store->flush();
  WorldOptions o;
  o.store = store.get();
  World world(o);
  world.createObject("Init").addComponent<AdsInit>();
  test::runFrames(world, 1);
  EXPECT_EQ(store->getInt("Skin1"), 1);
  EXPECT_EQ(store->getInt("Now"), 7);
  EXPECT_EQ(store->sessionEvents().size(), 1u) << "no second Syokai event";
}

TEST(ParamatersTest, ListsFillAtCreationWithTheDefaultTable) {
  World world;
  GameObject& o = world.createObject("Rider");
  auto& p = o.addComponent<Paramaters>();
  EXPECT_EQ(p.SkinSpeed.size(), 15u);
  EXPECT_EQ(p.SkinHeight.size(), 15u);
  EXPECT_EQ(p.BoardSpeed.size(), 15u);
  EXPECT_EQ(p.BoardAgility.size(), 15u);
  // This proves that no skin is faster than entry 13, though an equal one would pass.
  EXPECT_EQ(*std::max_element(p.SkinSpeed.begin(), p.SkinSpeed.end()), p.SkinSpeed[13]);
  EXPECT_EQ(p.SkinSpeed[13], 240);
  EXPECT_EQ(p.SkinHeight[14], 240);
  EXPECT_EQ(p.BoardAgility[9], 10);
  EXPECT_EQ(Paramaters::at(p.BoardSpeed, 2), 110);
  EXPECT_EQ(Paramaters::at(p.BoardSpeed, 0), 100) << "out of range reads as number 1";
  EXPECT_EQ(Paramaters::at(p.SkinSpeed, 99), 100);
}

TEST(ParamatersTest, ReaderBeforeCreationSeesEmptyLists) {
  // Built directly instead of through addComponent, so the step that fills the lists has not run.
  Paramaters p;
  EXPECT_TRUE(p.SkinSpeed.empty());
}

}  // namespace
}  // namespace tv
