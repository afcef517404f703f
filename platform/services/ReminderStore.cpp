/*
 * Stores channels and reminders in two SQLite tables, where a reminder's shown flag decides
 * whether it counts as waiting or as displayed. The constructor settles on one connection, the
 * file or an in-memory database with the same schema, and the other methods run the same SQL on
 * either. Each call prepares its own SQL, and a failed write is not reported to the caller.
 */
#include "platform/services/ReminderStore.h"

#include <sqlite3.h>

#include "platform/engine/Log.h"

namespace tv {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS channels(id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL,"
    " description TEXT NOT NULL, importance INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS reminders(id INTEGER PRIMARY KEY, channel TEXT NOT NULL,"
    " title TEXT NOT NULL, text TEXT NOT NULL, small_icon TEXT NOT NULL,"
    " large_icon TEXT NOT NULL, fire_at TEXT NOT NULL, number INTEGER NOT NULL,"
    " shown INTEGER NOT NULL DEFAULT 0);";

// Statements live for one call; the tables are tiny and written a few times a session.
class Statement {
 public:
  // A null database or SQL that does not compile leaves stmt_ null. step() then returns
  // SQLITE_MISUSE, which is neither a row nor done, so read loops end at once and writes count as
  // failed.
  Statement(sqlite3* db, const char* sql) {
    if (db) sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  explicit operator bool() const { return stmt_ != nullptr; }
  // Parameters count from 1, while column() counts from 0. SQLITE_TRANSIENT makes SQLite copy the
  // text, so the string may go before step() runs.
  Statement& text(int i, const std::string& s) {
    sqlite3_bind_text(stmt_, i, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& integer(int i, long long v) {
    sqlite3_bind_int64(stmt_, i, v);
    return *this;
  }
  int step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_MISUSE; }
  std::string column(int i) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
    // The byte count is asked for after the text, when it is sure to measure the UTF-8 form; NULL
    // becomes an empty string.
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, i))) : std::string();
  }
  long long columnInt(int i) const { return sqlite3_column_int64(stmt_, i); }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Counts the tables that are neither ours nor SQLite's own: a new file gives 0 and passes, one
// foreign table gives 1 and the file is refused. The backslash makes the underscore literal, since
// LIKE would otherwise let it match any character. A file that is not a database fails here too,
// as the query cannot run.
bool schemaFits(sqlite3* db) {
  // Our two tables with their columns, or nothing yet.
  Statement s(
      db,
      "SELECT count(*) FROM sqlite_master WHERE type = 'table'"
      " AND name NOT IN ('channels', 'reminders') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
  return s && s.step() == SQLITE_ROW && s.columnInt(0) == 0;
}

}  // namespace

ReminderStore::ReminderStore(const std::string& path, Log& log) : log_(log) {
  const bool memory = path == ":memory:";
  if (!memory) {
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) sqlite3_busy_timeout(db, 500);
    // The check comes before the schema is run, so a file holding other tables gets none of ours.
    if (rc == SQLITE_OK && schemaFits(db) &&
        sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK) {
      db_ = db;
      persistent_ = true;
      return;
    }
    log_.warningf("reminders: {} cannot be used ({}); reminders are kept for this session only",
                  path, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close_v2(db);
  }
  sqlite3_open(":memory:", &db_);
  exec(kSchema);
}

ReminderStore::~ReminderStore() {
  sqlite3_close_v2(db_);
}

bool ReminderStore::exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
  log_.warningf("reminders: {}", error ? error : "no database");
  sqlite3_free(error);
  return false;
}

void ReminderStore::registerChannel(const ReminderChannel& c) {
  Statement s(db_,
              "INSERT INTO channels(id, name, description, importance) VALUES(?1, ?2, ?3, ?4)"
              " ON CONFLICT(id) DO UPDATE SET name = ?2, description = ?3, importance = ?4");
  if (s.text(1, c.id).text(2, c.name).text(3, c.description).integer(4, c.importance).step() !=
      SQLITE_DONE)
    log_.warningf("reminders: channel {} not saved: {}", c.id, sqlite3_errmsg(db_));
}

void ReminderStore::schedule(const Reminder& r) {
  // The id and shown fields of the argument are not used: SQLite assigns the integer key, and the
  // column default makes the row unshown.
  Statement s(db_,
              "INSERT INTO reminders(channel, title, text, small_icon, large_icon, fire_at, number)"
              " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
  s.text(1, r.channel).text(2, r.title).text(3, r.text).text(4, r.smallIcon).text(5, r.largeIcon);
  if (s.text(6, r.fireAt).integer(7, r.number).step() != SQLITE_DONE)
    log_.warningf("reminders: reminder not saved: {}", sqlite3_errmsg(db_));
}

void ReminderStore::cancelScheduled() {
  exec("DELETE FROM reminders WHERE shown = 0");
}
void ReminderStore::cancelShown() {
  exec("DELETE FROM reminders WHERE shown = 1");
}

void ReminderStore::markShown(long long id) {
  Statement s(db_, "UPDATE reminders SET shown = 1 WHERE id = ?1");
  s.integer(1, id).step();
}

std::vector<ReminderChannel> ReminderStore::channels() const {
  std::vector<ReminderChannel> out;
  Statement s(db_, "SELECT id, name, description, importance FROM channels ORDER BY id");
  while (s.step() == SQLITE_ROW)
    out.push_back({s.column(0), s.column(1), s.column(2), static_cast<int>(s.columnInt(3))});
  return out;
}

std::vector<Reminder> ReminderStore::reminders(bool shown) const {
  std::vector<Reminder> out;
  // Equal fire times fall back to the id, so the order is fixed. ReminderService relies on the
  // first waiting row being the earliest. The column numbers below follow this SELECT list.
  Statement s(db_,
              "SELECT id, channel, title, text, small_icon, large_icon, fire_at, number, shown"
              " FROM reminders WHERE shown = ?1 ORDER BY fire_at, id");
  s.integer(1, shown ? 1 : 0);
  while (s.step() == SQLITE_ROW) {
    Reminder r;
    r.id = s.columnInt(0);
    r.channel = s.column(1);
    r.title = s.column(2);
    r.text = s.column(3);
    r.smallIcon = s.column(4);
    r.largeIcon = s.column(5);
    r.fireAt = s.column(6);
    r.number = static_cast<int>(s.columnInt(7));
    r.shown = s.columnInt(8) != 0;
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<Reminder> ReminderStore::scheduled() const {
  return reminders(false);
}
std::vector<Reminder> ReminderStore::shown() const {
  return reminders(true);
}

}  // namespace tv
