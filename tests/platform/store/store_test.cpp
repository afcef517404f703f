/*
 * Drives the key/value and event store against real SQLite files, then checks how the data folder
 * is picked from the environment. The store tests mostly follow one path: prepare or damage the
 * file at dbPath(), open it with Store::open, and check the values, the log lines and the copies
 * moved aside. Stores live in inner scopes because closing one flushes it, and a file must be
 * closed before it is altered or reopened. Tests that need a killed process or a user without root
 * rights fork a child, which answers through a pipe or its exit status.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <thread>

#include "platform/store/DataDir.h"
#include "platform/store/Store.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

// Bytes come back unchanged, zero bytes included. A missing file reads as an empty string, which
// lets callers ask for a "-wal" file that may not exist.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is destroyed at the end of the statement, so the bytes are in the file
// before the function returns.
void writeFile(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Changes the database behind the store's back, creating the file if it is absent. The assertions
// return from this helper only, so the calling test goes on after a failure here.
void sqlExec(const fs::path& p, const char* sql, bool keepWal = false) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  // SQLite normally copies the log into the main file and deletes it when the last connection
  // closes. This switch leaves the "-wal" file behind with its content still in it.
  if (keepWal)
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
  sqlite3_close(db);
}

// Gives the first column of the first row as text, or "(error)" when the query cannot be prepared
// or yields no row. Opening read-only keeps a wrong path from creating a new database.
std::string sqlValue(const fs::path& p, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(p.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  std::string out = "(error)";
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
    out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  return out;
}

// Both fragments must stand in the same warning line, so passing two paths proves that one message
// links the old place with the new one.
bool warned(const Log& log, const std::string& a, const std::string& b) {
  for (const auto& l : log.lines()) {
    if (l.level == Log::Level::Warning && l.text.find(a) != std::string::npos &&
        l.text.find(b) != std::string::npos) {
      return true;
    }
  }
  return false;
}

class StoreFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the trailing X characters in place, so the template has to be a writable
    // string, and dir_ takes its value only once the folder exists.
    std::string tmpl = (fs::temp_directory_path() / "tv-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    // Tests may leave the folder read-only, which would stop its content from being deleted. The
    // error_code overloads keep cleanup from throwing.
    fs::permissions(dir_, fs::perms::owner_all, ec);
    fs::remove_all(dir_, ec);
  }
  // Nested so open() has to create the folders.
  std::string dbPath() const { return (dir_ / "saves" / kStoreFileName).string(); }
  // Lists the moved main files in name order. Their "-wal" and "-shm" companions are left out so
  // that one moved store counts once, and a missing "saves" folder gives an empty list.
  std::vector<fs::path> corruptFiles() const {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir_ / "saves", ec)) {
      std::string name = e.path().filename().string();
      if (name.starts_with("progress.db.corrupt-") && !name.ends_with("-wal") &&
          !name.ends_with("-shm")) {
        out.push_back(e.path());
      }
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  fs::path dir_;
  Log log_;
};

// A key read as the wrong kind gives the same default as an absent key, with no conversion: "n"
// holds 7 but reads as an empty string. Only has() tells the two situations apart.
TEST(StoreTest, AbsentKeysAndWrongKindReadDefaults) {
  Log log;
  auto store = Store::open(":memory:", log);
  EXPECT_EQ(store->getInt("nope"), 0);
  EXPECT_EQ(store->getString("nope"), "");
  EXPECT_FALSE(store->has("nope"));
  store->setInt("n", 7);
  store->setString("s", "seven");
  EXPECT_EQ(store->getString("n"), "");
  EXPECT_EQ(store->getInt("s"), 0);
  EXPECT_TRUE(store->has("n"));
}

TEST_F(StoreFileTest, ValuesRoundTripAndPersistAcrossReopen) {
  // Covers both ends of the int range, text outside ASCII, the empty string, and quotes with SQL
  // in keys and values. The last string is built with length 3, since without it the text would
  // stop at the zero byte after "a".
  const std::vector<Store::Entry> cases = {
      {"coins", 1250},
      {"neg", -42},
      {"min", INT_MIN},
      {"max", INT_MAX},
      {"zero", 0},
      {"name", std::string("スケーター太郎")},
      {"empty", std::string("")},
      {"ステージ", std::string("港")},
      {"it's\"; DROP TABLE prefs; --", std::string("x'); DROP TABLE analytics; --")},
      {"nul", std::string("a\0b", 3)},
  };
  {
    auto store = Store::open(dbPath(), log_);
    for (const auto& c : cases) {
      if (const int* i = std::get_if<int>(&c.value)) {
        store->setInt(c.key, *i);
      } else {
        store->setString(c.key, std::get<std::string>(c.value));
      }
    }
    // The kind follows the last write.
    store->setInt("flip", 3);
    store->setString("flip", "three");
    store->setString("flop", "four");
    store->setInt("flop", 4);
    EXPECT_EQ(store->getInt("min"), INT_MIN);
    EXPECT_EQ(store->getString("name"), "スケーター太郎");
  }  // closing flushes

  // The first store is gone by now, so whatever this one returns has come from the file.
  auto store = Store::open(dbPath(), log_);
  std::vector<Store::Entry> expected = cases;
  expected.push_back({"flip", std::string("three")});
  expected.push_back({"flop", 4});
  // The comparison below depends on order, and entries() is expected in ascending key order, so
  // the two appended keys have to be sorted in.
  std::sort(expected.begin(), expected.end(),
            [](const auto& a, const auto& b) { return a.key < b.key; });
  EXPECT_EQ(store->entries(), expected);
  EXPECT_EQ(store->getInt("max"), INT_MAX);
  EXPECT_EQ(store->getString("flip"), "three");
  // The earlier integer 3 must not show through once the key has become a string.
  EXPECT_EQ(store->getInt("flip"), 0);
  EXPECT_EQ(store->getInt("flop"), 4);
  EXPECT_TRUE(corruptFiles().empty());
}

// Counts transactions to show that writes are gathered until flush(), and that a flush with
// nothing pending starts none.
TEST(StoreTest, FlushWritesOnlyWhenSomethingChanged) {
  Log log;
  auto store = Store::open(":memory:", log);
  store->flush();
  EXPECT_EQ(store->transactionCount(), 0u);

  store->setInt("a", 1);
  store->setString("b", "x");
  // Key "a" is written twice before the flush; together with "b" and the event this still makes a
  // single transaction.
  store->setInt("a", 2);
  store->logEvent("start", 1, "plaza");
  store->flush();
  EXPECT_EQ(store->transactionCount(), 1u) << "one frame's writes go in one transaction";

  store->flush();
  // Setting a value equal to the stored one must leave the store unchanged, so the count stays at
  // 1 even though both setters ran again.
  store->setInt("a", 2);  // same value rewritten every frame
  store->setString("b", "x");
  store->flush();
  EXPECT_EQ(store->transactionCount(), 1u);
  EXPECT_FALSE(store->dirty());
}

// A pipe may hand over fewer bytes than asked for, so reading continues until the whole int has
// arrived. End of file or an error gives false.
bool readInt(int fd, int* out) {
  char* p = reinterpret_cast<char*>(out);
  size_t got = 0;
  while (got < sizeof *out) {
    ssize_t n = read(fd, p + got, sizeof *out - got);
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

// The child saves k0, k1, k2 and so on, and sends each index only after its flush has returned. An
// index that reaches the parent therefore stands for a finished flush, and all keys up to the last
// one received must survive the kill.
TEST_F(StoreFileTest, FlushedWritesSurviveSigkill) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    try {
      Log log;
      auto store = Store::open(dbPath(), log);
      for (int i = 0;; ++i) {  // until killed
        store->setInt("k" + std::to_string(i), i);
        store->flush();
        // Ending here keeps an index from being reported while its value is still pending. _exit
        // also skips destructors and the test framework's own shutdown in the forked copy.
        if (store->dirty()) _exit(2);
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
      }
    } catch (...) {
      _exit(1);
    }
  }
  // The parent must give up its copy of the write end, or readInt would wait forever instead of
  // seeing end of file if the child stopped early.
  close(fds[1]);
  int last = -1;
  int frame = 0;
  while (last < 200 && readInt(fds[0], &frame)) last = frame;
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(fds[0]);
  ASSERT_GE(last, 200) << "writer stopped early, status " << status;
  // Death by signal proves that no destructor ran in the child, so the values found below were
  // saved by flush() and not by closing the store.
  ASSERT_TRUE(WIFSIGNALED(status));

  auto store = Store::open(dbPath(), log_);
  // The child may have got further than the last index read, so only keys up to that index are
  // required.
  for (int i = 0; i <= last; ++i) ASSERT_EQ(store->getInt("k" + std::to_string(i)), i) << i;
  EXPECT_TRUE(corruptFiles().empty());
}

// The name labels failures, and make() receives the path where the store is expected and puts the
// unusable file there.
struct BadFile {
  const char* name;
  std::function<void(const fs::path&)> make;
};

TEST_F(StoreFileTest, UnreadableFileIsMovedAsideAndAFreshStoreStarts) {
  const std::vector<BadFile> cases = {
      {"garbage",
       [](const fs::path& p) {
         std::string junk;
         // A fixed pattern gives the same bytes on each run: 11 for i = 0, 48 for i = 1. It does
         // not start with the SQLite header, so the file cannot pass for a database.
         for (int i = 0; i < 4096; ++i) junk.push_back(static_cast<char>((i * 37 + 11) % 251));
         writeFile(p, junk);
       }},
      {"another program's database, still in its log",
       [](const fs::path& p) {
         // The table and its row stay in the "-wal" file, so moving the main file alone would lose
         // them.
         sqlExec(p,
                 "PRAGMA journal_mode = WAL; CREATE TABLE players(id INTEGER PRIMARY KEY, name);"
                 " INSERT INTO players(name) VALUES('ayu');",
                 /*keepWal=*/true);
       }},
      {"our store cut short",
       [](const fs::path& p) {
         {
           Log log;
           auto store = Store::open(p.string(), log);
           for (int i = 0; i < 400; ++i)
             store->setString("key" + std::to_string(i), std::string(300, 'v'));
         }
         // The store was closed by the scope above, so nothing rewrites the file after the cut.
         // Its 400 values of 300 characters come to 120,000 bytes, enough to spread over many
         // pages.
         fs::resize_file(p, fs::file_size(p) / 2);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with an empty folder, so the single copy expected later must come from this
    // case.
    fs::remove_all(dir_ / "saves");
    fs::create_directories(dir_ / "saves");
    c.make(dbPath());
    // The content is recorded before open() runs, so that the moved file and its log can be
    // compared byte for byte with what was there.
    const std::string bytes = readFile(dbPath());
    const bool hadWal = fs::exists(dbPath() + "-wal");
    const std::string walBytes = readFile(dbPath() + "-wal");

    Log log;
    {
      auto store = Store::open(dbPath(), log);
      EXPECT_TRUE(store->entries().empty());
      store->setInt("fresh", 1);
    }
    auto aside = corruptFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0]), bytes);
    if (hadWal) {
      EXPECT_EQ(readFile(aside[0].string() + "-wal"), walBytes);
      // With its log beside it, the copy still holds everything it held.
      EXPECT_EQ(sqlValue(aside[0], "SELECT name FROM players"), "ayu");
    }
    // One warning has to name both paths, so that a user can find the old file again.
    EXPECT_TRUE(warned(log, dbPath(), aside[0].string()));

    // The fresh store is a healthy one: it keeps its value and is not moved aside again.
    Log again;
    auto store = Store::open(dbPath(), again);
    EXPECT_EQ(store->getInt("fresh"), 1);
    EXPECT_EQ(corruptFiles().size(), 1u);
  }
}

