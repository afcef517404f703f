/*
 * Turns an earned ad into progress on the skater that the shop screen shows at that moment. The
 * kept helpers load and show the ad; earned then reads the shop's choice, saves the raised view
 * count and reacts to the first and second view.
 */
#include "ads/SkinAdsReward.h"

#include "platform/services/Analytics.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "shell/Keys.h"

namespace tv {

void SkinAdsReward::Awake() {
  kept::awake(*this, "SkinAdsReward");
}

void SkinAdsReward::Start() {
  // A copy that is not the instance requests no ad here.
  if (instance.get() == this) kept::start(*this);
}

void SkinAdsReward::earned() {
  World& w = world();
  // The shop is another screen's class: read and call it by name, as its buttons do.
  GameObject* manager = w.find("SkinManager");
  Component* shop = manager ? manager->getComponent("SkinController") : nullptr;
  const FieldInfo* shown = shop ? shop->type().field("NewSkin") : nullptr;
  if (shown) {
    // write reads the field out as a value and leaves the shop unchanged.
    NewSkin = shown->write(*shop).get<int>();
  } else {
    w.log().info("SkinAdsReward: no SkinController on \"SkinManager\"; counting skater " +
                 std::to_string(NewSkin));
  }
  Store& store = w.store();
  // The key uses the skater's number plus one, while the events use the number itself: skater 4 is
  // counted under 5, and its first view logs "WatchNewSkinAds141".
  const std::string key = keys::numbered(keys::SkinAdsStem, NewSkin + 1);
  const int views = store.getInt(key) + 1;
  store.setInt(key, views);
  const std::string skater = std::to_string(NewSkin);
  if (views == 1) {
    if (GameObject* g = w.find("WAText"))
      if (Text* t = g->getComponent<Text>()) t->text = "1/2";
    w.analytics().logEvent("WatchNewSkinAds1" + skater + "1");
  } else if (views == 2) {
    w.analytics().logEvent("WatchNewSkinAds2" + skater + "1");
    if (const MethodInfo* own = shop ? shop->type().method("GetNewSkinXX") : nullptr)
      own->call(*shop, 0);
  }
  w.analytics().logEvent("FinishCoinReaward");
}

TV_COMPONENT(SkinAdsReward) {
  kept::describe(t);
  t.field("Roulette", &SkinAdsReward::Roulette);
  t.field("NewSkin", &SkinAdsReward::NewSkin);
}

}  // namespace tv
