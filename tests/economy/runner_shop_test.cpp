// The runner's shop as a player meets it: opened from the runner's stage list, a skater
// bought with runner coins by tapping, and that skater riding the next runner stage; the
// board tab chooses owned boards.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/store/Store.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelMotion.h"
#include "platform/ui/SnapScrollList.h"
#include "platform/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

const Color kGreen{0.39f, 0.88f, 0.53f, 1};
const Color kGrey{0.9f, 0.9f, 0.9f, 1};

struct Shop {
  World world;

  explicit Shop(int coins) {
    world.store().setInt("Syokai", 1);
    world.store().setInt("Coins", coins);
    world.store().setInt("Skin", 1);
    world.store().setInt("Skin1", 1);
    world.loadSceneNow("StageSelect");
    test::runFrames(world, 2);
    click("RunnerButton");
    click("RunnerShopButton");
  }
  void click(const char* name) {
    ASSERT_TRUE(world.uiScript("click", name)) << name;
    test::runFrames(world, 20);  // panels and lists come to rest
  }
  int key(const std::string& k) { return world.store().getInt(k); }
  bool open(const char* panel) {
    GameObject* g = world.find(panel);
    return g && !g->getComponent<PanelMotion>()->hidden();
  }
  // The shops write a short line for each part they cannot find.
  bool foundEveryPart() {
    for (const auto& l : world.log().lines())
      for (const char* missing : {"Rf", "F", "RF", "Ree"})
        if (l.text == missing) return false;
    return true;
  }
  Color check() { return world.find("Check")->getComponent<Image>()->color; }
  int centred(const char* list) {
    return world.find(list)->getComponent<SnapScrollList>()->targetIndex();
  }
};

TEST(RunnerShopTest, BuysWithEnoughCoinsOnceNotWithOneTooFewAndTheRunnerRidesIt) {
  struct Case {
    const char* what;
    int coins;
    bool buys;
  };
  for (const Case& c : {Case{"exactly the price", 200, true}, Case{"one coin too few", 199, false},
                        Case{"enough for two", 400, true}}) {
    SCOPED_TRACE(c.what);
    Shop s(c.coins);
    ASSERT_TRUE(s.open("ShopPanel"));
    EXPECT_TRUE(s.foundEveryPart());
    EXPECT_EQ(s.centred("SkinList"), 1) << "opens on the chosen skater";
    s.click("SkinNext");
    s.click("SkinNext");
    ASSERT_EQ(s.centred("SkinList"), 3);
    s.click("ShopChoose");
    ASSERT_TRUE(s.open("BuyPanel"));
    EXPECT_EQ(s.world.find("BuyText")->getComponent<Text>()->text,
              "Get this Skater\nby 200 coins?");
    s.click("ShopBuyButton");
    if (c.buys) {
      EXPECT_FALSE(s.open("BuyPanel")) << "a purchase closes the panel";
      EXPECT_FALSE(s.world.uiScript("click", "ShopBuyButton")) << "nothing left to press";
    } else {
      s.click("ShopBuyButton");  // a second try changes nothing either
    }
    const int left = c.buys ? c.coins - 200 : c.coins;
    EXPECT_EQ(s.key("Coins"), left);
    EXPECT_EQ(s.key("Skin3"), c.buys ? 1 : 0);
    EXPECT_EQ(s.key("Skin"), c.buys ? 3 : 1);
    EXPECT_EQ(s.world.find("Coins")->getComponent<Text>()->text, std::to_string(left))
        << "the stage list's coin display, seen through the shop's corner";
    EXPECT_EQ(s.world.find("RunnerPrice3") == nullptr, c.buys) << "the price goes with a sale";

    // The next runner stage rides what the shop chose ("Skin" 3 is the fourth model).
    s.world.store().setInt("Now", 1);
    s.world.loadSceneNow("Stage");
    test::runFrames(s.world, 2);
    const int model = c.buys ? 4 : 2;
    for (int n = 1; n <= 10; ++n)
      EXPECT_EQ(s.world.find("t-pose_with_skateboard/ShortPants" + std::to_string(n)) != nullptr,
                n == model)
          << n;
  }
}

TEST(RunnerShopTest, TheBoardTabChoosesOwnedBoardsAndTheBackButtonsLeave) {
  Shop s(0);
  s.world.store().setInt("Board", 1);
  s.world.store().setInt("Board1", 1);
  s.world.store().setInt("Board3", 1);
  EXPECT_EQ(s.world.find("BoardList"), nullptr) << "the board tab sleeps until shown";
  s.click("BoardsTab");
  EXPECT_EQ(s.world.find("SkinList"), nullptr) << "one tab at a time";
  EXPECT_TRUE(s.foundEveryPart()) << "the board tab finds its own mark and panel";
  EXPECT_EQ(s.centred("BoardList"), 1);
  EXPECT_FALSE(s.open("BuyPanel"));
  EXPECT_EQ(s.world.find("RunnerBoardLock3"), nullptr) << "owned: no strip";
  EXPECT_NE(s.world.find("RunnerBoardLock4"), nullptr);
  s.click("BoardNext");
  s.click("BoardNext");
  EXPECT_EQ(s.check(), kGrey);
  s.click("BoardChoose");
  EXPECT_EQ(s.key("Board"), 3);
  EXPECT_EQ(s.check(), kGreen);
  s.click("BoardNext");
  s.click("BoardChoose");
  EXPECT_EQ(s.key("Board"), 3) << "board 4 is not owned";
  ASSERT_TRUE(s.open("BuyPanel"));
  s.click("BoardOfferOk");
  EXPECT_FALSE(s.open("BuyPanel"));
  s.click("SkatersTab");
  EXPECT_EQ(s.centred("SkinList"), 1);
  s.click("ShopBack");
  EXPECT_FALSE(s.open("ShopPanel"));
  EXPECT_TRUE(s.world.uiScript("click", "RunnerBack")) << "the stage list is reachable again";
}

}  // namespace
}  // namespace tv
