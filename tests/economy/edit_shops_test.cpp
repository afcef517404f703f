// The shops of the "Edit" scene driven through its real components: every purchase pays
// and owns together or not at all, and a second press pays nothing more.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/BoardController.h"
#include "economy/SetTrickManage.h"
#include "economy/SkinController.h"
#include "economy/TrickController.h"
#include "platform/anim/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/Store.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/EditHomeManager.h"
#include "shell/isMission.h"
#include "tests/ads/AdsKit.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

constexpr int kLoad = 31;             // a rewarded ad's load and its event
// 305 frames: five seconds at 60 a second, and five more for the reward to arrive.
constexpr int kWatched = 5 * 60 + 5;  // the ad runs its length and earns

// The edit scene with ads and a starting balance, both set before the scene first opens. Calling
// open() again models a return visit: the scene is rebuilt while the store keeps its values. The
// accessors look their component up on each call, so they follow the reloaded scene, but a
// reference saved before open() does not.
struct Edit {
  World world;

  explicit Edit(int coins) {
    test::useAds(world, "fill");
    world.store().setInt("Coin", coins);
    open();
  }
  void open() {
    world.loadSceneNow("Edit");
    test::runFrames(world, 2);
  }
  // The object must be active and carry a T, because the component is dereferenced. EXPECT_NE
  // records a missing object without stopping the helper.
  template <typename T>
  T& on(const char* object) {
    GameObject* g = world.find(object);
    EXPECT_NE(g, nullptr) << object;
    return *g->getComponent<T>();
  }
  SkinController& skins() { return on<SkinController>("SkinManager"); }
  BoardController& boards() { return on<BoardController>("BoardController"); }
  TrickController& tricks() { return on<TrickController>("TrickManager"); }
  SetTrickManage& sets() { return on<SetTrickManage>("TrickManager"); }
  EditHomeManager& home() { return on<EditHomeManager>("EditManager"); }
  int key(const std::string& k) { return world.store().getInt(k); }
  std::string text(const char* object) { return on<Text>(object).text; }
  bool fadeIn(const char* panel) { return on<Animator>(panel).GetBool("isFadeIn"); }
  // The preview shows exactly one skater: its number, or 0.
  int shownSkater() {
    // A second visible skater turns the result into -1, and since -1 is nonzero a third keeps it
    // there. Any overlap therefore fails a comparison with a real number.
    int shown = 0;
    for (int n = 1; n <= 15; ++n)
      if (world.find("Preview/ShortPants" + std::to_string(n))) shown = shown ? -1 : n;
    return shown;
  }
};

// `button` counts from zero while the store keys count from one, so button 3 buys "Skin4".
struct SkinCase {
  const char* what;
  int coins;
  int button;
  bool buys;
  int coinsAfter;
  const char* speed;  // the meter's text afterwards
};

TEST(SkinShopTest, BuysWithEnoughCoinsOnceAndNothingWithOneCoinTooFew) {
  // The last row can afford the skater twice: 40000 - 15000 leaves 25000, and a second charge
  // would leave 10000. That is the row where a double payment would show, since the exact price
  // leaves nothing to take.
  const std::vector<SkinCase> cases = {
      {"exactly the price", 1500, 3, true, 0, "SPEED:130"},
      {"one coin too few", 1499, 3, false, 1499, "SPEED:130"},
      {"enough for two, top band", 40000, 13, true, 25000, "SPEED:240"},
  };
  for (const SkinCase& c : cases) {
    Edit e(c.coins);
    e.skins().ChangeSkin(c.button);
    EXPECT_TRUE(e.fadeIn("BuyPanel")) << c.what;
    EXPECT_EQ(e.text("TermText"),
              "BY " + std::to_string(SkinController::priceOf(c.button)) + " COINS");
    EXPECT_EQ(e.text("YourText"), "You have: " + std::to_string(c.coins) + " coins");
    e.skins().GetNewSkin();
    e.skins().GetNewSkin();  // the second press of a double tap
    test::runFrames(e.world, 1);
    const std::string owned = "Skin" + std::to_string(c.button + 1);
    EXPECT_EQ(e.key("Coin"), c.coinsAfter) << c.what;
    EXPECT_EQ(e.key(owned), c.buys ? 1 : 0) << c.what;
    // A refused purchase must leave the choice at skater 1 as well as keep the coins.
    EXPECT_EQ(e.key("Skin"), c.buys ? c.button + 1 : 1) << c.what;
    EXPECT_EQ(e.text("SpeedText"), c.speed) << c.what;
    EXPECT_FALSE(e.fadeIn("BuyPanel")) << c.what;
    EXPECT_EQ(e.fadeIn("NotEnoughPanelS"), !c.buys) << c.what;
    EXPECT_EQ(e.text("CoinsText"), std::to_string(c.coinsAfter)) << c.what;
    // Buttons from 8 up sit on the next page. It has to be showing, because the badge lookup below
    // sees active objects only.
    if (c.button >= 8) e.skins().NextSkin();
    const std::string badge = "SkinLock" + std::to_string(c.button + 1);
    EXPECT_EQ(e.world.find(badge) == nullptr, c.buys) << "the price badge goes with a purchase";
    // A badge on the same page that was not bought must still be visible. Without this check a
    // hidden page would look like a purchase.
    EXPECT_NE(e.world.find(c.button >= 8 ? "SkinLock15" : "SkinLock8"), nullptr) << c.what;
  }
}

