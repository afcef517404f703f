#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/engine/Log.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tv {

// The store could not be opened or created at all (not merely corrupt: that is recovered from).
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Saved progress: a key-value store of ints and strings plus the analytics event log, kept in
// one SQLite file. Reads come from memory; writes are queued and written by flush().
class Store {
 public:
  using Value = std::variant<int, std::string>;
  struct Entry {
    std::string key;
    Value value;
    bool operator==(const Entry&) const = default;
  };
  struct Event {
    long frame;
    std::string scene;
    std::string name;
    bool operator==(const Event&) const = default;
  };

  // ":memory:" gives a throwaway store. A corrupt or foreign file (or a folder or pipe in its
  // place) is moved aside, never overwritten, and the keys it still holds are carried over.
  // In a folder that cannot be written the store opens read-only. Throws StoreError when no
  // store can be opened at all, or the file belongs to a newer version of the game.
  static std::unique_ptr<Store> open(const std::string& path, Log& log);
  ~Store();

  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  int getInt(std::string_view key) const;
  void setInt(std::string_view key, int value);
  std::string getString(std::string_view key) const;
  void setString(std::string_view key, std::string_view value);
  bool has(std::string_view key) const;
  std::vector<Entry> entries() const;  // sorted by key

  void logEvent(std::string_view name, long frame, std::string_view scene);
  const std::vector<Event>& sessionEvents() const { return sessionEvents_; }
  // Everything ever logged, oldest first, including events not flushed yet.
  std::vector<Event> allEvents() const;

  // Where errors go from now on: the store outlives the log it was opened with.
  void setLog(Log& log) { log_ = &log; }

  // Writes every change since the last flush in one transaction; no SQL at all when idle.
  // A failed write is logged and kept queued for the next flush. True when nothing is left
  // unwritten.
  bool flush();
  // The last flush could not write (read-only, disk full, locked): progress is at risk.
  bool failing() const { return flushFailing_; }
  bool readOnly() const { return readOnly_; }
  // Why the last flush failed, for the player's notice and the exit message.
  const std::string& problem() const { return problem_; }
  bool dirty() const { return !pendingValues_.empty() || !pendingEvents_.empty(); }
  // Committed write transactions since open; lets tests see that idle frames cost nothing.
  std::uint64_t transactionCount() const { return transactions_; }
  const std::string& path() const { return path_; }

 private:
  struct DbClose {
    void operator()(sqlite3* db) const;
  };
  struct StmtFinalize {
    void operator()(sqlite3_stmt* stmt) const;
  };
  using DbPtr = std::unique_ptr<sqlite3, DbClose>;
  using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

  // Heterogeneous lookup so the hot getInt path never builds a std::string.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

  Store(std::string path, Log& log, DbPtr db, bool readOnly);
  void prepareStatements();
  void load();
  void set(std::string_view key, Value value);
  void writePending();

  std::string path_;
  Log* log_;
  DbPtr db_;  // declared before the statements so they are finalized first
  StmtPtr begin_, commit_, rollback_, upsert_, insertEvent_, selectEvents_;
  ValueMap values_;
  ValueMap pendingValues_;  // last write per key wins
  std::vector<Event> pendingEvents_;
  std::vector<Event> sessionEvents_;
  std::uint64_t transactions_ = 0;
  bool flushFailing_ = false;  // log a failing disk once, not every frame
  bool readOnly_ = false;
  std::string problem_;
};

}  // namespace tv
