#include "platform/store/Store.h"

#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace tv {
namespace {

namespace fs = std::filesystem;

// Marks the file as ours ("TVLO") so a look-alike database is never mistaken for a save.
constexpr int kApplicationId = 0x54564C4F;
constexpr int kSchemaVersion = 1;

constexpr int kOpenBusyMs = 3000;
constexpr int kFlushBusyMs = 100;

constexpr int kKindInt = 0;
constexpr int kKindString = 1;

constexpr const char* kSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ivalue INTEGER,"
    " svalue TEXT);"
    "CREATE TABLE analytics(id INTEGER PRIMARY KEY, frame INTEGER NOT NULL, scene TEXT NOT NULL,"
    " name TEXT NOT NULL);";

// The file is damaged or not ours: recovered from by moving it aside, unlike other failures
// (locked, unwritable, disk full) where moving it could throw away good progress.
class CorruptFile : public StoreError {
 public:
  using StoreError::StoreError;
};

bool isCorruptCode(int rc) {
  rc &= 0xff;
  return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

[[noreturn]] void fail(sqlite3* db, int rc, const std::string& path, std::string_view what) {
  std::string msg =
      fmt::format("{} failed: {}", what, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  if (isCorruptCode(rc)) throw CorruptFile(msg);  // the caller names the path when it warns
  throw StoreError(fmt::format("store {}: {}", path, msg));
}

std::string columnText(sqlite3_stmt* s, int col) {
  auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
  return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(s, col))) : std::string();
}

void bindText(sqlite3_stmt* s, int param, std::string_view text) {
  // A null pointer would bind SQL NULL rather than an empty string.
  sqlite3_bind_text64(s, param, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                      SQLITE_UTF8);
}

void exec(sqlite3* db, const std::string& sql, const std::string& path) {
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) fail(db, rc, path, sql);
}

// Every row of a fixed query, each column as text.
std::vector<std::vector<std::string>> query(sqlite3* db, const std::string& sql,
                                            const std::string& path) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr);
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> stmt(raw, sqlite3_finalize);
  if (rc != SQLITE_OK) fail(db, rc, path, sql);
  std::vector<std::vector<std::string>> rows;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    auto& row = rows.emplace_back();
    for (int c = 0; c < sqlite3_column_count(raw); ++c) row.push_back(columnText(raw, c));
  }
  if (rc != SQLITE_DONE) fail(db, rc, path, sql);
  return rows;
}

std::vector<std::string> column(const std::vector<std::vector<std::string>>& rows, size_t c) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(r.size() > c ? r[c] : std::string());
  return out;
}

int pragmaInt(sqlite3* db, const char* name, const std::string& path) {
  auto rows = query(db, fmt::format("PRAGMA {}", name), path);
  return rows.empty() || rows[0].empty() ? 0 : std::atoi(rows[0][0].c_str());
}

// Returns true for an empty file that still needs our schema; throws CorruptFile for anything
// that is not a healthy store of ours.
bool checkFile(sqlite3* db, const std::string& path) {
  auto check = column(query(db, "PRAGMA quick_check", path), 0);
  if (check.size() != 1 || check[0] != "ok") {
    throw CorruptFile(fmt::format("integrity check failed: {}",
                                  check.empty() ? std::string("no result") : check[0]));
  }
  auto tables = column(query(db,
                             "SELECT name FROM sqlite_master WHERE type = 'table'"
                             " AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name",
                             path),
                       0);
  int appId = pragmaInt(db, "application_id", path);
  int version = pragmaInt(db, "user_version", path);
  if (tables.empty() && appId == 0 && version == 0) return true;
  if (appId != kApplicationId) throw CorruptFile("not a Tarvello store");
  if (version > kSchemaVersion) {
    // Rewriting it would lose what the newer game keeps there.
    throw StoreError(fmt::format(
        "store {} was written by a newer version of the game (schema {}, this one reads {}); "
        "it is left untouched",
        path, version, kSchemaVersion));
  }
  if (version != kSchemaVersion) throw CorruptFile(fmt::format("unknown schema {}", version));
  const std::vector<std::string> expectTables = {"analytics", "prefs"};
  const std::vector<std::string> expectPrefs = {"key", "kind", "ivalue", "svalue"};
  const std::vector<std::string> expectAnalytics = {"id", "frame", "scene", "name"};
  if (tables != expectTables ||
      column(query(db, "PRAGMA table_info(prefs)", path), 1) != expectPrefs ||
      column(query(db, "PRAGMA table_info(analytics)", path), 1) != expectAnalytics) {
    throw CorruptFile("unexpected tables");
  }
  return false;
}

