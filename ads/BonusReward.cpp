#include "ads/BonusReward.h"

#include "economy/Wallet.h"
#include "modes/MissionGUI.h"
#include "platform/services/Analytics.h"
#include "platform/store/Store.h"
#include "shell/Keys.h"
#include "shell/Scenes.h"

namespace tv {

namespace {

MissionGUI* referee(World& world) {
  GameObject* g = world.find("MissionCanvas");
  return g ? g->getComponent<MissionGUI>() : nullptr;
}

}  // namespace

void BonusReward::Awake() {
  kept::awake(*this, "BonusReward");
}

void BonusReward::Start() {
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
  const MissionGUI* gui = referee(w);
  switch (gui ? gui->BonusNum : 0) {
    case 1:
      store.setInt(keys::numbered(keys::SkinStem, 2), 1);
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

void BonusReward::afterClose() {
  if (world().sceneName() == scenes::Home) return;
  if (MissionGUI* gui = referee(world())) gui->SucMissionx();
}

TV_COMPONENT(BonusReward) {
  kept::describe(t);
}

}  // namespace tv
