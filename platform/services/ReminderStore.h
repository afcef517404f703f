#pragma once

#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace tv {

class Log;

struct ReminderChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 0;
  bool operator==(const ReminderChannel&) const = default;
};

struct Reminder {
  long long id = 0;  // given by the store
  std::string channel;
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  std::string fireAt;  // local date and time, YYYY-MM-DDTHH:MM:SS (sorts as text)
  int number = 0;      // the badge count
  bool shown = false;
};

// Notification channels and reminders in their own SQLite file beside the saved progress
// (the progress file refuses tables it does not know). A file that cannot be used is left
// as it is and the reminders live in memory for the session.
class ReminderStore {
 public:
  static constexpr const char* kFileName = "reminders.db";

  // ":memory:" for a throwaway store. Never throws: problems go to the log.
  ReminderStore(const std::string& path, Log& log);
  ~ReminderStore();
  ReminderStore(const ReminderStore&) = delete;
  ReminderStore& operator=(const ReminderStore&) = delete;

  // A channel registered again keeps one row, with the new name and description.
  void registerChannel(const ReminderChannel& channel);
  void schedule(const Reminder& reminder);
  void cancelScheduled();
  void cancelShown();
  void markShown(long long id);

  std::vector<ReminderChannel> channels() const;
  std::vector<Reminder> scheduled() const;  // not shown yet, by fire time
  std::vector<Reminder> shown() const;
  bool persistent() const { return persistent_; }

 private:
  bool exec(const char* sql);
  std::vector<Reminder> reminders(bool shown) const;

  Log& log_;
  sqlite3* db_ = nullptr;
  bool persistent_ = false;
};

}  // namespace tv