bool existsNoFollow(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// Renames the file and its side files out of the way; the bytes stay for a bug report or a
// manual rescue. Returns the new name.
std::string moveAside(const std::string& path) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = path + ".corrupt-" + stamp;
  static constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};
  auto taken = [&](const std::string& name) {
    if (existsNoFollow(name)) return true;
    for (const char* side : kSideFiles) {
      if (existsNoFollow(name + side)) return true;
    }
    return false;
  };
  std::string target = base;
  for (int n = 1; taken(target); ++n) target = fmt::format("{}-{}", base, n);

  std::error_code ec;
  if (existsNoFollow(path)) {
    fs::rename(path, target, ec);
    if (ec) {
      throw StoreError(fmt::format("store {} is unreadable and could not be moved to {}: {}", path,
                                   target, ec.message()));
    }
  }
  for (const char* side : kSideFiles) {
    if (!existsNoFollow(path + side)) continue;
    // A stale log left next to a fresh file would be replayed into it.
    fs::rename(path + side, target + side, ec);
    if (ec) {
      throw StoreError(fmt::format("store {}: could not move {}{} to {}{}: {}", path, path, side,
                                   target, side, ec.message()));
    }
  }
  return target;
}

// A file: URI for a path, so that '?' or '#' in a folder name stays part of the name.
std::string fileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (const char ch : path) {
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
      uri += ch;
    else
      uri += fmt::format("%{:02X}", c);
  }
  return uri + "?" + query;
}

using SqlitePtr = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

// Opens and validates; the connection keeps its log on close until the caller accepts the file,
// so a rejected file is moved aside exactly as it was found.
SqlitePtr openChecked(const std::string& path, Log& log, bool readOnly) {
  sqlite3* raw = nullptr;
  int rc;
  if (readOnly) {
    // With no log beside it the file is read as it stands: the shared-memory index that a
    // WAL reader needs cannot be made in a folder that cannot be written.
    std::error_code ec;
    const bool hasLog = fs::exists(path + "-wal", ec);
    rc = sqlite3_open_v2(fileUri(path, hasLog ? "mode=ro" : "immutable=1").c_str(), &raw,
                         SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  } else {
    rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  }
  SqlitePtr db(raw, sqlite3_close_v2);
  if (rc != SQLITE_OK) fail(raw, rc, path, "open");
  // Another program reading the file (a backup, the prefs command) must not fail the start.
  sqlite3_busy_timeout(raw, kOpenBusyMs);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));

  bool fresh = checkFile(raw, path);
  if (readOnly || sqlite3_db_readonly(raw, "main") == 1) {
    if (fresh) throw StoreError(fmt::format("store {} is empty and cannot be written", path));
    return db;
  }
  if (path != ":memory:") {
    // WAL: a commit is in the OS once COMMIT returns, so killing the process loses nothing
    // flushed; NORMAL skips the fsync per frame, risking only the last frames on power loss.
    auto mode = column(query(raw, "PRAGMA journal_mode = WAL", path), 0);
    if (mode.empty() || mode[0] != "wal") {
      log.warningf("store {}: journal mode is {}, not wal", path, mode.empty() ? "?" : mode[0]);
    }
    exec(raw, "PRAGMA synchronous = NORMAL", path);
  }
  if (fresh) {
    exec(raw,
         fmt::format("BEGIN; {} PRAGMA application_id = {}; PRAGMA user_version = {}; COMMIT;",
                     kSchema, kApplicationId, kSchemaVersion),
         path);
  }
  return db;
}

// Resets a reused statement whatever way the scope is left.
class ResetOnExit {
 public:
  explicit ResetOnExit(sqlite3_stmt* s) : s_(s) {}
  ~ResetOnExit() { sqlite3_reset(s_); }
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;

 private:
  sqlite3_stmt* s_;
};

}  // namespace

void Store::DbClose::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}
void Store::StmtFinalize::operator()(sqlite3_stmt* stmt) const {
  sqlite3_finalize(stmt);
}

namespace {

bool folderWritable(const fs::path& folder) {
  return ::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) == 0;
}

// What a damaged file still holds: every prefs row SQLite can read, with its kind matching
// its value. Empty for a file that is not a store of ours at all.
struct Salvage {
  std::vector<std::pair<std::string, Store::Value>> values;
  int rows = 0;
};

