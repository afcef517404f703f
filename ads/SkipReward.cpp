/*
 * Moves the saved mission number on by one when the kept ad is earned, then loads the mission
 * scene.
 */
#include "ads/SkipReward.h"

#include "platform/services/Analytics.h"
#include "platform/store/Store.h"
#include "platform/ui/Fade.h"
#include "shell/Keys.h"
#include "shell/Scenes.h"

namespace tv {

void SkipReward::Awake() {
  kept::awake(*this, "SkipReward");
}

void SkipReward::Start() {
  if (instance.get() == this) kept::start(*this);
}

void SkipReward::earned() {
  World& w = world();
  Store& store = w.store();
  const int now = store.getInt(keys::Now);
  // The event names the mission being skipped: with 7 saved it is "Skip7", and 8 is stored before
  // the scene load is asked for.
  w.analytics().logEvent("Skip" + std::to_string(now));
  store.setInt(keys::Now, now + 1);
  Fade::LoadScene(w, scenes::Mission, scenes::kFadeQuick);
  w.analytics().logEvent("FinishSkipReward");
}

TV_COMPONENT(SkipReward) {
  kept::describe(t);
}

}  // namespace tv