TEST(SkinShopTest, AnOwnedSkaterIsChosenAtOnceAndClosingShowsTheChosenOneAgain) {
  Edit e(0);
  // Ownership is written after the scene has opened, so the press has to read the store and not a
  // copy made at opening.
  e.world.store().setInt("Skin3", 1);
  e.skins().ChangeSkin(2);
  EXPECT_EQ(e.key("Skin"), 3);
  EXPECT_FALSE(e.fadeIn("BuyPanel"));
  EXPECT_EQ(e.shownSkater(), 3);
  e.skins().ChangeSkin(9);  // not owned: considered, not chosen
  EXPECT_EQ(e.shownSkater(), 10);
  EXPECT_EQ(e.key("Skin"), 3);
  e.skins().CloseSkinPanel();
  // Closing drops the considered skater 10 and brings back skater 3, the one still saved under
  // "Skin".
  EXPECT_EQ(e.shownSkater(), 3);
  EXPECT_EQ(e.text("SpeedText"), "SPEED:100");
  EXPECT_FALSE(e.fadeIn("BuyPanel"));
}

TEST(SkinShopTest, TwoWatchedAdsOwnTheSkaterEvenWhenTheSecondComesOnALaterVisit) {
  Edit e(0);
  e.skins().ChangeSkin(6);
  // With no coins the purchase is refused, and that refusal opens the panel that offers the ads.
  e.skins().GetNewSkin();
  ASSERT_TRUE(e.fadeIn("NotEnoughPanelS"));
  EXPECT_EQ(e.text("WAText"), "0/2");
  EXPECT_NE(e.world.find("SkinAdsA"), nullptr) << "skaters below 9 show the first variant";
  EXPECT_EQ(e.world.find("SkinAdsB"), nullptr);
  // The ad needs its load frames before it can be shown, so this wait must come before
  // ShowSkinAds().
  test::runFrames(e.world, kLoad);
  e.home().ShowSkinAds();
  test::runFrames(e.world, kWatched);
  EXPECT_EQ(e.key("SkinAds7"), 1);
  EXPECT_EQ(e.text("WAText"), "1/2");
  EXPECT_EQ(e.key("Skin7"), 0) << "one ad is half the unlock";

  e.open();  // the player left and came back
  // The reopened scene has forgotten which skater was considered, so the same steps are walked
  // again. The progress of 1/2 comes from the "SkinAds7" key in the store.
  e.skins().ChangeSkin(6);
  e.skins().GetNewSkin();
  EXPECT_EQ(e.text("WAText"), "1/2");
  test::runFrames(e.world, kLoad);
  e.home().ShowSkinAds();
  test::runFrames(e.world, kWatched);
  // The second ad completes 2 of 2: the skater is owned and also chosen, and no coins are
  // involved.
  EXPECT_EQ(e.key("Skin7"), 1);
  EXPECT_EQ(e.key("Skin"), 7);
  EXPECT_EQ(e.key("Coin"), 0);
  EXPECT_FALSE(e.fadeIn("NotEnoughPanelS"));
  EXPECT_FALSE(e.fadeIn("BuyPanel"));

  e.skins().ChangeSkin(9);
  e.skins().GetNewSkin();
  EXPECT_EQ(e.world.find("SkinAdsA"), nullptr) << "skaters from 9 show the second variant";
  EXPECT_NE(e.world.find("SkinAdsB"), nullptr);
}

