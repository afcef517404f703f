// The runner's skater shop and the board list: snapping lists of panels that choose what
// is owned, and (the skater shop) sell the rest for runner coins.
#include <string>

#include <gtest/gtest.h>

#include "economy/BoardManager.h"
#include "economy/SkinManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Device.h"
#include "platform/store/Store.h"
#include "platform/ui/Image.h"
#include "platform/ui/SnapScrollList.h"
#include "platform/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

using json = nlohmann::json;

json rectAt(float w, float h) {
  return {{"type", "RectTransform"}, {"sizeDelta", {w, h}}};
}

// A list of eight panels with the shop's named parts, on one canvas.
json shopScene(const std::string& shop) {
  // The panels are numbered 0 to 7, and the tests use a panel's index directly as the number in
  // "Skin5" or "Board3".
  json panels = json::array();
  for (int i = 0; i < 8; ++i)
    panels.push_back({{"name", "Card" + std::to_string(i)},
                      {"components", {rectAt(380, 280), {{"type", "Image"}}}}});
  // Builds a part with a rectangle and an image, then appends any further components passed in
  // `more`.
  auto named = [](const char* name, json more = json::array()) {
    json comps = {rectAt(100, 100), {{"type", "Image"}}};
    for (auto& c : more) comps.push_back(c);
    return json{{"name", name}, {"components", comps}};
  };
  // Shared by the buy panel and the coin text, whose bools the tests read through flag().
  const json flags = {{"type", "Animator"}, {"controller", "EditPanel"}};
  return {{"name", "Canvas"},
          {"components", {{{"type", "Canvas"}}}},
          {"children",
           {{{"name", "List"},
             {"components", {rectAt(400, 300), {{"type", "SnapScrollList"}}}},
             {"children", panels}},
            named("Check"),
            named("BuyPanel", {flags}),
            named("LUPanel"),
            named("SkinsPanel"),
            named("BoardPanel"),
            {{"name", "BuyText"}, {"components", {rectAt(100, 40), {{"type", "Text"}}}}},
            {{"name", "CoinsText"}, {"components", {rectAt(100, 40), {{"type", "Text"}}, flags}}},
            {{"name", "Coins"},
             {"components", {rectAt(100, 40), {{"type", "Text"}}, {{"type", "CoinManager"}}}}},
            {{"name", "Shop"}, {"components", {{{"type", shop}, {"Simple", "List"}}}}}}}};
}

// One shop of the given type in a small scene of its own. The language and the saved choices are
// set before the spawn, because the shop takes its starting panel from them, and one frame then
// lets it start. Skin 2 is chosen and owned; of the boards, 1 is chosen while 1 and 3 are owned.
struct ListShop {
  World world;
  explicit ListShop(const std::string& shop, bool japanese = false) {
    if (japanese) world.device().setLanguage(Device::Language::Japanese);
    world.store().setInt("Skin", 2);
    world.store().setInt("Skin2", 1);
    world.store().setInt("Board", 1);
    world.store().setInt("Board1", 1);
    world.store().setInt("Board3", 1);
    world.spawn(shopScene(shop));
    test::runFrames(world, 1);
  }
  // Use the accessor that matches the type given to the constructor, since the scene holds one
  // shop and the pointer is dereferenced.
  SkinManager& skins() { return *world.find("Shop")->getComponent<SkinManager>(); }
  BoardManager& boards() { return *world.find("Shop")->getComponent<BoardManager>(); }
  // Moves the list alone. The tests call PanelChange() afterwards so that the shop takes over the
  // new panel.
  void settleOn(int panel) { world.find("List")->getComponent<SnapScrollList>()->jumpTo(panel); }
  Color check() { return world.find("Check")->getComponent<Image>()->color; }
  bool flag(const char* object, const char* name) {
    return world.find(object)->getComponent<Animator>()->GetBool(name);
  }
  std::string text(const char* object) { return world.find(object)->getComponent<Text>()->text; }
  int key(const std::string& k) { return world.store().getInt(k); }
};

// Green marks the panel whose item is currently chosen. Grey marks the others, including an owned
// one that is not chosen.
const Color kGreen{0.39f, 0.88f, 0.53f, 1};
const Color kGrey{0.9f, 0.9f, 0.9f, 1};

TEST(RunnerSkinShopTest, StartsOnTheChosenPanelAndMarksOnlyIt) {
  ListShop s("SkinManager");
  EXPECT_EQ(s.skins().paneln, 2);
  EXPECT_EQ(s.world.find("BuyPanel"), nullptr) << "hidden at creation";
  EXPECT_EQ(s.check(), kGreen);
  // Skin 4 is not owned, so both the check mark and the panel background must change.
  s.settleOn(4);
  s.skins().PanelChange();
  EXPECT_EQ(s.skins().paneln, 4);
  EXPECT_EQ(s.check(), kGrey);
  EXPECT_EQ(s.world.find("SkinsPanel")->getComponent<Image>()->color,
            (Color{0.88f, 0.36f, 0.32f, 1}));
}

