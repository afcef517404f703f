/*
 * Ties one rewarded ad to six offers through Kinda, the index of the card opened last. OpenSP sets
 * it, and earned, ChangeNow and CloseSP read it back to pick the reward, the skin to put on and
 * whether the menu opens. SkinOffer shows the ad, its callbacks lead to earned and closed, and
 * closed requests the next one. FixedUpdate frees replaced ads and renews one that is not loaded.
 */
#include "ads/SPRewa.h"

#include "ads/AdRequestRule.h"
#include "economy/Wallet.h"
#include "platform/engine/World.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Analytics.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "runner/ControllPlayer.h"
#include "runner/SceneLookup.h"
#include "shell/Keys.h"

namespace tv {

void SPRewa::Start() {
  requestRewa2();
  World& w = world();
  SPCanvas = findInScene(w, "SPCanvas");
  SP1 = findInScene(w, "Skin1");
  SP2 = findInScene(w, "Skin2");
  // The order of the fields is the offer index, not the number in the object's name. The coin card
  // sits at index 2, so Skin3 is index 3 and Skin5 is index 5.
  SP3 = findInScene(w, "Coins1");
  SP4 = findInScene(w, "Skin3");
  SP5 = findInScene(w, "Skin4");
  SP6 = findInScene(w, "Skin5");
  Getm = findInScene(w, "GET");
  Getf = findInScene(w, "GETF");
  ChangeP = findInScene(w, "ChangeCanvas");
  for (ObjectHandle* h : {&SPCanvas, &ChangeP, &Getf, &Getm}) show(*h, false);
  if (GameObject* g = findInScene(w, "t-pose_with_skateboard"))
    ConP = g->getComponent<ControllPlayer>();
}

void SPRewa::requestRewa2() {
  World& w = world();
  // The old ad may be the one whose handler is running: it goes at the next step.
  if (rewardedAd2) retired_.push_back(std::move(rewardedAd2));
  rewardedAd2 = std::make_unique<RewardedAd>(w, w.system<AdNetwork>().unitsOf("SPRewa").android);
  // The callbacks are set before load, so an answer that comes at once already finds them.
  rewardedAd2->onEarned = [this](const AdReward&) { earned(); };
  rewardedAd2->onFailedToLoad = [&w](const AdError& e) {
    w.log().info("HandleFailedToReceiveAd event received with message: " + e.text());
  };
  rewardedAd2->onClosed = [this] { closed(); };
  rewardedAd2->load(buildAdRequest(w, ADS_PERSONALIZATION_CONSENT));
}

void SPRewa::FixedUpdate() {
  retired_.clear();
  // The count is raised before the test, so the check runs on the 201st step after a reset: 200 is
  // not above the limit, 201 is.
  if (++Limit > kReloadCheckSteps) {
    // An ad that is still loading is not loaded either, so it is replaced here too.
    if (!rewardedAd2 || !rewardedAd2->isLoaded()) requestRewa2();
    Limit = 0;
  }
}

void SPRewa::closed() {
  // The object stays in rewardedAd2 after destroy, because this handler belongs to it.
  // requestRewa2 then moves it to retired_, where it lives until the next fixed step.
  if (rewardedAd2) rewardedAd2->destroy();
  for (const Binding& b : OnClosedAd2) b.invoke();
  requestRewa2();
}

void SPRewa::earned() {
  World& w = world();
  Store& store = w.store();
  // Marks the skin as owned and swaps the offer for the change prompt. The skin is not put on
  // here; that waits for ChangeNow, which uses the same Kinda.
  auto grantSkin = [&](int skin, const char* event) {
    store.setInt(keys::numbered(keys::SkinStem, skin), 1);
    w.analytics().logEvent(event);
    show(SPCanvas, false);
    show(ChangeP, true);
  };
  switch (Kinda) {
    case 0:
      grantSkin(3, "GetSKin3bySP");
      break;
    case 1:
      grantSkin(1, "GetSKin1bySP");
      break;
    case 4:
      grantSkin(4, "GetSKin4bySP");
      break;
    case 2: {
      // The grant is the player's coins plus 100: with 40 coins it is 140, and without a player it
      // is 100. The text shows the same sum.
      const int coins = ConP ? ConP->coins : 0;
      wallet::grant(store, keys::Coins, coins + 100);
      if (ConP)
        if (Text* t = ConP->TotalCoinText.get())
          t->text = "You got " + std::to_string(coins + 100) + " coins";
      w.analytics().logEvent("Get100CoinsSP");
      show(SPCanvas, false);
      // Coins leave nothing to put on, so the change prompt stays hidden.
      show(ChangeP, false);
      break;
    }
    // Kinds 3 and 5 show GETF in place of GET and have no ad reward.
    default:
      break;
  }
}

void SPRewa::OpenSP(int i) {
  // An index outside 0 to 5 changes nothing, so Kinda keeps the last valid offer.
  if (i < 0 || i > 5) return;
  ObjectHandle* cards[] = {&SP1, &SP2, &SP3, &SP4, &SP5, &SP6};
  show(SPCanvas, true);
  // The five other cards are hidden. A chosen card 3 to 5 is also switched on, while a chosen card
  // 0 to 2 keeps the state it has.
  for (int c = 0; c < 6; ++c) {
    if (c != i)
      show(*cards[c], false);
    else if (i >= 3)
      show(*cards[c], true);
  }
  const bool free = i == 3 || i == 5;
  show(Getm, !free);
  show(Getf, free);
  Kinda = i;
}

void SPRewa::CloseSP() {
  show(SPCanvas, false);
  // The coin offer is the one kind that closes without opening the menu.
  if (Kinda != 2) openMenu();
}

void SPRewa::GetOffer() {
  world().store().setInt(keys::numbered(keys::SkinStem, 8), 1);
  world().analytics().logEvent("GetSkin10inStage1");
  show(SPCanvas, false);
  show(ChangeP, true);
}

void SPRewa::CloseChange() {
  show(ChangeP, false);
  world().analytics().logEvent("NotNow");
  openMenu();
}

void SPRewa::ChangeNow() {
  show(ChangeP, false);
  struct Change {
    int kind;
    const char* event;
    int skin;
    bool menu;
  };
  // One row for each kind that ends in a skin. Kind 0, for example, logs its event, saves 3 as the
  // skin in use and opens the menu. Kind 2 has no row, so for it only the prompt is hidden.
  static constexpr Change kChanges[] = {{0, "ChangeNowSkin3", 3, true},
                                        {1, "ChangeNowSkin1", 1, true},
                                        {3, "ChangeNowSkin8", 8, true},
                                        {4, "ChangeNowSkin4", 4, true},
                                        {5, "ChangeNowSkin9", 9, false}};
  for (const Change& c : kChanges) {
    if (c.kind != Kinda) continue;
    world().analytics().logEvent(c.event);
    world().store().setInt(keys::Skin, c.skin);
    if (c.menu) openMenu();
    return;
  }
}

void SPRewa::SkinOffer() {
  if (rewardedAd2 && rewardedAd2->isLoaded()) {
    world().analytics().logEvent("StartWatchSP");
    rewardedAd2->show();
    return;
  }
  // Nothing is shown on this press; the fresh ad can only serve a later one.
  requestRewa2();
  world().log().info("Dno");
}

void SPRewa::openMenu() {
  // Looks again when ConP is empty and keeps what it finds for later calls. If there is still no
  // player, no menu opens.
  if (!ConP)
    if (GameObject* g = findInScene(world(), "t-pose_with_skateboard"))
      ConP = g->getComponent<ControllPlayer>();
  if (ControllPlayer* c = ConP.get()) c->OpenMP();
}

void SPRewa::show(ObjectHandle& object, bool shown) {
  // An empty handle is skipped, so an object absent from the scene does not stop the callers.
  if (GameObject* g = object.get()) g->setActive(shown);
}

TV_COMPONENT(SPRewa) {
  t.field("adUnitId2", &SPRewa::adUnitId2);
  t.field("rewardedAd2", &SPRewa::rewardedAd2);
  t.field("OnClosedAd2", &SPRewa::OnClosedAd2);
  t.field("Kinda", &SPRewa::Kinda);
  t.field("SPCanvas", &SPRewa::SPCanvas);
  t.field("SP1", &SPRewa::SP1);
  t.field("SP2", &SPRewa::SP2);
  t.field("SP3", &SPRewa::SP3);
  t.field("SP4", &SPRewa::SP4);
  t.field("SP5", &SPRewa::SP5);
  t.field("SP6", &SPRewa::SP6);
  t.field("Getm", &SPRewa::Getm);
  t.field("Getf", &SPRewa::Getf);
  t.field("ChangeP", &SPRewa::ChangeP);
  t.field("ConP", &SPRewa::ConP);
  t.field("Limit", &SPRewa::Limit);
  t.method("requestRewa2", &SPRewa::requestRewa2);
  t.method("OpenSP", &SPRewa::OpenSP);
  t.method("CloseSP", &SPRewa::CloseSP);
  t.method("GetOffer", &SPRewa::GetOffer);
  t.method("CloseChange", &SPRewa::CloseChange);
  t.method("ChangeNow", &SPRewa::ChangeNow);
  t.method("SkinOffer", &SPRewa::SkinOffer);
}

}  // namespace tv
