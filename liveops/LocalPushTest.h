#pragma once

#include "platform/engine/Component.h"

namespace tv {

// Re-plans the three return reminders whenever the game gains or loses focus, so they are
// always timed from the player's last visit.
class LocalPushTest : public Component {
 public:
  void Update() override;
  void OnApplicationFocus(bool hasFocus) { SettingPush(); }
  void SettingPush();
};

}  // namespace tv
