#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Device.h"
#include "platform/engine/EngineSystem.h"
#include "platform/services/ReminderStore.h"

namespace tv {

class DesktopNotifier;

// Local reminders: channels and scheduled reminders kept in the reminders file beside the
// saved progress. A reminder falls due by the device's local clock; one due while the game
// runs, or that fell due while it was closed, is shown once, at the first frame it is due.
// Windowed runs show it through the desktop's notifications when a session bus is there;
// every run writes it to the debug log.
class ReminderService : public EngineSystem {
 public:
  static constexpr int kOrder = 32;
  static constexpr int kImportanceHigh = 4;

  explicit ReminderService(World& world);
  ~ReminderService() override;

  void registerChannel(const ReminderChannel& channel);
  void cancelAllScheduled();
  void cancelAllDisplayed();
  // Due `afterSeconds` from the device's local time now.
  void schedule(Reminder reminder, long afterSeconds);

  std::vector<ReminderChannel> channels() const { return store_->channels(); }
  std::vector<Reminder> scheduled() const { return store_->scheduled(); }
  std::vector<Reminder> displayed() const { return store_->shown(); }

  void beginFrame() override;

  static LocalDateTime addSeconds(const LocalDateTime& t, long seconds);

 private:
  void refreshNextDue();

  std::unique_ptr<ReminderStore> store_;
  std::unique_ptr<DesktopNotifier> notifier_;  // windowed runs only
  std::string nextDue_;                        // earliest fire time, empty when none
  bool started_ = false;
};

}  // namespace tv
