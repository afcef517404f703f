/*
 * Compares the device's date with the saved one on Start and, when they differ, advances the saved
 * day counter and offers the gift for its previous value. GetDR stores the chosen gift, while
 * CloseDR only hides the panel. The counter has already moved by then, so a declined gift is
 * followed by the next one on the next new date.
 */
#include "economy/DailyReward.h"

#include <fmt/format.h>

#include "economy/Wallet.h"
#include "platform/engine/Registry.h"
#include "platform/engine/World.h"
#include "platform/services/Analytics.h"
#include "platform/store/Store.h"
#include "shell/Keys.h"

namespace tv {

namespace {

void show(ObjectHandle& object, bool shown) {
  if (GameObject* g = object.get()) g->setActive(shown);
}

}  // namespace

// The result is compared as text with the saved date, so a changed format would make an already
// saved date count as a new day.
std::string DailyReward::dateText(int year, int month, int day) {
  return fmt::format("{}/{}/{}", year, month, day);
}

void DailyReward::Start() {
  check();
}

void DailyReward::check() {
  World& w = world();
  Store& store = w.store();
  ObjectHandle* buttons[] = {&D1, &D2, &D3, &D4};
  for (int i = 0; i < 4; ++i) {
    *buttons[i] = w.find("GetButton" + std::to_string(i + 1));
    show(*buttons[i], false);
  }
  DR = w.find("DRPanel");
  show(DR, false);

  latestCmView = store.getString(keys::Daily);
  TCount = store.getInt(keys::TCount);
  // Taken before the increment below: on the second date Count is 1 while the store moves on to 2.
  Count = store.getInt(keys::DRCount);

  const LocalDateTime now = w.device().now();
  const std::string today = dateText(now.year, now.month, now.day);
  // Any other date is a new day, an earlier one included.
  const bool newDay = today != latestCmView;
  if (newDay && store.getInt(keys::TCount) == 0)
    store.setInt(keys::DRCount, store.getInt(keys::DRCount) + 1);

  if (newDay && TCount == 0) {
    if (Count == 0) {
      w.log().info("F0");
    } else {
      w.analytics().logEvent("DR" + std::to_string(Count));
      show(DR, true);
      if (Count <= 4) {
        // Count 1 shows GetButton1 and Count 4 shows GetButton4; from 5 on the panel is hidden
        // again.
        show(*buttons[Count - 1], true);
      } else {
        show(DR, false);
      }
    }
    store.setInt(keys::TCount, 1);
  }
  // Saved on every entry, so coming back on the same date offers nothing.
  store.setString(keys::Daily, today);
  store.setInt(keys::TCount, 0);
}

void DailyReward::CloseDR() {
  world().analytics().logEvent("NotNowDR");
  show(DR, false);
}

void DailyReward::GetDR(int i) {
  World& w = world();
  Store& store = w.store();
  switch (i) {
    case 1:
      store.setInt(keys::numbered(keys::SkinStem, 6), 1);
      break;
    case 2:
      store.setInt(keys::numbered(keys::BoardStem, 3), 1);
      break;
    case 3:
      wallet::grant(store, keys::Coin, 3000);
      break;
    // The fourth gift arrives here, as does any other number outside 1 to 3.
    default:
      store.setInt(keys::numbered(keys::SkinStem, 12), 1);
      break;
  }
  w.analytics().logEvent("GetDR" + std::to_string(i));
  show(DR, false);
}

TV_COMPONENT(DailyReward) {
  t.field("Count", &DailyReward::Count);
  t.field("TCount", &DailyReward::TCount);
  t.field("DR", &DailyReward::DR);
  t.field("D1", &DailyReward::D1);
  t.field("D2", &DailyReward::D2);
  t.field("D3", &DailyReward::D3);
  t.field("D4", &DailyReward::D4);
  t.method("CloseDR", &DailyReward::CloseDR);
  t.method("GetDR", &DailyReward::GetDR);
}

}  // namespace tv