// Occupies the names open() would choose for its copy, then checks that the earlier files keep
// their content and the new copy gets a different name.
TEST_F(StoreFileTest, MovingAsideNeverOverwritesAnEarlierCopy) {
  fs::create_directories(dir_ / "saves");
  writeFile(dbPath(), "not a database, but somebody's progress once");
  // Cover the second boundary so the decoys are hit whenever open() runs.
  std::time_t now = std::time(nullptr);
  for (std::time_t t : {now, now + 1}) {
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    writeFile(dbPath() + ".corrupt-" + stamp, "earlier copy");
  }
  auto store = Store::open(dbPath(), log_);
  auto aside = corruptFiles();
  // Two decoys and the newly moved file make three.
  ASSERT_EQ(aside.size(), 3u);
  int earlier = 0;
  for (const auto& p : aside) {
    std::string bytes = readFile(p);
    if (bytes == "earlier copy") {
      ++earlier;
    } else {
      EXPECT_EQ(bytes, "not a database, but somebody's progress once");
      // The time-stamped name was already taken, so the new copy is told apart by a numbered
      // ending.
      EXPECT_TRUE(p.string().ends_with("-1")) << p;
    }
  }
  EXPECT_EQ(earlier, 2);
}

// The parent of the wanted path is a regular file, so no folder can be created there. Unlike a
// permission setting, this stops root as well.
TEST_F(StoreFileTest, UnusablePlaceThrowsNamingThePath) {
  writeFile(dir_ / "file", "x");
  const std::string underFile = (dir_ / "file" / "progress.db").string();
  try {
    Store::open(underFile, log_);
    FAIL() << "expected StoreError";
  } catch (const StoreError& e) {
    EXPECT_NE(std::string(e.what()).find(underFile), std::string::npos) << e.what();
  }
}

