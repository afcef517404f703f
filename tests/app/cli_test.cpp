/*
 * Runs the built tarvello program as a child process and checks what a shell user gets: exit code,
 * stdout, stderr and the files left behind. Two parameterised suites feed it command lines it must
 * refuse, and the remaining tests cover the dump, the prefs commands, stick clamping and a store
 * that cannot be written. State passes between runs only through the data folder on disk, so a
 * test that reuses one folder depends on the order of its commands. One stick test skips the child
 * process and calls the script parser and input class directly.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>

#include <nlohmann/json.hpp>

#include "app/Script.h"
#include "tests/support/RunTarvello.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

using test::runTarvello;

// Tests that need the fixture scenes, such as Park or the broken BadSyntax, pass this folder as
// the second argument of runTarvello.
std::string cliContent() {
  return std::string(TV_TEST_DIR) + "/app/fixtures/content";
}

struct BadArgs {
  // Pasted unquoted into a shell command, so quotes and $(...) in a row are evaluated; $D stands
  // for the test's temporary folder.
  const char* args;
  // Searched for as plain text in stderr, not as a pattern.
  const char* mentions;
};

class BadCommandLineTest : public ::testing::TestWithParam<BadArgs> {};

TEST_P(BadCommandLineTest, OneLineOnStderrExitTwoAndNoSavedKeyTouched) {
  test::TempDir data;
  // Well-formed JSON with a well-formed event; only the lookup of the invoked class can refuse it.
  test::writeFile(data.path() + "/bad.json", R"([{"frame": 1, "invoke": "NoSuchClass.Run"}])");
  test::writeFile(data.path() + "/notjson.json", "[{");
  // The frame is 2^63 - 1, the largest signed 64-bit integer, so it parses as a number and has to
  // be refused for its range.
  test::writeFile(data.path() + "/farframe.json",
                  R"([{"frame": 9223372036854775807, "move": [0, 1]}])");
  // The brackets balance, so this is valid JSON and its depth is the only ground for refusal.
  test::writeFile(data.path() + "/deep.json", std::string(100000, '[') + std::string(100000, ']'));
  test::writeFile(data.path() + "/file", "not a folder");
  std::string args = GetParam().args;
  // The search restarts from the front after each replacement, so it ends only because the
  // folder's path does not itself contain "$D".
  for (size_t at; (at = args.find("$D")) != std::string::npos;) args.replace(at, 2, data.path());
  // The row's arguments come after working defaults. That is what makes "--seconds 2" an error
  // here: it meets the --frames 3 already given.
  const auto r =
      runTarvello("--headless --frames 3 --data-dir '" + data.path() + "' " + args, cliContent());
  EXPECT_EQ(r.exitCode, 2) << r.err;
  // Exactly one newline: a silent refusal gives 0, and a message that echoes a raw newline from
  // its argument gives 2.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_NE(r.err.find(GetParam().mentions), std::string::npos) << r.err;
  // The store lives in progress.db, so its absence shows the refusal came before any store was
  // created.
  EXPECT_FALSE(std::filesystem::exists(data.path() + "/progress.db"));
}

// In the last row the shell receives Tit\nle\033[2J, printf turns it into a real newline and
// escape byte, and the message must show them as the printable text \n and \x1b.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLineTest,
    ::testing::Values(
        BadArgs{"--scene Nowhere", "Nowhere"}, BadArgs{"--scene ../../etc/passwd", "unknown scene"},
        BadArgs{"--scene BadSyntax", "BadSyntax.json"}, BadArgs{"--lang fr", "--lang"},
        BadArgs{"--clock 2024-13-01T00:00:00", "--clock"}, BadArgs{"--frames -4", "--frames"},
        BadArgs{"--seconds 2", "excludes"}, BadArgs{"--no-such-flag", "no-such-flag"},
        BadArgs{"--input $D/missing.json", "missing.json"},
        BadArgs{"--input $D/notjson.json", "not valid JSON"},
        BadArgs{"--input $D/bad.json", "NoSuchClass"}, BadArgs{"--seed banana", "--seed"},
        BadArgs{"--seed -1", "--seed"}, BadArgs{"--input $D/farframe.json", "frame"},
        BadArgs{"--input $D/deep.json", "nested more than"}, BadArgs{"--input ''", "--input"},
        BadArgs{"--dump ''", "--dump"}, BadArgs{"--dump $D", "is a folder"},
        BadArgs{"--dump /proc/self/dump.json", "cannot write the dump"},
        BadArgs{"--scene \"$(printf 'Tit\\nle\\033[2J')\"", "Tit\\nle\\x1b[2J"}));

// Counts and the data folder are checked before anything runs; the flags here replace the
// table's --frames and --data-dir.
class BadRunTest : public ::testing::TestWithParam<BadArgs> {};

TEST_P(BadRunTest, RefusedUpFrontWithOneLine) {
  test::TempDir data;
  test::writeFile(data.path() + "/file", "not a folder");
  std::string args = GetParam().args;
  for (size_t at; (at = args.find("$D")) != std::string::npos;) args.replace(at, 2, data.path());
  const auto r = runTarvello("--headless " + args, cliContent());
  EXPECT_EQ(r.exitCode, 2) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_NE(r.err.find(GetParam().mentions), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(data.path() + "/progress.db"));
}

// Several values would slip past a simpler check: 1e308 is finite, 1.5 begins with a valid
// integer, and 99999999999999999999 is larger than 64 bits can hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadRunTest,
    ::testing::Values(BadArgs{"--seconds nan --data-dir $D", "--seconds"},
                      BadArgs{"--seconds inf --data-dir $D", "--seconds"},
                      BadArgs{"--seconds 1e308 --data-dir $D", "--seconds"},
                      BadArgs{"--seconds 0 --data-dir $D", "--seconds"},
                      BadArgs{"--frames 99999999999999999999 --data-dir $D", "--frames"},
                      BadArgs{"--frames 1.5 --data-dir $D", "--frames"},
                      BadArgs{"--frames 3 --data-dir ''", "--data-dir"},
                      BadArgs{"--frames 3 --data-dir $D/file", "not a folder"},
                      BadArgs{"--frames 3 --data-dir /proc/self/tarvello", "/proc/self/tarvello"}));

TEST(CommandLineTest, HeadlessRunWritesDumpAndPrefsCommandReadsTheStore) {
  test::TempDir data;
  const std::string dump = data.path() + "/dump.json";
  auto r = runTarvello("--headless --scene Park --frames 60 --seed 7 --data-dir '" + data.path() +
                           "' --dump '" + dump + "'",
                       cliContent());
  // Fatal, because the parse below needs the dump of a run that succeeded.
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto d = nlohmann::json::parse(test::readFile(dump));
  EXPECT_EQ(d["scene"], "Park");
  EXPECT_EQ(d["frames"], 60);
  // Fixed steps are counted apart from frames: 50 for 60 frames fits frames of 1/60 s and steps of
  // 0.02 s, both making one second.
  EXPECT_EQ(d["fixedSteps"], 50);
  // The checks inside the loop run only on a matching object, so without this flag a missing wheel
  // would pass unnoticed.
  bool sawWheel = false;
  for (const auto& o : d["objects"]) {
    if (o["path"] == "Player1/Deck/Wheel") {
      sawWheel = true;
      EXPECT_EQ(o["position"], nlohmann::json::parse("[1.0, 2.0, 3.0]"));
      EXPECT_EQ(o["tag"], "wheel");
    }
    if (o["path"] == "BGMManager") {
      EXPECT_EQ(o["keepAlive"], true);
      EXPECT_EQ(o["components"][0]["type"], "DontDest");
    }
  }
  EXPECT_TRUE(sawWheel);

  // The same folder as the game run above. Every command below is a new process, so a value it
  // reads back must have come from disk.
  const std::string dir = " --data-dir '" + data.path() + "'";
  EXPECT_EQ(runTarvello("prefs set Coin 250" + dir).exitCode, 0);
  EXPECT_EQ(runTarvello("prefs set Daily 2024/3/7" + dir).exitCode, 0);
  EXPECT_EQ(runTarvello("prefs get Coin" + dir).out, "250\n");
  EXPECT_EQ(runTarvello("prefs get Daily" + dir).out, "2024/3/7\n");
  // The whole output is compared, so this also shows that the Park run left no keys of its own.
  EXPECT_EQ(runTarvello("prefs list" + dir).out, "Coin=250\nDaily=2024/3/7\n");
  // Exit code 1 means the key has no value; 2, as in the next line, means the command itself was
  // malformed.
  EXPECT_EQ(runTarvello("prefs get Missing" + dir).exitCode, 1);
  EXPECT_EQ(runTarvello("prefs get" + dir).exitCode, 2);
}

// Counts the numbers in a dump that are not numbers any more (NaN is written as null).
int nullNumbers(const nlohmann::json& j) {
  // Only nulls inside an array or object count: [1, null, [null]] gives 2, while a bare null or
  // number gives 0.
  int n = 0;
  if (j.is_array() || j.is_object())
    for (const auto& e : j) n += e.is_null() ? 1 : nullNumbers(e);
  return n;
}

TEST(StickValuesTest, HugeStickValuesAreHeldToOneAndTheRideStaysFinite) {
  test::TempDir dir;
  // 1e38 fits in a float but its square does not, and 1e300 does not fit at all, so both overflow
  // in arithmetic and overflow in conversion are tried.
  test::writeFile(dir.path() + "/in.json",
                  R"([{"frame": 0, "move": [1e38, 0]}, {"frame": 40, "trick": [-1e38, 3e38]},
                      {"frame": 80, "move": [-1e300, 1e300]}])");
  const std::string dump = dir.path() + "/dump.json";
  const auto r =
      runTarvello("--headless --scene FreePlayOpenTest --frames 120 --data-dir '" + dir.path() +
                  "' --input '" + dir.path() + "/in.json' --dump '" + dump + "'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto d = nlohmann::json::parse(test::readFile(dump));
  int broken = 0;
  // Without a rider in the dump, a count of zero broken numbers would prove nothing about the
  // ride.
  bool rider = false;
  for (const auto& o : d["objects"]) {
    broken += nullNumbers(o["position"]) + nullNumbers(o["rotation"]);
    rider |= o["path"] == "FreePlayer(Clone)";
  }
  EXPECT_TRUE(rider);
  EXPECT_EQ(broken, 0);
}

TEST(StickValuesTest, ScriptSticksAreClampedWherePointersKeepTheirPlace) {
  const Script s = Script::parse(
      R"([{"frame": 0, "move": [1e38, -1e38]}, {"frame": 1, "trick": [0.5, -2]},
          {"frame": 2, "pointerDown": [640, 1e300]}])",
      "test");
  ASSERT_EQ(s.events().size(), 3u);
  // Each axis is clamped by itself: (1e38, -1e38) becomes (1, -1), not a vector scaled to length
  // one.
  EXPECT_EQ(s.events()[0].value, Vec2(1, -1));
  EXPECT_EQ(s.events()[1].value, Vec2(0.5f, -1));
  // Pointer positions are pixels, so 640 must stay 640; a y too large for a float need only come
  // out finite.
  EXPECT_EQ(s.events()[2].value.x, 640.0f);
  EXPECT_TRUE(std::isfinite(s.events()[2].value.y));
  InputDevices input;
  // Sticks set directly are held to the same range. NaN compares false with both bounds, so an
  // ordinary clamp would let it through; here it must become 0.
  input.setStick("move", Vec2(std::numeric_limits<float>::quiet_NaN(), 7));
  EXPECT_EQ(input.stick("move"), Vec2(0, 1));
}

TEST(PrefsSetTest, ValuesMustFitTheKeysKind) {
  test::TempDir data;
  const std::string dir = " --data-dir '" + data.path() + "'";
  struct Case {
    const char* args;
    int exitCode;
    const char* stored;  // what `prefs get` then prints, or null when nothing is kept
  };
  // Row order matters because the rows share one store: the refused Coin and Nonsense rows expect
  // no value, so they must come before the rows that store one.
  const Case cases[] = {
      {"Coin 99999999999", 2, nullptr},  // beyond 32 bits
      {"Coin abc", 2, nullptr},
      {"Coin ' 5'", 2, nullptr},
      {"Skin03 1", 2, nullptr},    // numbered keys are unpadded
      {"Nonsense 1", 2, nullptr},  // unknown without --force
      {"Coin -2147483648", 0, "-2147483648\n"},
      {"TrickSet6 8", 0, "8\n"},
      {"Daily 2024/3/7", 0, "2024/3/7\n"},
      {"Daily 12", 0, "12\n"},  // the one text key keeps digits as text
      {"--force Nonsense 7", 0, "7\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const auto r = runTarvello(std::string("prefs set ") + c.args + dir);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    if (c.exitCode == 2) {
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // Recovers the key from the arguments: "--force Nonsense 7" loses its first 8 characters, then
    // everything from the next space, leaving "Nonsense".
    std::string key = c.args;
    if (key.rfind("--force ", 0) == 0) key = key.substr(8);
    key = key.substr(0, key.find(' '));
    const auto got = runTarvello("prefs get " + key + dir);
    if (c.stored)
      EXPECT_EQ(got.out, c.stored);
    else
      EXPECT_EQ(got.exitCode, 1) << "nothing stored under " << key;
  }
  // Coin must still hold the lowest 32-bit value after the later rows wrote other keys.
  EXPECT_EQ(runTarvello("prefs get Coin" + dir).out, "-2147483648\n");
}

// Runs tarvello as a user that read-only folders apply to (root writes anywhere).
test::RunResult runUnprivileged(const std::string& args, const std::string& contentDir = "") {
  // Supplementary groups are dropped too, since a group left over from root could still grant
  // access.
  const std::string drop =
      geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  test::TempDir tmp;
  std::filesystem::permissions(tmp.path(), std::filesystem::perms::all);
  const std::string out = tmp.path() + "/out", err = tmp.path() + "/err";
  std::string cmd;
  // The assignment has to lead the command: the shell puts it in setpriv's environment, which
  // hands it on to tarvello.
  if (!contentDir.empty()) cmd += "TARVELLO_CONTENT_DIR='" + contentDir + "' ";
  cmd += drop + "'" + TV_TARVELLO_EXE + "' " + args + " >'" + out + "' 2>'" + err + "'";
  const int status = std::system(cmd.c_str());
  test::RunResult r;
  // -1 matches no real exit code, so a run that did not exit normally cannot pass for an expected
  // failure.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = test::readFile(out);
  r.err = test::readFile(err);
  return r;
}

// A store the player cannot write: progress is kept to read, the failure is said and the
// exit code tells a script that nothing was saved.
TEST(ReadOnlyStoreTest, NothingIsReportedSavedThatWasNot) {
  // Tries the privilege drop on a harmless command first, as root in a container may lack setpriv
  // or the right to use it.
  if (geteuid() == 0 && std::system("setpriv --reuid=65534 --regid=65534 --clear-groups true") != 0)
    GTEST_SKIP() << "cannot drop privileges";
  namespace fs = std::filesystem;
  test::TempDir root;
  // The unprivileged user has to pass through this folder to reach data and out.
  fs::permissions(root.path(), fs::perms::all);
  const std::string data = root.path() + "/data", out = root.path() + "/out";
  fs::create_directories(data);
  fs::create_directories(out);
  // Saved while the folder is still writable; 800 is the value that must survive every failed
  // write below.
  ASSERT_EQ(runTarvello("prefs set Coin 800 --data-dir '" + data + "'").exitCode, 0);
  const std::string dir = " --data-dir '" + data + "'";
  const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  // The dump folder stays writable, so a failing run can be blamed on the store alone.
  fs::permissions(out, fs::perms::all);

  struct Setup {
    const char* what;
    std::function<void()> make;
  };
  // Applied in order to the same folder. The second undoes the first by making the file writable
  // again, leaving the folder as the only obstacle.
  const Setup setups[] = {
      {"read-only file", [&] { fs::permissions(data + "/progress.db", readOnly); }},
      {"read-only folder",
       [&] {
         fs::permissions(data + "/progress.db", fs::perms::all);
         fs::permissions(data, readOnly);
       }},
  };
  for (const Setup& s : setups) {
    SCOPED_TRACE(s.what);
    s.make();
    auto set = runUnprivileged("prefs set Coin 5" + dir);
    EXPECT_NE(set.exitCode, 0) << set.err;
    EXPECT_NE(set.err.find("not saved"), std::string::npos) << set.err;
    EXPECT_EQ(runUnprivileged("prefs get Coin" + dir).out, "800\n");

    const std::string dump = out + "/dump.json";
    // The first start writes its first-launch keys, which cannot reach the disk.
    auto game = runUnprivileged("--headless --scene Title --frames 5 --dump '" + dump + "'" + dir);
    // 1 rather than 2: the command line is valid and the run goes on to write its dump, but its
    // progress was lost.
    EXPECT_EQ(game.exitCode, 1) << game.err;
    EXPECT_NE(game.err.find("progress could not be saved"), std::string::npos) << game.err;
    const auto d = nlohmann::json::parse(test::readFile(dump));
    EXPECT_EQ(d["prefs"]["Coin"], 800);
    // Besides stderr, the failure must reach the game's log as an error and the player as a notice
    // in the scene.
    bool logged = false, shown = false;
    for (const auto& l : d["log"])
      logged |= l["level"] == "error" &&
                l["text"].get<std::string>().find("progress") != std::string::npos;
    for (const auto& o : d["objects"])
      shown |= o["path"] == "SaveNotice(Clone)/SaveNoticeStrip/English";
    EXPECT_TRUE(logged) << d["log"].dump();
    EXPECT_TRUE(shown);
  }
  // Without write permission on the folder, an ordinary user could not delete its contents when
  // the temporary folder is cleaned up.
  fs::permissions(data, fs::perms::owner_all);
}

}  // namespace
}  // namespace tv
