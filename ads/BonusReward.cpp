/*
 * Pays the reward of one kept ad, chosen by scene: a fixed skin at home, elsewhere the bonus
 * number of the result panel that is found. The kept templates run the ad and call earned when the
 * reward comes and afterClose when the ad closes. Both look the panel up afresh, because this
 * component outlives the scenes.
 */
#include "ads/BonusReward.h"

#include "economy/Wallet.h"
#include "modes/MissionGUI.h"
#include "modes/SurvivalGUI.h"
#include "platform/services/Analytics.h"
#include "platform/store/Store.h"
#include "shell/Keys.h"
#include "shell/Scenes.h"

namespace tv {

namespace {

// The bonus offer appears on the mission and the survival result panels.
struct Referee {
  MissionGUI* mission = nullptr;
  SurvivalGUI* survival = nullptr;

  // Without a panel the result is 0, which reaches the default branch of earned and pays nothing.
  int bonus() const {
    if (mission) return mission->BonusNum;
    return survival ? survival->BonusNum : 0;
  }
  void succeed() const {
    if (mission)
      mission->SucMissionx();
    else if (survival)
      survival->SucMissionx();
  }
};

// The mission panel wins: the survival canvas is searched only when no MissionGUI was found, so at
// most one pointer is set.
Referee referee(World& world) {
  Referee r;
  if (GameObject* g = world.find("MissionCanvas")) r.mission = g->getComponent<MissionGUI>();
  if (r.mission) return r;
  if (GameObject* g = world.find("SurvivalCanvas")) r.survival = g->getComponent<SurvivalGUI>();
  return r;
}

}  // namespace

void BonusReward::Awake() {
  kept::awake(*this, "BonusReward");
}

void BonusReward::Start() {
  // A duplicate that lost to the kept instance in Awake must not load an ad of its own.
  if (instance.get() == this) kept::start(*this);
}

void BonusReward::earned() {
  World& w = world();
  Store& store = w.store();
  if (w.sceneName() == scenes::Home) {
    store.setInt(keys::numbered(keys::SkinStem, 6), 1);
    w.analytics().logEvent("GetDR1ByRewa");
    return;
  }
  switch (referee(w).bonus()) {
    case 1:
      store.setInt(keys::numbered(keys::SkinStem, 2), 1);
      // Skins are selected as well as unlocked; the board in case 2 is only unlocked.
      store.setInt(keys::Skin, 2);
      w.analytics().logEvent("BonusSkin2");
      break;
    case 2:
      store.setInt(keys::numbered(keys::BoardStem, 2), 1);
      w.analytics().logEvent("BonusBoard2");
      break;
    case 3:
      wallet::grant(store, keys::Coin, 1000);
      w.analytics().logEvent("BonusCoin");
      break;
    case 4:
      store.setInt(keys::numbered(keys::SkinStem, 4), 1);
      store.setInt(keys::Skin, 4);
      w.analytics().logEvent("BonusSkin4");
      break;
    default:
      w.log().info("YWDDDDDDDDD");
      break;
  }
  // The offer goes once its bonus is paid.
  if (GameObject* g = w.find("GET")) w.destroy(*g);
}

// Runs on a close whether or not the reward was earned. Home has no result panel to move on, so it
// stops there.
void BonusReward::afterClose() {
  if (world().sceneName() == scenes::Home) return;
  referee(world()).succeed();
}

TV_COMPONENT(BonusReward) {
  kept::describe(t);
}

}  // namespace tv