// A file held by another connection may be perfectly healthy, so open() has to report an error and
// leave it in place. Moving it aside would take away good progress.
TEST_F(StoreFileTest, LockedStoreIsAnErrorNotCorruption) {
  {
    auto store = Store::open(dbPath(), log_);
    store->setInt("coins", 9);
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(dbPath().c_str(), &other), SQLITE_OK);
  // BEGIN EXCLUSIVE takes the lock at once, and the connection stays open across the attempt
  // below.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  EXPECT_THROW(Store::open(dbPath(), log_), StoreError);
  // Closing this connection ends its open transaction and frees the lock, which lets the last
  // open() succeed.
  sqlite3_close(other);
  EXPECT_TRUE(corruptFiles().empty());
  EXPECT_EQ(Store::open(dbPath(), log_)->getInt("coins"), 9);
}

TEST_F(StoreFileTest, CorruptFileThatCannotBeMovedThrowsAndStaysPut) {
  fs::create_directories(dir_ / "saves");
  const std::string junk(1024, '\x5a');
  writeFile(dbPath(), junk);
  // The file itself is open to everyone, so the folders alone prevent the move: renaming needs
  // write permission on the folder, not on the file.
  fs::permissions(dbPath(), fs::perms::all);
  using fs::perms;
  // mkdtemp gives access to the owner only. Group and others need read and execute here, or the
  // child could not reach the file after dropping root.
  const perms readOnly = perms::owner_read | perms::owner_exec | perms::group_read |
                         perms::group_exec | perms::others_read | perms::others_exec;
  fs::permissions(dir_, readOnly);
  fs::permissions(dir_ / "saves", readOnly);

  // In a child, so that root can drop to a user the read-only folder applies to.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first, because after giving up root through setuid the process may no longer
    // change it. Status 77 tells the parent to skip the test.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(77);
    try {
      Log log;
      Store::open(dbPath(), log);
      _exit(1);
    } catch (const StoreError& e) {
      std::string what = e.what();
      // Status 0 means the error named the path and spoke of moving. Otherwise 1 stands for a
      // store that opened, 2 for a different message and 3 for another exception type.
      _exit(what.find(dbPath()) != std::string::npos && what.find("moved") != std::string::npos
                ? 0
                : 2);
    } catch (...) {
      _exit(3);
    }
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Write access returns before any assertion can leave the test, since TearDown must be able to
  // delete the content.
  fs::permissions(dir_ / "saves", perms::owner_all);
  fs::permissions(dir_, perms::owner_all);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot drop privileges";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(readFile(dbPath()), junk);
  EXPECT_TRUE(corruptFiles().empty());
}