TEST(RunnerSkinShopTest, EachPriceBandBuysWithTheExactBalanceOnceAndNotWithOneCoinLess) {
  struct Case {
    int panel, price;
    const char* offer;
  };
  for (const Case& c : {Case{0, 50, "Get this Skaterf\nby 50 coins?"},
                        Case{4, 200, "Get this Skater\nby 200 coins?"},
                        Case{6, 400, "Get this Skater\nby 400 coins?"}}) {
    // One coin too few, then enough for two. At a price of 50 these are 49 and 100, and the 100
    // must end at 50 although a second purchase could still be paid for.
    for (const int coins : {c.price - 1, c.price * 2}) {
      ListShop s("SkinManager");
      s.world.store().setInt("Coins", coins);
      s.settleOn(c.panel);
      s.skins().PanelChange();
      // Pressing the check on a skater that is not owned opens the offer and charges nothing;
      // GetChara() does the buying.
      s.skins().OnSetCheck();
      ASSERT_NE(s.world.find("BuyPanel"), nullptr);
      EXPECT_FALSE(s.flag("BuyPanel", "isClose"));
      EXPECT_EQ(s.text("BuyText"), c.offer);
      EXPECT_EQ(s.text("CoinsText"), "You have " + std::to_string(coins) + " coins");
      s.skins().GetChara();
      s.skins().GetChara();  // a double tap
      const bool buys = coins >= c.price;
      const std::string owned = "Skin" + std::to_string(c.panel);
      EXPECT_EQ(s.key("Coins"), buys ? coins - c.price : coins) << owned;
      EXPECT_EQ(s.key(owned), buys ? 1 : 0);
      // The saved choice moves to the new skater on a purchase and stays at 2 on a refusal.
      EXPECT_EQ(s.key("Skin"), buys ? c.panel : 2);
      EXPECT_EQ(s.flag("CoinsText", "isHake"), !buys) << "short coins shake the balance";
      EXPECT_EQ(s.flag("BuyPanel", "isClose"), buys);
      if (buys) {
        // "Coins" here names the text object, and the store key of the same name supplies the
        // number it must show.
        EXPECT_EQ(s.text("Coins"), std::to_string(s.key("Coins"))) << "refreshed";
      }
      // One frame must clear the flag, so that another refused press can raise it again.
      s.world.frame(1.0 / 60.0);
      EXPECT_FALSE(s.flag("CoinsText", "isHake")) << "the shake restarts from rest";
    }
  }
}

TEST(RunnerSkinShopTest, AnOwnedPanelIsChosenAndAnOfferReadsInJapanese) {
  ListShop s("SkinManager", true);
  s.world.store().setInt("Skin5", 1);
  // 30 coins are too few for panel 3 below, yet the offer still opens: the balance is tested at
  // the purchase and not here.
  s.world.store().setInt("Coins", 30);
  s.settleOn(5);
  s.skins().PanelChange();
  s.skins().OnSetCheck();
  EXPECT_EQ(s.key("Skin"), 5);
  EXPECT_EQ(s.check(), kGreen);
  EXPECT_EQ(s.world.find("BuyPanel"), nullptr);
  s.settleOn(3);
  s.skins().PanelChange();
  s.skins().OnSetCheck();
  EXPECT_EQ(s.text("CoinsText"), "所持コイン: 30");
  EXPECT_EQ(s.text("BuyText"), "コイン200枚で\nゲットする");
}

TEST(BoardListTest, ChoosesOwnedBoardsAndOffersTheOthers) {
  ListShop s("BoardManager");
  EXPECT_EQ(s.boards().paneln, 1);
  s.settleOn(3);
  s.boards().PanelChange();
  // Board 3 is owned but not yet chosen, so the mark stays grey until OnSetCheck().
  EXPECT_EQ(s.check(), kGrey);
  s.boards().OnSetCheck();
  EXPECT_EQ(s.key("Board"), 3);
  EXPECT_EQ(s.check(), kGreen);
  // Board 4 is not owned: the check opens the panel and leaves the choice at 3.
  s.settleOn(4);
  s.boards().PanelChange();
  s.boards().OnSetCheck();
  EXPECT_EQ(s.key("Board"), 3);
  ASSERT_NE(s.world.find("BuyPanel"), nullptr);
  EXPECT_FALSE(s.flag("BuyPanel", "isClose"));
  s.boards().CloseBuyPanel();
  // The panel can still be found by name at this point, so closing raises a flag on an object that
  // stays active.
  EXPECT_TRUE(s.flag("BuyPanel", "isClose"));
}

}  // namespace
}  // namespace tv
