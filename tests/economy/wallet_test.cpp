/*
 * Runs grants and spends against a table of balances, then checks how those writes reach the save
 * file. Each table row is played on both coin keys in a new world, the grant before the spend, so
 * one row can combine the two. The last test uses a store on disk and opens it a second time,
 * because a value read from the open store would not show that it was saved.
 */
#include <climits>
#include <optional>

#include <gtest/gtest.h>

#include "economy/Wallet.h"
#include "platform/engine/World.h"
#include "platform/store/Store.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

struct WalletCase {
  const char* what;
  std::optional<int> balance;  // nullopt: the key was never written
  int grant;                   // 0: no grant
  int price;                   // -1: no spend
  bool spent;
  int after;
};

class WalletTest : public ::testing::TestWithParam<WalletCase> {};

TEST_P(WalletTest, ChangesOnlyItsOwnKeyAndStaysInRange) {
  const WalletCase& c = GetParam();
  // The key not under test holds 77, so a write that lands on the wrong key shows up.
  for (const char* key : {"Coin", "Coins"}) {
    const char* other = std::string_view(key) == "Coin" ? "Coins" : "Coin";
    World world;
    Store& store = world.store();
    if (c.balance) store.setInt(key, *c.balance);
    store.setInt(other, 77);
    if (c.grant) wallet::grant(store, key, c.grant);
    if (c.price >= 0) {
      EXPECT_EQ(wallet::spend(store, key, c.price), c.spent) << c.what;
    }
    EXPECT_EQ(store.getInt(key), c.after) << c.what << " on " << key;
    EXPECT_EQ(store.getInt(other), 77) << c.what << ": the other wallet never moves";
    // True for one row, the refused spend on a fresh install. getInt() gives 0 there either way,
    // so has() is what tells an unwritten key from a written 0.
    if (!c.balance && !c.grant && !c.spent) {
      EXPECT_FALSE(store.has(key)) << c.what << ": a refusal writes nothing";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WalletTest,
    ::testing::Values(
        WalletCase{"a grant on a fresh install starts from 0", std::nullopt, 100, -1, false, 100},
        WalletCase{"a grant adds", 250, 10, -1, false, 260},
        WalletCase{"a spend of the whole balance leaves 0", 1500, 0, 1500, true, 0},
        WalletCase{"a spend below the balance", 6000, 0, 1000, true, 5000},
        WalletCase{"a spend larger than the balance is refused", 999, 0, 1000, false, 999},
        WalletCase{"nothing to spend on a fresh install", std::nullopt, 0, 50, false, 0},
        WalletCase{"a balance below 0 from a bad save buys nothing", -5, 0, 0, false, -5},
        WalletCase{"a grant at the top of the range stays there", INT_MAX - 5, 5000, -1, false,
                   INT_MAX},
        WalletCase{"then a spend still works", INT_MAX, 0, 15000, true, INT_MAX - 15000},
        WalletCase{"a grant and a spend in the same frame", 900, 100, 1000, true, 0}));

TEST(WalletStore, AFrameOfGrantsAndSpendsIsOneTransaction) {
  test::TempDir dir;
  Log log;
  auto store = Store::open(dir.path() + "/progress.db", log);
  {
    WorldOptions o;
    o.store = store.get();
    World world(o);
    world.frame(1.0 / 60.0);
    // Counted after a first frame, so writes from the world's start are not mixed in. Then 300 +
    // 500 - 700 leaves 100, and the three changes may add one transaction.
    const auto before = store->transactionCount();
    wallet::grant(*store, "Coin", 300);
    wallet::grant(*store, "Coin", 500);
    EXPECT_TRUE(wallet::spend(*store, "Coin", 700));
    world.frame(1.0 / 60.0);
    EXPECT_EQ(store->transactionCount(), before + 1);
  }
  store.reset();
  auto reopened = Store::open(dir.path() + "/progress.db", log);
  EXPECT_EQ(reopened->getInt("Coin"), 100);
}

}  // namespace
}  // namespace tv