TEST_F(StoreFileTest, EventsAreKeptInOrderAcrossSessions) {
  // Event fields are ordered differently from logEvent's arguments: logEvent("run_start", 10,
  // "plaza") is compared with {10, "plaza", "run_start"}.
  const std::vector<Store::Event> first = {
      {10, "plaza", "run_start"}, {42, "plaza", "trick_kickflip"}, {99, "harbour", "run_end"}};
  {
    auto store = Store::open(dbPath(), log_);
    store->logEvent("run_start", 10, "plaza");
    store->logEvent("trick_kickflip", 42, "plaza");
    store->flush();
    store->logEvent("run_end", 99, "harbour");
    // The third event has not been flushed explicitly, yet both lists must already contain it.
    EXPECT_EQ(store->sessionEvents(), first);
    EXPECT_EQ(store->allEvents(), first);
  }
  auto store = Store::open(dbPath(), log_);
  EXPECT_TRUE(store->sessionEvents().empty());
  EXPECT_EQ(store->allEvents(), first);
  store->logEvent("run_start", 5, "park");
  store->flush();
  std::vector<Store::Event> all = first;
  // The new event comes last although its number 5 is below the 99 before it, so order follows
  // logging and not that number.
  all.push_back({5, "park", "run_start"});
  EXPECT_EQ(store->allEvents(), all);
  EXPECT_EQ(store->sessionEvents(), std::vector<Store::Event>({{5, "park", "run_start"}}));
}