Salvage salvage(const std::string& path) {
  Salvage out;
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  SqlitePtr db(raw, sqlite3_close_v2);
  if (rc != SQLITE_OK) return out;
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
  try {
    if (pragmaInt(raw, "application_id", path) != kApplicationId) return out;
  } catch (const StoreError&) {
    return out;
  }
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(raw, "SELECT key, kind, ivalue, svalue FROM prefs", -1, &stmt, nullptr) !=
      SQLITE_OK) {
    sqlite3_finalize(stmt);
    return out;
  }
  // A damaged page ends the walk; the rows before it are kept.
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    ++out.rows;
    if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT ||
        sqlite3_column_type(stmt, 1) != SQLITE_INTEGER)
      continue;
    std::string key = columnText(stmt, 0);
    const sqlite3_int64 kind = sqlite3_column_int64(stmt, 1);
    if (key.empty()) continue;
    if (kind == kKindInt && sqlite3_column_type(stmt, 2) == SQLITE_INTEGER) {
      const sqlite3_int64 i = sqlite3_column_int64(stmt, 2);
      if (i >= INT_MIN && i <= INT_MAX)
        out.values.emplace_back(std::move(key), Store::Value(static_cast<int>(i)));
    } else if (kind == kKindString && sqlite3_column_type(stmt, 3) == SQLITE_TEXT) {
      out.values.emplace_back(std::move(key), Store::Value(columnText(stmt, 3)));
    }
  }
  sqlite3_finalize(stmt);
  return out;
}

}  // namespace

std::unique_ptr<Store> Store::open(const std::string& path, Log& log) {
  if (path == ":memory:") {
    auto db = openChecked(path, log, false);
    return std::unique_ptr<Store>(new Store(path, log, DbPtr(db.release()), false));
  }
  const fs::path parent = fs::path(path).parent_path();
  std::error_code ec;
  if (!parent.empty()) fs::create_directories(parent, ec);
  if (ec) {
    throw StoreError(fmt::format("cannot create the folder for store {}: {}", path, ec.message()));
  }
  const bool writable = folderWritable(parent);
  const auto status = fs::status(path, ec);
  const bool present = fs::exists(status);

  if (!writable) {
    // Progress can still be read and played with; the game says it cannot be saved.
    if (!present || !fs::is_regular_file(status)) {
      throw StoreError(
          fmt::format("store {}: the folder {} cannot be written{}", path, parent.string(),
                      present ? " and the store is not a file" : " and holds no store"));
    }
    try {
      auto db = openChecked(path, log, true);
      return std::unique_ptr<Store>(new Store(path, log, DbPtr(db.release()), true));
    } catch (const CorruptFile& e) {
      throw StoreError(fmt::format(
          "store {} could not be read ({}) and cannot be moved aside in a folder that cannot be "
          "written",
          path, e.what()));
    }
  }

  std::string reason;
  Salvage kept;
  if (present && !fs::is_regular_file(status)) {
    // A folder or a pipe where the file belongs is as good as a damaged file.
    reason = "not a file";
  } else {
    try {
      auto db = openChecked(path, log, false);
      const bool readOnly = sqlite3_db_readonly(db.get(), "main") == 1;
      return std::unique_ptr<Store>(new Store(path, log, DbPtr(db.release()), readOnly));
    } catch (const CorruptFile& e) {
      reason = e.what();
    }
    kept = salvage(path);
  }
  std::string aside = moveAside(path);
  std::unique_ptr<Store> store;
  try {
    auto db = openChecked(path, log, false);
    store.reset(new Store(path, log, DbPtr(db.release()), false));
  } catch (const CorruptFile& e) {
    throw StoreError(fmt::format("store {}: a fresh store is unusable too: {}", path, e.what()));
  }
  for (auto& [key, value] : kept.values) store->set(key, std::move(value));
  store->flush();
  log.warningf(
      "store {} could not be read ({}); moved it to {} and started a fresh store with {} of {} "
      "saved keys kept",
      path, reason, aside, kept.values.size(), kept.rows);
  return store;
}

Store::Store(std::string path, Log& log, DbPtr db, bool readOnly)
    : path_(std::move(path)), log_(&log), db_(std::move(db)), readOnly_(readOnly) {
  prepareStatements();
  load();
  // Accepted: from now on closing folds the log back into the main file as usual.
  if (!readOnly_)
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, static_cast<int*>(nullptr));
  // A frame must not stall for long behind another program; a failed flush is retried.
  sqlite3_busy_timeout(db_.get(), kFlushBusyMs);
  log_->infof("store {}: {} keys{}", path_, values_.size(),
              readOnly_ ? " (read-only: progress will not be saved)" : "");
}

Store::~Store() {
  flush();
}

void Store::prepareStatements() {
  auto prepare = [&](StmtPtr& out, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out.reset(raw);
    if (rc != SQLITE_OK) fail(db_.get(), rc, path_, sql);
  };
  prepare(begin_, "BEGIN");
  prepare(commit_, "COMMIT");
  prepare(rollback_, "ROLLBACK");
  prepare(upsert_,
          "INSERT INTO prefs(key, kind, ivalue, svalue) VALUES(?1, ?2, ?3, ?4)"
          " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, ivalue = excluded.ivalue,"
          " svalue = excluded.svalue");
  prepare(insertEvent_, "INSERT INTO analytics(frame, scene, name) VALUES(?1, ?2, ?3)");
  prepare(selectEvents_, "SELECT frame, scene, name FROM analytics ORDER BY id");
}

