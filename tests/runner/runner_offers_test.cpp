// The stage's rewarded offers on the house network: the special offer after a clear, the
// skip of a failed stage and the triple coins of a cleared one.
#include <gtest/gtest.h>

#include "ads/CSRewa.h"
#include "ads/SPRewa.h"
#include "platform/ui/Fade.h"
#include "tests/runner/RunnerStage.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

using test::RunnerStage;

// Both constants are counts of frames for runFrames. An offer can be watched only after its load
// has finished, so the tests run kLoad before they start one.
constexpr int kLoad = 31;             // a load and its event
constexpr int kWatched = 5 * 60 + 5;  // the ad runs its length and earns

// Compares the whole log line and not a part of it, so an event whose name merely begins with this
// one is not counted.
int events(RunnerStage& s, const std::string& name) {
  int n = 0;
  for (const auto& l : s.world.log().lines()) n += l.text == "analytics: " + name;
  return n;
}

// Reaches the goal with exactly the target in the score label, the least that clears a stage. The
// end panels and the offers are set up by that clear, so it has to come before the checks on them.
void clear(RunnerStage& s) {
  s.world.find("PlayCanvas/PointText")->getComponent<Text>()->text =
      std::to_string(s.cp->TargetPoint);
  s.placeBefore("Goal", 12);
  ASSERT_TRUE(s.until([&] { return s.cp->Finish == 1; }, 60));
}

TEST(SPRewaTest, TheCoinOfferPaysTheRunPlusAHundredAndClosesWithoutTheMenu) {
  RunnerStage s(6, 0, 0, "fill");
  s.world.store().setInt("Coins", 10);
  s.cp->coins = 3;
  clear(s);
  auto* sp = findInScene(s.world, "Rewa")->getComponent<SPRewa>();
  EXPECT_EQ(sp->Kinda, 2);
  EXPECT_TRUE(s.shown("SPCanvas/SPPanel/Coins1"));
  EXPECT_FALSE(s.shown("SPCanvas/SPPanel/Skin1"));
  // The clear has already banked the run: 10 + 3 = 13. The offer then pays the 3 once more
  // together with its hundred, so the total becomes 13 + 103 = 116 and the label reads 103.
  EXPECT_EQ(s.world.store().getInt("Coins"), 13);
  test::runFrames(s.world, kLoad);
  sp->SkinOffer();
  test::runFrames(s.world, kWatched);
  EXPECT_EQ(s.world.store().getInt("Coins"), 116);
  EXPECT_EQ(s.text("TotalCoinText"), "You got 103 coins");
  EXPECT_EQ(events(s, "Get100CoinsSP"), 1);
  sp->CloseSP();
  EXPECT_EQ(s.cp->isMP, 0) << "the coin offer opens no menu";
}

TEST(SPRewaTest, ASkaterOfferClosedOpensTheMenuUnlessItsSkaterIsOwned) {
  for (const int owned : {0, 1}) {
    RunnerStage s(2, 0, 0, "fill");
    // Ownership is stored before the clear, so it is in place when the offer is made and when it
    // is closed.
    s.world.store().setInt("Skin9", owned);
    clear(s);
    auto* sp = findInScene(s.world, "Rewa")->getComponent<SPRewa>();
    EXPECT_EQ(sp->Kinda, 0);
    sp->CloseSP();
    EXPECT_EQ(s.cp->isMP, owned ? 0 : 1);
    EXPECT_EQ(s.shown("MPCanvas"), owned == 0);
  }
}

TEST(CSRewaTest, ASkipOfAReplayThatCaughtUpGoesBackToTheProgress) {
  // Now and the mission are both 5 with PorM at 1. Skipping has to move the progress as a clear
  // would: Now becomes 6 and PorM returns to 0.
  RunnerStage s(5, 1, 5, "fill");
  auto* cs = findInScene(s.world, "CSRewa")->getComponent<CSRewa>();
  test::runFrames(s.world, kLoad);
  cs->Skip();
  test::runFrames(s.world, kWatched);
  EXPECT_EQ(s.world.store().getInt("PorM"), 0);
  EXPECT_EQ(s.world.store().getInt("Now"), 6);
  EXPECT_EQ(events(s, "Skip5"), 1);
  // By this frame the change of scene may still be fading or already be waiting to load, so either
  // one counts.
  EXPECT_TRUE(Fade::busy(s.world) || s.world.sceneLoadPending());
}

TEST(CSRewaTest, TripleCoinsPaysTwiceMoreOnceAndTakesTheButtonAway) {
  RunnerStage s(7, 0, 0, "fill");
  s.world.store().setInt("Coins", 0);
  s.cp->coins = 5;
  clear(s);
  auto* cs = findInScene(s.world, "CSRewa")->getComponent<CSRewa>();
  test::runFrames(s.world, kLoad);
  cs->CoinBye();
  test::runFrames(s.world, kWatched);
  // The clear pays the 5 coins and the offer twice that again, 5 + 10 = 15. The button's object is
  // gone afterwards, so the offer cannot be taken a second time.
  EXPECT_EQ(s.world.store().getInt("Coins"), 15);
  EXPECT_EQ(s.text("TotalCoinText"), "You got 15 coins");
  EXPECT_EQ(findInScene(s.world, "Coin3"), nullptr);
  EXPECT_EQ(events(s, "Bye3"), 1);
}

TEST(CSRewaTest, ANotLoadedSkipSaysSoAndAsksAgain) {
  RunnerStage s(5, 0, 0, "nofill");
  // With the nofill setting no ad arrives, so the skip must log its not-loaded event and leave the
  // stage at 5.
  findInScene(s.world, "CSRewa")->getComponent<CSRewa>()->Skip();
  EXPECT_EQ(events(s, "StartWatchSkipNotLoaded"), 1);
  EXPECT_EQ(test::logged(s.world, "Dno2"), 1);
  EXPECT_EQ(s.world.store().getInt("Now"), 5);
}

}  // namespace
}  // namespace tv