// A healthy store holding Coin = 250, Skin = 3 and Daily = "2024/3/7", and `events` events.
void makeStore(const std::string& path, int events = 0) {
  // The store is destroyed on return, so callers get a closed file with everything flushed and may
  // alter it directly.
  Log log;
  auto store = Store::open(path, log);
  store->setInt("Coin", 250);
  store->setInt("Skin", 3);
  store->setString("Daily", "2024/3/7");
  for (int i = 0; i < events; ++i) store->logEvent("Event" + std::to_string(i), i, "Park");
}

// Accepts a line of any level, unlike warned(), and needs just one fragment.
bool logSays(const Log& log, const std::string& text) {
  for (const auto& l : log.lines())
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

struct StartCase {
  const char* what;
  std::function<void(const std::string& db)> damage;
  int keptKeys;  // of the three made by makeStore; -1: nothing was ours to keep
  const char* logged;
};

TEST_F(StoreFileTest, DamagedOrMisplacedStoresAreMovedAsideKeepingWhatCanBeRead) {
  // The first two cases put something other than a regular file at the path, so no keys can be
  // saved. The others begin with a store from makeStore and change its tables or bytes, and its
  // three keys must be carried over to the new store.
  const std::vector<StartCase> cases = {
      {"a folder in its place", [](const std::string& db) { fs::create_directory(db); }, -1,
       "not a file"},
      {"a pipe in its place", [](const std::string& db) { ASSERT_EQ(mkfifo(db.c_str(), 0600), 0); },
       -1, "not a file"},
      {"an extra table",
       [](const std::string& db) {
         makeStore(db);
         sqlExec(db, "CREATE TABLE extra(x)");
       },
       3, "3 of 3 saved keys kept"},
      {"an extra column",
       [](const std::string& db) {
         makeStore(db);
         sqlExec(db, "ALTER TABLE prefs ADD COLUMN note TEXT");
       },
       3, "3 of 3 saved keys kept"},
      {"an extra table and a row whose kind does not match its value",
       [](const std::string& db) {
         makeStore(db);
         // Neither added row can be read as an int: one holds text, the other 9999999999, which is
         // above INT_MAX. Of five rows, the three from makeStore remain.
         sqlExec(db,
                 "CREATE TABLE extra(x); INSERT INTO prefs VALUES('Now', 0, 'abc', NULL);"
                 " INSERT INTO prefs VALUES('Tuto', 0, 9999999999, NULL);");
       },
       3, "3 of 5 saved keys kept"},
      {"a scribbled analytics page",
       [](const std::string& db) {
         makeStore(db, 3000);
         // The edit below goes straight to the main file, so the log is emptied first. A newer
         // copy of the page in the log would otherwise hide the damage.
         sqlExec(db, "PRAGMA wal_checkpoint(TRUNCATE)");
         sqlite3* h = nullptr;
         sqlite3_open(db.c_str(), &h);
         sqlite3_stmt* s = nullptr;
         sqlite3_prepare_v2(h, "SELECT rootpage FROM sqlite_master WHERE name = 'analytics'", -1,
                            &s, nullptr);
         ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
         const long page = sqlite3_column_int64(s, 0);
         sqlite3_finalize(s);
         sqlite3_close(h);
         std::fstream f(db, std::ios::in | std::ios::out | std::ios::binary);
         // SQLite numbers pages from 1, so page 5 begins at byte 16384 with 4096-byte pages, and
         // writing starts at 16392. Only the events table's root page is hit, which leaves the
         // saved keys readable.
         f.seekp((page - 1) * 4096 + 8);
         const std::string junk(512, '\x7e');
         f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
       },
       3, "3 of 3 saved keys kept"},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_ / "saves");
    fs::create_directories(dir_ / "saves");
    c.damage(dbPath());
    Log log;
    {
      auto store = Store::open(dbPath(), log);
      EXPECT_EQ(corruptFiles().size(), 1u);
      EXPECT_TRUE(logSays(log, c.logged));
      if (c.keptKeys == 3) {
        EXPECT_EQ(store->getInt("Coin"), 250);
        EXPECT_EQ(store->getInt("Skin"), 3);
        EXPECT_EQ(store->getString("Daily"), "2024/3/7");
      }
      // The -1 cases are raised to 0 here, so they expect an empty store.
      EXPECT_EQ(store->entries().size(), static_cast<size_t>(std::max(c.keptKeys, 0)));
      // In the mismatched-row case "Now" was one of the dropped keys, and it must accept a new
      // value like any other.
      store->setInt("Now", 4);
    }
    // What was kept is on disk in a healthy store that is not moved again.
    Log again;
    auto store = Store::open(dbPath(), again);
    EXPECT_EQ(store->getInt("Now"), 4);
    if (c.keptKeys == 3) {
      EXPECT_EQ(store->getInt("Coin"), 250);
    }
    EXPECT_EQ(corruptFiles().size(), 1u);
  }
}

