#include "ads/AdsInit.h"

#include "platform/engine/Registry.h"
#include "platform/engine/World.h"
#include "platform/services/Analytics.h"
#include "platform/store/Store.h"
#include "shell/Keys.h"

namespace tv {

void AdsInit::Awake() {
  Store& store = world().store();
  Syokai = store.getInt(keys::Syokai);
  world().time().targetFrameRate = 60;
  store.setInt(keys::numbered(keys::SkinStem, 1), 1);
  if (Syokai != 0) return;
  world().analytics().logEvent("Syokai");
  FirstLaunchValues();
}

void AdsInit::FirstLaunchValues() {
  Store& store = world().store();
  store.setInt(keys::Now, 0);
  store.setInt(keys::Sow, 0);
  store.setInt(keys::PorM, 0);
  store.setInt(keys::Skin, 1);
  store.setInt(keys::SorM, 0);
  store.setInt(keys::Board, 1);
  store.setInt(keys::MaxTrick, 0);
  store.setInt(keys::Syokai, 1);
  for (int i = 0; i <= 7; ++i) store.setInt(keys::numbered(keys::TrickSetStem, i), 1);
  store.setInt(keys::WR, 19900);
  store.setInt(keys::BEST, 0);
  store.setInt(keys::WRB, 131);
  store.setInt(keys::BESTB, 0);
  store.setInt(keys::numbered(keys::SkinStem, 1), 1);
  for (int i = 2; i <= 11; ++i) store.setInt(keys::numbered(keys::SkinStem, i), 0);
}

TV_COMPONENT(AdsInit) { t.field("Syokai", &AdsInit::Syokai); }

}  // namespace tv