TEST(BoardShopTest, BuysOnceWithTheExactPriceAndNothingWithOneCoinTooFew) {
  // The exact price, one coin too few, and enough for two boards. 5000 must end at 3000, where a
  // second charge would have left 1000.
  for (const int coins : {2000, 1999, 5000}) {
    Edit e(coins);
    EXPECT_EQ(e.key("Board1"), 1) << "board 1 is owned once the screen has opened";
    e.boards().ChangeBoard(4);
    EXPECT_EQ(e.text("BTermText"), "BY 2000 COINS");
    e.boards().GetNewBoard();
    e.boards().GetNewBoard();
    test::runFrames(e.world, 1);
    const bool buys = coins >= 2000;
    EXPECT_EQ(e.key("Coin"), buys ? coins - 2000 : coins);
    EXPECT_EQ(e.key("Board5"), buys ? 1 : 0);
    // Zero-based board 4 is saved as 5, and a refused purchase keeps board 1 chosen.
    EXPECT_EQ(e.key("Board"), buys ? 5 : 1);
    EXPECT_EQ(e.text("BSpeedText"), "SPEED:140");
    EXPECT_EQ(e.text("BJumpText"), "AGILITY:130");
    EXPECT_EQ(e.fadeIn("NotEnoughPanelB"), !buys);
    EXPECT_EQ(e.world.find("BoardLock5") == nullptr, buys);
    EXPECT_EQ(e.world.find("BoardLock1"), nullptr) << "board 1 is always owned";
    // The deck on show is the board considered, paid or not.
    EXPECT_EQ(e.world.find("Preview/skateboard")->getComponent<MeshRenderer>()->material,
              e.boards().Boards[4]);
  }
}

TEST(TrickShopTest, SevenTricksOneAfterAnotherThenComingSoon) {
  // One coin short of the 1000 that a trick costs.
  Edit e(999);
  e.home().GoGetTricks();
  e.tricks().GetTrick();
  EXPECT_EQ(e.key("Coin"), 999);
  EXPECT_NE(e.world.find("AfterPanelNot"), nullptr);
  EXPECT_EQ(e.key("MaxTrick"), 0);

  // Exactly seven tricks at 1000 each, so the balance reaches zero with the last one.
  e.world.store().setInt("Coin", 7000);
  const char* got[] = {"KICK FLIP",    "NOSE GRAB",  "POP SHOVE", "STIFFY",
                       "FORWARD FLIP", "MELON GRAB", "SUPER DUDE"};
  for (int n = 1; n <= 7; ++n) {
    // Finishes the previous result and makes the next purchase possible. The two GetTrick() calls
    // that follow have no such call between them, which is why the second one buys nothing.
    e.tricks().AfterGetTrick();
    e.tricks().GetTrick();
    e.tricks().GetTrick();  // a double tap buys one
    EXPECT_EQ(e.key("MaxTrick"), n);
    EXPECT_EQ(e.key("Trick" + std::to_string(n)), 1);
    EXPECT_EQ(e.key("Coin"), 7000 - 1000 * n);
    EXPECT_EQ(e.text("AfterGetTrickText"), std::string("YOU got ") + got[n - 1] + "!");
    // After n purchases the first n + 1 buttons are showing: two after the first trick, all eight
    // after the seventh.
    for (int k = 1; k <= 8; ++k)
      EXPECT_EQ(e.tricks().TrickButtons[k - 1]->activeSelf(), k <= n + 1) << n << " " << k;
  }
  EXPECT_EQ(e.text("YourCoins"), "You Have 0Coins");
  // Refills the wallet so that the refusal below comes from having no trick left to sell and not
  // from a lack of coins.
  e.world.store().setInt("Coin", 5000);
  e.tricks().AfterGetTrick();
  e.tricks().GetTrick();
  EXPECT_EQ(e.key("Coin"), 5000);
  EXPECT_EQ(e.key("MaxTrick"), 7);
  EXPECT_NE(e.world.find("ComingSoon"), nullptr);
  EXPECT_EQ(e.world.find("BuyTrickPanel"), nullptr);
}