TEST_F(StoreFileTest, AStoreFromANewerVersionIsRefusedAndLeftUntouched) {
  makeStore(dbPath());
  // The checkpoint empties the log, and closing the connection brings the version change into the
  // main file too, so the bytes read next hold the whole store.
  sqlExec(dbPath(), "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA user_version = 2;");
  const std::string before = readFile(dbPath());
  Log log;
  try {
    Store::open(dbPath(), log);
    FAIL() << "a newer store must not be opened";
  } catch (const StoreError& e) {
    EXPECT_NE(std::string(e.what()).find("newer version"), std::string::npos) << e.what();
  }
  // Equal bytes show that open() checked the version before changing anything in the file.
  EXPECT_EQ(readFile(dbPath()), before);
  EXPECT_TRUE(corruptFiles().empty());
}

TEST_F(StoreFileTest, AnotherProgramReadingDoesNotFailTheStart) {
  makeStore(dbPath());
  // In the rollback journal, switching to WAL must wait for the reader to finish.
  sqlExec(dbPath(), "PRAGMA journal_mode = DELETE");
  sqlite3* reader = nullptr;
  ASSERT_EQ(sqlite3_open(dbPath().c_str(), &reader), SQLITE_OK);
  // BEGIN alone takes no lock. The SELECT takes the read lock, and the open transaction holds it
  // until COMMIT.
  ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM prefs;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  std::thread done([reader] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
  });
  Log log;
  std::unique_ptr<Store> store;
  EXPECT_NO_THROW(store = Store::open(dbPath(), log));
  // Joining comes before the assertion that may return early, because destroying a thread that is
  // still joinable ends the program.
  done.join();
  sqlite3_close(reader);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->getInt("Coin"), 250);
  store->setInt("Coin", 300);
  EXPECT_TRUE(store->flush());
}

