/*
 * Plans a fixed set of reminders afresh on each focus change, gained or lost, through
 * LocalPushNotification.
 */
#include "liveops/LocalPushTest.h"

#include "liveops/LocalPushNotification.h"
#include "platform/engine/World.h"

namespace tv {

namespace {
// Shared by the channel registration and every reminder, so the two ids cannot drift apart.
constexpr const char* kChannel = "channelId";
constexpr const char* kTitle = "Let's Play Tarvello";

struct Plan {
  const char* text;
  long after;
};
constexpr Plan kReminders[] = {
    {"Fortune favors the bold.", 86400},
    {"A picture is worth a thousand words.", 172800},
    {"Actions speak louder than words.", 345600},
};
}  // namespace

void LocalPushTest::Update() {
  // The window's focus changes of this frame, in the order they came.
  for (const bool gained : world().input().focusChanges) OnApplicationFocus(gained);
}

// Clearing comes before adding; otherwise each focus change would pile three more reminders on the
// earlier ones.
void LocalPushTest::SettingPush() {
  LocalPushNotification::RegisterChannel(world(), kChannel, "PushTest", "通知の説明");
  LocalPushNotification::AllClear(world());
  // Counts up per reminder, so the three carry badge numbers 1, 2 and 3 in table order.
  int number = 1;
  for (const Plan& p : kReminders)
    LocalPushNotification::AddSchedule(world(), kTitle, p.text, number++, p.after, kChannel);
  world().log().infof("reminders: {} planned on {}", std::size(kReminders), kChannel);
}

TV_COMPONENT(LocalPushTest) {
  t.method("SettingPush", &LocalPushTest::SettingPush);
}

}  // namespace tv
