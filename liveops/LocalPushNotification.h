/*
 * Declares reminder operations that are all static and take the World, so a caller such as
 * LocalPushTest needs no instance of the component.
 */
#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace tv {

// The game's side of the local reminders: class-wide operations on the reminders service.
class LocalPushNotification : public Component {
 public:
  // The cannelId given here is the one to pass again when scheduling on this channel.
  static void RegisterChannel(World& world, const std::string& cannelId, const std::string& title,
                              const std::string& description);
  // Removes scheduled and displayed reminders alike.
  static void AllClear(World& world);
  static void AddSchedule(World& world, const std::string& title, const std::string& message,
                          int badgeCount, long elapsedTime, const std::string& cannelId);
  static void SetAndroidNotification(World& world, const std::string& title,
                                     const std::string& message, int badgeCount, long elapsedTime,
                                     const std::string& cannelId);
};

}  // namespace tv