// In a child, so that root can drop to a user the read-only folder applies to.
int inReadOnlyFolder(const fs::path& dir, const std::function<int()>& body) {
  using fs::perms;
  fs::permissions(dir, perms::owner_read | perms::owner_exec | perms::group_read |
                           perms::group_exec | perms::others_read | perms::others_exec);
  pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(77);
    try {
      // The body's result becomes the child's exit status, so bodies should avoid 77, kept for
      // failing to drop root, and 99, kept for an exception. The caller gets -1 if the child did
      // not exit normally.
      _exit(body());
    } catch (...) {
      _exit(99);
    }
  }
  int status = 0;
  waitpid(child, &status, 0);
  fs::permissions(dir, perms::owner_all);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(StoreFileTest, AStoreInAReadOnlyFolderOpensReadOnlyAndSaysWhyItCannotSave) {
  makeStore(dbPath());
  // Others get execute permission on the outer folder so that the child, once it has dropped root,
  // can still pass through to "saves".
  fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  const int code = inReadOnlyFolder(dir_ / "saves", [this] {
    Log log;
    auto store = Store::open(dbPath(), log);
    if (!store->readOnly() || store->getInt("Coin") != 250) return 1;
    store->setInt("Coin", 1);
    // A write that cannot be saved must show up in three ways: flush() returns false, failing() is
    // true and problem() has text. Each return number marks the step that went wrong.
    if (store->flush() || !store->failing() || store->problem().empty()) return 2;
    return logSays(log, "progress is not being saved") ? 0 : 3;
  });
  if (code == 77) GTEST_SKIP() << "cannot drop privileges";
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(corruptFiles().empty());

  // With the file gone there is nothing to read either, so opening must now throw instead of
  // falling back to read-only.
  fs::remove(dbPath());
  const int empty = inReadOnlyFolder(dir_ / "saves", [this] {
    Log log;
    try {
      Store::open(dbPath(), log);
    } catch (const StoreError& e) {
      return std::string(e.what()).find((dir_ / "saves").string()) != std::string::npos ? 0 : 1;
    }
    return 2;
  });
  EXPECT_EQ(empty, 0) << "with nowhere to write, a missing store is an error naming the folder";
}

TEST(DataDirTest, FollowsXdgThenHomeThenWorkingDirectory) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // XDG_DATA_HOME counts only as an absolute path, so "relative/data" falls through to HOME. An
  // empty variable is treated like an unset one.
  const Case cases[] = {
      {"/xdg/data", "/home/ayu", "/xdg/data/tarvello"},
      {nullptr, "/home/ayu", "/home/ayu/.local/share/tarvello"},
      {"relative/data", "/home/ayu", "/home/ayu/.local/share/tarvello"},
      {"", "", "./tarvello-data"},
      {nullptr, nullptr, "./tarvello-data"},
  };
  // The value is copied into a string because the pointer from getenv may no longer be valid after
  // setenv or unsetenv.
  auto saved = [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  auto put = [](const char* name, const char* value) {
    value ? setenv(name, value, 1) : unsetenv(name);
  };
  const auto xdg = saved("XDG_DATA_HOME");
  const auto home = saved("HOME");
  for (const auto& c : cases) {
    put("XDG_DATA_HOME", c.xdg);
    put("HOME", c.home);
    EXPECT_EQ(defaultDataDir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
  // The variables belong to the whole process, so later tests would see the last case's values if
  // they were not put back. One that was unset at the start is unset again.
  put("XDG_DATA_HOME", xdg ? xdg->c_str() : nullptr);
  put("HOME", home ? home->c_str() : nullptr);
}

}  // namespace
}  // namespace tv
