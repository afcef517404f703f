/*
 * Loads the yes/no answers from SQLite into a map once, at construction, and serves reads from
 * that map afterwards. A change goes to the map first and then, when a database is held, to the
 * table. The handle is kept only after the whole load has worked, so a null db_ marks a
 * memory-only run and setAnswer never writes to a file that failed to load.
 */
#include "platform/services/ConsentStorage.h"

#include <sqlite3.h>

#include "platform/engine/Log.h"

namespace tv {

namespace {

struct Finalize {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

Statement prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return nullptr;
  return Statement(raw);
}

}  // namespace

void ConsentStorage::Close::operator()(sqlite3* db) const {
  sqlite3_close(db);
}

ConsentStorage::ConsentStorage(const std::string& path, Log& log) : log_(log), path_(path) {
  if (path.empty() || path == ":memory:") return;
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Owned before rc is looked at, because SQLite usually hands back a handle even when the open
  // fails, and it must still be closed. The statement below is declared later, so an early return
  // finalizes it first; sqlite3_close refuses a connection with live statements.
  std::unique_ptr<sqlite3, Close> db(raw);
  auto giveUp = [&](const char* what) {
    log_.warning(fmt::format("consent: {} {}: {}; answers are kept for this run only", what, path,
                             raw ? sqlite3_errmsg(raw) : "out of memory"));
  };
  if (rc != SQLITE_OK) {
    giveUp("cannot open");
    return;
  }
  sqlite3_busy_timeout(raw, 200);
  if (sqlite3_exec(raw,
                   "CREATE TABLE IF NOT EXISTS consent(section TEXT PRIMARY KEY NOT NULL,"
                   " answer INTEGER NOT NULL)",
                   nullptr, nullptr, nullptr) != SQLITE_OK) {
    giveUp("cannot use");
    return;
  }
  Statement select = prepare(raw, "SELECT section, answer FROM consent");
  if (!select) {
    giveUp("cannot read");
    return;
  }
  int step;
  while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
    const auto* section = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
    const int answer = sqlite3_column_int(select.get(), 1);
    // Only 0 and 1 are answers; anything else reads as never answered.
    if (section && (answer == 0 || answer == 1)) answers_[section] = answer == 1;
  }
  if (step != SQLITE_DONE) {
    // The loop can also end on an error after some rows were read; half a set of answers is
    // dropped, so each section reads as never answered.
    answers_.clear();
    {
      giveUp("cannot read");
      return;
    }
  }
  db_ = std::move(db);
}

ConsentStorage::~ConsentStorage() = default;

std::optional<bool> ConsentStorage::answer(std::string_view section) const {
  auto it = answers_.find(section);
  if (it == answers_.end()) return std::nullopt;
  return it->second;
}

void ConsentStorage::setAnswer(std::string_view section, bool yes) {
  // Set before the database is tried, so answer() returns the new value even when the write fails.
  answers_[std::string(section)] = yes;
  if (!db_) return;
  Statement upsert = prepare(db_.get(),
                             "INSERT INTO consent(section, answer) VALUES(?1, ?2)"
                             " ON CONFLICT(section) DO UPDATE SET answer = excluded.answer");
  if (!upsert ||
      sqlite3_bind_text(upsert.get(), 1, section.data(), static_cast<int>(section.size()),
                        SQLITE_TRANSIENT) != SQLITE_OK ||
      sqlite3_bind_int(upsert.get(), 2, yes ? 1 : 0) != SQLITE_OK ||
      sqlite3_step(upsert.get()) != SQLITE_DONE) {
    log_.warning(fmt::format("consent: cannot write {}: {}; the answer holds for this run only",
                             path_, sqlite3_errmsg(db_.get())));
  }
}

}  // namespace tv
