/*
 * Checks two coin displays that read separate wallets: CoinController shows the stored "Coin" in
 * the CoinsText child, and CoinManager shows the stored "Coins" on its own object. The names cross
 * over, so take care which is meant. Both read the store when created and again only when told to.
 */
#include <gtest/gtest.h>

#include "economy/CoinController.h"
#include "economy/CoinManager.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

struct Displays {
  World world;
  CoinController* main = nullptr;
  CoinManager* runner = nullptr;

  // The store is filled before the spawns because the displays read it at creation. An empty
  // optional leaves its key unset, which must show as 0.
  Displays(std::optional<int> coin, std::optional<int> coins) {
    if (coin) world.store().setInt("Coin", *coin);
    if (coins) world.store().setInt("Coins", *coins);
    main = world
               .spawn(R"({"name": "CoinManager", "components": [{"type": "CoinController"}],
        "children": [{"name": "CoinsText", "components": [{"type": "Text", "text": "?"}]}]})"_json)
               .getComponent<CoinController>();
    runner =
        world
            .spawn(
                R"({"name": "Coins", "components": [{"type": "Text"}, {"type": "CoinManager"}]})"_json)
            .getComponent<CoinManager>();
  }
  std::string shown(const char* name) { return world.find(name)->getComponent<Text>()->text; }
};

TEST(CoinDisplayTest, BothWalletsShowPlainDigitsAtCreation) {
  Displays fresh(std::nullopt, std::nullopt);
  EXPECT_EQ(fresh.shown("CoinsText"), "0");
  EXPECT_EQ(fresh.shown("Coins"), "0");
  Displays rich(1234567, 89);
  EXPECT_EQ(rich.shown("CoinsText"), "1234567");
  EXPECT_EQ(rich.main->Coins, 1234567);
  EXPECT_EQ(rich.shown("Coins"), "89");
}

TEST(CoinDisplayTest, AGrantShowsOnlyAfterARefreshAndOnlyInItsOwnWallet) {
  Displays d(100, 50);
  d.world.store().setInt("Coin", 110);
  EXPECT_EQ(d.shown("CoinsText"), "100") << "unchanged until refreshed";
  // Refreshing one display must leave the other stale: CoinsText still has to wait for
  // CoinCounter.
  d.runner->ChangeCoins();
  EXPECT_EQ(d.shown("Coins"), "50");
  d.main->CoinCounter();
  EXPECT_EQ(d.shown("CoinsText"), "110");
  EXPECT_EQ(d.main->Coins, 110);

  d.world.store().setInt("Coins", 90);
  d.runner->ChangeCoins();
  d.main->CoinCounter();
  EXPECT_EQ(d.shown("Coins"), "90");
  EXPECT_EQ(d.shown("CoinsText"), "110");
}

}  // namespace
}  // namespace tv
