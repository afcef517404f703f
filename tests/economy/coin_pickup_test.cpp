/*
 * Runs the coin prefab against a hand-moved rider with real physics, covering the chase, the
 * payment and the popup. Each test builds its own Park, which seeds both wallets and creates the
 * popup canvas before any rider or coin exists. Time then advances in whole fixed steps, and the
 * results are read back from the store and the coin's transform.
 */
#include <gtest/gtest.h>

#include "economy/ChaseCoin.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/Store.h"
#include "shell/UIController_Overlay.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

// The game's own coin and popup templates in a bare world with real Bullet; the rider
// stand-in is a kinematic body the tests move by hand.
struct Park {
  World world;

  Park() {
    world.store().setInt("Coin", 40);
    world.store().setInt("Coins", 7);
    world.instantiate("CanvasGetCoin").setName("CanvasGetCoin");  // as a scene names it
  }
  GameObject& rider(const char* tag = "Player", Vec3 at = {0, 0, 0}) {
    GameObject& r = world.spawn(
        {{"name", "Rider"},
         {"tag", tag},
         {"components",
          {{{"type", "Rigidbody"}, {"isKinematic", true}}, {{"type", "CapsuleCollider"}}}}});
    r.transform().setPosition(at);
    return r;
  }
  GameObject& coin(Vec3 at) { return world.instantiate("Coin", at, Quat(1, 0, 0, 0)); }
  void steps(int n) {
    // Each frame lasts exactly one fixed step, so n counts physics steps and a distance can be
    // worked out from it.
    for (int i = 0; i < n; ++i) world.frame(world.time().fixedDeltaTime);
  }
  int coins() const { return const_cast<World&>(world).store().getInt("Coin"); }
  bool getTextShown() {
    // The text is reached through its parent's transform because World::find returns active
    // objects only, and the text starts hidden.
    GameObject* g = world.find("CanvasGetCoin")->transform().find("GetText");
    return g && g->activeSelf();
  }
};

TEST(CoinPickup, HomesOneUnitPerStepAndPaysTenOnceOnTouch) {
  Park park;
  GameObject& rider = park.rider("Player", {0, 0, 0});
  // Kept as a handle because the coin is destroyed during the test: get() then gives null, where a
  // reference would dangle.
  ObjectHandle coin = park.coin({0, 0, 5.5f}).handle();
  EXPECT_FALSE(park.getTextShown()) << "the popup waits hidden";
  park.steps(1);
  ASSERT_TRUE(coin.get());
  EXPECT_NEAR(coin->transform().position().z, 4.5f, 1e-4f);
  // The coin has 4.5 units left at one unit per step, so eight steps leave room for the touch and
  // the removal.
  park.steps(8);
  EXPECT_FALSE(coin.get()) << "touched and destroyed";
  EXPECT_EQ(park.coins(), 50);
  EXPECT_EQ(park.world.store().getInt("Coins"), 7) << "the runner wallet never moves";
  EXPECT_TRUE(park.getTextShown());
  auto* overlay = park.world.find("GetText")->getComponent<UIController_Overlay>();
  EXPECT_EQ(overlay->flag, 0) << "the rising text restarts";
  park.steps(30);
  EXPECT_EQ(park.coins(), 50);
  (void)rider;
}

TEST(CoinPickup, OnlyARiderTaggedPlayerCollects) {
  Park park;
  GameObject& robot = park.rider("Robot", {0, 0, 0});
  // Only 0.2 units away, so distance cannot be the reason that nothing is paid.
  GameObject& coin = park.coin({0, 0, 0.2f});
  park.steps(10);
  EXPECT_EQ(park.coins(), 40);
  EXPECT_FALSE(coin.isDestroying());
  EXPECT_NEAR(coin.transform().position().z, 0.2f, 1e-4f) << "no target to chase either";
  (void)robot;
}

TEST(CoinPickup, WaitsWhileTheRiderIsGoneThenResumes) {
  Park park;
  GameObject* first = &park.rider("Player", {0, 0, 20});
  GameObject& coin = park.coin({0, 0, 0});
  park.steps(2);
  EXPECT_NEAR(coin.transform().position().z, 2, 1e-4f);
  park.world.destroy(*first);
  park.steps(1);  // the rider goes at the end of this frame
  // Read after the removal frame, because the coin may still have moved during it.
  const float z = coin.transform().position().z;
  park.steps(3);
  EXPECT_NEAR(coin.transform().position().z, z, 1e-4f) << "stays still without a target";
  park.rider("Player", {0, 0, -10});
  park.steps(2);
  EXPECT_NEAR(coin.transform().position().z, z - 1, 1e-4f)
      << "one step to find the new rider, then it homes again";
}

TEST(CoinPickup, TwoCoinsTouchedInOneStepEachPay) {
  Park park;
  park.rider("Player", {0, 0, 0});
  // One coin on each side at the same distance: 40 + 10 + 10 makes the expected 60.
  park.coin({0.3f, 0, 0});
  park.coin({-0.3f, 0, 0});
  park.steps(2);
  EXPECT_EQ(park.coins(), 60);
}

}  // namespace
}  // namespace tv
