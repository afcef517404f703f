/*
 * Turns the game's reminder calls into calls on the world's ReminderService. No state is kept
 * here, so the channel id has to be passed in again with each reminder.
 */
#include "liveops/LocalPushNotification.h"

#include "platform/engine/World.h"
#include "platform/services/ReminderService.h"

namespace tv {

// Every channel is registered at high importance; callers cannot choose another level.
void LocalPushNotification::RegisterChannel(World& world, const std::string& cannelId,
                                            const std::string& title,
                                            const std::string& description) {
  world.system<ReminderService>().registerChannel(
      {cannelId, title, description, ReminderService::kImportanceHigh});
}

// Clears both the reminders still waiting and those already on display, so a caller can plan
// afresh.
void LocalPushNotification::AllClear(World& world) {
  ReminderService& reminders = world.system<ReminderService>();
  reminders.cancelAllScheduled();
  reminders.cancelAllDisplayed();
}

// Forwards its arguments unchanged; the reminder itself is built in SetAndroidNotification.
void LocalPushNotification::AddSchedule(World& world, const std::string& title,
                                        const std::string& message, int badgeCount,
                                        long elapsedTime, const std::string& cannelId) {
  SetAndroidNotification(world, title, message, badgeCount, elapsedTime, cannelId);
}

void LocalPushNotification::SetAndroidNotification(World& world, const std::string& title,
                                                   const std::string& message, int badgeCount,
                                                   long elapsedTime, const std::string& cannelId) {
  Reminder r;
  r.channel = cannelId;
  r.title = title;
  r.text = message;
  r.smallIcon = "ic_stat_notify_small";
  r.largeIcon = "ic_stat_notify_large";
  r.number = badgeCount;
  // The delay goes to the service beside the reminder, not as one of its fields.
  world.system<ReminderService>().schedule(std::move(r), elapsedTime);
}

TV_COMPONENT(LocalPushNotification) {}

}  // namespace tv
