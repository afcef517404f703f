#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace tv {

class Log;

// The consent answers, one per section, in their own small SQLite file beside the saved
// progress (the progress file admits no foreign tables). An unreadable file is left as it
// is and the answers live in memory for the run: a broken consent file must never cost
// the player progress, and unanswered only means the dialog's defaults.
class ConsentStorage {
 public:
  // "" or ":memory:" keeps the answers in memory only.
  ConsentStorage(const std::string& path, Log& log);
  ~ConsentStorage();
  ConsentStorage(const ConsentStorage&) = delete;
  ConsentStorage& operator=(const ConsentStorage&) = delete;

  // nullopt: never answered.
  std::optional<bool> answer(std::string_view section) const;
  void setAnswer(std::string_view section, bool yes);
  bool persistent() const { return db_ != nullptr; }

 private:
  struct Close {
    void operator()(sqlite3* db) const;
  };
  std::unique_ptr<sqlite3, Close> db_;
  std::map<std::string, bool, std::less<>> answers_;
  Log& log_;
  std::string path_;
};

}  // namespace tv