void Store::load() {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db_.get(), "SELECT key, kind, ivalue, svalue FROM prefs", -1, &raw,
                              nullptr);
  StmtPtr stmt(raw);
  if (rc != SQLITE_OK) fail(db_.get(), rc, path_, "reading prefs");
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    std::string key = columnText(raw, 0);
    int kind = sqlite3_column_int(raw, 1);
    sqlite3_int64 i = sqlite3_column_int64(raw, 2);
    if (kind == kKindInt && i >= INT_MIN && i <= INT_MAX) {
      values_.insert_or_assign(std::move(key), Value(static_cast<int>(i)));
    } else if (kind == kKindString) {
      values_.insert_or_assign(std::move(key), Value(columnText(raw, 3)));
    } else {
      // One bad row should not cost the rest of the save.
      log_->warningf("store {}: skipping unreadable key {}", path_, key);
    }
  }
  if (rc != SQLITE_DONE) fail(db_.get(), rc, path_, "reading prefs");
}

int Store::getInt(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return 0;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : 0;
}

std::string Store::getString(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return {};
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string();
}

bool Store::has(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void Store::setInt(std::string_view key, int value) {
  set(key, Value(value));
}

void Store::setString(std::string_view key, std::string_view value) {
  set(key, Value(std::string(value)));
}

void Store::set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else if (it->second == value) {
    return;  // callers write every frame; an unchanged value must not cost a transaction
  } else {
    it->second = value;
  }
  auto p = pendingValues_.find(key);
  if (p == pendingValues_.end()) {
    pendingValues_.emplace(std::string(key), std::move(value));
  } else {
    p->second = std::move(value);
  }
}

std::vector<Store::Entry> Store::entries() const {
  std::vector<Entry> out;
  out.reserve(values_.size());
  for (const auto& [k, v] : values_) out.push_back({k, v});
  std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  return out;
}

void Store::logEvent(std::string_view name, long frame, std::string_view scene) {
  Event e{frame, std::string(scene), std::string(name)};
  sessionEvents_.push_back(e);
  pendingEvents_.push_back(std::move(e));
}

std::vector<Store::Event> Store::allEvents() const {
  std::vector<Event> out;
  sqlite3_stmt* s = selectEvents_.get();
  ResetOnExit reset(s);
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    out.push_back(
        {static_cast<long>(sqlite3_column_int64(s, 0)), columnText(s, 1), columnText(s, 2)});
  }
  if (rc != SQLITE_DONE) {
    log_->warningf("store {}: reading events failed: {}", path_, sqlite3_errmsg(db_.get()));
  }
  out.insert(out.end(), pendingEvents_.begin(), pendingEvents_.end());
  return out;
}

bool Store::flush() {
  if (!dirty()) return true;
  try {
    if (readOnly_) throw StoreError(fmt::format("store {} cannot be written", path_));
    writePending();
  } catch (const StoreError& e) {
    if (sqlite3_get_autocommit(db_.get()) == 0) {
      sqlite3_step(rollback_.get());
      sqlite3_reset(rollback_.get());
    }
    problem_ = e.what();
    if (!flushFailing_)
      log_->error(fmt::format("{}: progress is not being saved (will retry)", problem_));
    flushFailing_ = true;
    return false;
  }
  pendingValues_.clear();
  pendingEvents_.clear();
  ++transactions_;
  if (flushFailing_) log_->infof("store {}: writing again", path_);
  flushFailing_ = false;
  problem_.clear();
  return true;
}

void Store::writePending() {
  sqlite3* db = db_.get();
  auto run = [&](sqlite3_stmt* s, std::string_view what) {
    ResetOnExit reset(s);
    int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) fail(db, rc, path_, what);
  };
  run(begin_.get(), "begin");
  sqlite3_stmt* up = upsert_.get();
  for (const auto& [key, value] : pendingValues_) {
    bindText(up, 1, key);
    if (const int* i = std::get_if<int>(&value)) {
      sqlite3_bind_int(up, 2, kKindInt);
      sqlite3_bind_int(up, 3, *i);
      sqlite3_bind_null(up, 4);
    } else {
      sqlite3_bind_int(up, 2, kKindString);
      sqlite3_bind_null(up, 3);
      bindText(up, 4, std::get<std::string>(value));
    }
    run(up, "writing a key");
  }
  sqlite3_stmt* ev = insertEvent_.get();
  for (const Event& e : pendingEvents_) {
    sqlite3_bind_int64(ev, 1, e.frame);
    bindText(ev, 2, e.scene);
    bindText(ev, 3, e.name);
    run(ev, "writing an event");
  }
  run(commit_.get(), "commit");
}

}  // namespace tv
