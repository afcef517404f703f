/*
 * Checks how fetched switches reach the components that use them, with a local file as the source.
 * A Holder writes the document, sets the source, adds the component and runs frames until the
 * result is in. The other tests build their own world, to look at a component before its start or
 * to change a switch between two starts.
 */
#include <gtest/gtest.h>

#include <thread>

#include "liveops/DestroyRemote.h"
#include "liveops/ObjectRemoteController.h"
#include "liveops/RemoteConfig.h"
#include "platform/services/RemoteConfigService.h"
#include "tests/support/RunTarvello.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

// Frames until the background fetch of a file has surely been delivered.
void settle(World& world) {
  // The fetch runs in the background and needs real time, not just frames; 200 sleeps of 1 ms give
  // it at least 0.2 seconds.
  for (int i = 0; i < 200; ++i) {
    world.frame(1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

struct Holder {
  World world;
  RemoteConfig* rc = nullptr;
  explicit Holder(const std::string& document, bool online = true) {
    // One folder serves each Holder in turn and its file is overwritten, so the constructor
    // settles before another can be built.
    static test::TempDir dir;
    const std::string path = dir.path() + "/remote.json";
    test::writeFile(path, document);
    world.device().setInternetReachable(online);
    // Set before any frame runs, since the component fetches at its start.
    world.system<RemoteConfigService>().setSource(path);
    rc = &world.createObject("RemoteConfig").addComponent<RemoteConfig>();
    settle(world);
  }
};

TEST(RemoteConfigTest, FetchedSwitchesTakeOnlyTheirVariants) {
  // A bad value is refused on its own: Shooting and Spin are still taken from the same document.
  Holder h(R"({"Mission": 3, "Shooting": 2, "Spin": 2, "Rate": "two"})");
  EXPECT_EQ(h.rc->MissionRemote, 1) << "3 is not a variant: unchanged";
  EXPECT_EQ(h.rc->ShootingRemote, 2);
  EXPECT_EQ(h.rc->SpinRemote, 2);
  EXPECT_EQ(h.rc->RateRemote, 1);
  bool logged = false;
  for (const auto& l : h.world.log().lines())
    logged |= l.text.find("'Rate' is not an integer") != std::string::npos;
  EXPECT_TRUE(logged);
}

// A reader that wakes in the same scene may look before the holder's start has run.
TEST(RemoteConfigTest, FetchedSwitchesReadOneBeforeTheHolderStarts) {
  World world;
  const auto& rc = world.createObject("RemoteConfig").addComponent<RemoteConfig>();
  EXPECT_EQ(rc.MissionRemote, 1);
  EXPECT_EQ(rc.ShootingRemote, 1);
  EXPECT_EQ(rc.SpinRemote, 1);
  EXPECT_EQ(rc.RateRemote, 1);
}

TEST(RemoteConfigTest, OfflineOrUnreadableSourceKeepsTheDefaults) {
  // The document itself is good, so it is the missing network that keeps Mission at 1.
  Holder offline(R"({"Mission": 2})", false);
  EXPECT_EQ(offline.rc->MissionRemote, 1);
  Holder broken("{not json");
  EXPECT_EQ(broken.rc->MissionRemote, 1);
  EXPECT_EQ(broken.rc->SpinRemote, 1);
}

TEST(RemoteConfigTest, ObjectSwitchTwoRemovesItsObjectAndThreeIsOnlyStored) {
  for (int value : {2, 3}) {
    World world;
    test::TempDir dir;
    test::writeFile(dir.path() + "/r.json", "{\"Object\": " + std::to_string(value) + "}");
    world.system<RemoteConfigService>().setSource(dir.path() + "/r.json");
    GameObject& banner = world.createObject("Banner");
    auto& c = banner.addComponent<ObjectRemoteController>();
    // With value 2 the object is destroyed, and the references to it and its component must not be
    // used. The handle can still be asked whether it lives.
    const ObjectHandle h = banner.handle();
    settle(world);
    if (value == 2) {
      EXPECT_FALSE(h) << "removed after the fetch";
    } else {
      ASSERT_TRUE(h);
      EXPECT_EQ(c.ObjectRemote, 3);
    }
  }
}

// With no network a fetch cannot touch DesRemote, so the test sets it by hand. A starts while it
// is 1 and stays even after it becomes 2; B starts at 2 and is removed.
TEST(RemoteConfigTest, DestroyRemoteDecidesOnceAtItsStart) {
  World world;
  world.device().setInternetReachable(false);
  auto& rc = world.createObject("RemoteConfig").addComponent<RemoteConfig>();
  rc.DesRemote = 1;
  GameObject& a = world.createObject("A");
  a.addComponent<DestroyRemote>();
  test::runFrames(world, 2);
  rc.DesRemote = 2;
  test::runFrames(world, 2);
  EXPECT_NE(world.find("A"), nullptr);
  world.createObject("B").addComponent<DestroyRemote>();
  test::runFrames(world, 2);
  EXPECT_EQ(world.find("B"), nullptr);
}

}  // namespace
}  // namespace tv