TEST(TrickSetTest, ATrickOnASlotIsSavedAndLabelledAndALabelSurvivesABadValue) {
  Edit e(0);
  e.home().GoSetTricks();
  e.sets().NewSelect(3);  // no slot picked yet: nothing to write
  EXPECT_EQ(e.key("TrickSet1"), 1);
  e.sets().SelectBase(2);
  EXPECT_EQ(e.world.find("HidePanel"), nullptr);
  // Slots count from one and Buttons from zero, hence the shift.
  auto colour = [&](int slot) {
    return e.sets().Buttons[slot - 1]->gameObject().getComponent<Image>()->color;
  };
  EXPECT_NE(colour(2), colour(1)) << "the slot being edited stands out";
  e.sets().SelectBase(5);
  // Slot 1 is never selected in this test, so its colour serves as the unselected reference.
  // Moving on to slot 5 must give slot 2 that colour back.
  EXPECT_EQ(colour(2), colour(1));
  EXPECT_NE(colour(5), colour(1));
  e.sets().SelectBase(2);
  struct Pick {
    int kind;
    const char* label;
    int size;
  };
  // Both picks go to the same slot, so the second must replace the label and also its font size,
  // 90 and then 120.
  for (const Pick& p : {Pick{6, "FORWARD FLIP", 90}, Pick{3, "NOSE GRAB", 120}}) {
    e.sets().NewSelect(p.kind);
    EXPECT_EQ(e.key("TrickSet2"), p.kind);
    const Text& label = *e.sets().BText[1];
    EXPECT_EQ(label.text, p.label);
    EXPECT_EQ(label.fontSize, p.size);
  }
  // Written straight to the store before reopening, so the labels have to be rebuilt from saved
  // values. 6 has a label, while 9 has none and must leave the text alone.
  e.world.store().setInt("TrickSet4", 6);
  e.world.store().setInt("TrickSet5", 9);
  e.open();
  EXPECT_EQ(e.sets().BText[1]->text, "NOSE GRAB");
  EXPECT_EQ(e.sets().BText[3]->text, "FORWARD FLIP");
  EXPECT_EQ(e.sets().BText[3]->fontSize, 90);
  EXPECT_EQ(e.sets().BText[4]->text, "OLIE") << "the scene's label stays";
}

TEST(EditHomeTest, OpeningAScreenOwesOneInterstitialAndBackLeadsWhereTheScreenWasEntered) {
  struct Case {
    const char* open;  // screen opened first, or null
    int how;
    const char* lands;
    int owed;
  };
  for (const Case& c : {Case{"GoSkater", 0, "Home", 1}, Case{"GoBoard", 1, "Mission", 1},
                        Case{"GoTricks", 0, "Home", 1}, Case{nullptr, 0, "Home", 0}}) {
    Edit e(0);
    // Count and how are static and outlive each World, so every case sets them before it acts.
    EditHomeManager::Count = 0;
    isMission::how = c.how;
    // The method is found by name through the type's reflection data, which lets the table hold
    // plain strings. The name must be a registered method.
    if (c.open) e.home().type().method(c.open)->call(e.home(), 0);
    EXPECT_EQ(EditHomeManager::Count, c.owed);
    e.home().GoHome();
    test::runFrames(e.world, 30);
    EXPECT_EQ(e.world.sceneName(), c.lands);
    // Home pays the owed interstitial on arrival; a mission keeps it owed.
    EXPECT_EQ(EditHomeManager::Count, c.how == 0 ? 0 : c.owed) << c.lands;
  }
  // Puts the statics back so that tests run later in this process start from the defaults.
  isMission::how = 0;
  EditHomeManager::Count = 0;
}

}  // namespace
}  // namespace tv
