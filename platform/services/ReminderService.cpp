/*
 * Turns a delay in seconds into a local fire time, keeps the reminder in the store and shows it
 * from beginFrame once the clock reaches that time. The earliest pending time is cached as text in
 * nextDue_, so a frame with nothing due needs no query. A change to the set of pending reminders
 * must be followed by refreshNextDue, or the cache goes stale.
 */
#include "platform/services/ReminderService.h"

#include <ctime>
#include <filesystem>

#include "platform/engine/World.h"
#include "platform/services/DesktopNotifier.h"
#include "platform/store/Store.h"

namespace tv {

namespace {

std::string storePath(World& world) {
  const std::string& progress = world.store().path();
  if (progress.empty() || progress == ":memory:") return ":memory:";
  return (std::filesystem::path(progress).parent_path() / ReminderStore::kFileName).string();
}

}  // namespace

ReminderService::ReminderService(World& world)
    : EngineSystem(world), store_(std::make_unique<ReminderStore>(storePath(world), world.log())) {
  if (!world.headless()) notifier_ = std::make_unique<DesktopNotifier>();
  refreshNextDue();
}

ReminderService::~ReminderService() = default;

// Overflow carries through the calendar: 31 January 23:59:30 plus 45 seconds gives 1 February
// 00:00:15. A negative count moves back.
LocalDateTime ReminderService::addSeconds(const LocalDateTime& t, long seconds) {
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  // Calendar arithmetic on the local fields, as a wall clock reads: timegm only normalises.
  const std::time_t moved = timegm(&tm) + seconds;
  std::tm out{};
  gmtime_r(&moved, &out);
  return {out.tm_year + 1900, out.tm_mon + 1, out.tm_mday, out.tm_hour,
          out.tm_min,         out.tm_sec,     out.tm_wday};
}

void ReminderService::registerChannel(const ReminderChannel& channel) {
  store_->registerChannel(channel);
}

void ReminderService::cancelAllScheduled() {
  store_->cancelScheduled();
  refreshNextDue();
}

void ReminderService::cancelAllDisplayed() {
  store_->cancelShown();
  if (notifier_) notifier_->closeAll();
}

void ReminderService::schedule(Reminder reminder, long afterSeconds) {
  reminder.fireAt = Device::format(addSeconds(world().device().now(), afterSeconds));
  reminder.shown = false;
  store_->schedule(reminder);
  refreshNextDue();
}

void ReminderService::refreshNextDue() {
  const auto pending = store_->scheduled();
  nextDue_ = pending.empty() ? std::string() : pending.front().fireAt;
}

void ReminderService::beginFrame() {
  // What fell due while the game was closed greets the player as it opens; the focus change
  // of that same start must not take it straight down again.
  const bool catchingUp = !started_;
  started_ = true;
  if (nextDue_.empty()) return;
  const std::string now = Device::format(world().device().now());
  if (now < nextDue_) return;
  for (const Reminder& r : store_->scheduled()) {
    // The store returns them by fire time, and the fixed-width text sorts as time does, so the
    // first later one ends the work.
    if (r.fireAt > now) break;
    // Marked before the desktop is tried: a refused notification is logged once and not tried
    // again on the next frame.
    store_->markShown(r.id);
    world().log().infof("reminder due {}: {}: {}", r.fireAt, r.title, r.text);
    std::string error;
    if (notifier_ && !notifier_->show(r.title, r.text, {}, !catchingUp, error))
      world().log().infof("reminder not shown on the desktop: {}", error);
  }
  refreshNextDue();
}

}  // namespace tv
