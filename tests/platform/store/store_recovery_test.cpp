/*
 * Checks what Store::open does with a progress file that is damaged, misplaced, too new, locked or
 * not writable. The tests build a healthy store in a temporary folder, spoil it through plain
 * SQLite, file calls or permissions, then open it again and compare the values, the log and the
 * copies moved aside. The stores are closed before the file is changed behind their back. The
 * read-only cases run in a forked child, which reports through its exit code.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "platform/store/Store.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

// Returns void because the ASSERT macros need it. A failed ASSERT ends only this helper, and the
// calling test goes on, marked as failed.
void sql(const fs::path& p, const std::string& statements) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Binary mode keeps the bytes exact for comparing. A file that cannot be opened reads as an empty
// string.
std::string bytesOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool logSays(const Log& log, const std::string& text) {
  for (const auto& l : log.lines())
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

class StoreStartTest : public ::testing::Test {
 public:
  void SetUp() override {
    // mkdtemp writes the final name over the six X characters, so it needs a writable string and
    // not a literal.
    std::string tmpl = (fs::temp_directory_path() / "tv-start-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    // Entries cannot be removed from a folder without write permission, so it is given back first
    // in case a test stopped while the folder was read-only.
    fs::permissions(dir_, fs::perms::owner_all, ec);
    fs::remove_all(dir_, ec);
  }
  std::string db() const { return (dir_ / "progress.db").string(); }
  // Counts one for each store moved aside. Its -wal and -shm companions are left out, or a single
  // move could count as three.
  int copiesAside() const {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir_)) {
      const std::string name = e.path().filename().string();
      n += name.starts_with("progress.db.corrupt-") && !name.ends_with("-wal") &&
           !name.ends_with("-shm");
    }
    return n;
  }
  // A healthy store of ours holding Coin = 250, Skin = 3 and Daily = "2024/3/7".
  void makeStore(int events = 0) {
    Log log;
    auto store = Store::open(db(), log);
    store->setInt("Coin", 250);
    store->setInt("Skin", 3);
    store->setString("Daily", "2024/3/7");
    for (int i = 0; i < events; ++i) store->logEvent("Event" + std::to_string(i), i, "Park");
  }

  fs::path dir_;
};

struct StartCase {
  const char* what;
  std::function<void(StoreStartTest&, const std::string& db)> damage;
  // Both -1 and 0 would mean no entries after opening, hence the max with 0 where the count is
  // compared.
  int keptKeys;  // of the three made by makeStore; -1: nothing was ours to keep
  const char* logged;
};

TEST_F(StoreStartTest, DamagedOrMisplacedStoresAreMovedAsideKeepingWhatCanBeRead) {
  const std::vector<StartCase> cases = {
      {"a folder in its place", [](auto&, const std::string& db) { fs::create_directory(db); }, -1,
       "not a file"},
      {"a pipe in its place",
       [](auto&, const std::string& db) { ASSERT_EQ(mkfifo(db.c_str(), 0600), 0); }, -1,
       "not a file"},
      {"an extra table",
       [](StoreStartTest& t, const std::string& db) {
         t.makeStore();
         sql(db, "CREATE TABLE extra(x)");
       },
       3, "3 of 3 saved keys kept"},
      {"an extra column",
       [](StoreStartTest& t, const std::string& db) {
         t.makeStore();
         sql(db, "ALTER TABLE prefs ADD COLUMN note TEXT");
       },
       3, "3 of 3 saved keys kept"},
      {"an extra table and a row whose kind does not match its value",
       [](StoreStartTest& t, const std::string& db) {
         // Both added rows claim kind 0, but one holds text and the other 9999999999, more than a
         // 32-bit int can hold. They are dropped, which leaves 3 of 5.
         t.makeStore();
         sql(db,
             "CREATE TABLE extra(x); INSERT INTO prefs VALUES('Now', 0, 'abc', NULL);"
             " INSERT INTO prefs VALUES('Tuto', 0, 9999999999, NULL);");
       },
       3, "3 of 5 saved keys kept"},
      {"a scribbled analytics page",
       [](StoreStartTest& t, const std::string& db) {
         // Enough events to spread the analytics table over many pages, so there is a page to
         // damage that holds none of the saved keys.
         t.makeStore(3000);
         // Moves everything from the write-ahead log into the main file. Otherwise a newer copy of
         // the page in the log could hide the damage made below.
         sql(db, "PRAGMA wal_checkpoint(TRUNCATE)");
         sqlite3* h = nullptr;
         sqlite3_open(db.c_str(), &h);
         sqlite3_stmt* s = nullptr;
         sqlite3_prepare_v2(h, "SELECT rootpage FROM sqlite_master WHERE name = 'analytics'", -1,
                            &s, nullptr);
         ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
         const long page = sqlite3_column_int64(s, 0);
         sqlite3_finalize(s);
         sqlite3_close(h);
         // Opened for both reading and writing, because output mode alone would empty the file.
         std::fstream f(db, std::ios::in | std::ios::out | std::ios::binary);
         // SQLite numbers pages from 1, so with pages of 4096 bytes page 5 starts at 16384 and the
         // junk at 16392, after the first eight bytes of the page header.
         f.seekp((page - 1) * 4096 + 8);
         const std::string junk(512, '\x7e');
         f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
       },
       3, "3 of 3 saved keys kept"},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one fixture, so each starts with an emptied folder; a copy left by the case
    // before would spoil the count.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.damage(*this, db());
    Log log;
    {
      auto store = Store::open(db(), log);
      EXPECT_EQ(copiesAside(), 1);
      EXPECT_TRUE(logSays(log, c.logged));
      if (c.keptKeys == 3) {
        EXPECT_EQ(store->getInt("Coin"), 250);
        EXPECT_EQ(store->getInt("Skin"), 3);
        EXPECT_EQ(store->getString("Daily"), "2024/3/7");
      }
      // Checked before Now is added, so that a rejected row kept by mistake would show up as an
      // extra entry.
      EXPECT_EQ(store->entries().size(), static_cast<size_t>(std::max(c.keptKeys, 0)));
      store->setInt("Now", 4);
    }
    // What was kept is on disk in a healthy store that is not moved again.
    Log again;
    auto store = Store::open(db(), again);
    EXPECT_EQ(store->getInt("Now"), 4);
    if (c.keptKeys == 3) {
      EXPECT_EQ(store->getInt("Coin"), 250);
    }
    // Still one: the second opening found nothing wrong and moved nothing.
    EXPECT_EQ(copiesAside(), 1);
  }
}

TEST_F(StoreStartTest, AStoreFromANewerVersionIsRefusedAndLeftUntouched) {
  makeStore();
  // The checkpoint puts all data in the main file, so that comparing its bytes covers the whole
  // store. The version is raised last, to a number this code does not accept.
  sql(db(), "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA user_version = 2;");
  const std::string before = bytesOf(db());
  Log log;
  try {
    Store::open(db(), log);
    FAIL() << "a newer store must not be opened";
  } catch (const StoreError& e) {
    EXPECT_NE(std::string(e.what()).find("newer version"), std::string::npos) << e.what();
  }
  EXPECT_EQ(bytesOf(db()), before);
  EXPECT_EQ(copiesAside(), 0);
}

TEST_F(StoreStartTest, AnotherProgramReadingDoesNotFailTheStart) {
  makeStore();
  // In the rollback journal, switching to WAL must wait for the reader to finish.
  sql(db(), "PRAGMA journal_mode = DELETE");
  sqlite3* reader = nullptr;
  ASSERT_EQ(sqlite3_open(db().c_str(), &reader), SQLITE_OK);
  // BEGIN alone takes no lock. The SELECT does, and it is held until COMMIT.
  ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM prefs;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Ends the read after 300 ms from another thread, while Store::open is waiting on this one. An
  // open that gave up at once would throw.
  std::thread done([reader] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
  });
  Log log;
  std::unique_ptr<Store> store;
  EXPECT_NO_THROW(store = Store::open(db(), log));
  // The thread uses the reader's connection, so it has to finish before that is closed.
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
    // Root ignores the folder's permission bits. The group is dropped before the user, since a
    // process that is no longer root may not change its group. Exit code 77 tells the test to
    // skip.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(77);
    try {
      // _exit ends the child without running the destructors and exit handlers it inherited;
      // otherwise it would clean up the parent's folder or carry on with the tests.
      _exit(body());
    } catch (...) {
      _exit(99);
    }
  }
  int status = 0;
  waitpid(child, &status, 0);
  fs::permissions(dir, perms::owner_all);
  // -1 means the child was ended by a signal and has no exit code.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(StoreStartTest, AStoreInAReadOnlyFolderOpensReadOnlyAndSaysWhyItCannotSave) {
  makeStore();
  // The codes name the step that failed: 1 for opening or reading, 2 for the failed save not being
  // reported, 3 for the missing log line.
  const int code = inReadOnlyFolder(dir_, [this] {
    Log log;
    auto store = Store::open(db(), log);
    if (!store->readOnly() || store->getInt("Coin") != 250) return 1;
    store->setInt("Coin", 1);
    if (store->flush() || !store->failing() || store->problem().empty()) return 2;
    return logSays(log, "progress is not being saved") ? 0 : 3;
  });
  if (code == 77) GTEST_SKIP() << "cannot drop privileges";
  EXPECT_EQ(code, 0);
  EXPECT_EQ(copiesAside(), 0);

  // Without a file there is nothing to read and none can be created, so opening has to throw. Code
  // 1 means the message lacks the folder, 2 that nothing was thrown.
  fs::remove(db());
  const int empty = inReadOnlyFolder(dir_, [this] {
    Log log;
    try {
      Store::open(db(), log);
    } catch (const StoreError& e) {
      return std::string(e.what()).find(dir_.string()) != std::string::npos ? 0 : 1;
    }
    return 2;
  });
  EXPECT_EQ(empty, 0) << "with nowhere to write, a missing store is an error naming the folder";
}

}  // namespace
}  // namespace tv
