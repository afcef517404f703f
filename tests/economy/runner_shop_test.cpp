// The runner's shop as a player meets it: opened from the runner's stage list, a skater
// bought with runner coins by tapping, and that skater riding the next runner stage; the
// board tab chooses owned boards.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/store/Store.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelMotion.h"
#include "platform/ui/SnapScrollList.h"
#include "platform/ui/Text.h"
#include "tests/support/RunTarvello.h"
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

// The real program by keys alone once the shop is open: arrows to a skater, Enter to choose
// and buy it, and Escape back out of the shop, the runner list and the stage list.
TEST(RunnerShopScenarioTest, KeysBuyASkaterAndEscapeLeadsHome) {
  test::TempDir dir;
  const std::string data = " --data-dir '" + dir.path() + "'";
  for (const char* set : {"Syokai 1", "Skin 1", "Coins 500"})
    ASSERT_EQ(test::runTarvello(std::string("prefs --force set ") + set + data).exitCode, 0);
  auto key = [](int frame, const char* name) {
    return "{\"frame\": " + std::to_string(frame) + ", \"keyDown\": \"" + name +
           "\"}, {\"frame\": " + std::to_string(frame + 1) + ", \"keyUp\": \"" + name + "\"}";
  };
  std::string script = R"([{"frame": 5, "click": "RunnerButton"},
                          {"frame": 30, "click": "RunnerShopButton"})";
  int frame = 60;
  // Arrows onto the list and along it to the next skater; Enter opens its offer, and Enter
  // again presses the offer's GET, which has the focus.
  for (const char* k : {"Down", "Down", "Right", "Right", "Enter"})
    script += ", " + key(frame += 10, k);
  script += ", " + key(frame += 30, "Enter");
  for (int i = 0; i < 3; ++i) script += ", " + key(frame += 30, "Escape");
  test::writeFile(dir.path() + "/keys.json", script + "]");
  const auto r = test::runTarvello("--headless --scene StageSelect --frames " +
                                   std::to_string(frame + 60) + data + " --input '" + dir.path() +
                                   "/keys.json' --dump '" + dir.path() + "/dump.json'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto dump = nlohmann::json::parse(test::readFile(dir.path() + "/dump.json"));
  std::vector<std::string> events;
  for (const auto& e : dump["analytics"]) events.push_back(e["name"]);
  EXPECT_EQ(events, (std::vector<std::string>{"OpenBuyPanelSkin2", "BuySkin2"}));
  EXPECT_EQ(dump["scene"], "Home");
  EXPECT_EQ(test::runTarvello("prefs get Coins" + data).out, "450\n");
  EXPECT_EQ(test::runTarvello("prefs get Skin" + data).out, "2\n");
}

}  // namespace
}  // namespace tv
